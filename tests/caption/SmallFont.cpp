// The small test fonts.
#include "tests/caption/SmallFont.h"

#include <algorithm>
#include <utility>

namespace rivo::test {

CTransFont::CSign& AddGlyph(CTransFont& font, char c, int16_t before, int16_t after, int width, int height,
                            const std::vector<uint8_t>& pixels) {
  // The count before the append is the new glyph's index. The map stores it in one byte, so it
  // must stay below 256.
  const int index = font.glyphs.Count();
  CTransFont::CSign& sign = font.glyphs.Append();
  sign.before = before;
  sign.after = after;
  if (width > 0 && height > 0) {
    sign.bitmap = new CTByteBitmap();
    sign.bitmap->Resize(width, height);
    // The copy is as long as the vector, which must not exceed width * height.
    std::copy(pixels.begin(), pixels.end(), sign.bitmap->Pixels());
  }
  // A plain char may be signed; without the cast, bytes from 128 up could index below the map.
  font.charMap[static_cast<uint8_t>(c)] = static_cast<uint8_t>(index);
  return sign;
}

void MakeSmallFont(CTransFont& font) {
  font.Clear();
  font.glyphs[0].before = 1;
  font.glyphs[0].after = 2;
  font.name = "ari60";
  font.height = 12;
  font.spacing = 2;
  font.lineGap = 3;
  AddGlyph(font, 'A', -1, 1, 3, 2, {1, 77, 254, 255, 128, 3});
  // 10 + 10 + 12 values fill the 8 x 4 bitmap.
  std::vector<uint8_t> b(10, 0);
  b.insert(b.end(), 10, 255);
  b.insert(b.end(), 12, 100);
  AddGlyph(font, 'B', 0, 1, 8, 4, b);
}

tfs::Bytes SmallSet() {
  CTransFont font;
  MakeSmallFont(font);
  return tfs::FontSet({{font.name, tfs::FontRecord(font)}});
}

}  // namespace rivo::test
