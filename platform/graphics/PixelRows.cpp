// The per-format loops of PixelRowConverter.
#include "platform/graphics/PixelRows.h"

#include <cstring>

#include "platform/graphics/Bitmap.h"

namespace platform {

namespace {

// Calls pixel(target, source) for each pixel of the run: the loop the
// compiler specialises for each pair of sizes.
template <int SourceBytes, int TargetBytes, typename Pixel>
void EachPixel(uint8_t* target, const uint8_t* source, const int* columns, int count, Pixel pixel) {
  // Without a column list, target pixel i comes from source pixel i. With one, columns[i] names
  // the source pixel, so pixels can repeat or be skipped: {0, 0, 2} with three source bytes reads
  // at offsets 0, 0 and 6.
  if (columns) {
    for (int i = 0; i < count; ++i) pixel(target + i * TargetBytes, source + columns[i] * SourceBytes);
  } else {
    for (int i = 0; i < count; ++i) pixel(target + i * TargetBytes, source + i * SourceBytes);
  }
}

template <int Bytes>
void CopyRun(uint8_t* target, const uint8_t* source, const int* columns, int count) {
  // One memcpy covers the whole run here, so source and target must not overlap.
  if (!columns) {
    std::memcpy(target, source, static_cast<size_t>(count) * Bytes);
    return;
  }
  EachPixel<Bytes, Bytes>(target, source, columns, count, [](uint8_t* d, const uint8_t* s) { std::memcpy(d, s, Bytes); });
}

// B, G, R from one colour format to the other; a 32-bit target's fourth byte stays.
template <int SourceBytes, int TargetBytes>
void ColourRun(uint8_t* target, const uint8_t* source, const int* columns, int count) {
  EachPixel<SourceBytes, TargetBytes>(target, source, columns, count, [](uint8_t* d, const uint8_t* s) {
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
  });
}

// 24 to 32 bits, consecutive pixels: whole words, the fourth byte kept. Each
// pixel but the last reads four bytes (its own three and the next pixel's
// first), so nothing is read past the run.
template <>
void ColourRun<3, 4>(uint8_t* target, const uint8_t* source, const int* columns, int count) {
  // Listed columns need not be neighbours, and one may be the last pixel of the source, so the
  // four-byte read below would not do here: only three bytes are read for each.
  if (columns) {
    EachPixel<3, 4>(target, source, columns, count, [](uint8_t* d, const uint8_t* s) {
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
    });
    return;
  }
  for (int i = 0; i + 1 < count; ++i) {
    uint32_t from = 0, to = 0;
    // memcpy lets the words start at addresses that are not multiples of four, as every third byte
    // does.
    std::memcpy(&from, source + i * 3, 4);
    std::memcpy(&to, target + i * 4, 4);
    // In little-endian order the top byte of the word is the fourth in memory. Source bytes 10 20
    // 30 40 (hex) give from = 0x40302010; with FF as the target's fourth byte the result is
    // 0xFF302010, and the neighbour's 40 is dropped.
    to = (to & 0xFF000000u) | (from & 0x00FFFFFFu);
    std::memcpy(target + i * 4, &to, 4);
  }
  // The last pixel goes byte by byte. This needs a count of at least 1, which Convert ensures;
  // with 0 it would write before the run.
  uint8_t* d = target + (count - 1) * 4;
  const uint8_t* s = source + (count - 1) * 3;
  d[0] = s[0];
  d[1] = s[1];
  d[2] = s[2];
}

template <int TargetBytes>
void PaletteRun(uint8_t* target, const uint8_t* source, const int* columns, int count, const uint32_t* colours) {
  EachPixel<1, TargetBytes>(target, source, columns, count, [colours](uint8_t* d, const uint8_t* s) {
    const uint32_t c = colours[*s];
    d[0] = static_cast<uint8_t>(c);
    d[1] = static_cast<uint8_t>(c >> 8);
    d[2] = static_cast<uint8_t>(c >> 16);
  });
}

}  // namespace

// Chooses the loop once for the pair of bitmaps, so Convert need not compare formats or palettes
// for each row. The source palette is copied into colours_ here, and later changes to it are not
// seen.
PixelRowConverter::PixelRowConverter(const TBitmap& source, const TBitmap& target)
    : target_(target), sourceBytes_(source.BytesPerPixel()), targetBytes_(target.BytesPerPixel()) {
  const bool sourcePalette = sourceBytes_ == 1, targetPalette = targetBytes_ == 1;
  if (sourcePalette && targetPalette) {
    // With equal palettes an index means the same colour on both sides, so the bytes can be copied
    // without a search.
    kind_ = source.GetPalette() == target.GetPalette() ? Kind::Copy : Kind::PaletteToPalette;
  } else if (sourcePalette) {
    kind_ = Kind::PaletteToColour;
  } else if (targetPalette) {
    kind_ = Kind::ColourToPalette;
  } else {
    kind_ = sourceBytes_ == targetBytes_ ? Kind::Copy : Kind::ColourToColour;
  }
  if (kind_ == Kind::PaletteToColour || kind_ == Kind::PaletteToPalette) {
    const TBitmap::Palette& palette = source.GetPalette();
    // Reads 256 entries whatever the picture uses, and repacks each with blue in the low byte: red
    // 0x11, green 0x22, blue 0x33 becomes 0x112233.
    for (size_t i = 0; i < 256; ++i)
      colours_[i] = static_cast<uint32_t>(GetBValue(palette[i])) | static_cast<uint32_t>(GetGValue(palette[i])) << 8 |
                    static_cast<uint32_t>(GetRValue(palette[i])) << 16;
  }
}

uint8_t PixelRowConverter::IndexFor(uint32_t colour) {
  // Remembers only the last colour, so a stretch of equal pixels costs one palette search. The
  // memory lasts from one Convert call to the next.
  if (colour != lastColour_) {
    lastColour_ = colour;
    lastIndex_ = target_.NearestIndex(RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
  }
  return lastIndex_;
}

void PixelRowConverter::Convert(uint8_t* target, const uint8_t* source, const int* columns, int count) {
  if (count <= 0) return;
  switch (kind_) {
    case Kind::Copy:
      if (sourceBytes_ == 1) CopyRun<1>(target, source, columns, count);
      else if (sourceBytes_ == 3) CopyRun<3>(target, source, columns, count);
      else CopyRun<4>(target, source, columns, count);
      return;
    case Kind::ColourToColour:
      if (sourceBytes_ == 3) ColourRun<3, 4>(target, source, columns, count);
      else ColourRun<4, 3>(target, source, columns, count);
      return;
    case Kind::PaletteToColour:
      if (targetBytes_ == 3) PaletteRun<3>(target, source, columns, count, colours_.data());
      else PaletteRun<4>(target, source, columns, count, colours_.data());
      return;
    case Kind::PaletteToPalette:
      EachPixel<1, 1>(target, source, columns, count, [this](uint8_t* d, const uint8_t* s) {
        // Bit 0x100 marks an entry as already looked up, which tells a found index 0 from an empty
        // entry. Index 5 is stored as 0x105, and the cast to a byte gives 5 again.
        uint16_t& known = indices_[*s];
        if (!(known & 0x100)) known = static_cast<uint16_t>(0x100 | IndexFor(colours_[*s]));
        *d = static_cast<uint8_t>(known);
      });
      return;
    case Kind::ColourToPalette:
      if (sourceBytes_ == 3) {
        EachPixel<3, 1>(target, source, columns, count, [this](uint8_t* d, const uint8_t* s) {
          *d = IndexFor(static_cast<uint32_t>(s[0]) | static_cast<uint32_t>(s[1]) << 8 | static_cast<uint32_t>(s[2]) << 16);
        });
      } else {
        // The fourth byte is left out of the key, so pixels that differ only there share one
        // lookup.
        EachPixel<4, 1>(target, source, columns, count, [this](uint8_t* d, const uint8_t* s) {
          *d = IndexFor(static_cast<uint32_t>(s[0]) | static_cast<uint32_t>(s[1]) << 8 | static_cast<uint32_t>(s[2]) << 16);
        });
      }
      return;
  }
}

}  // namespace platform
