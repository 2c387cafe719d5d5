// The window around the rounds: the layout on two screens, the results
// board, the scan list of a round with and without "zss", the scan modes,
// the scanner's reset that keeps its area, the keys through the key chain
// under scanning, the hand-over with the host and the components over five
// launches.
#include "plugins/common/KeyChain.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/SkanGraphicObject.h"
#include "tests/plugins/ScanRestart.h"
#include "tests/plugins/select/SelectFixture.h"

namespace rivo::test {
namespace {

class SelectWindow : public SelectTest {};

TEST_F(SelectWindow, TheLayoutOnTwoScreens) {
  struct Case {
    int w, h, resolutionClass;
    TRect board;  // left, top, width, height
    int panelW, panelH, boxLeft, boxW, boxH;
  } const cases[] = {
      {1280, 1024, 2, {19, 76, 1244, 930}, 893, 560, 379, 117, 75},
      {1024, 768, 1, {15, 57, 995, 697}, 714, 420, 303, 93, 56},
  };
  Words(8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    Screen(c.w, c.h, c.resolutionClass);
    form.reset();
    TChForm& f = Launch();
    EXPECT_EQ(f.BoardGroup()->Left(), c.board.Left);
    EXPECT_EQ(f.BoardGroup()->Top(), c.board.Top);
    EXPECT_EQ(f.BoardGroup()->Width(), c.board.Right);
    EXPECT_EQ(f.BoardGroup()->Height(), c.board.Bottom);
    EXPECT_EQ(f.ResultsGroup()->Width(), c.board.Right);
    EXPECT_EQ(f.ResultsPanel()->Width(), c.panelW);
    EXPECT_EQ(f.ResultsPanel()->Height(), c.panelH);
    EXPECT_EQ(f.ResultsPanel()->Left(), (c.board.Right - c.panelW) / 2);
    for (auto* box : f.ValueBoxes()) {
      EXPECT_EQ(box->Width(), c.boxW);
      EXPECT_EQ(box->Height(), c.boxH);
    }
    for (auto v : {TChForm::kRounds, TChForm::kCorrect, TChForm::kErrors, TChForm::kMinutes})
      EXPECT_EQ(f.ValueBoxes()[v]->Left(), c.boxLeft);
    // Rows: the results caption at the top, then four rows s apart.
    CGraphicImage* title = f.CaptionImages()[CChooseBitmaps::kWyniki];
    const int gy = static_cast<int>(10 * f.ScreenRecord().scaleY);
    const int s = (c.panelH - title->Height() - 2 * gy - 3 * 40) / 6;
    const int y1 = gy + title->Top() + title->Height() + s + 20;
    EXPECT_EQ(title->Top(), gy);
    EXPECT_EQ(f.ValueBoxes()[TChForm::kRounds]->Top(), y1 - c.boxH / 2);
    EXPECT_EQ(f.ValueBoxes()[TChForm::kCorrect]->Top(), y1 + s + 40 - c.boxH / 2);
    EXPECT_EQ(f.ValueBoxes()[TChForm::kMinutes]->Top(), y1 + 3 * (s + 40) - c.boxH / 2);
    EXPECT_EQ(f.ValueBoxes()[TChForm::kSeconds]->Top(), f.ValueBoxes()[TChForm::kMinutes]->Top());
    // 3 × 2 tiles with gaps of 5 × scale x and 6 × scale y.
    const int gx = static_cast<int>(5 * f.ScreenRecord().scaleX);
    const int gv = static_cast<int>(6 * f.ScreenRecord().scaleY);
    const int tw = (c.board.Right - 4 * gx) / 3;
    const int th = (c.board.Bottom - 3 * gv) / 2;
    CCard* last = f.Board()[2][1];
    EXPECT_EQ(last->Left(), gx + 2 * (gx + tw));
    EXPECT_EQ(last->Top(), gv + (gv + th));
    EXPECT_EQ(last->Width(), tw);
    EXPECT_EQ(last->Height(), th);
    EXPECT_EQ(f.EndButton()->Left() + f.EndButton()->Width(),
              f.BoardGroup()->Left() + f.BoardGroup()->Width() - static_cast<int>(10 * f.ScreenRecord().scaleX));
    f.EndTask();
    Run(600);
  }
}

// Above the 4800 × 3600 cap the design is centred: the background picture
// must lie under the controls, the window's colour on either side of it.
TEST_F(SelectWindow, AboveTheCapTheBackgroundLiesUnderTheCentredControls) {
  platform::headless::SetMonitors({TRect{0, 0, 5120, 2880}});
  CScreen wide = ScreenOf(4800, 2880, 3);
  wide.screenWidth = 5120;
  wide.offsetX = 160;
  settings->screen = wide;
  ChooseModule().screen = wide;
  Words(8);
  constexpr TColor kPicture = 0x336699;
  TChForm& f = Form();
  auto background = std::make_unique<TBitmap>(wide.usableWidth, wide.usableHeight, pf24bit);
  background->Canvas()->Brush.Color = kPicture;
  background->Canvas()->FillRect(TRect{0, 0, wide.usableWidth, wide.usableHeight});
  f.Skin()->background = std::move(background);
  f.GraphicForm()->SetBackgroundBitmap(f.Skin()->background.get());
  f.FitToScreen();
  Launch();
  f.GraphicForm()->RepaintNow();
  const TBitmap& shown = *f.GraphicForm()->DisplayManager()->BackBuffer();
  ASSERT_EQ(shown.Width(), 5120);
  const TRect root = f.RootGroup()->AbsoluteRect();
  EXPECT_EQ(root.Left, 160);
  // Sampled on the top row, above the board.
  for (auto [x, colour] : {std::pair{0, clBlack}, {159, clBlack}, {160, kPicture}, {4959, kPicture},
                           {4960, clBlack}, {5119, clBlack}})
    EXPECT_EQ(shown.GetPixel(x, 1), colour) << x;
  f.EndTask();
  Run(600);
}

TEST_F(SelectWindow, TheScanListOfARoundWithAndWithoutZss) {
  Words(8);
  On(mainParams.scanning);
  On(mainParams.scanningMode2);
  TChForm& f = Launch();
  ASSERT_EQ(f.Scanner()->Count(), 6);
  EXPECT_EQ(f.Scanner()->Item(0), reinterpret_cast<CGraphicComponent*>(f.Board()[0][0]));
  EXPECT_EQ(f.Scanner()->Item(1), reinterpret_cast<CGraphicComponent*>(f.Board()[0][1]));
  EXPECT_EQ(f.Scanner()->Item(2), reinterpret_cast<CGraphicComponent*>(f.Board()[1][0]));
  f.EndTask();
  Run(600);
  On(mainParams.scanVariantB);
  Launch();
  ASSERT_EQ(f.Scanner()->Count(), 8);
  EXPECT_EQ(f.Scanner()->Item(0), reinterpret_cast<CGraphicComponent*>(f.EndButton()));
  EXPECT_EQ(f.Scanner()->Item(1), reinterpret_cast<CGraphicComponent*>(f.HelpButton()));
  EXPECT_EQ(f.Scanner()->Item(2), reinterpret_cast<CGraphicComponent*>(f.Board()[0][0]));
  // The next round's list is built anew, the buttons first again.
  Click(OddTile());
  Run(3100);
  ASSERT_EQ(Module().rounds, 2);
  EXPECT_EQ(f.Scanner()->Count(), 8);
  EXPECT_EQ(f.Scanner()->Item(2), reinterpret_cast<CGraphicComponent*>(f.Board()[0][0]));
}

TEST_F(SelectWindow, TheScanModeFollowsTheMainSettings) {
  struct Case {
    bool ss, p1s, p2s;
    int mode;
    bool hooked, running;
  } const cases[] = {
      {false, false, false, 0, false, false},
      {true, false, false, 0, false, false},
      {true, true, false, 1, true, true},
      {true, false, true, 2, true, true},
  };
  Words(40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    On(mainParams.scanning, c.ss);
    mainParams.scanningMode1->SetChecked(c.p1s ? 1 : 0);
    mainParams.scanningMode2->SetChecked(c.p2s ? 1 : 0);
    TChForm& f = Launch();
    EXPECT_EQ(f.ScanMode(), c.mode);
    EXPECT_EQ(f.Scanner()->Mode, c.mode);
    EXPECT_EQ(f.Scanner()->HookedForm() == f.GraphicForm(), c.hooked);
    EXPECT_EQ(f.Scanner()->Running(), c.running);
    EXPECT_EQ(f.Scanner()->AutoStepping(), c.mode == 1);
    f.EndTask();
    Run(600);
  }
}

TEST_F(SelectWindow, ResetAllEmptiesTheListButKeepsTheArea) {
  CGraphicGroup panel(nullptr);
  CGraphicButton start(&panel);
  CGraphicButton item(&panel);
  CSkanGraphicObject scan(TRect{1, 2, 3, 4}, &start, 1);
  scan.AddComponent(&item, true, false, false);
  scan.ResetAll();
  EXPECT_EQ(scan.Count(), 0);
  EXPECT_EQ(scan.CurrentIndex(), -1);
  EXPECT_EQ(scan.Mode, 2);
  ASSERT_TRUE(scan.Area());
  EXPECT_EQ(scan.Area()->Right, 3);
  scan.Reset();
  EXPECT_FALSE(scan.Area());
}

TEST_F(SelectWindow, KeysReachTheWindowAndTheScannerWhateverTheScanMode) {
  Words(8);
  // "ss" off: the window's own e/q/w drive the scanner.
  TChForm& f = Launch();
  wchar_t key = L'w';
  f.GraphicForm()->OnKeyPreview(f.GraphicForm(), key);
  EXPECT_EQ(f.Scanner()->CurrentIndex(), 0);
  key = L'w';
  f.GraphicForm()->OnKeyPreview(f.GraphicForm(), key);
  EXPECT_EQ(f.Scanner()->CurrentIndex(), 1);
  key = L'e';
  f.GraphicForm()->OnKeyPreview(f.GraphicForm(), key);  // activates the tile: a click
  EXPECT_EQ(f.SelectedTile(), f.Board()[0][1]);
  // Esc still opens the end dialog after scanning hooked the form, also
  // while the feedback runs.
  answers = {kMsgResultYes, kMsgResultNo};
  f.EndTask();
  f.EndTask();
  Run(600);
  On(mainParams.scanning);
  On(mainParams.scanningMode2);
  Launch();
  ASSERT_EQ(f.Scanner()->HookedForm(), f.GraphicForm());
  EXPECT_TRUE(plugin::HasKeyChain(f.GraphicForm()));
  asked.clear();
  key = L'e';
  f.GraphicForm()->OnKeyPreview(f.GraphicForm(), key);  // the scanner's step switch
  EXPECT_EQ(f.Scanner()->CurrentIndex(), 0);
  key = L'w';
  f.GraphicForm()->OnKeyPreview(f.GraphicForm(), key);  // activates
  ASSERT_TRUE(f.SelectedTile());
  answers = {kMsgResultNo};
  key = 27;
  f.GraphicForm()->OnKeyPreview(f.GraphicForm(), key);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, L"Zakończenie.");
  EXPECT_FALSE(f.ResultsGroup()->Visible());
}

// Scanning stopped by the pointer and started again with its button: each
// key does what it did before the stop, Esc among them.
TEST_F(SelectWindow, TheKeysWorkAfterScanningIsStartedAgainByItsButton) {
  Words(8);
  On(mainParams.scanning);
  On(mainParams.scanningMode2);
  TChForm& f = Launch();
  ASSERT_NO_FATAL_FAILURE(RestartScanningByItsButton(*f.Scanner(), f.StartScanButton(), f.GraphicForm()));
  EXPECT_TRUE(plugin::HasKeyChain(f.GraphicForm()));
  wchar_t key = L'e';
  f.GraphicForm()->OnKeyPreview(f.GraphicForm(), key);  // steps
  EXPECT_EQ(f.Scanner()->CurrentIndex(), 0);
  key = L'w';
  f.GraphicForm()->OnKeyPreview(f.GraphicForm(), key);  // activates
  EXPECT_NE(f.SelectedTile(), nullptr);
  asked.clear();
  answers = {kMsgResultNo};
  key = 27;
  f.GraphicForm()->OnKeyPreview(f.GraphicForm(), key);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, L"Zakończenie.");
}

