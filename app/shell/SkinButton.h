// A toolkit button drawn from a skin picture set (normal, pointer over,
// pressed, disabled), sized to its picture and named for the dump after the
// set's stem ("bAdd").
#pragma once

#include "shared/skin/AppBitmaps.h"

class CGraphicButton;
class CGraphicComponent;

namespace shell {

CGraphicButton* MakeSkinButton(CGraphicComponent* parent, CAppBitmaps::Picture& normal, CAppBitmaps::Picture& over,
                               CAppBitmaps::Picture& pressed, CAppBitmaps::Picture& disabled,
                               const wchar_t* dumpName);

}  // namespace shell
