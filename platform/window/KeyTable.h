// Stands in for the Windows keyboard driver's layout tables: which virtual
// key a physical key is, and which character a key press makes through
// TranslateMessage when no text input reports it.
// Supports: VK_RETURN, VK_ESCAPE, VK_TAB, VK_SPACE, VK_BACK, VK_DELETE,
// arrows, Home/End/Page keys, F1–F12, letters and digits as their codes, the
// numeric keypad, modifiers. Characters of letters (Polish ones included)
// arrive as text input, not from this table. Leaves out: dead keys.
#pragma once

namespace platform {

// The virtual key of an SDL key code (SDL_Keycode), 0 for keys the system
// does not use.
int VirtualKeyFromSdlKey(int sdlKeycode);
// The character WM_CHAR carries after WM_KEYDOWN of keys that make control
// characters (Return 13, Escape 27, Tab 9, Backspace 8, and Ctrl+letter 1–26),
// 0 for the others.
int ControlCharacterOfKey(int virtualKey, bool controlDown, bool altDown);

}  // namespace platform
