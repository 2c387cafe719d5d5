// The value boxes and titles of the result panels.
#include "app/shell/ResultPanelParts.h"

#include "app/shell/PanelControls.h"
#include "app/shell/ResultPanelValues.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"

namespace shell {

// Makes the labels and pictures of the result panels and sets their places. MakeValueBox gives its
// label no bounds; PlaceRight sizes the label to the box, so it has to follow, and the component
// on the left must already have its final place and size.
ValueBox MakeValueBox(CGraphicComponent* parent, CTransBitmap* picture) {
  ValueBox v;
  v.box = MakePicture(parent, picture);
  v.label = new CGraphicLabel(v.box);
  v.label->SetTransparent(true);
  v.label->SetAlignment(kAlignCenter | kAlignMiddle);
  v.label->Font.SetStyle(kResultLabelStyle);
  return v;
}

void MakeComposedValueLabels(CGraphicComponent* parent, const std::vector<TBound>& bounds,
                             std::span<CGraphicLabel*> labels, size_t firstDate) {
  for (size_t i = 0; i < labels.size(); ++i) {
    auto* label = new CGraphicLabel(parent);
    label->SetTransparent(true);
    label->SetAlignment(kAlignCenter | kAlignMiddle);
    // With firstDate 2, the labels 2 to 5 take the date style. bounds must hold at least as many
    // entries as labels.
    label->Font.SetStyle(i >= firstDate && i < firstDate + 4 ? kResultDateStyle : kResultLabelStyle);
    label->SetBounds(bounds[i].left, bounds[i].top, bounds[i].width, bounds[i].height);
    labels[i] = label;
  }
}

CGraphicImage* MakeTitle(CGraphicComponent* parent, CTransBitmap* picture, int width, int height, int alignment) {
  CGraphicImage* title = MakePicture(parent, picture);
  // Auto size goes off so that the height and width given below hold; a width of 0 takes over the
  // width the title has at that point.
  title->SetAutoSize(false);
  title->SetBounds(kKeepCoordinate, kKeepCoordinate, width > 0 ? width : title->Width(), height);
  title->Alignment = alignment;
  return title;
}

void PlaceRight(const ValueBox& v, const CGraphicComponent* left) {
  v.box->SetBounds(left->Left() + left->Width(), left->Top(), kKeepCoordinate, kKeepCoordinate);
  v.label->SetBounds(0, 0, v.box->Width(), v.box->Height());
}

}  // namespace shell
