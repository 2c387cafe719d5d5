// BMP reading and writing for TBitmap; see BmpFile.h for what is supported.
#include "platform/graphics/BmpFile.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr uint32_t kRgb = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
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

// The fields every header variant has, read from whichever variant the file
// carries: the OS/2 1.x core header (12 bytes), the OS/2 2.x header (16 to 64
// bytes, its later fields optional) and the Windows headers (40 bytes and
// the longer V2 to V5 forms).
struct BmpHeader {
  uint32_t size = 0;
  uint32_t pixelOffset = 0;
  int64_t width = 0;
  int64_t height = 0;  // negative for top-down rows
  uint32_t bits = 0;
  uint32_t compression = kRgb;
  uint32_t colorsUsed = 0;
  size_t paletteEntrySize = 4;
};

bool Os2Header(uint32_t size) { return (size >= 16 && size < 40) || size == 64; }

BmpHeader ReadHeader(const Reader& in) {
  BmpHeader h;
  h.pixelOffset = in.U32(10);
  h.size = in.U32(14);
  if (h.size == 12) {
    h.width = in.U16(18);
    h.height = static_cast<int16_t>(in.U16(20));
    h.bits = in.U16(24);
    h.paletteEntrySize = 3;
    return h;
  }
  if (h.size < 16 || h.size > 1024) Invalid(L"nieznany nagłówek.");
  if (!in.Has(14, h.size)) Invalid(L"plik jest obcięty.");
  h.width = static_cast<int32_t>(in.U32(18));
  h.height = static_cast<int32_t>(in.U32(22));
  h.bits = in.U16(28);
  if (h.size >= 20) h.compression = in.U32(30);
  if (h.size >= 36) h.colorsUsed = in.U32(46);
  // OS/2 2.x numbers its own compressions: 3 is Huffman, 4 RLE24.
  if (Os2Header(h.size) && h.compression >= 3) Invalid(L"nieobsługiwana kompresja.");
  return h;
}

// One colour channel of a 16- or 32-bit pixel, given by its bit mask; a
// narrower value is widened to 8 bits by repeating its bits, a wider one
// scaled down with rounding, so a full field is 255 either way.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int width = 0;

  static Channel From(uint32_t mask, uint32_t bits) {
    if (bits < 32 && (mask >> bits) != 0) Invalid(L"nieobsługiwany format pikseli.");
    Channel c;
    if (mask == 0) return c;
    c.mask = mask;
    while (!((mask >> c.shift) & 1u)) ++c.shift;
    const uint32_t field = mask >> c.shift;
    if ((field & (field + 1)) != 0) Invalid(L"nieobsługiwany format pikseli.");  // not one run of bits
    while (c.width < 32 && ((field >> c.width) & 1u)) ++c.width;
    return c;
  }

  uint8_t Of(uint32_t pixel) const {
    if (width == 0) return 0;
    const uint32_t v = (pixel & mask) >> shift;
    if (width == 8) return static_cast<uint8_t>(v);
    if (width > 8) {
      const uint64_t max = (uint64_t{1} << width) - 1;
      return static_cast<uint8_t>((v * uint64_t{255} + max / 2) / max);
    }
    uint32_t out = v << (8 - width);
    for (int filled = width; filled < 8; filled *= 2) out |= out >> filled;
    return static_cast<uint8_t>(out);
  }
};

struct Channels {
  Channel red, green, blue, alpha;
  // B, G, R in their own bytes: the pixels are copied as they are.
  bool Standard32() const {
    return red.mask == 0x00FF0000 && green.mask == 0x0000FF00 && blue.mask == 0x000000FF &&
           (alpha.mask == 0 || alpha.mask == 0xFF000000);
  }
};

