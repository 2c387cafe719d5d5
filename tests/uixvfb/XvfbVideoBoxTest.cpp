// The video box in a real window on an X server (run by run-under-xvfb.sh):
// a clip made at test time plays over the blackened test screen, paused and
// resumed by left clicks from xdotool; two screenshots taken at two paused
// frames differ exactly where the box is, and a right click closes it with
// the media answer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/forms/Form.h"
#include "platform/window/Desktop.h"
#include "platform/window/WindowSystem.h"
#include "shared/skin/Screen.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/ShowMessagesExtended.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TempDir.h"
#include "tests/support/VideoClip.h"

using namespace platform;
using rivo::test::PumpUntil;

namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

bool Shell(const std::string& command) { return std::system(command.c_str()) == 0; }

// The whole screen as R, G, B bytes.
std::vector<unsigned char> Screenshot(const std::filesystem::path& file) {
  EXPECT_TRUE(Shell("import -window root -depth 8 rgb:" + file.string()));
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(XvfbVideoBox, ClipPlaysInTheBoxPausedAndClosedWithTheMouse) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through run-under-xvfb.sh";
  rivo::test::TempDir dir;
  const auto clip = dir.Path() / "kot.mpg";
  // Ten seconds: the pause, play and pause by clicks must all land while it
  // plays, and on a busy machine each click takes a second or more to arrive.
  ASSERT_TRUE(rivo::test::MakeColourClip(clip, 250));
  StartWindowSystem(WindowBackend::Sdl);
  GetFontsContainer().AddStyle(L"def.label", L"Tahoma", -28, clBlack, 0);
  CScreen screen;
  ASSERT_EQ(screen.initFailed, 0);

  TForm host(WindowOptions{L"Rivo", {}, true});
  CGraphicForm form(&host);
  form.SetBackgroundColor(0xE8D8C0);
  auto* title = new CGraphicLabel(&form);
  title->SetBounds(80, 40, 1100, 50);
  title->SetTransparent(true);
  title->Text = L"Ekran testowy okna filmu";

  ShowMessagesExtended box;
  box.Init(&host, &form, &screen, 0xF6CF6D, nullptr, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
           nullptr, nullptr, nullptr, nullptr, nullptr, false);
  // A box well inside the screen, so that the screen around it is seen too.
  box.MaxMediaWidth = 560;
  box.MaxMediaHeight = 600;
  ASSERT_EQ(box.GetInitLevel(), 2);

  host.Show();
  // Waits are on events (the window active and painted, the click's effect,
  // the frame shown); the bounds only end a probe that went wrong.
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == host.Handle(); }, 30000));
  PumpUntil([&] { return host.Window().UpdateRect().IsEmpty(); }, 30000);

  std::vector<unsigned char> first, second;
  TRect boxRect;
  int firstFrame = 0, secondFrame = 0;
  bool pausedByClick = false, playedByClick = false;
  // A timer, not a posted call: the box handles posted calls while it builds
  // its player, before it is up. It comes again until the box is up and
  // playing, and waits for nothing before: on a busy machine it came while
  // the box was still being put up, and a wait inside it held back the
  // box's own steps for good.
  const uintptr_t start = SetSystemTimer(300, [&](uintptr_t id) {
    CGraphicVideoPlayer* video = box.Video();
    if (!video || !box.BoxForm()->Visible() || video->State() != 2) return;
    KillSystemTimer(id);
    boxRect = box.BoxGraphicForm()->GetScreenRect();
    const std::string middle =
        std::to_string(boxRect.Left + boxRect.Width() / 2) + " " + std::to_string(boxRect.Top + boxRect.Height() / 2);
    // A click, then its effect, then the frame it leaves on the screen.
    auto clickAndSettle = [&](int button, int stateAfter) {
      EXPECT_TRUE(Shell("xdotool mousemove " + middle + " click " + std::to_string(button)));
      PumpUntil([&] { return video->State() == stateAfter; }, 30000);
      PumpUntil([&] { return box.BoxForm()->Window().UpdateRect().IsEmpty(); }, 30000);
    };
    PumpUntil([&] { return video->Position() >= 3; }, 30000);
    clickAndSettle(1, 1);
    pausedByClick = video->State() == 1;
    firstFrame = video->Position();
    first = Screenshot(dir.Path() / "first.rgb");
    clickAndSettle(1, 2);
    playedByClick = video->State() == 2;
    PumpUntil([&] { return video->Position() >= firstFrame + 5 || video->State() != 2; }, 30000);
    clickAndSettle(1, 1);
    secondFrame = video->Position();
    second = Screenshot(dir.Path() / "second.rgb");
    EXPECT_TRUE(Shell("xdotool mousemove " + middle + " click 3"));
  });
  // Should the clicks never arrive, the box closes as Cancel instead of hanging.
  const uintptr_t rescue = SetSystemTimer(400000, [&](uintptr_t) { box.CloseMessage(0); });
  const int result = box.ShowVideo(PathToWide(clip), -1, -1);
  KillSystemTimer(rescue);
  KillSystemTimer(start);

  EXPECT_EQ(result, 110);
  EXPECT_TRUE(pausedByClick);
  EXPECT_TRUE(playedByClick);
  EXPECT_GT(secondFrame, firstFrame);
  EXPECT_EQ(box.Video(), nullptr);
  EXPECT_FALSE(form.Locked());
  EXPECT_EQ(boxRect.Width(), 560);
  EXPECT_EQ(boxRect.Height(), 420);

  const size_t size = static_cast<size_t>(kScreenWidth) * kScreenHeight * 3;
  ASSERT_EQ(first.size(), size);
  ASSERT_EQ(second.size(), size);
  size_t changedInside = 0, changedOutside = 0, blackOutside = 0, outside = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const size_t i = (static_cast<size_t>(y) * kScreenWidth + x) * 3;
      const bool changed = first[i] != second[i] || first[i + 1] != second[i + 1] || first[i + 2] != second[i + 2];
      if (boxRect.Contains(x, y)) {
        changedInside += changed;
        continue;
      }
      ++outside;
      changedOutside += changed;
      blackOutside += first[i] == 0 && first[i + 1] == 0 && first[i + 2] == 0;
    }
  EXPECT_EQ(changedOutside, 0u);
  EXPECT_EQ(changedInside, static_cast<size_t>(boxRect.Width()) * boxRect.Height());
  // Behind a video the screen is black.
  EXPECT_EQ(blackOutside, outside);
}

}  // namespace
