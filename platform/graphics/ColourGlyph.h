// Stands in for no Windows service of its own: the colour glyphs of a colour
// font, drawn as pictures (the demo library draws its word pictures from a
// colour-emoji font, as a picture editor would paste them).
// Supports: fonts with colour bitmap strikes (CBDT/sbix, as Noto Color Emoji),
// one character per glyph at the font's first strike, premultiplied B G R A
// pixels. Leaves out: colour outline fonts (COLR), sequences of several
// characters (flags, skin tones, joined emoji), scaling (the caller scales).
#pragma once

#include <memory>

#include "platform/Api.h"
#include "platform/Text.h"
#include "platform/graphics/Bitmap.h"

namespace platform {

class RIVO_API ColourGlyphFont {
 public:
  // The font of a family name (fontconfig's match); null when that match has
  // no colour glyphs (the family is not installed).
  static std::unique_ptr<ColourGlyphFont> Open(const UnicodeString& family);
  ~ColourGlyphFont();
  ColourGlyphFont(const ColourGlyphFont&) = delete;
  ColourGlyphFont& operator=(const ColourGlyphFont&) = delete;

  // The glyph of one character as a pf32bit picture with premultiplied alpha;
  // null when the font has no colour glyph for it.
  std::unique_ptr<TBitmap> Render(char32_t c);

  struct Impl;

 private:
  explicit ColourGlyphFont(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