// Run-length pixels (RLE8, or RLE4 with two pixels per byte) into the
// top-down 8-bit rows of image. Pixels the runs skip keep index 0; runs past
// a row's end are cut off there. The data must end with its end mark.
void DecodeRle(const Reader& in, size_t offset, bool four, DecodedImage& image, size_t stride) {
  const auto put = [&](int x, int y, uint8_t index) {
    if (x < image.width && y < image.height)
      image.pixels[stride * static_cast<size_t>(image.height - 1 - y) + static_cast<size_t>(x)] = index;
  };
  int x = 0, y = 0;  // y counts rows from the bottom
  for (size_t p = offset;;) {
    const uint8_t count = in.At(p, 2)[0], value = in.At(p, 2)[1];
    p += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i, ++x)
        put(x, y, four ? static_cast<uint8_t>(i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of picture
      return;
    } else if (value == 2) {  // move right and up
      const uint8_t* delta = in.At(p, 2);
      p += 2;
      x += delta[0];
      y += delta[1];
    } else {  // value literal pixels, padded to a whole 16-bit word
      const size_t bytes = four ? (value + 1u) / 2 : value;
      const uint8_t* literal = in.At(p, bytes);
      for (int i = 0; i < value; ++i, ++x)
        put(x, y, four ? static_cast<uint8_t>(i % 2 == 0 ? literal[i / 2] >> 4 : literal[i / 2] & 0x0F) : literal[i]);
      p += bytes + (bytes % 2);
    }
    if (y >= image.height) return;  // nothing further can land in the picture
  }
}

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
  const BmpHeader header = ReadHeader(in);
  int64_t height = header.height;
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (!TBitmap::PlausiblePictureSize(header.width, height)) Invalid(L"niemożliwy rozmiar obrazu.");
  const uint32_t bits = header.bits;
  const uint32_t compression = header.compression;
  const bool rle = compression == kRle8 || compression == kRle4;
  if (compression == kRle8 && bits != 8) Invalid(L"nieobsługiwana kompresja.");
  if (compression == kRle4 && bits != 4) Invalid(L"nieobsługiwana kompresja.");
  // Run-length rows always run from the bottom up.
  if (rle && topDown) Invalid(L"nieobsługiwana kompresja.");
  if (compression != kRgb && compression != kBitFields && !rle) Invalid(L"nieobsługiwana kompresja.");

  DecodedImage image;
  image.width = static_cast<int>(header.width);
  image.height = static_cast<int>(height);
  size_t paletteOffset = 14 + header.size;
  Channels channels;
  if (compression == kBitFields) {
    if (bits != 16 && bits != 32) Invalid(L"nieobsługiwany format pikseli.");
    // A 40-byte header is followed by the three masks; longer ones hold them.
    const size_t maskOffset = 14 + 40;
    channels = {Channel::From(in.U32(maskOffset), bits), Channel::From(in.U32(maskOffset + 4), bits),
                Channel::From(in.U32(maskOffset + 8), bits),
                header.size >= 56 ? Channel::From(in.U32(maskOffset + 12), bits) : Channel{}};
    if (header.size == 40) paletteOffset += 12;
  } else if (bits == 16) {
    channels = {Channel::From(0x7C00, 16), Channel::From(0x03E0, 16), Channel::From(0x001F, 16), Channel{}};
  }

  switch (bits) {
    case 1: case 4: case 8: {
      image.format = pf8bit;
      const uint32_t maxColors = 1u << bits;
      // A palette longer than the pixels can index is read up to what they
      // can, as other readers do; the rest of it is never used.
      const uint32_t count = header.colorsUsed == 0 ? maxColors : std::min(header.colorsUsed, maxColors);
      const uint8_t* p = in.At(paletteOffset, count * header.paletteEntrySize);
      image.palette.fill(clBlack);
      for (uint32_t i = 0; i < count; ++i, p += header.paletteEntrySize) image.palette[i] = RGB(p[2], p[1], p[0]);
      break;
    }
    case 16: image.format = channels.alpha.width ? pf32bit : pf24bit; break;
    case 24: image.format = pf24bit; break;
    case 32: image.format = pf32bit; break;
    default: Invalid(L"nieobsługiwany format pikseli.");
  }
  if (header.pixelOffset > size) Invalid(L"plik jest obcięty.");

  const size_t stride = static_cast<size_t>(TBitmap::StrideFor(image.width, image.format));
  if (rle) {
    // A run codes at most 255 pixels in two bytes; a picture far larger than
    // its data could describe is a lying header, not a picture.
    const size_t dataBytes = size - header.pixelOffset;
    if (static_cast<uint64_t>(header.width) * static_cast<uint64_t>(height) > 256 * static_cast<uint64_t>(dataBytes) + 256)
      Invalid(L"niemożliwy rozmiar obrazu.");
    image.pixels.assign(stride * static_cast<size_t>(height), 0);
    DecodeRle(in, header.pixelOffset, compression == kRle4, image, stride);
    return image;
  }
  const size_t fileStride = ((static_cast<size_t>(header.width) * bits + 31) / 32) * 4;
  if (!in.Has(header.pixelOffset, fileStride * static_cast<size_t>(height))) Invalid(L"plik jest obcięty.");
  image.pixels.assign(stride * static_cast<size_t>(height), 0);
  const bool plain32 = bits == 32 && (compression == kRgb || channels.Standard32());
  for (int y = 0; y < image.height && image.width > 0; ++y) {
    const int fileRow = topDown ? y : image.height - 1 - y;
    const uint8_t* src = data + header.pixelOffset + fileStride * static_cast<size_t>(fileRow);
    uint8_t* dst = image.pixels.data() + stride * static_cast<size_t>(y);
    if (bits == 24 || plain32) {
      std::memcpy(dst, src, static_cast<size_t>(header.width) * (bits / 8));
    } else if (bits >= 16) {
      const size_t bytes = bits / 8, outBytes = static_cast<size_t>(TBitmap::BytesPerPixel(image.format));
      for (size_t x = 0; x < static_cast<size_t>(image.width); ++x, src += bytes, dst += outBytes) {
        uint32_t pixel = 0;
        for (size_t k = 0; k < bytes; ++k) pixel |= static_cast<uint32_t>(src[k]) << (8 * k);
        dst[0] = channels.blue.Of(pixel);
        dst[1] = channels.green.Of(pixel);
        dst[2] = channels.red.Of(pixel);
        if (outBytes == 4) dst[3] = channels.alpha.Of(pixel);
      }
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
