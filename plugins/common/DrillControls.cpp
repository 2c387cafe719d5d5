// The drill windows' shared controls.
#include "plugins/common/DrillControls.h"

#include "shared/ui/Alignment.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"

namespace plugin {

// Creates controls under the parent the caller passes in and hands back bare pointers without
// keeping any. The button and image helpers attach the dump name at once. The label helpers set
// font and text before AutoSize, because the size depends on both. No helper sets a position, so
// the caller lays the controls out.
CGraphicButton* NamedButton(CGraphicComponent* parent, const wchar_t* name) {
  auto* button = new CGraphicButton(parent);
  SetDumpName(button, name);
  return button;
}

CGraphicImage* NamedImage(CGraphicComponent* parent, const wchar_t* name) {
  auto* image = new CGraphicImage(parent);
  image->SetTransparent(true);
  SetDumpName(image, name);
  return image;
}

CGraphicLabel* CaptionLabel(CGraphicComponent* parent, const UnicodeString& text) {
  auto* label = new CGraphicLabel(parent);
  label->SetTransparent(true);
  label->Font.SetStyle(L"zasobP1");
  label->SetAlignment(kAlignCenter | kAlignMiddle);
  label->Text = text;
  label->AutoSize(false);
  return label;
}

TLegendEntry AddLegendEntry(CGraphicComponent* legend, CTransBitmap* mark, const UnicodeString& text) {
  auto* picture = new CGraphicImage(legend);
  picture->SetTransparent(true);
  // The picture only borrows the mark, so its owner must keep it alive while the entry shows it.
  picture->SetBitmap(mark);
  auto* label = new CGraphicLabel(legend);
  label->Font.SetStyle(L"wyniki");
  label->Text = text;
  label->SetTransparent(true);
  label->SetAlignment(kAlignLeft | kAlignMiddle);
  label->AutoSize(false);
  return {picture, label};
}

}  // namespace plugin
