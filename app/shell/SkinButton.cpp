// Skin buttons.
#include "app/shell/SkinButton.h"

#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"

namespace shell {

// Allocates the button under parent, gives it the plain pointers of the four pictures and then its
// dump name. The picture holders keep ownership, and the caller gets a plain pointer.
CGraphicButton* MakeSkinButton(CGraphicComponent* parent, CAppBitmaps::Picture& normal, CAppBitmaps::Picture& over,
                               CAppBitmaps::Picture& pressed, CAppBitmaps::Picture& disabled,
                               const wchar_t* dumpName) {
  auto* button = new CGraphicButton(parent);
  button->SetBitmaps(true, normal.get(), over.get(), pressed.get(), disabled.get(), true);
  SetDumpName(button, dumpName);
  return button;
}

}  // namespace shell
