// Stands in for the Windows message numbers, virtual-key codes and MSG record
// that window procedures receive.
// Supports: the messages the toolkit handles (activation, focus, paint,
// close, size, keys, characters, timers, mouse, wheel, capture change, mouse
// leave, hit test, user messages, the toolkit form's deferred call, the
// class library's dialog-key and enabled-changed messages), the virtual keys
// the system uses, the mouse-key flags of wParam and the packing helpers of
// lParam. Leaves out: non-client messages other than WM_NCHITTEST and
// WM_NCACTIVATE, IME and menu messages.
#pragma once

#include <cstdint>

namespace platform {

using WindowId = uint32_t;  // 0 is no window; ids are never reused
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

enum : uint32_t {
  WM_NULL = 0x0000,
  WM_DESTROY = 0x0002,
  WM_SIZE = 0x0005,
  WM_ACTIVATE = 0x0006,
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_ERASEBKGND = 0x0014,
  WM_SHOWWINDOW = 0x0018,
  WM_NCHITTEST = 0x0084,
  WM_NCACTIVATE = 0x0086,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_TIMER = 0x0113,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209,
  WM_MOUSEWHEEL = 0x020A,
  WM_CAPTURECHANGED = 0x0215,
  WM_MOUSELEAVE = 0x02A3,
  WM_USER = 0x0400,
  // The toolkit form's own message of deferred calls.
  WM_GRAPHICFORM_CALL = 0x0784,
  // The class library's dialog-key and enabled-changed messages.
  CM_DIALOGKEY = 0xB005,
  CM_ENABLEDCHANGED = 0xB00C,
};

// WM_ACTIVATE's low word of wParam.
enum : int { WA_INACTIVE = 0, WA_ACTIVE = 1 };

// Mouse-key flags in wParam of the mouse messages.
enum : uint32_t { MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_SHIFT = 0x04, MK_CONTROL = 0x08, MK_MBUTTON = 0x10 };

// One notch of the wheel.
inline constexpr int WHEEL_DELTA = 120;

// Virtual-key codes. Letters and digits are their upper-case ASCII codes
// ('A' … 'Z', '0' … '9').
enum : int {
  VK_LBUTTON = 0x01,
  VK_RBUTTON = 0x02,
  VK_MBUTTON = 0x04,
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_PAUSE = 0x13,
  VK_CAPITAL = 0x14,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_NUMPAD0 = 0x60,
  VK_MULTIPLY = 0x6A,
  VK_ADD = 0x6B,
  VK_SUBTRACT = 0x6D,
  VK_DECIMAL = 0x6E,
  VK_DIVIDE = 0x6F,
  VK_F1 = 0x70,
  VK_F12 = 0x7B,
  VK_NUMLOCK = 0x90,
  VK_SCROLL = 0x91,
};

struct Message {
  WindowId window = 0;
  uint32_t message = WM_NULL;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

inline LPARAM MakeLParam(int low, int high) {
  return static_cast<LPARAM>(static_cast<uint32_t>((low & 0xFFFF) | ((high & 0xFFFF) << 16)));
}
inline int LoWord(uintptr_t v) { return static_cast<int>(v & 0xFFFF); }
inline int HiWord(uintptr_t v) { return static_cast<int>((v >> 16) & 0xFFFF); }
// The signed coordinates of a mouse message's lParam (GET_X_LPARAM, GET_Y_LPARAM).
inline int XFromLParam(LPARAM l) { return static_cast<int16_t>(l & 0xFFFF); }
inline int YFromLParam(LPARAM l) { return static_cast<int16_t>((l >> 16) & 0xFFFF); }
// The signed wheel distance of WM_MOUSEWHEEL (GET_WHEEL_DELTA_WPARAM).
inline int WheelDeltaFromWParam(WPARAM w) { return static_cast<int16_t>((w >> 16) & 0xFFFF); }

}  // namespace platform
