// Writes the bitmap-font formats of TfsFormat.h: font records of loaded
// fonts and set files of such records. Used by the tool that makes the
// installations' font files and by the tests; the system itself only reads.
#pragma once

#include <utility>
#include <vector>

#include "platform/Text.h"
#include "plugins/caption/ByteBitmap.h"
#include "plugins/caption/TfsFormat.h"
#include "plugins/caption/TransFont.h"

namespace tfs {

// A glyph bitmap as the writer takes it: `blankRows` rows of no ink above
// `rows` rows of coverage, `width` bytes each.
struct GlyphImage {
  int width = 0;
  int blankRows = 0;
  int rows = 0;
  const uint8_t* coverage = nullptr;
};

// The packed form of coverage: 255 becomes 127, any other c min(c >> 1,
// 126); runs of 3 or more equal values become run items.
Bytes Pack(const GlyphImage& image);
// One glyph bitmap record, packed when that is smaller than raw.
void PutBitmap(Bytes& out, const GlyphImage& image);
void PutBitmap(Bytes& out, const CTByteBitmap& bitmap);

// A font record in two steps, for writers that make glyphs one at a time:
// the header of the font's name and metrics (its glyphs are not looked at),
// then exactly glyphCount glyph entries. Both raise EWriteError for a value
// the format cannot hold.
void PutFontHeader(Bytes& out, const CTransFont& font, int glyphCount);
void PutGlyph(Bytes& out, int before, int after, const GlyphImage* image);
// One font record of a loaded font.
Bytes FontRecord(const CTransFont& font);
// A set file of font records in the given order, each with its name.
Bytes FontSet(const std::vector<std::pair<AnsiString, Bytes>>& fonts);

}  // namespace tfs
