// TBitmap: pixel storage, format conversion and file loading.
#include "platform/graphics/Bitmap.h"

#include <cstring>

#include "platform/graphics/BmpFile.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Jpeg.h"
#include "platform/graphics/PixelRows.h"

UnicodeString EInvalidGraphic::ClassName() const { return L"EInvalidGraphic"; }

TBitmap::TBitmap() = default;

// The format is set before SetSize, which needs it for the stride and the pixel size. No canvas
// exists yet, so the new pixels are clWhite.
TBitmap::TBitmap(int width, int height, TPixelFormat format) : format_(format) {
  SetSize(width, height);
}

TBitmap::~TBitmap() = default;

// Built once, on first use. Entry i is the grey of level i, which NearestIndex relies on for its
// shortcut.
const TBitmap::Palette& TBitmap::GrayPalette() {
  static const Palette gray = [] {
    Palette p{};
    for (int i = 0; i < 256; ++i) p[static_cast<size_t>(i)] = RGB(i, i, i);
    return p;
  }();
  return gray;
}

// Keeps the top-left part that both sizes share and fills the rest with the canvas's brush colour.
// The new block is built aside and the members change only at the end, so an exception on the way
// leaves the old picture whole. Negative sides count as 0.
void TBitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width > MaxSide || height > MaxSide) throw EInvalidGraphic(L"Za duży rozmiar obrazu.");
  if (width == width_ && height == height_) return;
  const int newStride = StrideFor(width, format_);
  const TColor fill = canvas_ ? canvas_->Brush.Color : clWhite;
  // WritePixel sets three bytes of a pixel in the formats without a palette, so the zero here is
  // what a fourth byte keeps.
  std::vector<uint8_t> filler(static_cast<size_t>(BytesPerPixel()), 0);
  WritePixel(filler.data(), fill);
  const int keepW = std::min(width, width_), keepH = std::min(height, height_);
  const size_t bpp = filler.size();
  // One row of the fill colour, copied into every row's new part (pixel by
  // pixel, the fill cost more than all the rest of making a picture).
  std::vector<uint8_t> fillRow(static_cast<size_t>(width) * bpp);
  for (size_t at = 0; at < fillRow.size(); at += bpp) std::memcpy(fillRow.data() + at, filler.data(), bpp);
  // Each byte is written once, row by row (kept pixels, fill, zero padding):
  // a block made zero first and filled after cost two passes over memory
  // the process touches for the first time, in every picture it makes.
  Pixels pixels;
  pixels.reserve(static_cast<size_t>(newStride) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    size_t kept = 0;
    if (y < keepH && keepW > 0) {
      kept = static_cast<size_t>(keepW) * bpp;
      // ScanLine still works with the old stride and pixels here, because the members have not
      // changed yet.
      const uint8_t* old = ScanLine(y);
      pixels.insert(pixels.end(), old, old + kept);
    }
    // Growing from 2 to 3 pixels at 3 bytes each, a kept row has 6 old bytes and takes the last 3
    // from fillRow. A row below the old picture has kept = 0 and takes all 9.
    pixels.insert(pixels.end(), fillRow.begin() + static_cast<std::ptrdiff_t>(kept), fillRow.end());
    pixels.resize(static_cast<size_t>(newStride) * static_cast<size_t>(y + 1), 0);
  }
  width_ = width;
  height_ = height;
  stride_ = newStride;
  pixels_ = std::move(pixels);
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == format_) return;
  if (BytesPerPixel(format) == BytesPerPixel(format_)) {  // pfDevice <-> pf32bit: same bytes
    format_ = format;
    return;
  }
  // Made empty first so that the palette is in place before SetSize, whose fill colour is looked
  // up in it when the format is pf8bit.
  TBitmap converted(0, 0, format);
  converted.palette_ = palette_;
  converted.SetSize(width_, height_);
  platform::PixelRowConverter convert(*this, converted);
  for (int y = 0; y < height_; ++y) convert.Convert(converted.ScanLine(y), ScanLine(y), nullptr, width_);
  format_ = format;
  stride_ = converted.stride_;
  // Only the stride and the pixels are taken over. The canvas stays the same object, so a pointer
  // from Canvas() outlives the conversion.
  pixels_ = std::move(converted.pixels_);
}

// Going to bmDIB only renames pfDevice, and other formats stay as they are. Going to bmDDB
// converts, so a bitmap sent there and back ends as pf32bit whatever it was before.
void TBitmap::SetHandleType(TBitmapHandleType type) {
  if (type == bmDIB && format_ == pfDevice) format_ = pf32bit;
  if (type == bmDDB) SetPixelFormat(pfDevice);
}

