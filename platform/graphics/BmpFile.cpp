// BMP reading and writing for TBitmap; see BmpFile.h for what is supported.
#include "platform/graphics/BmpFile.h"

#include <cstring>

namespace platform {
namespace {

constexpr uint32_t kRgb = 0;
constexpr uint32_t kBitFields = 3;

[[noreturn]] void Invalid(const wchar_t* why) {
  throw EInvalidGraphic(UnicodeString(L"Nieprawidłowy plik BMP: ") + why);
}

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Has(size_t offset, size_t count) const { return offset <= size_ && count <= size_ - offset; }
  uint32_t U32(size_t offset) const {
    Need(offset, 4);
    return data_[offset] | (data_[offset + 1] << 8) | (data_[offset + 2] << 16) | (uint32_t(data_[offset + 3]) << 24);
  }
  uint16_t U16(size_t offset) const {
    Need(offset, 2);
    return static_cast<uint16_t>(data_[offset] | (data_[offset + 1] << 8));
  }
  const uint8_t* At(size_t offset, size_t count) const {
    Need(offset, count);
    return data_ + offset;
  }
  size_t Size() const { return size_; }

 private:
  void Need(size_t offset, size_t count) const {
    if (!Has(offset, count)) Invalid(L"plik jest obcięty.");
  }
  const uint8_t* data_;
  size_t size_;
};

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> ReadRestOfStream(TStream& stream) {
  std::vector<uint8_t> bytes(static_cast<size_t>(std::max<int64_t>(0, stream.Size() - stream.Position())));
  bytes.resize(static_cast<size_t>(stream.Read(bytes.data(), static_cast<int64_t>(bytes.size()))));
  return bytes;
}

DecodedImage ReadBmp(const uint8_t* data, size_t size) {
  Reader in(data, size);
  if (!in.Has(0, 14 + 12) || data[0] != 'B' || data[1] != 'M') Invalid(L"to nie jest obraz BMP.");
  const uint32_t pixelOffset = in.U32(10);
  const uint32_t headerSize = in.U32(14);
  int64_t width, height;
  uint32_t bits, compression = kRgb, colorsUsed = 0;
  size_t paletteEntrySize;
  if (headerSize == 12) {
    width = in.U16(18);
    height = static_cast<int16_t>(in.U16(20));
    bits = in.U16(24);
    paletteEntrySize = 3;
  } else if (headerSize >= 40 && headerSize <= 1024) {
    if (!in.Has(14, headerSize)) Invalid(L"plik jest obcięty.");
    width = static_cast<int32_t>(in.U32(18));
    height = static_cast<int32_t>(in.U32(22));
    bits = in.U16(28);
    compression = in.U32(30);
    colorsUsed = in.U32(46);
    paletteEntrySize = 4;
  } else {
    Invalid(L"nieznany nagłówek.");
  }
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width < 0 || width > TBitmap::MaxSide || height > TBitmap::MaxSide) Invalid(L"niemożliwy rozmiar obrazu.");

  DecodedImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  size_t paletteOffset = 14 + headerSize;
  if (compression == kBitFields) {
    // The masks follow a 40-byte header; longer headers hold them inside.
    if (bits != 32) Invalid(L"nieobsługiwany format pikseli.");
    size_t maskOffset = 14 + 40;
    if (in.U32(maskOffset) != 0x00FF0000 || in.U32(maskOffset + 4) != 0x0000FF00 || in.U32(maskOffset + 8) != 0x000000FF)
      Invalid(L"nieobsługiwany format pikseli.");
    if (headerSize == 40) paletteOffset += 12;
  } else if (compression != kRgb) {
    Invalid(L"nieobsługiwana kompresja.");
  }

  switch (bits) {
    case 1: case 4: case 8: {
      image.format = pf8bit;
      const uint32_t maxColors = 1u << bits;
      const uint32_t count = colorsUsed == 0 ? maxColors : colorsUsed;
      if (count > maxColors) Invalid(L"błędna paleta.");
      const uint8_t* p = in.At(paletteOffset, count * paletteEntrySize);
      image.palette.fill(clBlack);
      for (uint32_t i = 0; i < count; ++i, p += paletteEntrySize) image.palette[i] = RGB(p[2], p[1], p[0]);
      break;
    }
    case 24: image.format = pf24bit; break;
    case 32: image.format = pf32bit; break;
    default: Invalid(L"nieobsługiwany format pikseli.");
  }

  const size_t fileStride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  if (!in.Has(pixelOffset, fileStride * static_cast<size_t>(height))) Invalid(L"plik jest obcięty.");
  const size_t stride = static_cast<size_t>(TBitmap::StrideFor(image.width, image.format));
  image.pixels.assign(stride * static_cast<size_t>(height), 0);
  for (int y = 0; y < image.height && image.width > 0; ++y) {
    const int fileRow = topDown ? y : image.height - 1 - y;
    const uint8_t* src = data + pixelOffset + fileStride * static_cast<size_t>(fileRow);
    uint8_t* dst = image.pixels.data() + stride * static_cast<size_t>(y);
    if (bits >= 8) {
      std::memcpy(dst, src, static_cast<size_t>(width) * (bits / 8));
    } else {
      const int perByte = 8 / static_cast<int>(bits);
      const int mask = (1 << bits) - 1;
      for (int x = 0; x < image.width; ++x) {
        const int shift = 8 - static_cast<int>(bits) * (x % perByte + 1);
        dst[x] = static_cast<uint8_t>((src[x / perByte] >> shift) & mask);
      }
    }
  }
  return image;
}

std::vector<uint8_t> WriteBmp(const TBitmap& bitmap) {
  const TPixelFormat format = bitmap.PixelFormat() == pfDevice ? pf32bit : bitmap.PixelFormat();
  const int bpp = TBitmap::BytesPerPixel(format);
  const uint32_t stride = static_cast<uint32_t>(TBitmap::StrideFor(bitmap.Width(), format));
  const uint32_t paletteBytes = format == pf8bit ? 256 * 4 : 0;
  const uint32_t offset = 14 + 40 + paletteBytes;
  const uint32_t imageBytes = stride * static_cast<uint32_t>(bitmap.Height());
  std::vector<uint8_t> out;
  out.reserve(offset + imageBytes);
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + imageBytes);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(bitmap.Width()));
  Put32(out, static_cast<uint32_t>(bitmap.Height()));
  Put16(out, 1);
  Put16(out, static_cast<uint16_t>(bpp * 8));
  Put32(out, kRgb);
  Put32(out, imageBytes);
  Put32(out, 3780);  // 96 dpi
  Put32(out, 3780);
  Put32(out, format == pf8bit ? 256 : 0);
  Put32(out, 0);
  if (format == pf8bit) {
    for (TColor c : bitmap.GetPalette()) {
      out.push_back(GetBValue(c));
      out.push_back(GetGValue(c));
      out.push_back(GetRValue(c));
      out.push_back(0);
    }
  }
  for (int y = bitmap.Height() - 1; y >= 0; --y) {
    const uint8_t* row = bitmap.ScanLine(y);
    out.insert(out.end(), row, row + bitmap.Width() * bpp);
    out.resize(out.size() + (stride - static_cast<uint32_t>(bitmap.Width() * bpp)), 0);
  }
  return out;
}

}  // namespace platform
