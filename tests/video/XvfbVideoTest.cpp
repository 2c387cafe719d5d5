// A clip played in a real window on an X server (run by run-under-xvfb.sh):
// the main loop's timer paces the decoder, each new frame is drawn into the
// back buffer, and two screenshots taken at two frames differ exactly where
// the video is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/video/VideoDecoder.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TempDir.h"
#include "tests/support/VideoClip.h"

using namespace platform;

namespace {

// Must equal the X screen's size, since the screenshots are checked against it: 1280 * 1024 * 3 =
// 3932160 bytes.
constexpr int kWidth = 1280, kHeight = 1024;
constexpr int kScale = 4;                       // the 64 x 48 clip drawn 256 x 192
const TRect kVideo{400, 300, 400 + 64 * kScale, 300 + 48 * kScale};

using rivo::test::PumpUntil;

// Reads headerless R, G, B bytes, row by row. A failed import does not stop the test here; the
// size checks do, before any pixel is compared.
std::vector<unsigned char> Screenshot(const rivo::test::TempDir& dir, const std::string& name) {
  const std::string shot = (dir.Path() / name).string();
  EXPECT_EQ(std::system(("import -window root -depth 8 rgb:" + shot).c_str()), 0);
  std::ifstream in(shot, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(XvfbVideo, PlayingClipChangesTheScreenOnlyWhereTheVideoIs) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through run-under-xvfb.sh";
  rivo::test::TempDir dir;
  const auto clip = dir.Path() / "kot.mpg";
  ASSERT_TRUE(rivo::test::MakeColourClip(clip, 25));
  StartWindowSystem(WindowBackend::Sdl);

  // Only drawFrame writes to this buffer after the fill, and only inside kVideo, so everything
  // around the video keeps this one colour.
  std::vector<uint32_t> back(static_cast<size_t>(kWidth) * kHeight, 0xFF336699u);
  // Points into the vector's own memory, so the vector must not be resized while the window still
  // paints from it.
  const PixelView view{reinterpret_cast<uint8_t*>(back.data()), kWidth, kHeight, kWidth * 4};
  auto window = Window::Create(WindowOptions{L"Rivo", {}, true});
  window->SetProcedure([&](Window& win, Message& m) -> LRESULT {
    if (m.message == WM_PAINT) {
      win.Present(view, win.BeginPaint());
      return 0;
    }
    return DefaultWindowProcedure(win, m);
  });

  TVideoDecoder decoder;
  decoder.Open(clip);
  auto drawFrame = [&] {
    const TBitmap& frame = decoder.Frame();
    for (int y = kVideo.Top; y < kVideo.Bottom; ++y) {
      // Integer division repeats each clip pixel four times both ways: rows 300 to 303 read clip
      // row 0, row 304 reads row 1, and the last column, 655, reads 255 / 4 = 63.
      const auto* row = reinterpret_cast<const uint32_t*>(frame.ScanLine((y - kVideo.Top) / kScale));
      for (int x = kVideo.Left; x < kVideo.Right; ++x)
        back[static_cast<size_t>(y) * kWidth + x] = row[(x - kVideo.Left) / kScale] | 0xFF000000u;
    }
    window->InvalidateRect(kVideo);
  };
  drawFrame();
  window->Show();
  ASSERT_TRUE(PumpUntil([&] { return window->UpdateRect().IsEmpty(); }, 3000));

  // The loop's timer paces playback; stop at a frame for each screenshot.
  const uintptr_t timer = SetSystemTimer(static_cast<unsigned>(decoder.FrameIntervalMs() / 2), [&](uintptr_t) {
    if (decoder.Advance(static_cast<int64_t>(TickCount())) != TVideoDecoder::Step::None) drawFrame();
  });
  // Plays until the frame is reached, then pauses so that the picture stands still while import
  // runs. The index moves only through the timer above, which PumpUntil keeps going; it may
  // already be past the frame asked for, hence >=.
  auto shootAt = [&](int64_t frame, const std::string& name) {
    decoder.Play(static_cast<int64_t>(TickCount()));
    EXPECT_TRUE(PumpUntil([&] { return decoder.FrameIndex() >= frame; }, 5000));
    decoder.Pause();
    window->Invalidate();
    PumpUntil([&] { return window->UpdateRect().IsEmpty(); }, 1000);
    return Screenshot(dir, name);
  };
  const auto first = shootAt(3, "first.rgb");
  // Read while still paused; the next shootAt moves the index on.
  const int64_t firstFrame = decoder.FrameIndex();
  const auto second = shootAt(15, "second.rgb");
  KillSystemTimer(timer);
  ASSERT_GT(decoder.FrameIndex(), firstFrame);

  // Both sizes are settled first, as the loop below indexes the two screenshots without any bounds
  // check.
  ASSERT_EQ(first.size(), static_cast<size_t>(kWidth) * kHeight * 3);
  ASSERT_EQ(second.size(), first.size());
  size_t changedInside = 0, changedOutside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const size_t i = (static_cast<size_t>(y) * kWidth + x) * 3;
      const bool changed = first[i] != second[i] || first[i + 1] != second[i + 1] || first[i + 2] != second[i + 2];
      if (!changed) continue;
      if (kVideo.Contains(x, y))
        ++changedInside;
      else
        ++changedOutside;
    }
  EXPECT_EQ(changedOutside, 0u);
  // All 256 * 192 = 49152 pixels must differ, so the two frames may not share a colour at any
  // point.
  EXPECT_EQ(changedInside, static_cast<size_t>(kVideo.Width()) * kVideo.Height());
}

}  // namespace