// The pointer goes straight into pixels_, so it must not be used after a call that replaces the
// pixels, such as SetSize or Assign. An empty bitmap has no valid row, and even y = 0 throws.
uint8_t* TBitmap::ScanLine(int y) {
  if (y < 0 || y >= height_) throw EArgumentOutOfRangeException(L"Indeks wiersza obrazu poza zakresem.");
  return pixels_.data() + static_cast<size_t>(stride_) * static_cast<size_t>(y);
}

const uint8_t* TBitmap::ScanLine(int y) const { return const_cast<TBitmap*>(this)->ScanLine(y); }

platform::PixelView TBitmap::Pixels32() {
  if (BytesPerPixel() != 4) throw EInvalidGraphic(L"Obraz nie jest 32-bitowy.");
  return {pixels_.empty() ? nullptr : pixels_.data(), width_, height_, stride_};
}

// The stored indexes are not remapped, so a pf8bit picture changes its colours with the palette.
void TBitmap::SetPalette(const Palette& palette) { palette_ = palette; }

// The smallest sum of squared channel differences wins, and on a tie the lowest index. In the grey
// palette RGB(10, 10, 13) is at distance 9 from entry 10, 6 from entry 11 and 9 from entry 12, so
// it gives 11.
uint8_t TBitmap::NearestIndex(TColor color) const {
  const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
  if (palette_ == GrayPalette() && r == g && g == b) return static_cast<uint8_t>(r);
  int best = 0, bestDistance = 1 << 30;
  for (int i = 0; i < 256 && bestDistance > 0; ++i) {
    const TColor p = palette_[static_cast<size_t>(i)];
    const int dr = GetRValue(p) - r, dg = GetGValue(p) - g, db = GetBValue(p) - b;
    const int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return static_cast<uint8_t>(best);
}

void TBitmap::WritePixel(uint8_t* p, TColor color) const {
  if (format_ == pf8bit) {
    *p = NearestIndex(color);
    return;
  }
  // Bytes lie in the order blue, green, red, and ReadPixel reads them back the same way. A fourth
  // byte is left untouched.
  p[0] = GetBValue(color);
  p[1] = GetGValue(color);
  p[2] = GetRValue(color);
}

TColor TBitmap::ReadPixel(const uint8_t* p) const {
  if (format_ == pf8bit) return palette_[*p];
  return RGB(p[2], p[1], p[0]);
}

TColor TBitmap::GetPixel(int x, int y) const {
  // Outside the picture a read gives black instead of the exception ScanLine throws. ScanLine
  // checks only y, so x has to be checked here.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return clBlack;
  return ReadPixel(ScanLine(y) + x * BytesPerPixel());
}

void TBitmap::SetPixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  WritePixel(ScanLine(y) + x * BytesPerPixel(), color);
}

// Made on first request and owned by the bitmap. From then on SetSize fills with its brush colour
// instead of clWhite.
TCanvas* TBitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TCanvas>(*this);
  return canvas_.get();
}

// Copies the pixels, so the two bitmaps share nothing afterwards. The canvas is not copied: this
// bitmap keeps its own, with its brush.
void TBitmap::Assign(const TBitmap& source) {
  if (&source == this) return;
  width_ = source.width_;
  height_ = source.height_;
  format_ = source.format_;
  stride_ = source.stride_;
  pixels_ = source.pixels_;
  palette_ = source.palette_;
}

// The pixels must already be height rows of StrideFor(width, format) bytes; nothing is checked or
// converted here.
void TBitmap::Adopt(int width, int height, TPixelFormat format, Pixels pixels, const Palette& palette) {
  width_ = width;
  height_ = height;
  format_ = format;
  stride_ = StrideFor(width, format);
  pixels_ = std::move(pixels);
  palette_ = palette;
}

void TBitmap::LoadFromStream(TStream& stream) {
  // Takes all that is left in the stream, so nothing after the picture remains to be read. The
  // members change only in Adopt, once decoding has succeeded.
  std::vector<uint8_t> bytes = platform::ReadRestOfStream(stream);
  platform::DecodedImage image = platform::ReadBmp(bytes.data(), bytes.size());
  Adopt(image.width, image.height, image.format, std::move(image.pixels), image.palette);
}

void TBitmap::SaveToStream(TStream& stream) const {
  const std::vector<uint8_t> bytes = platform::WriteBmp(*this);
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void TBitmap::LoadFromFile(const std::filesystem::path& file) {
  TFileStream stream(file, TFileStream::fmOpenRead);
  LoadFromStream(stream);
}

void TBitmap::SaveToFile(const std::filesystem::path& file) const {
  TFileStream stream(file, TFileStream::fmCreate);
  SaveToStream(stream);
}
