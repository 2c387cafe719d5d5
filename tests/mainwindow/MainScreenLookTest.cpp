// How the main screen and its question box look, rendered headless through
// the skin of a fresh `rivo-admin init` at both design resolutions: pixel
// probes for what a therapist would see at once (a black box around the
// active tab, a broken line under the tabs, the patient edit spilling out of
// its frame, white corners around the box, the question far below its
// title), the plain box beside the skinned one, and the import's file
// chooser among the boxes. The pictures go to <build>/review for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/shell/MainForm.h"
#include "app/shell/MainFormUnit.h"
#include "app/shell/MainScreenFrame.h"
#include "platform/Paths.h"
#include "platform/PlainMessage.h"
#include "platform/graphics/Bitmap.h"
#include "platform/window/DrawnMessageBox.h"
#include "platform/window/Headless.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicTabControl.h"
#include "shared/ui/OpenDialog.h"
#include "shared/ui/ShowMessagesExtended.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/NoMainFormData.h"
#include "tests/support/PngFile.h"
#include "tests/support/TempDir.h"

namespace {

using shell::TMainForm;

struct Rgb {
  int r, g, b;
};

Rgb At(const platform::PixelView& view, int x, int y) {
  const uint32_t p = view.At(x, y);
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

bool NearlyBlack(Rgb c) { return c.r + c.g + c.b < 40; }
bool NearlyWhite(Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; }
bool Same(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 6; }

// The screen as the user sees it: the window's pixels, and a second window
// (the box) laid over it at its place.
std::unique_ptr<TBitmap> Screen(const platform::PixelView& under, const platform::PixelView* over = nullptr,
                                int overX = 0, int overY = 0) {
  auto shot = std::make_unique<TBitmap>(under.width, under.height, pf24bit);
  for (int y = 0; y < under.height; ++y)
    for (int x = 0; x < under.width; ++x) {
      Rgb c = At(under, x, y);
      if (over && x >= overX && y >= overY && x < overX + over->width && y < overY + over->height)
        c = At(*over, x - overX, y - overY);
      shot->SetPixel(x, y, RGB(c.r, c.g, c.b));
    }
  return shot;
}

Rgb Of(TColor c) { return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF)}; }
int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
bool Light(Rgb c) { return c.r + c.g + c.b > 600; }
bool Greenish(Rgb c) { return c.g > c.r + 40 && c.g > c.b + 20; }
bool Reddish(Rgb c) { return c.r > c.g + 60 && c.r > c.b + 60; }

