// The message boxes of a drill window, set up from the host's skin as the
// host sets up its own, on the drills' page colour.
#pragma once

#include "shared/skin/SkinnedMessages.h"

namespace plugin {

// The page colour of the drill windows and their boxes.
inline constexpr int kDrillPageColor = 0xF6CF6D;

void InitDrillMessages(ShowMessages& box, TForm* window, CGraphicForm* form, CScreen* screen, CAppBitmaps& hostSkin);

}  // namespace plugin
