// The message boxes of a drill window, set up from the host's skin as the
// host sets up its own: the host's box background and button pictures, the
// buttons on the box frame, the drills' caption and message styles, media
// up to the screen size and the window darkened while a box is up.
#pragma once

class CAppBitmaps;
class CGraphicForm;
class CScreen;
class ShowMessages;
class TForm;

namespace plugin {

// The page colour of the drill windows and their boxes.
inline constexpr int kDrillPageColor = 0xF6CF6D;

void InitDrillMessages(ShowMessages& box, TForm* window, CGraphicForm* form, CScreen* screen, CAppBitmaps& hostSkin);

}  // namespace plugin