// The contrast ratio of two colours, as WCAG defines it.
double Contrast(Rgb a, Rgb b) {
  auto luminance = [](Rgb c) {
    auto channel = [](int v) {
      const double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most of a row of the picture has between x0 and x1.
Rgb Commonest(const TBitmap& picture, int y, int x0, int x1) {
  Rgb best{0, 0, 0};
  int bestCount = 0;
  for (int x = x0; x < x1; ++x) {
    const Rgb c = Of(picture.GetPixel(x, y));
    int count = 0;
    for (int u = x0; u < x1; ++u) count += Distance(Of(picture.GetPixel(u, y)), c) <= 6;
    if (count > bestCount) best = c, bestCount = count;
  }
  return best;
}

class MainScreenLookTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    installation = new rivo::test::TempDir;
    // `init` once per build (ctest runs each case in a process of its own).
    ASSERT_EQ(rivo::test::CopyCachedAdminInstallation("init", "init", installation->Path() / "Rivo"), "");
  }
  static void TearDownTestSuite() {
    delete installation;
    installation = nullptr;
  }
  void SetUp() override { ::setenv("RIVO_HOME", (installation->Path() / "Rivo").c_str(), 1); }
  void TearDown() override {
    Stop();
    platform::headless::SetMonitors({});
    ::unsetenv("RIVO_HOME");
  }
  void Stop() {
    if (!started) return;
    window.reset();
    FinaliseMainFormUnit();
    started = false;
  }
  void Start(int w, int h) {
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    platform::headless::SetMonitors({TRect{0, 0, w, h}});
    InitialiseMainFormUnit();
    started = true;
    screen = std::make_unique<CScreen>();
    window = rivo::test::ShowMainFormWithoutData(*screen);
  }
  std::string Name(const char* what) const {
    return std::string(what) + "-" + std::to_string(screen->usableWidth) + "x" + std::to_string(screen->usableHeight) +
           ".png";
  }

  static inline rivo::test::TempDir* installation = nullptr;
  std::unique_ptr<CScreen> screen;
  std::unique_ptr<TMainForm> window;
  bool started = false;
};

TEST_F(MainScreenLookTest, MainScreenAndQuestionBoxAtBothResolutions) {
  for (auto [w, h] : {std::pair{1280, 1024}, std::pair{1024, 768}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    Start(w, h);
    const platform::PixelView page = window->Window().Surface();
    ASSERT_FALSE(page.Empty());
    rivo::test::SavePng(*Screen(page), rivo::test::ReviewFolder() / Name("main-screen"));

    // The active tab: where its picture is see-through the page shows, not black.
    CGraphicTabControl* tabs = window->Frame()->Tabs();
    const int selected = tabs->TabIndex();
    ASSERT_GE(selected, 0);
    const CTransBitmap* active = tabs->Tab(selected)->ActivePicture();
    ASSERT_TRUE(active && active->Color() && active->Alpha());
    const int tabLeft = tabs->AbsoluteX() + tabs->TabX(selected), tabTop = tabs->AbsoluteY();
    int blackOutside = 0, outside = 0;
    for (int y = 0; y < active->Alpha()->Height(); ++y)
      for (int x = 0; x < active->Alpha()->Width(); ++x) {
        if (active->Alpha()->ScanLine(y)[x] != 0) continue;
        ++outside;
        if (NearlyBlack(At(page, tabLeft + x, tabTop + y))) ++blackOutside;
      }
    EXPECT_GT(outside, 0) << "the active tab's picture has no see-through part";
    EXPECT_EQ(blackOutside, 0) << "black pixels around the active tab";

    // The line under the tabs: one unbroken line either side of the active tab.
    const CTransBitmap* line = AppBit->tabcontrol_coverl.get();
    ASSERT_TRUE(line && line->Alpha());
    const int lineTop = tabs->AbsoluteY() + tabs->Height() - line->Alpha()->Height();
    int row = 0;  // the line picture's most opaque row
    for (int y = 0; y < line->Alpha()->Height(); ++y)
      if (line->Alpha()->ScanLine(y)[line->Alpha()->Width() / 2] > line->Alpha()->ScanLine(row)[line->Alpha()->Width() / 2])
        row = y;
    const int activeRight = tabLeft + tabs->Tab(selected)->Width();
    const Rgb lineColour = At(page, activeRight + 2, lineTop + row);
    int gaps = 0;
    for (int x = tabs->AbsoluteX(); x < tabs->AbsoluteX() + tabs->Width(); ++x) {
      if (x >= tabLeft && x < activeRight) continue;
      if (!Same(At(page, x, lineTop + row), lineColour)) ++gaps;
    }
    EXPECT_EQ(gaps, 0) << "pixels missing from the line under the tabs";

    // The patient name sits inside its frame and is written on the frame itself.
    const CGraphicGroup* field = window->Frame()->NameField();
    const CGraphicEdit* edit = window->Frame()->PatientName();
    EXPECT_LE(edit->Top() + edit->Height(), field->Height());
    EXPECT_LE(edit->Left() + edit->Width(), field->Width());
    EXPECT_TRUE(edit->Transparent());

    // The question box, looked at while it is up.
    ShowMessagesExtended& box = MainMessages();
    bool looked = false;
    platform::PostCall(0, {}, [&] {
      looked = true;
      platform::ProcessMessages();  // the box and the shaded page painted
      const TForm* boxForm = box.BoxForm();
      platform::PixelView boxView = const_cast<TForm*>(boxForm)->Window().Surface();
      const platform::PixelView shaded = window->Window().Surface();
      ASSERT_FALSE(boxView.Empty());
      rivo::test::SavePng(*Screen(shaded, &boxView, boxForm->Left(), boxForm->Top()),
                          rivo::test::ReviewFolder() / Name("question-box"));
      // Corners: the shaded page behind the box, not white.
      for (auto [cx, cy] : {std::pair{1, 1}, std::pair{boxView.width - 2, 1}, std::pair{1, boxView.height - 2},
                            std::pair{boxView.width - 2, boxView.height - 2}}) {
        const Rgb corner = At(boxView, cx, cy);
        EXPECT_FALSE(NearlyWhite(corner)) << "corner " << cx << ", " << cy;
        EXPECT_TRUE(Same(corner, At(shaded, boxForm->Left() + cx, boxForm->Top() + cy))) << "corner " << cx << ", " << cy;
      }
      // The question's first line of ink lies close under the title.
      const CGraphicLabel* caption = box.CaptionLabel();
      const CGraphicLabel* message = box.MessageLabel();
      const Rgb paper = At(boxView, message->Left() + message->Width() - 3, message->Top() + 2);
      int firstInk = -1;
      for (int y = message->Top(); y < message->Top() + message->Height() && firstInk < 0; ++y)
        for (int x = message->Left(); x < message->Left() + message->Width(); ++x)
          if (std::abs(At(boxView, x, y).r - paper.r) + std::abs(At(boxView, x, y).g - paper.g) > 200) {
            firstInk = y;
            break;
          }
      EXPECT_GE(firstInk, 0) << "no text in the box";
      EXPECT_LE(firstInk - (caption->Top() + caption->Height()), 40) << "the question sits far below the title";
      // The box is as tall as its one line needs: the buttons stand close
      // under it, inside the box.
      int lastInk = -1;
      for (int y = message->Top(); y < message->Top() + message->Height(); ++y)
        for (int x = message->Left(); x < message->Left() + message->Width(); ++x)
          if (std::abs(At(boxView, x, y).r - paper.r) + std::abs(At(boxView, x, y).g - paper.g) > 200) lastInk = y;
      const CGraphicButton* yes = box.YesButton();
      EXPECT_LE(yes->Top() - lastInk, 80) << "the box is much taller than its question";
      EXPECT_GE(yes->Top() - lastInk, 12) << "the question touches the buttons";
      EXPECT_GE(yes->Top(), message->Top() + message->Height());
      EXPECT_LE(yes->Top() + yes->Height(), boxView.height);
      box.CloseMessage(kMsgResultNo);
    });
    box.ShowMessage(L"Pytanie", L"Czy chcesz zamknąć program?", kMsgButtonsNoYes, 0);
    EXPECT_TRUE(looked);

    // A long text makes the box taller than its picture: every line is
    // inside the text's place, above the button.
    UnicodeString longText;
    for (int n = 1; n <= 16; ++n) longText += L"Wiersz " + std::to_wstring(n) + L" długiego komunikatu.\r\n";
    looked = false;
    platform::PostCall(0, {}, [&] {
      looked = true;
      platform::ProcessMessages();
      const TForm* boxForm = box.BoxForm();
      platform::PixelView boxView = const_cast<TForm*>(boxForm)->Window().Surface();
      rivo::test::SavePng(*Screen(window->Window().Surface(), &boxView, boxForm->Left(), boxForm->Top()),
                          rivo::test::ReviewFolder() / Name("long-box"));
      CGraphicLabel* message = box.MessageLabel();
      TSize text{message->Width(), 10000};
      message->MeasureText(longText, true, text, false);
      EXPECT_LE(text.cy, message->Height()) << "the text is cut";
      EXPECT_GE(box.OkButton()->Top(), message->Top() + message->Height());
      EXPECT_LE(box.OkButton()->Top() + box.OkButton()->Height(), boxView.height);
      EXPECT_GT(boxView.height, AppBit->messageBackground->Height());
      box.CloseMessage(kMsgResultOk);
    });
    box.ShowMessage(L"Informacja", longText, kMsgButtonsOk, 0);
    EXPECT_TRUE(looked);

    // A box of its own size (the refused start's 400 x 300) is the frame
    // stretched around its centre: paper inside, the OK button on it, never
    // a black picture.
    looked = false;
    platform::PostCall(0, {}, [&] {
      looked = true;
      platform::ProcessMessages();
      const TForm* boxForm = box.BoxForm();
      platform::PixelView boxView = const_cast<TForm*>(boxForm)->Window().Surface();
      ASSERT_FALSE(boxView.Empty());
      EXPECT_EQ(boxView.width, 400);
      EXPECT_EQ(boxView.height, 300);
      int black = 0;
      for (int y = 0; y < boxView.height; y += 10)
        for (int x = 0; x < boxView.width; x += 10) black += NearlyBlack(At(boxView, x, y)) ? 1 : 0;
      // Only the text's ink may be dark: a few of the 1,200 probes.
      EXPECT_LT(black, 60) << "the sized box is painted black";
      box.CloseMessage(kMsgResultOk);
    });
    box.ShowMessageSized(L"Mało zasobów.", L"Należy wybrać więcej zasobów.", 400, 300, kMsgButtonsOk, -1, -1);
    EXPECT_TRUE(looked);
    Stop();
  }
}

// The plain box (what the window system shows for "Mało zasobów." and the
// other plain messages) beside the skinned one: the same paper, a light
// caption band with dark letters, a green button that agrees and a red one
// that refuses.
TEST_F(MainScreenLookTest, ThePlainBoxWearsTheSkinnedBoxsPaperAndButtons) {
  platform::StartWindowSystem(platform::WindowBackend::Headless);
  for (auto [w, h] : {std::pair{1280, 1024}, std::pair{1024, 768}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    platform::headless::SetMonitors({TRect{0, 0, w, h}});
    const CScreen metrics;
    CAppBitmaps skin(&metrics);
    ASSERT_NO_THROW(skin.Load());
    ASSERT_TRUE(skin.messageBackground && !skin.messageBackground->Empty());
    const TBitmap& skinned = *skin.messageBackground;
    const Rgb skinPaper = Of(skinned.GetPixel(skinned.Width() / 2, skinned.Height() / 2));

    const UnicodeString text = L"Należy wybrać więcej zasobów.\r\n\r\nSłowa.\r\n          wybrano   2 wymagane   8";
    const std::unique_ptr<TBitmap> box = platform::DrawnMessageBoxPicture(L"Mało zasobów.", text, platform::kMbOk);
    const std::unique_ptr<TBitmap> question =
        platform::DrawnMessageBoxPicture(L"Zakończenie pracy.", L"Czy chcesz zamknąć program?", platform::kMbYesNo);
    rivo::test::SavePng(*box, rivo::test::ReviewFolder() / ("plain-box-" + std::to_string(w) + ".png"));
    rivo::test::SavePng(*question, rivo::test::ReviewFolder() / ("plain-question-" + std::to_string(w) + ".png"));

    // The paper under the text, and behind the caption: the skinned box's.
    EXPECT_LE(Distance(Commonest(*box, box->Height() / 2, 10, box->Width() - 10), skinPaper), 12);
    EXPECT_LE(Distance(Commonest(*box, 8, 10, box->Width() - 10), skinPaper), 12);
    // The caption's letters dark on it.
    int dark = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 10; x < box->Width() / 2; ++x) dark += !Light(Of(box->GetPixel(x, y)));
    EXPECT_GT(dark, 40);
    // The buttons (104 wide, 12 apart, centred, their foot 20 above the
    // bottom edge), probed under their word: OK green like the skin's
    // "msgok"; Yes green, No red.
    const CTransBitmap* ok = skin.msgok_n.get();
    ASSERT_TRUE(ok && ok->Color());
    EXPECT_TRUE(Greenish(Commonest(*ok->Color(), ok->Color()->Height() * 3 / 4, 0, ok->Color()->Width())));
    const int centre = box->Width() / 2;
    EXPECT_TRUE(Greenish(Commonest(*box, box->Height() - 24, centre - 30, centre + 30)));
    const int yes = (question->Width() - 220) / 2 + 52, no = yes + 116;
    EXPECT_TRUE(Greenish(Commonest(*question, question->Height() - 24, yes - 30, yes + 30)));
    EXPECT_TRUE(Reddish(Commonest(*question, question->Height() - 24, no - 30, no + 30)));
  }
}

// The import's file chooser stands among the program's boxes: a title and
// a line asking for a package's XML file, each inside its place on the
// box's paper and dark on it; the box's green OK and its "Wróć" in place of
// grey buttons; the paper's corners on the main window, which is darkened
// behind it while it is up and comes back after.
TEST_F(MainScreenLookTest, TheImportChooserWearsTheBoxesLookOverTheDarkenedWindow) {
  for (auto [w, h] : {std::pair{1280, 1024}, std::pair{1024, 768}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    Start(w, h);
    const Rgb before = At(window->Window().Surface(), 30, h - 30);
    // The chooser's window is the main window's: it goes first.
    std::unique_ptr<TOpenDialog> chooser = window->PackageChooser();
    bool looked = false;
    platform::PostCall(0, {}, [&] {
      looked = true;
      platform::ProcessMessages();
      TForm* shown = chooser->Window();
      const platform::PixelView view = shown->Window().Surface();
      const platform::PixelView shaded = window->Window().Surface();
      ASSERT_FALSE(view.Empty());
      rivo::test::SavePng(*Screen(shaded, &view, shown->Left(), shown->Top()),
                          rivo::test::ReviewFolder() / Name("import-chooser"));

      // The window behind is darkened and frozen.
      EXPECT_TRUE(window->GraphicForm()->Locked());
      const Rgb after = At(shaded, 30, h - 30);
      EXPECT_LT(after.r + after.g + after.b, before.r + before.g + before.b - 30) << "the main window is not darkened";
      // The paper's corners lie on it; the paper is the box's light one.
      EXPECT_TRUE(Same(At(view, 1, 1), At(shaded, shown->Left() + 1, shown->Top() + 1)));
      const Rgb paper = At(view, view.width / 2, chooser->HintLabel()->Top() + 2);
      EXPECT_TRUE(Light(paper));

      // Title, hint and folder: a text that fits its place, its place on the
      // paper inside the rim, its ink dark on the paper.
      EXPECT_NE(chooser->HintLabel()->Text.find(L"XML"), UnicodeString::npos);
      for (CGraphicLabel* label : {chooser->TitleLabel(), chooser->HintLabel(), chooser->FolderLabel()}) {
        SCOPED_TRACE(label->Text);
        ASSERT_FALSE(label->Text.empty());
        TSize text{label->Width(), label->Height()};
        label->MeasureText(label->Text, false, text, false);
        EXPECT_LE(text.cx, label->Width());
        EXPECT_LE(text.cy, label->Height());
        EXPECT_GE(label->Left(), 3);
        EXPECT_GE(label->Top(), 3);
        EXPECT_LE(label->Left() + label->Width(), view.width - 3);
        double best = 1.0;
        for (int y = label->Top(); y < label->Top() + label->Height(); ++y)
          for (int x = label->Left(); x < label->Left() + label->Width(); ++x)
            best = std::max(best, Contrast(At(view, x, y), paper));
        EXPECT_GE(best, 4.5) << "no readable ink";
      }
      // The buttons are the box's pictures: OK green under its word.
      CGraphicButton* open = chooser->OpenButton();
      CGraphicButton* cancel = chooser->CancelButton();
      EXPECT_EQ(open->NormalBitmap(), MainMessages().OkButton()->NormalBitmap());
      EXPECT_EQ(cancel->NormalBitmap(), MainMessages().CancelButton()->NormalBitmap());
      for (CGraphicButton* b : {open, cancel}) {
        EXPECT_GE(b->Top(), chooser->PathField()->Top() + chooser->PathField()->Height());
        EXPECT_LE(b->Top() + b->Height(), view.height - 3);
      }
      const std::unique_ptr<TBitmap> own = Screen(view);
      const Rgb green = Commonest(*own, open->Top() + open->Height() * 3 / 4, open->Left(), open->Left() + open->Width());
      EXPECT_TRUE(Greenish(green));
      chooser->Cancel();
    });
    EXPECT_FALSE(chooser->Execute());
    EXPECT_TRUE(looked);
    EXPECT_FALSE(window->GraphicForm()->Locked()) << "the main window stays frozen after the chooser";
    chooser.reset();
    Stop();
  }
}

// A typed package that is not there: the main window's box says so over
// the chooser, which it borrows as its host, and the chooser stays open. No
// package was opened before: the chooser shows the installation's folder.
TEST_F(MainScreenLookTest, TheImportChooserTellsATypedPathThatIsNotThereInTheBox) {
  Start(1280, 1024);
  std::unique_ptr<TOpenDialog> chooser = window->PackageChooser();
  UnicodeString told;
  bool hostWasTheChooser = false;
  platform::PostCall(0, {}, [&] {
    platform::ProcessMessages();
    chooser->PathField()->SetText(L"brak.xml");
    platform::PostCall(0, {}, [&] {
      platform::ProcessMessages();
      ShowMessagesExtended& box = MainMessages();
      if (!box.Showing()) return;
      told = box.MessageLabel()->Text;
      hostWasTheChooser = box.HostForm() == chooser->Window();
      TForm* boxForm = box.BoxForm();
      const platform::PixelView shaded = chooser->Window()->Window().Surface();
      const platform::PixelView boxView = boxForm->Window().Surface();
      rivo::test::SavePng(*Screen(shaded, &boxView, boxForm->Left() - chooser->Window()->Left(),
                                  boxForm->Top() - chooser->Window()->Top()),
                          rivo::test::ReviewFolder() / Name("import-chooser-not-there"));
      box.CloseMessage(kMsgResultOk);
    });
    chooser->OpenCurrent();
    EXPECT_TRUE(chooser->Window()->Visible());
    chooser->Cancel();
  });
  EXPECT_FALSE(chooser->Execute());
  EXPECT_TRUE(hostWasTheChooser);
  EXPECT_EQ(told, L"Nie ma pliku ani folderu \"" +
                      platform::PathToWide(std::filesystem::weakly_canonical(installation->Path() / "Rivo") /
                                           "brak.xml") +
                      L"\". Sprawdź wpisaną nazwę albo wybierz plik z listy.");
  EXPECT_EQ(MainMessages().HostForm(), window.get()) << "the box is given back to the main window";
  chooser.reset();
  Stop();
}

}  // namespace
