// The message boxes dressed in the host's skin, the one set-up the program's
// main window and every drill window share: the skin's box background
// stretched around its middle cell, its OK, "Nie", "Tak" and "Wróć"
// pictures placed on the box frame, the boxes' caption and message styles,
// media up to the screen's usable size and the window darkened behind a box.
#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"

class CAppBitmaps;
class CGraphicForm;
class CScreen;
class ShowMessages;
class TForm;

// The middle cell of the skin's box background, stretched with the box.
inline constexpr TRect kMessageBoxCentre{20, 70, 380, 270};

// Sets the box up over the window (and its form) on the screen, its page of
// the colour.
void InitSkinnedMessages(ShowMessages& box, TForm* window, CGraphicForm* form, CScreen* screen, CAppBitmaps& skin,
                         TColor pageColor);
