// The pieces the results tab's detail panels are made of: a value box (a
// skin frame with one centred label that fills it) and a title picture of
// a fixed size with its picture aligned in it, and the placing of a box
// directly right of its title.
#pragma once

class CGraphicComponent;
class CGraphicImage;
class CGraphicLabel;
class CTransBitmap;

namespace shell {

struct ValueBox {
  CGraphicImage* box = nullptr;
  CGraphicLabel* label = nullptr;
};

// The box on `parent` with its label in the style "wyniki.label".
ValueBox MakeValueBox(CGraphicComponent* parent, CTransBitmap* picture);
// A title picture `width` wide (0: its picture's width) and `height` high,
// the picture aligned in it.
CGraphicImage* MakeTitle(CGraphicComponent* parent, CTransBitmap* picture, int width, int height, int alignment);
// The box directly right of `left`, at its top; the label fills it.
void PlaceRight(const ValueBox& v, const CGraphicComponent* left);

}  // namespace shell
