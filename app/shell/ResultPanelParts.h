// The pieces the results tab's detail panels are made of: a value box (a
// skin frame with one centred label that fills it) and a title picture of
// a fixed size with its picture aligned in it, and the placing of a box
// directly right of its title.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "shared/skin/Bound.h"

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
// One centred, transparent label on each of the composed panel's first
// labels.size() boxes, in "wyniki.label"; the dates and times (from the box
// `firstDate`, four of them) in "wyniki.data.label": the panel's date box
// is 137 design units wide, too narrow for a date in the values' size.
void MakeComposedValueLabels(CGraphicComponent* parent, const std::vector<TBound>& bounds,
                             std::span<CGraphicLabel*> labels, size_t firstDate);
// A title picture `width` wide (0: its picture's width) and `height` high,
// the picture aligned in it.
CGraphicImage* MakeTitle(CGraphicComponent* parent, CTransBitmap* picture, int width, int height, int alignment);
// The box directly right of `left`, at its top; the label fills it.
void PlaceRight(const ValueBox& v, const CGraphicComponent* left);

}  // namespace shell
