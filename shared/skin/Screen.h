// The screen record: how large the screen is and how the 1280 × 1024 design
// is scaled onto it. The program and each plug-in hold copies, byte for byte,
// so the layout below is fixed for every deliverable: 112 bytes, 32-bit
// fields, no virtual operations, the reserved block included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/Text.h"

class CScreen {
 public:
  // Measures the primary screen. An unsupported resolution is shown in the
  // application's standard error box and leaves initFailed 1; nothing is
  // raised.
  CScreen();

  // Measures the screen and fills every field but reserved and initFailed.
  // An unsupported resolution raises Exception ("Error: Błędna
  // rozdzielczość. BSWRONG n " with the capped width and height) and leaves
  // resolutionClass 0.
  void Detect(int monitor);

  // Skin file prefix of the resolution class: "1024_", "1280_" (classes 2 and
  // 3), "Error" for any other value.
  UnicodeString GetFilePrefix() const;
  // The same, but class 3 gives "1600_".
  UnicodeString GetFilePrefixFull() const;
  // The smaller scale factor; scaleY when they are equal or not comparable.
  float GetMinScale() const;
  // The factors of the resolution class (0.8 and 0.75 for class 1, 1 for
  // classes 2 and 3) that the caption window sizes its frame insets and
  // tile margins by. Defined in plugins/common: only the plug-in modules
  // link them. Any other class raises Exception "size screen error 1"
  // (x) or "size screen error 2" (y).
  float GetClassScaleX() const;
  float GetClassScaleY() const;

  // Design size the scale factors refer to.
  static constexpr int kDesignWidth = 1280;
  static constexpr int kDesignHeight = 1024;
  // Larger screens are used up to this size, centred.
  static constexpr int kMaxUsableWidth = 4800;
  static constexpr int kMaxUsableHeight = 3600;

  uint8_t reserved[44] = {};  // never read or written; carried along by copies
  float scaleX = 0;           // usableWidth / 1280
  float scaleY = 0;           // usableHeight / 1024
  int32_t monitorIndex = 0;   // written only when the monitor list had to be used
  int32_t initFailed = 0;     // 1 after a failed measurement
  int32_t screenWidth = 0;    // measured, not capped
  int32_t screenHeight = 0;
  int32_t screenLeft = 0;     // plug-in windows are placed at (screenLeft, screenTop)
  int32_t screenTop = 0;
  int32_t usableWidth = 0;    // screenWidth capped at 4800: the full-screen windows' width
  int32_t usableHeight = 0;   // screenHeight capped at 3600
  int32_t desktopLeft = 0;
  int32_t desktopTop = 0;
  int32_t desktopWidth = -1;  // -1 until measured
  int32_t desktopHeight = -1;
  int32_t offsetX = 0;        // (screenWidth - usableWidth) / 2
  int32_t offsetY = 0;        // (screenHeight - usableHeight) / 2
  int32_t resolutionClass = 0;  // 1, 2 or 3; 0 after a failed measurement
};

static_assert(sizeof(CScreen) == 112);
static_assert(offsetof(CScreen, reserved) == 0);
static_assert(offsetof(CScreen, scaleX) == 44);
static_assert(offsetof(CScreen, scaleY) == 48);
static_assert(offsetof(CScreen, monitorIndex) == 52);
static_assert(offsetof(CScreen, initFailed) == 56);
static_assert(offsetof(CScreen, screenWidth) == 60);
static_assert(offsetof(CScreen, screenHeight) == 64);
static_assert(offsetof(CScreen, screenLeft) == 68);
static_assert(offsetof(CScreen, screenTop) == 72);
static_assert(offsetof(CScreen, usableWidth) == 76);
static_assert(offsetof(CScreen, usableHeight) == 80);
static_assert(offsetof(CScreen, desktopLeft) == 84);
static_assert(offsetof(CScreen, desktopTop) == 88);
static_assert(offsetof(CScreen, desktopWidth) == 92);
static_assert(offsetof(CScreen, desktopHeight) == 96);
static_assert(offsetof(CScreen, offsetX) == 100);
static_assert(offsetof(CScreen, offsetY) == 104);
static_assert(offsetof(CScreen, resolutionClass) == 108);
static_assert(sizeof(float) == 4);
static_assert(std::is_trivially_copyable_v<CScreen> && std::is_standard_layout_v<CScreen>);
