// Stands in for the class library's TFont, TPen and TBrush: the drawing
// attributes a TCanvas holds.
// Supports: a font's face name, GDI height (positive = cell height, negative
// = em height, in pixels), colour and bold/italic/underline/strike-out; pens
// of any width with the GDI pen styles and end caps the system draws with;
// solid and hollow brushes. Leaves out: point sizes, character sets, pitch,
// hatched and pattern brushes, pen joins.
#pragma once

#include "platform/Text.h"
#include "platform/graphics/Color.h"

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

struct TFont {
  UnicodeString Name = L"Tahoma";
  int Height = -11;  // 8 points at 96 dpi, the class library's default
  TColor Color = clBlack;
  TFontStyles Style = 0;
  friend bool operator==(const TFont&, const TFont&) = default;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
// How a wide pen ends a line: a round pen is GDI's default, a square end is
// the geometric pen with PS_ENDCAP_SQUARE.
enum TPenEndCap { pecRound, pecSquare };

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = psSolid;
  TPenEndCap EndCap = pecRound;
};

enum TBrushStyle { bsSolid, bsClear };

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};
