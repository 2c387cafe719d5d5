// The one translation table between SDL's keys and the Windows virtual keys.
#include "platform/window/KeyTable.h"

#include <SDL_keycode.h>

#include "platform/window/Messages.h"

namespace platform {
namespace {

// Translates key presses in two separate steps that share no state. The first turns an SDL key
// code into a virtual key, by arithmetic for letters and digits and by a search of the table for
// the rest. The second takes such a virtual key with the Ctrl and Alt state and gives the control
// character it makes. Both answer 0 when there is nothing to give.
struct KeyPair {
  SDL_Keycode sdl;
  int vk;
};

// Several SDL keys may share one virtual key: both Enter keys give VK_RETURN, and left and right
// Shift both give VK_SHIFT, so the table cannot be read backwards to one SDL key. Keypad digits
// are listed singly because SDL numbers keypad 0 after keypad 9.
constexpr KeyPair kKeys[] = {
    {SDLK_RETURN, VK_RETURN},     {SDLK_KP_ENTER, VK_RETURN},  {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_TAB, VK_TAB},           {SDLK_SPACE, VK_SPACE},      {SDLK_BACKSPACE, VK_BACK},
    {SDLK_DELETE, VK_DELETE},     {SDLK_INSERT, VK_INSERT},    {SDLK_HOME, VK_HOME},
    {SDLK_END, VK_END},           {SDLK_PAGEUP, VK_PRIOR},     {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_LEFT, VK_LEFT},         {SDLK_RIGHT, VK_RIGHT},      {SDLK_UP, VK_UP},
    {SDLK_DOWN, VK_DOWN},         {SDLK_LSHIFT, VK_SHIFT},     {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},     {SDLK_RCTRL, VK_CONTROL},    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},         {SDLK_CAPSLOCK, VK_CAPITAL}, {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL}, {SDLK_PAUSE, VK_PAUSE},      {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},       {SDLK_KP_MINUS, VK_SUBTRACT}, {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},  {SDLK_KP_0, VK_NUMPAD0},     {SDLK_KP_1, VK_NUMPAD0 + 1},
    {SDLK_KP_2, VK_NUMPAD0 + 2},  {SDLK_KP_3, VK_NUMPAD0 + 3}, {SDLK_KP_4, VK_NUMPAD0 + 4},
    {SDLK_KP_5, VK_NUMPAD0 + 5},  {SDLK_KP_6, VK_NUMPAD0 + 6}, {SDLK_KP_7, VK_NUMPAD0 + 7},
    {SDLK_KP_8, VK_NUMPAD0 + 8},  {SDLK_KP_9, VK_NUMPAD0 + 9},
    {SDLK_F1, VK_F1},             {SDLK_F2, VK_F1 + 1},        {SDLK_F3, VK_F1 + 2},
    {SDLK_F4, VK_F1 + 3},         {SDLK_F5, VK_F1 + 4},        {SDLK_F6, VK_F1 + 5},
    {SDLK_F7, VK_F1 + 6},         {SDLK_F8, VK_F1 + 7},        {SDLK_F9, VK_F1 + 8},
    {SDLK_F10, VK_F1 + 9},        {SDLK_F11, VK_F1 + 10},      {SDLK_F12, VK_F12},
};

}  // namespace

int VirtualKeyFromSdlKey(int sdlKeycode) {
  // Letters and digits: SDL names them by their lower-case characters.
  if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) return 'A' + (sdlKeycode - SDLK_a);
  if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) return '0' + (sdlKeycode - SDLK_0);
  for (const KeyPair& k : kKeys)
    if (k.sdl == sdlKeycode) return k.vk;
  return 0;
}

int ControlCharacterOfKey(int virtualKey, bool controlDown, bool altDown) {
  // These four keys make their character whatever the modifiers, so Ctrl+Tab still gives a tab.
  switch (virtualKey) {
    case VK_RETURN:
      return '\r';
    case VK_ESCAPE:
      return 0x1B;
    case VK_TAB:
      return '\t';
    case VK_BACK:
      return '\b';
    default:
      break;
  }
  // Ctrl+C gives 'C' - 'A' + 1 = 3. Ctrl+M gives 13, the same as Return. With Alt also down,
  // letters give 0.
  if (controlDown && !altDown && virtualKey >= 'A' && virtualKey <= 'Z') return virtualKey - 'A' + 1;
  return 0;
}

}  // namespace platform