TEST_F(SelectWindow, ALaunchShowsTheWindowBeforeTheHostGoes) {
  Words(8);
  host->Show();
  TChForm& f = Launch();
  EXPECT_TRUE(f.Visible());
  EXPECT_TRUE(host->Visible());
  Run(499);
  EXPECT_TRUE(host->Visible());
  Run(2);
  EXPECT_FALSE(host->Visible());
  EXPECT_EQ(f.HandOver().FormToHide(), nullptr);
}

// The second click of a double click on the host's start button, still
// waiting when the window comes up over the pointer, was meant for the host:
// it answers nothing on the board.
TEST_F(SelectWindow, APressWaitingBeforeTheLaunchIsNoAnswer) {
  Words(8);
  host->Show();
  TChForm& f = Launch();
  const TRect tile = f.Board()[0][0]->AbsoluteRect();
  const int x = (tile.Left + tile.Right) / 2, y = (tile.Top + tile.Bottom) / 2;
  f.EndTask();
  Run(600);
  ASSERT_FALSE(f.Visible());
  host->Show();
  platform::headless::MouseDown(f.Handle(), x, y);
  platform::headless::MouseUp(f.Handle(), x, y);
  Launch();
  Run(50);
  ASSERT_TRUE(f.Visible());
  EXPECT_EQ(f.SelectedTile(), nullptr);
  EXPECT_EQ(f.StartTime(), nullptr);
  // The window takes what comes once it is up.
  platform::headless::MouseDown(f.Handle(), x, y);
  platform::headless::MouseUp(f.Handle(), x, y);
  Run(50);
  EXPECT_NE(f.SelectedTile(), nullptr);
}

