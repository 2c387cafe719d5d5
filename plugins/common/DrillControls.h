// The controls the drill windows build their screens of alike: buttons and
// pictures named for the component dump (the names a scenario finds them
// by), a caption item's label, and an entry of a results page's legend.
#pragma once

#include "platform/Text.h"

class CGraphicButton;
class CGraphicComponent;
class CGraphicImage;
class CGraphicLabel;
class CTransBitmap;

namespace plugin {

CGraphicButton* NamedButton(CGraphicComponent* parent, const wchar_t* name);
// A transparent picture.
CGraphicImage* NamedImage(CGraphicComponent* parent, const wchar_t* name);
// A caption item's text on the screen: transparent, in the large caption
// style ("zasobP1"), centred, sized to its text.
CGraphicLabel* CaptionLabel(CGraphicComponent* parent, const UnicodeString& text);

// A legend entry: the mark's picture and its text beside it in the results
// style, left and middle, sized to the text; the caller places both.
struct TLegendEntry {
  CGraphicImage* picture;
  CGraphicLabel* label;
};
TLegendEntry AddLegendEntry(CGraphicComponent* legend, CTransBitmap* mark, const UnicodeString& text);

}  // namespace plugin
