// Measuring the screen: sizes, scale factors, centring offsets and the
// resolution class that picks the skin set.
#include "shared/skin/Screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Exception.h"
#include "platform/PlainMessage.h"
#include "platform/graphics/Rect.h"
#include "platform/window/Desktop.h"

namespace {

struct ScreenMeasurement {
  int width = 0;  // the primary screen, as the system metrics report it
  int height = 0;
  std::vector<TRect> monitors;  // screen coordinates, the primary first
};

// The one place that asks the platform.
ScreenMeasurement MeasureScreen() {
  ScreenMeasurement m{platform::ScreenWidth(), platform::ScreenHeight(), {}};
  if (m.width == 0 || m.height == 0)
    for (const TRect& r : platform::Monitors()) m.monitors.push_back(r);
  return m;
}

// The class for the uncapped size, or 0 with the number of the error case.
int ResolutionClass(int w, int h, int& errorCase) {
  errorCase = 0;
  if (w < 1024) return errorCase = 4, 0;
  if (h < 700) return errorCase = w <= 1279 ? 1 : w <= 1599 ? 2 : 3, 0;
  if (w <= 1279 || h <= 1023) return 1;
  if (w <= 1599 || h <= 1199) return 2;
  return 3;
}

}  // namespace

CScreen::CScreen() {
  initFailed = 0;
  screenLeft = 0;
  screenTop = 0;
  desktopLeft = 0;
  desktopTop = 0;
  desktopWidth = -1;
  desktopHeight = -1;
  try {
    Detect(0);
  } catch (const Exception& e) {
    // Shown as the application's standard error box would; the program's
    // entry point ends the program when it finds the flag.
    platform::ShowPlainMessage(L"Rivo", e.Message(), platform::kMbOk | platform::kMbIconError);
    initFailed = 1;
  }
}

void CScreen::Detect(int monitor) {
  const ScreenMeasurement m = MeasureScreen();
  screenWidth = usableWidth = m.width;
  screenHeight = usableHeight = m.height;
  if (m.width != 0 && m.height != 0) {
    screenLeft = screenTop = desktopLeft = desktopTop = 0;
    desktopWidth = screenWidth;
    desktopHeight = screenHeight;
  } else if (!m.monitors.empty()) {
    if (monitor < 0 || monitor >= static_cast<int>(m.monitors.size())) monitor = 0;
    monitorIndex = monitor;
    const TRect& r = m.monitors[static_cast<size_t>(monitor)];
    screenWidth = usableWidth = r.Width();
    screenHeight = usableHeight = r.Height();
    screenLeft = r.Left;
    screenTop = r.Top;
    // The desktop spans every monitor that has a size.
    TRect desktop;
    for (const TRect& o : m.monitors) {
      if (o.IsEmpty()) continue;
      desktop = desktop.IsEmpty() ? o
                                  : TRect{std::min(desktop.Left, o.Left), std::min(desktop.Top, o.Top),
                                          std::max(desktop.Right, o.Right), std::max(desktop.Bottom, o.Bottom)};
    }
    desktopLeft = desktop.Left;
    desktopTop = desktop.Top;
    desktopWidth = desktop.Width();
    desktopHeight = desktop.Height();
  }
  if (usableWidth > kMaxUsableWidth) usableWidth = kMaxUsableWidth;
  if (usableHeight > kMaxUsableHeight) usableHeight = kMaxUsableHeight;
  scaleX = static_cast<float>(usableWidth) * (1.0f / kDesignWidth);
  scaleY = static_cast<float>(usableHeight) * (1.0f / kDesignHeight);
  int errorCase = 0;
  resolutionClass = ResolutionClass(screenWidth, screenHeight, errorCase);
  if (errorCase != 0)
    throw Exception(L"Error: Błędna rozdzielczość. BSWRONG " + std::to_wstring(errorCase) + L" " +
                    std::to_wstring(usableWidth) + L" " + std::to_wstring(usableHeight));
  offsetX = (screenWidth - usableWidth) / 2;
  offsetY = (screenHeight - usableHeight) / 2;
}

UnicodeString CScreen::GetFilePrefix() const {
  switch (resolutionClass) {
    case 1:
      return L"1024_";
    case 2:
    case 3:
      return L"1280_";
    default:
      return L"Error";
  }
}

UnicodeString CScreen::GetFilePrefixFull() const { return resolutionClass == 3 ? L"1600_" : GetFilePrefix(); }

float CScreen::GetMinScale() const { return scaleX < scaleY ? scaleX : scaleY; }
