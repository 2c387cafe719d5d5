// The small fonts the bitmap-font tests build in memory and write: every
// path of the format in a few glyphs.
#pragma once

#include <cstdint>
#include <vector>

#include "plugins/caption/TfsWriter.h"
#include "plugins/caption/TransFont.h"

namespace rivo::test {

// Adds a glyph (no bitmap when width or height is 0) and maps `c` to it.
CTransFont::CSign& AddGlyph(CTransFont& font, char c, int16_t before, int16_t after, int width = 0, int height = 0,
                            const std::vector<uint8_t>& pixels = {});

// "ari60": height 12, spacing 2, line gap 3, glyphs
//   0  no bitmap, before 1, after 2 (every unmapped byte, and '_')
//   1  'A' raw 3 x 2 of values no run repeats, before -1, after 1
//   2  'B' packed 8 x 4: 10 x 0, 10 x 255, 12 x 100, before 0, after 1
void MakeSmallFont(CTransFont& font);

// A set file holding the small font alone.
tfs::Bytes SmallSet();

// Where the fields of SmallSet() lie.
struct SmallSetLayout {
  static constexpr size_t kFontCount = 4, kNameBytes = 8, kNameLength = 12, kOffset = 18;
  static constexpr size_t kRecord = 22;
  static constexpr size_t kRecordName = kRecord + 4, kHeight = kRecord + 10, kSpacing = kRecord + 14,
                          kLineGap = kRecord + 18, kReserved = kRecord + 22, kMap = kRecord + 26,
                          kGlyphCount = kRecord + 282, kGlyph0 = kRecord + 286;
  static constexpr size_t kGlyph1 = kGlyph0 + 5, kRawBitmap = kGlyph1 + 5, kRawWidth = kRawBitmap + 4,
                          kRawHeight = kRawBitmap + 8, kRawPixels = kRawBitmap + 12;
  static constexpr size_t kGlyph2 = kRawPixels + 6, kPackedBitmap = kGlyph2 + 5, kPackedWidth = kPackedBitmap + 4,
                          kPackedHeight = kPackedBitmap + 8, kPackedSize = kPackedBitmap + 12,
                          kPacked = kPackedBitmap + 16;
  static constexpr size_t kEnd = kPacked + 6;
};

}  // namespace rivo::test
