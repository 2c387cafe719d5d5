// The headless screen as the user would see it.
#include "tests/support/ScreenShot.h"

#include "platform/forms/Form.h"
#include "platform/window/Window.h"

namespace rivo::test {

std::unique_ptr<TBitmap> ScreenShot(int width, int height, std::initializer_list<TForm*> windows) {
  auto shot = std::make_unique<TBitmap>(width, height, pf24bit);
  for (TForm* w : windows) {
    if (!w || !w->Visible()) continue;
    const platform::PixelView v = w->Window().Surface();
    for (int y = 0; y < v.height; ++y)
      for (int x = 0; x < v.width; ++x) {
        const int sx = w->Left() + x, sy = w->Top() + y;
        // Window pixels outside the picture are dropped: a window whose Left is -10 shows from its
        // column 10 on.
        if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
        const uint32_t p = v.At(x, y);
        // Red and blue change places (0xAARRGGBB to 0x00BBGGRR). Alpha is ignored, so a later
        // window replaces what lies under it instead of blending.
        shot->SetPixel(sx, sy, static_cast<TColor>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16)));
      }
  }
  return shot;
}

}  // namespace rivo::test
