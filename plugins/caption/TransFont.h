// CTransFont: one bitmap font of the caption exercise, read from a font
// record of a .tfs set file, that draws and measures 8-bit (CP1250) text.
// A cleared font has one glyph that draws nothing and advances one pixel.
// Whatever a read leaves behind, every map entry is below the glyph count,
// so drawing with the font never reaches past its glyphs.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Stream.h"
#include "platform/Text.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"
#include "plugins/caption/ByteBitmap.h"
#include "plugins/caption/MyArray.h"

class CTransFont {
 public:
  // One glyph: a plain value in the glyph array; the font owns the bitmap.
  struct CSign {
    CTByteBitmap* bitmap = nullptr;  // null for a glyph that draws nothing
    int16_t before = 0;               // pen advance before the bitmap
    int16_t after = 0;                // pen advance after the bitmap
  };

  CTransFont();
  ~CTransFont();
  CTransFont(const CTransFont&) = delete;
  CTransFont& operator=(const CTransFont&) = delete;

  void Clear();
  // Reads one font record at the stream's position. False for bad or short
  // data; the font then keeps what was read (see the class comment).
  // Stream and memory errors clear the font and propagate.
  bool Read(TStream& stream);
  // Opens the set file and loads the font of that name (byte for byte). A
  // bare file name is found in the program folder. Raises EFOpenError when
  // the file cannot be opened; false for a missing name or bad data.
  bool LoadFromSet(const AnsiString& fileName, const AnsiString& fontName);
  // The same on a set file already open as a stream.
  bool LoadFromSet(TStream& stream, const AnsiString& fontName);

  // Draws the text from (rect.Left, rect.Top), clipped to rect; LF starts a
  // new line, CR returns to the line's start.
  void DrawText(TBitmap* target, const TRect& rect, const AnsiString& text, TColor color, int opacity) const;
  // The widest line and the height of all lines; either may be null.
  void MeasureText(const AnsiString& text, int* width, int* height) const;

  AnsiString name;
  MyArray<CSign> glyphs;
  std::array<uint8_t, 256> charMap{};
  int32_t height = 0;
  int32_t spacing = 0;
  int32_t lineGap = 0;

 private:
  bool ReadHeader(TStream& stream, int32_t& glyphCount);
  bool ReadGlyphs(TStream& stream, int32_t glyphCount);
  bool CheckMap();
  void FreeBitmaps();
};
