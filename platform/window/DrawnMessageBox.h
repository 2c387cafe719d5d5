// The plain message box as the program draws it itself, for the window
// system's message handler: a window of its own centred on the primary
// screen, its caption, its text (lines kept, long lines wrapped inside the
// screen, a word too long for a line such as a path broken inside) and its
// buttons in the program's own text faces. It answers to a click on a
// button, Enter (the first button), Esc and closing (Cancel, or No, or OK),
// and the buttons' first letters (O, A, T, N); Enter and Esc count when let
// go after being pressed on the box, so a key held from before answers
// nothing. The X server's own message
// box would use its bitmap font and open where the server puts it.
#pragma once

#include <memory>

#include "platform/Api.h"
#include "platform/Text.h"
#include "platform/graphics/Rect.h"

class TBitmap;

namespace platform {

// Runs the box modally, the program's other windows taking no input
// meanwhile, and returns the result (kIdOk, kIdCancel, kIdYes, kIdNo
// of PlainMessage.h) for the flags' button set.
RIVO_API int ShowDrawnMessageBox(const UnicodeString& caption, const UnicodeString& text, unsigned flags);

// Where the box for this text stands on the primary screen (for tests).
RIVO_API TRect DrawnMessageBoxBounds(const UnicodeString& caption, const UnicodeString& text, unsigned flags);
// The picture the box shows for this text (for tests).
RIVO_API std::unique_ptr<TBitmap> DrawnMessageBoxPicture(const UnicodeString& caption, const UnicodeString& text,
                                                         unsigned flags);

}  // namespace platform
