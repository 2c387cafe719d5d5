// Stands in for the per-process input state of the Windows window system:
// mouse capture, the keyboard state, the active window, the cursor (show
// counter, shape, position, clipping), the caret, the clipboard's text and
// the screen metrics of the monitors.
// Supports: one capture and one caret for the GUI thread, as on Windows; the
// caret is drawn inverted into the window's shown picture and blinks every
// 530 ms while shown. Leaves out: clipboard formats other than text, cursor
// pictures of our own, several carets.
#pragma once

#include <vector>

#include "platform/Api.h"
#include "platform/Text.h"
#include "platform/graphics/Rect.h"
#include "platform/window/Messages.h"

namespace platform {

// --- Capture: every mouse message goes to the capturing window. Changing or
// releasing it sends WM_CAPTURECHANGED to the window that loses it.
RIVO_API void SetCapture(WindowId window);
RIVO_API void ReleaseCapture();
RIVO_API WindowId GetCapture();

// --- Keyboard: the high bit (the value is negative) while the key is down,
// bit 0 toggled by each press (Caps Lock, Num Lock). Mouse buttons count as
// the keys VK_LBUTTON, VK_RBUTTON and VK_MBUTTON.
RIVO_API short GetKeyState(int virtualKey);
// The window that has the keyboard (0 when none of ours has it).
RIVO_API WindowId GetActiveWindow();

// --- Cursor.
enum class CursorShape { Arrow, IBeam, Wait, Cross, Hand, SizeAll, No };
// Adds 1 (show) or -1 (hide) to the counter and returns it; the cursor is
// visible while the counter is 0 or more.
RIVO_API int ShowCursor(bool show);
RIVO_API void SetCursorShape(CursorShape shape);
RIVO_API CursorShape GetCursorShape();
// Screen coordinates. Moving the pointer sends WM_MOUSEMOVE to the window
// it lands on, as a move by the user would.
RIVO_API TPoint GetCursorPos();
RIVO_API void SetCursorPos(TPoint screen);
// Keeps the pointer inside the screen rectangle; null frees it.
RIVO_API void ClipCursor(const TRect* screenRect);
RIVO_API bool GetClipCursor(TRect& screenRect);

// --- Caret (client coordinates of its window). Created hidden; ShowCaret and
// HideCaret count as on Windows.
RIVO_API bool CreateCaret(WindowId window, int width, int height);
RIVO_API bool DestroyCaret();
RIVO_API bool SetCaretPos(int x, int y);
RIVO_API TPoint GetCaretPos();
RIVO_API bool ShowCaret(WindowId window);
RIVO_API bool HideCaret(WindowId window);
struct CaretState {
  WindowId window = 0;  // 0: no caret
  TRect rect;            // client coordinates
  bool shown = false;   // shown (the hide counter is 0)
  bool drawn = false;   // in the blink phase where it is inverted on screen
};
RIVO_API CaretState GetCaretState();

// --- Clipboard text.
RIVO_API UnicodeString GetClipboardText();
RIVO_API void SetClipboardText(const UnicodeString& text);

// --- Screen metrics: the monitors in screen coordinates, the primary first.
RIVO_API std::vector<TRect> Monitors();
RIVO_API int ScreenWidth();
RIVO_API int ScreenHeight();

}  // namespace platform
