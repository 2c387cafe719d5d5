// Colour glyphs through FreeType's colour bitmap support.
#include "platform/graphics/ColourGlyph.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

#include "platform/graphics/FontEngine.h"

namespace platform {

// Opens a colour font by family name and copies its glyphs out as 32-bit pictures. Open finds the
// file, loads the face and selects its first bitmap size, giving null if a step fails; Render then
// relies on that size being set. Each font owns its own library and face, and the face is released
// first because it belongs to the library.
struct ColourGlyphFont::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Impl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

ColourGlyphFont::ColourGlyphFont(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ColourGlyphFont::~ColourGlyphFont() = default;

std::unique_ptr<ColourGlyphFont> ColourGlyphFont::Open(const UnicodeString& family) {
  std::optional<FaceFile> file = FindFaceFile(family, false, false);
  if (!file) return nullptr;
  auto impl = std::make_unique<Impl>();
  if (FT_Init_FreeType(&impl->library) != 0) return nullptr;
  if (FT_New_Face(impl->library, file->file.c_str(), file->index, &impl->face) != 0) return nullptr;
  // A fallback face of fontconfig has no colour glyphs: the family is missing.
  if (!FT_HAS_COLOR(impl->face) || impl->face->num_fixed_sizes < 1) return nullptr;
  if (FT_Select_Size(impl->face, 0) != 0) return nullptr;
  // The constructor is private, so make_unique could not call it.
  return std::unique_ptr<ColourGlyphFont>(new ColourGlyphFont(std::move(impl)));
}

std::unique_ptr<TBitmap> ColourGlyphFont::Render(char32_t c) {
  const FT_UInt index = FT_Get_Char_Index(impl_->face, c);
  // Index 0 is the font's missing-glyph picture, which must not pass for a real one.
  if (index == 0 || FT_Load_Glyph(impl_->face, index, FT_LOAD_COLOR) != 0) return nullptr;
  const FT_Bitmap& b = impl_->face->glyph->bitmap;
  if (b.pixel_mode != FT_PIXEL_MODE_BGRA || b.width == 0 || b.rows == 0) return nullptr;
  auto picture = std::make_unique<TBitmap>(static_cast<int>(b.width), static_cast<int>(b.rows), pf32bit);
  for (unsigned y = 0; y < b.rows; ++y) {
    // With a negative pitch the top row is taken from the end of the buffer: for 3 rows and pitch
    // -16, row 0 starts at byte 32.
    const unsigned char* row = b.pitch >= 0 ? b.buffer + static_cast<ptrdiff_t>(y) * b.pitch
                                            : b.buffer + static_cast<ptrdiff_t>(b.rows - 1 - y) * -b.pitch;
    std::memcpy(picture->ScanLine(static_cast<int>(y)), row, static_cast<size_t>(b.width) * 4);
  }
  return picture;
}

}  // namespace platform
