// Setting up a drill window's message boxes from the host's skin.
#include "plugins/common/DrillMessages.h"

#include "shared/skin/SkinnedMessages.h"

namespace plugin {

void InitDrillMessages(ShowMessages& box, TForm* window, CGraphicForm* form, CScreen* screen, CAppBitmaps& s) {
  InitSkinnedMessages(box, window, form, screen, s, static_cast<TColor>(kDrillPageColor));
}

}  // namespace plugin
