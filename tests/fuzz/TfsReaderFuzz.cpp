// Bitmap-font reader: any bytes, read as a set file and as a bare font
// record, give true or false and never a crash, an exception or a read out
// of range; whatever is left in the font draws and measures safely.
#include <string>
#include <vector>

#include "plugins/caption/TransFont.h"
#include "tests/fuzz/FuzzTargets.h"

namespace {

void DrawAll(const CTransFont& font) {
  for (uint8_t entry : font.charMap)
    if (entry >= font.glyphs.Count()) __builtin_trap();
  static const std::string all = [] {
    std::string s;
    for (int c = 1; c < 256; ++c) s += static_cast<char>(c);
    return s;
  }();
  TBitmap target(24, 24, pf32bit);
  font.DrawText(&target, TRect{-3, -2, 24, 24}, all, 0x00336699, 200);
  int w = 0, h = 0;
  font.MeasureText(all, &w, &h);
}

}  // namespace

int FuzzTfsReader(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  CTransFont font;
  {
    TMemoryStream set(bytes);
    // The names the generated files hold and one nobody has: each walks the
    // directory differently.
    for (const char* name : {"ari60", "pislit10", ""}) {
      set.SetPosition(0);
      font.LoadFromSet(set, name);
      DrawAll(font);
    }
  }
  TMemoryStream record(bytes);
  font.Read(record);
  DrawAll(font);
  return 0;
}