TEST_F(SelectWindow, FiveLaunchesKeepTheComponentCountAndNoFreedPicture) {
  Words(40);
  On(mainParams.praisePicture);
  int children = -1;
  int boardChildren = -1;
  for (int launch = 0; launch < 5; ++launch) {
    SCOPED_TRACE(launch);
    TChForm& w = Form();
    // New captions at every launch, as the skin's loader makes them; with
    // "pwiz" off at the fourth launch it frees the faces.
    for (auto& c : w.Skin()->captions) c = Blank(120, 40);
    if (launch == 3) {
      w.Skin()->goodFace.reset();
      w.Skin()->badFace.reset();
    }
    TChForm& f = Launch(static_cast<uint32_t>(launch + 1));
    if (children < 0) {
      children = f.ResultsPanel()->ChildCount();
      boardChildren = f.BoardGroup()->ChildCount();
    }
    EXPECT_EQ(f.ResultsPanel()->ChildCount(), children);
    EXPECT_EQ(f.BoardGroup()->ChildCount(), boardChildren);
    for (size_t i = 0; i < f.CaptionImages().size(); ++i)
      EXPECT_EQ(f.CaptionImages()[i]->Bitmap(), f.Skin()->captions[i].get());
    ASSERT_TRUE(f.FeedbackImage());
    if (launch >= 3) {
      EXPECT_EQ(f.FeedbackImage()->Bitmap(), nullptr);
    }
    f.EndTask();
    Run(600);
  }
  EXPECT_EQ(children, 12);  // five boxes and seven captions
}

}  // namespace
}  // namespace rivo::test
