// The system's modal boxes over a headless host: button sets, keys,
// auto-close, the darkened and frozen host, text style picking, picture
// fitting, the video box and its clicks, the host stack, pointer
// confinement, deactivation, the owner's next click after a box that a press
// opened, and the fallback before the box is built.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/Paths.h"
#include "platform/PlainMessage.h"
#include "platform/window/Desktop.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/PixelShade.h"
#include "shared/ui/ShowMessages.h"
#include "shared/ui/ShowMessagesExtended.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/SkanGraphicObject.h"
#include "shared/ui/VideoManager.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TempDir.h"
#include "tests/support/VideoClip.h"
#include "tests/ui/ControlsFixture.h"
#include "tests/ui/ListFixture.h"

namespace rivo::test {
namespace {

namespace headless = platform::headless;

constexpr TColor kBoxColour = 0xF6CF6D;
constexpr TColor kBackgroundColour = 0x4080C0;
// The eight text styles, largest first: the test face is half as wide as high.
constexpr int kTextHeights[] = {200, 160, 128, 100, 80, 64, 50, 40};

std::vector<UnicodeString> TextStyles() {
  std::vector<UnicodeString> names{L"msg.label.napis"};
  for (int i = 2; i <= 8; ++i) names.push_back(L"msg.label.napis" + std::to_wstring(i));
  return names;
}

void RegisterMessageStyles() {
  CFontsContainer& fonts = GetFontsContainer();
  for (const wchar_t* name : {L"msg.label.caption", L"msg.label.msg"})
    if (!fonts.FindStyle(name)) fonts.AddStyle(name, platform::kFixedTestFace, kTestFontHeight, clBlack, {});
  const std::vector<UnicodeString> names = TextStyles();
  for (size_t i = 0; i < names.size(); ++i)
    if (!fonts.FindStyle(names[i])) fonts.AddStyle(names[i], platform::kFixedTestFace, kTextHeights[i], clBlack, {});
}

// A 1280 × 1024 screen at scale 1, the desktop measured.
CScreen TestScreen() {
  CScreen s;
  s.scaleX = s.scaleY = 1.0f;
  s.screenWidth = s.usableWidth = s.desktopWidth = 1280;
  s.screenHeight = s.usableHeight = s.desktopHeight = 1024;
  s.screenLeft = s.screenTop = s.desktopLeft = s.desktopTop = s.offsetX = s.offsetY = 0;
  return s;
}

class MessagesTest : public ControlsTest {
 protected:
  static constexpr int kBoxWidth = 120;
  static constexpr int kBoxHeight = 80;

  void SetUp() override {
    RegisterMessageStyles();
    ControlsTest::SetUp();
    // Something to darken: two coloured boxes on the silver form.
    new Box(form.get(), "red", nullptr, TRect{10, 10, 90, 70}, 0x2020E0);
    new Box(form.get(), "green", nullptr, TRect{100, 40, 190, 140}, 0x20C020);
    Show();
    background = CreateBitmap24(kBoxWidth, kBoxHeight);
    TCanvas* c = background->Canvas();
    c->Brush.Color = kBackgroundColour;
    c->FillRect(TRect{0, 0, kBoxWidth, kBoxHeight});
    Init(background.get(), false);
  }

  void Init(TBitmap* picture, bool scanning) {
    const TPoint ok{45, 50}, no{10, 50}, yes{45, 50}, cancel{80, 50};
    const TRect caption{5, 5, 115, 21}, message{5, 22, 115, 46};
    box.Init(host.get(), form.get(), &screen, kBoxColour, picture, 20, 20, 100, 60, ok_.get(), ok_.get(), ok_.get(),
             nullptr, no_.get(), no_.get(), no_.get(), nullptr, yes_.get(), yes_.get(), yes_.get(), nullptr,
             cancel_.get(), cancel_.get(), cancel_.get(), nullptr, &ok, &no, &yes, &cancel, &caption, &message,
             scanning);
    box.SetCaptionStyle(L"msg.label.caption");
    box.SetMessageStyle(L"msg.label.msg");
    box.MaxMediaWidth = 1280;
    box.MaxMediaHeight = 1024;
    box.MessageBrightness = -25;
  }

  // Shows the box with `show` and runs `whileUp` inside its modal loop once
  // the box is up and everything queued (activation, paints) is handled.
  int WhileUp(const std::function<int()>& show, const std::function<void()>& whileUp) {
    platform::PostCall(0, {}, [&] {
      platform::ProcessMessages();
      whileUp();
    });
    return show();
  }
  // A click on the middle of the button, wherever the box's height put it.
  void ClickOn(const CGraphicButton* button) {
    headless::Click(box.BoxForm()->Handle(), button->Left() + button->Width() / 2,
                    button->Top() + button->Height() / 2);
  }
  void Type(const UnicodeString& text) {
    headless::Type(box.BoxForm()->Handle(), text);
    platform::ProcessMessages();
  }
  // The host's shown picture as 0x00BBGGRR values.
  std::vector<TColor> HostPicture() {
    std::vector<TColor> pixels;
    for (int y = 0; y < host->ClientHeight(); ++y)
      for (int x = 0; x < host->ClientWidth(); ++x) pixels.push_back(Shown(x, y));
    return pixels;
  }
  std::vector<TColor> Expected(int delta) {
    TBitmap copy;
    copy.Assign(*form->DisplayManager()->BackBuffer());
    ShadePicture(&copy, delta, delta);
    std::vector<TColor> pixels;
    for (int y = 0; y < copy.Height(); ++y)
      for (int x = 0; x < copy.Width(); ++x) pixels.push_back(copy.GetPixel(x, y));
    return pixels;
  }

  CScreen screen = TestScreen();
  std::unique_ptr<TBitmap> background;
  std::unique_ptr<CTransBitmap> ok_ = Picture(30, 20, 0x00FF00);
  std::unique_ptr<CTransBitmap> no_ = Picture(30, 20, 0x0000FF);
  std::unique_ptr<CTransBitmap> yes_ = Picture(30, 20, 0xFF0000);
  std::unique_ptr<CTransBitmap> cancel_ = Picture(30, 20, 0x808080);
  ShowMessagesExtended box;
};

TEST_F(MessagesTest, EachButtonCodeShowsItsButtons) {
  struct Case {
    int code;
    bool ok, no, yes, cancel;
  };
  const Case cases[] = {{0, true, false, false, false}, {3, false, true, true, true}, {4, false, true, true, false},
                        {1, false, false, false, false}, {2, false, false, false, false},
                        {5, false, false, false, false}};
  // The two-button row as the set-up placed it; the three-button box comes
  // before a two-button one in the table.
  const int noLeft = box.NoButton()->Left();
  const int yesLeft = box.YesButton()->Left();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const int result = WhileUp([&] { return box.ShowMessage(L"Pytanie", L"Czy zapisać?", c.code, 0); },
                               [&] {
                                 CGraphicButton* no = box.NoButton();
                                 CGraphicButton* yes = box.YesButton();
                                 CGraphicButton* cancel = box.CancelButton();
                                 if (c.cancel) {
                                   // Side by side, none over another, the row centred.
                                   EXPECT_EQ(no->Left() + no->Width(), yes->Left());
                                   EXPECT_EQ(yes->Left() + yes->Width(), cancel->Left());
                                   const int rightMargin = box.BoxForm()->Width() - cancel->Left() - cancel->Width();
                                   EXPECT_LE(std::abs(no->Left() - rightMargin), 1);
                                 } else if (c.no) {
                                   EXPECT_EQ(no->Left(), noLeft);
                                   EXPECT_EQ(yes->Left(), yesLeft);
                                 }
                                 EXPECT_EQ(box.OkButton()->Visible(), c.ok);
                                 EXPECT_EQ(box.NoButton()->Visible(), c.no);
                                 EXPECT_EQ(box.YesButton()->Visible(), c.yes);
                                 EXPECT_EQ(box.CancelButton()->Visible(), c.cancel);
                                 EXPECT_EQ(box.CaptionLabel()->Text, L"Pytanie");
                                 EXPECT_EQ(box.MessageLabel()->Text, L"Czy zapisać?");
                                 box.CloseMessage(kMsgResultNo);
                               });
    EXPECT_EQ(result, kMsgResultNo);
    // Closed, the box hides every button again.
    EXPECT_FALSE(box.BoxForm()->Visible());
    EXPECT_FALSE(box.OkButton()->Visible() || box.NoButton()->Visible() || box.YesButton()->Visible() ||
                 box.CancelButton()->Visible());
  }
}

TEST_F(MessagesTest, KeysAnswerOnlyForShownButtons) {
  struct Case {
    int code;
    const wchar_t* keys;
    int result;
  };
  const Case cases[] = {{0, L"o", kMsgResultOk},      {0, L"O", kMsgResultOk},     {4, L"t", kMsgResultYes},
                        {4, L"N", kMsgResultNo},      {3, L"c", kMsgResultCancel}, {3, L"T", kMsgResultYes},
                        {4, L"cot", kMsgResultYes},   {0, L"ntco", kMsgResultOk}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + platform::WideToUtf8(c.keys));
    const int result = WhileUp([&] { return box.ShowMessage(L"Pytanie", L"Tekst", c.code, 0); },
                               [&] {
                                 const std::wstring keys = c.keys;
                                 // Every key before the last must leave the box up.
                                 for (size_t i = 0; i + 1 < keys.size(); ++i) {
                                   Type(keys.substr(i, 1));
                                   EXPECT_TRUE(box.BoxForm()->Visible()) << "after " << static_cast<char>(keys[i]);
                                 }
                                 Type(keys.substr(keys.size() - 1));
                               });
    EXPECT_EQ(result, c.result);
  }
}

TEST_F(MessagesTest, ClickedButtonSetsTheResultBeforeItsExtraClosure) {
  TObject* extraSender = nullptr;
  int resultSeen = -1;
  box.OnYesExtra = [&](TObject* sender) {
    extraSender = sender;
    resultSeen = box.BoxForm()->Visible() ? 1 : 0;
  };
  const int result = WhileUp([&] { return box.ShowMessage(L"Pytanie", L"Tekst", 4, 0); },
                             [&] { ClickOn(box.YesButton()); });
  EXPECT_EQ(result, kMsgResultYes);
  EXPECT_EQ(extraSender, box.YesButton());
  EXPECT_EQ(resultSeen, 1);  // called at once, while the box is still on the screen
}

TEST_F(MessagesTest, AutoCloseAfterItsTimeGivesCancel) {
  const uint64_t start = platform::TickCount();
  EXPECT_EQ(box.ShowMessage(L"Info", L"Zapisano.", 0, 3000), kMsgResultCancel);
  const uint64_t elapsed = platform::TickCount() - start;
  EXPECT_GE(elapsed, 3000u);
  EXPECT_LT(elapsed, 3100u);

  for (int time : {0, -1}) {
    SCOPED_TRACE(time);
    const int result = WhileUp([&] { return box.ShowMessage(L"Info", L"Zapisano.", 0, time); },
                               [&] {
                                 headless::RunFor(10000);
                                 EXPECT_TRUE(box.BoxForm()->Visible());
                                 Type(L"o");
                               });
    EXPECT_EQ(result, kMsgResultOk);
  }
}

// A component whose first paint takes `ms` of the clock, as a large
// picture does on a slow machine.
class SlowFirstPaint : public CGraphicComponent {
 public:
  SlowFirstPaint(CGraphicComponent* parent, uint64_t ms) : CGraphicComponent(parent), ms_(ms) {
    SetBounds(0, 0, 10, 10);
  }
  void Paint(CGraphicCanvas&) override {
    headless::AdvanceClock(ms_);
    if (ms_ != 0) firstPaintEnd = platform::TickCount();
    ms_ = 0;
  }

  // The clock when the slow paint was over (0 before it).
  uint64_t firstPaintEnd = 0;

 private:
  uint64_t ms_;
};

TEST_F(MessagesTest, AnAutoClosingBoxStaysItsWholeTimeAfterASlowFirstPaint) {
  auto* slow = new SlowFirstPaint(box.BoxGraphicForm(), 1500);
  const uint64_t start = platform::TickCount();
  uint64_t painted = 0;
  const int result = WhileUp([&] { return box.ShowMessage(L"Info", L"Zapisano.", 0, 1000); },
                             [&] { painted = platform::TickCount(); });
  delete slow;
  EXPECT_EQ(result, kMsgResultCancel);
  ASSERT_GE(painted, start + 1500) << "the box was not painted before the test looked";
  // Closed a whole second after it was first on the screen, not at once.
  EXPECT_GE(platform::TickCount(), painted + 1000);
  EXPECT_LT(platform::TickCount(), painted + 1100);
}

TEST_F(MessagesTest, HostIsDarkenedAndFrozenBehindABoxAndRestoredAfter) {
  const std::vector<TColor> before = HostPicture();
  const std::vector<TColor> darkened = Expected(-25);
  ASSERT_NE(darkened, before);
  WhileUp([&] { return box.ShowMessage(L"Info", L"Tekst", 0, 0); },
          [&] {
            EXPECT_TRUE(form->Locked());
            EXPECT_TRUE(HostPicture() == darkened);
            // Frozen: a change under the box does not reach the screen.
            form->SetBackgroundColor(clBlack);
            platform::ProcessMessages();
            EXPECT_TRUE(HostPicture() == darkened);
            form->SetBackgroundColor(clSilver);
            Type(L"o");
          });
  Run();
  EXPECT_FALSE(form->Locked());
  EXPECT_TRUE(HostPicture() == before);

  // Behind a picture the host is black.
  auto picture = Picture(40, 30, clWhite);
  WhileUp([&] { return box.ShowPicture(picture.get(), false, 0, -1); },
          [&] {
            EXPECT_TRUE(HostPicture() == std::vector<TColor>(before.size(), clBlack));
            box.CloseMessage(0);
          });
}

TEST_F(MessagesTest, SizedBoxStretchesItsBackgroundAndGrowsItsLabels) {
  WhileUp([&] { return box.ShowMessageSized(L"Tytuł", L"Tekst", kBoxWidth, kBoxHeight, 0, 0, -1); },
          [&] {
            EXPECT_EQ(box.BoxGraphicForm()->BackgroundBitmap(), background.get());
            box.CloseMessage(1);
          });
  WhileUp([&] { return box.ShowMessageSized(L"Tytuł", L"Tekst", 200, 120, 0, 0, -1); },
          [&] {
            EXPECT_EQ(box.BoxForm()->Width(), 200);
            EXPECT_EQ(box.BoxForm()->Height(), 120);
            TBitmap* stretched = box.BoxGraphicForm()->BackgroundBitmap();
            ASSERT_NE(stretched, background.get());
            EXPECT_EQ(stretched->Width(), 200);
            EXPECT_EQ(stretched->GetPixel(150, 100), kBackgroundColour);
            EXPECT_EQ(box.CaptionLabel()->Width(), 110 + 80);
            EXPECT_EQ(box.CaptionLabel()->Height(), 16);
            EXPECT_EQ(box.MessageLabel()->Width(), 110 + 80);
            EXPECT_EQ(box.MessageLabel()->Height(), 24 + 40);
            // Centred on the 200 × 150 host at (100, 50).
            EXPECT_EQ(box.BoxForm()->Left(), 100 + 100 - 100);
            EXPECT_EQ(box.BoxForm()->Top(), 50 + 75 - 60);
            box.CloseMessage(1);
          });
  EXPECT_EQ(box.BoxForm()->Width(), kBoxWidth);
  EXPECT_EQ(box.BoxForm()->Height(), kBoxHeight);
  EXPECT_EQ(box.BoxGraphicForm()->BackgroundBitmap(), background.get());
  EXPECT_EQ(box.CaptionLabel()->Width(), 110);
  EXPECT_EQ(box.MessageLabel()->Height(), 24);
}

TEST_F(MessagesTest, TextTakesTheFirstStyleInWhichItFitsTheScreen) {
  struct Case {
    std::wstring text;
    const wchar_t* style;
    bool wrap;
  };
  const Case cases[] = {
      {L"kot", L"msg.label.napis", false},
      // 3000 pixels on one line, but every word fits: wrapped, first style.
      {L"ala ma kota i psa a kot ma ale i psa", L"msg.label.napis", true},
      // 18 letters: 1800 and 1440 pixels in the first two styles, 1152 in the third.
      {L"abcdefghijklmnopqr", L"msg.label.napis3", false},
      // Too wide even in the smallest style.
      {std::wstring(70, L'x'), L"msg.label.napis8", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.text));
    const int result = WhileUp([&] { return box.ShowText(c.text, TextStyles(), 1280, 1024, 0, -255); },
                               [&] {
                                 CGraphicLabel* label = box.TextLabel();
                                 ASSERT_NE(label, nullptr);
                                 EXPECT_EQ(label->Font.Style()->Name(), c.style);
                                 EXPECT_EQ(label->WordWrap, c.wrap);
                                 EXPECT_EQ(label->Left(), 10);
                                 EXPECT_EQ(label->Top(), 10);
                                 EXPECT_EQ(box.BoxForm()->Width(), label->Width() + 20);
                                 EXPECT_EQ(box.BoxForm()->Height(), label->Height() + 20);
                                 box.CloseMessage(0);
                               });
    EXPECT_EQ(result, kMsgResultCancel);
    EXPECT_EQ(box.TextLabel(), nullptr);
  }
  // A short word is measured on one line: 3 × 100 by 200 pixels.
  WhileUp([&] { return box.ShowText(L"kot", TextStyles(), 1280, 1024, 0, -255); },
          [&] {
            EXPECT_EQ(box.TextLabel()->Width(), 300);
            EXPECT_EQ(box.TextLabel()->Height(), 200);
            box.CloseMessage(0);
          });
  // The box is back at its own size and background.
  EXPECT_EQ(box.BoxForm()->Width(), kBoxWidth);
  EXPECT_EQ(box.BoxGraphicForm()->BackgroundBitmap(), background.get());
}

TEST_F(MessagesTest, PressOnTheTextGivesMediaAndClickBesideItCancel) {
  struct Case {
    int x, y;
    int result;
  };
  for (const Case& c : {Case{20, 20, kMsgResultMedia}, Case{3, 3, kMsgResultCancel}}) {
    SCOPED_TRACE(c.x);
    const int result = WhileUp([&] { return box.ShowText(L"kot", TextStyles(), 1280, 1024, 0, -1); },
                               [&] { headless::Click(box.BoxForm()->Handle(), c.x, c.y); });
    EXPECT_EQ(result, c.result);
  }
}

// A box opened by a patient's switch key must close by one: any key closes
// a picture or text box as a press on it does, also the letters that stand
// for buttons elsewhere; a message box afterwards answers by its keys alone.
TEST_F(MessagesTest, AnyKeyClosesAPictureOrTextBoxAsAPressOnIt) {
  auto picture = Picture(40, 30, 0x3060C0);
  struct Case {
    bool text;
    const wchar_t* key;
  };
  for (const Case& c : {Case{true, L"e"}, Case{true, L"o"}, Case{false, L"w"}, Case{false, L"p"}}) {
    SCOPED_TRACE(platform::WideToUtf8(c.key));
    const int result = WhileUp(
        [&] {
          return c.text ? box.ShowText(L"kot", TextStyles(), 1280, 1024, 0, -1)
                        : box.ShowPicture(picture.get(), false, 0, -1);
        },
        [&] { Type(c.key); });
    EXPECT_EQ(result, kMsgResultMedia);
  }
  EXPECT_EQ(WhileUp([&] { return box.ShowMessage(L"Pytanie", L"Tekst", 4, 0); },
                    [&] {
                      Type(L"e");
                      EXPECT_TRUE(box.BoxForm()->Visible());
                      Type(L"t");
                    }),
            kMsgResultYes);
}

TEST_F(MessagesTest, FittedPicturesFillTheLargestBox) {
  struct Case {
    int width, height;
    bool fit;
    int boxWidth, boxHeight;
  };
  const Case cases[] = {{800, 600, true, 1280, 960}, {600, 800, true, 768, 1024}, {40, 30, true, 1280, 960},
                        {300, 200, false, 300, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    auto picture = Picture(c.width, c.height, 0x3060C0);
    WhileUp([&] { return box.ShowPicture(picture.get(), c.fit, 0, -1); },
            [&] {
              ASSERT_NE(box.Picture(), nullptr);
              EXPECT_EQ(box.Picture()->Width(), c.boxWidth);
              EXPECT_EQ(box.Picture()->Height(), c.boxHeight);
              EXPECT_EQ(box.BoxForm()->Width(), c.boxWidth);
              EXPECT_EQ(box.BoxForm()->Height(), c.boxHeight);
              EXPECT_EQ(box.BoxForm()->Left(), 100 + 100 - c.boxWidth / 2);
              box.CloseMessage(0);
            });
    EXPECT_EQ(box.Picture(), nullptr);
  }
  // A press on the picture answers 110.
  auto picture = Picture(40, 30, 0x3060C0);
  EXPECT_EQ(WhileUp([&] { return box.ShowPicture(picture.get(), false, 0, -1); },
                    [&] { headless::Click(box.BoxForm()->Handle(), 5, 5); }),
            kMsgResultMedia);
}

TEST_F(MessagesTest, ShowingAgainWhileUpIsRefused) {
  auto picture = Picture(40, 30, 0x3060C0);
  const int result = WhileUp([&] { return box.ShowMessage(L"Pierwszy", L"Tekst", 4, 0); },
                             [&] {
                               EXPECT_EQ(box.ShowMessage(L"Drugi", L"Inny", 0, 0), kMsgResultNone);
                               EXPECT_EQ(box.ShowText(L"kot", TextStyles(), 1280, 1024, 0, -1), kMsgResultNone);
                               EXPECT_EQ(box.ShowPicture(picture.get(), true, 0, -1), kMsgResultNone);
                               EXPECT_EQ(box.ShowVideo(L"kot.mpg", -1, -1), kMsgResultNone);
                               EXPECT_EQ(box.Video(), nullptr);
                               // The first box is untouched.
                               EXPECT_EQ(box.CaptionLabel()->Text, L"Pierwszy");
                               EXPECT_TRUE(box.YesButton()->Visible());
                               EXPECT_FALSE(box.OkButton()->Visible());
                               EXPECT_EQ(box.BoxForm()->Width(), kBoxWidth);
                               EXPECT_TRUE(form->Locked());
                               Type(L"t");
                             });
  EXPECT_EQ(result, kMsgResultYes);
  EXPECT_FALSE(form->Locked());
}

// A button's click brings up a question, answered by its key or by a click
// on its button: the next single click on the window beneath
// is a click of its own (a therapist confirms a deletion with "t" and picks
// the next row at once).
TEST_F(MessagesTest, AfterABoxAnsweredAnyWayOneClickSelectsTheRowBeneath) {
  RegisterListStyles();
  struct Case {
    const char* way;
    std::function<void()> answer;
  };
  const Case cases[] = {
      {"its key", [&] { Type(L"t"); }},
      {"a click on its button", [&] { ClickOn(box.YesButton()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    log.clear();
    auto* opener = new Box(form.get(), "opener", &log, TRect{100, 75, 140, 110});
    int answers = 0;
    opener->OnClick = [&](TObject*) {
      answers += WhileUp([&] { return box.ShowMessage(L"Usunięcie", L"Czy usunąć?", kMsgButtonsNoYes, 0); },
                         [&] {
                           platform::ProcessMessages();
                           c.answer();
                         }) != kMsgResultNone;
    };
    auto* list = new CGraphicListView(form.get());
    list->SetBounds(10, 75, 80, 70);
    list->AddColumn(70, L"");
    for (int i = 0; i < 3; ++i) list->AddRow()->AddTextCell(L"szablon");
    const int rowHeight = kTestFontHeight + 2;
    Run();
    Press(120, 90);
    Release(120, 90);
    ASSERT_EQ(answers, 1);
    EXPECT_FALSE(form->Locked());
    const int y = 75 + 1 + 2 * (rowHeight + 1) + rowHeight / 2;
    Press(40, y);
    Release(40, y);
    EXPECT_EQ(list->selectedIndex, 2);
    delete list;
    delete opener;
  }
}

// A press whose handling brings up a box (at once, or through a call it
// posts): the release comes to the frozen host while the box is up, as the
// X server sends it to the pressed window, and the box is answered by a
// click of its own. The owner then takes the next click as a new one.
TEST_F(MessagesTest, TheFirstClickAfterABoxThatAPressOpenedReachesTheOwner) {
  const auto answerBox = [&](TPoint pressedAt) {
    return WhileUp([&] { return box.ShowMessage(L"Błąd pliku", L"Nie można odczytać pliku.", 0, 0); },
                   [&] {
                     headless::MouseUp(Id(), pressedAt.X, pressedAt.Y);
                     platform::ProcessMessages();
                     ClickOn(box.OkButton());
                   });
  };
  for (const bool posted : {false, true}) {
    SCOPED_TRACE(posted ? "a box from a call the press posted" : "a box from the press");
    log.clear();
    auto* opener = new Box(form.get(), "opener", &log, TRect{10, 75, 50, 110});
    auto* other = new Box(form.get(), "other", &log, TRect{55, 75, 95, 110});
    int answers = 0;
    opener->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
      if (answers > 0) return;  // a second box would wait for ever
      if (!posted) {
        answers += answerBox({30, 90}) == kMsgResultOk;
        return;
      }
      form->PostCall([&](TObject*) { answers += answerBox({30, 90}) == kMsgResultOk; });
    };
    Press(30, 90);
    ASSERT_EQ(answers, 1);
    EXPECT_EQ(form->Captured(), nullptr);
    log.clear();
    Press(75, 90);
    Release(75, 90);
    EXPECT_NE(std::find(log.begin(), log.end(), "other:Click"), log.end()) << ::testing::PrintToString(log);
    EXPECT_EQ(std::find(log.begin(), log.end(), "opener:Click"), log.end());
    delete opener;
    delete other;
  }

  // A click that opens the box had its release: its component gets that
  // release, not one made up by the form.
  log.clear();
  auto* button = new Box(form.get(), "button", &log, TRect{10, 75, 50, 110});
  button->OnClick = [&](TObject*) {
    WhileUp([&] { return box.ShowMessage(L"Info", L"Tekst", 0, 0); },
            [&] { ClickOn(box.OkButton()); });
  };
  Press(30, 90);
  Release(30, 90);
  // (The pointer then stands where the box's button was: it leaves.)
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(Log(log.begin(), log.begin() + 4),
            (Log{"button:Enter", "button:Down(0,20,15)", "button:Click", "button:Up(0,20,15,0)"}));
  delete button;

  // A row whose selection brings the box ("Zasoby" after a file error): the
  // next click selects the row clicked, and the press that the box took
  // clicks no cell.
  RegisterListStyles();
  auto* list = new CGraphicListView(form.get());
  list->SetBounds(10, 75, 80, 70);
  list->AddColumn(70, L"");
  for (int i = 0; i < 3; ++i) {
    CGraphicListRow* row = list->AddRow();
    row->dataValue = i;
    row->AddTextCell(L"słowo");
  }
  std::vector<int> cellClicks;
  list->OnCellClick = [&](CGraphicListCell* cell, int) { cellClicks.push_back(static_cast<int>(cell->row->dataValue)); };
  const int rowHeight = kTestFontHeight + 2;
  const auto rowY = [&](int i) { return 75 + 1 + i * (rowHeight + 1) + rowHeight / 2; };
  int boxes = 0;
  list->OnSelect = [&](CGraphicListView*, int index, int mode) {
    if (index == 0 && mode == 0 && boxes++ == 0) answerBox({40, rowY(0)});
  };
  Run();
  Press(40, rowY(0));
  ASSERT_EQ(boxes, 1);
  Press(40, rowY(2));
  Release(40, rowY(2));
  EXPECT_EQ(list->selectedIndex, 2);
  EXPECT_EQ(cellClicks, std::vector<int>{2});
  delete list;
}

TEST_F(MessagesTest, BoxesConfineThePointerWhileUp) {
  struct Case {
    const char* name;
    std::function<int()> show;
    bool confined;
  };
  auto picture = Picture(40, 30, 0x3060C0);
  const Case cases[] = {
      {"message", [&] { return box.ShowMessage(L"Info", L"Tekst", 0, 0); }, false},
      {"timed message", [&] { return box.ShowMessage(L"Info", L"Tekst", 0, 5000); }, true},
      {"text", [&] { return box.ShowText(L"kot", TextStyles(), 1280, 1024, 0, -1); }, true},
      {"picture", [&] { return box.ShowPicture(picture.get(), false, 0, -1); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::SetCursorPos(TPoint{5, 5});
    WhileUp(c.show, [&] {
      TRect clip;
      const bool clipped = platform::GetClipCursor(clip);
      const TRect boxRect = box.BoxGraphicForm()->GetScreenRect();
      EXPECT_EQ(clipped && clip == boxRect, c.confined);
      if (c.confined) {
        const TPoint p = platform::GetCursorPos();
        EXPECT_TRUE(boxRect.Contains(p.X, p.Y));
      }
      box.CloseMessage(1);
    });
    // Free over the whole desktop again.
    TRect clip;
    if (platform::GetClipCursor(clip)) {
      EXPECT_EQ(clip, (TRect{0, 0, 1280, 1024}));
    }
  }
}

// A message box is as tall as its text needs, short or long, its buttons
// as far above its bottom edge as the set-up placed them; the next box
// starts from the box's own size again.
TEST_F(MessagesTest, TheBoxFitsItsTextAndTheButtonsKeepTheirPlaceAboveTheBottom) {
  const int okFromBottom = kBoxHeight - box.OkButton()->Top();
  for (const UnicodeString& text : {UnicodeString(L"Tak"), UnicodeString(L"1\r\n2\r\n3\r\n4\r\n5\r\n6")}) {
    SCOPED_TRACE(platform::WideToUtf8(text));
    WhileUp([&] { return box.ShowMessage(L"Info", text, 0, 0); },
            [&] {
              CGraphicLabel* message = box.MessageLabel();
              TSize needed{message->Width(), 1000};
              message->MeasureText(text, true, needed, false);
              EXPECT_GE(message->Height(), needed.cy) << "the text is cut";
              EXPECT_LE(message->Height(), needed.cy + 2) << "room the text does not need";
              EXPECT_EQ(box.BoxForm()->Height() - box.OkButton()->Top(), okFromBottom);
              ClickOn(box.OkButton());
            });
    EXPECT_EQ(box.BoxForm()->Height(), kBoxHeight);
    EXPECT_EQ(kBoxHeight - box.OkButton()->Top(), okFromBottom);
  }
}

TEST_F(MessagesTest, PushedHostTakesTheBoxesUntilPopped) {
  TForm dialog(platform::WindowOptions{L"dialog", {400, 300, 700, 500}, false});
  CGraphicForm dialogForm(&dialog);
  dialog.Show();
  Run();
  box.PushHostForm(&dialog, &dialogForm);
  WhileUp([&] { return box.ShowMessage(L"Info", L"Tekst", 0, 0); },
          [&] {
            EXPECT_EQ(box.BoxForm()->Left(), 400 + 150 - kBoxWidth / 2);
            EXPECT_EQ(box.BoxForm()->Top(), 300 + 100 - box.BoxForm()->Height() / 2);
            EXPECT_TRUE(dialogForm.Locked());
            EXPECT_FALSE(form->Locked());
            Type(L"o");
          });
  box.PopHostForm();
  box.PopHostForm();  // an empty stack: nothing happens
  WhileUp([&] { return box.ShowMessage(L"Info", L"Tekst", 0, 0); },
          [&] {
            EXPECT_EQ(box.BoxForm()->Left(), 100 + 100 - kBoxWidth / 2);
            EXPECT_TRUE(form->Locked());
            Type(L"o");
          });
}

// A modal box holds input from every window of the program, not only from
// the host it darkens: a window beside it that is not locked takes nothing.
TEST_F(MessagesTest, WhileABoxIsUpNoOtherWindowTakesInput) {
  TForm other(platform::WindowOptions{L"other", {900, 700, 1000, 800}, false});
  CGraphicForm otherForm(&other);
  Box* target = new Box(&otherForm, "target", nullptr, TRect{0, 0, 100, 100});
  int clicks = 0;
  target->OnClick = [&](TObject*) { ++clicks; };
  other.Show();
  Run();
  WhileUp([&] { return box.ShowMessage(L"Info", L"Tekst", 0, 0); },
          [&] {
            headless::Click(other.Handle(), 50, 50);
            platform::ProcessMessages();
            EXPECT_EQ(clicks, 0);
            EXPECT_TRUE(box.BoxForm()->Visible());
            ClickOn(box.OkButton());
          });
  headless::Click(other.Handle(), 50, 50);
  Run();
  EXPECT_EQ(clicks, 1);
}

TEST_F(MessagesTest, OnlyARealMoveAwayClosesTheBoxAsCancel) {
  TForm other(platform::WindowOptions{L"other", {900, 700, 1000, 800}, false});
  other.Show();
  Run();
  const int result = WhileUp([&] { return box.ShowMessage(L"Info", L"Tekst", 1, 0); },
                             [&] {
                               // The frozen host taking the keyboard is no answer: it goes back.
                               headless::Focus(host->Handle());
                               platform::ProcessMessages();
                               EXPECT_TRUE(box.BoxForm()->Visible());
                               EXPECT_EQ(platform::GetActiveWindow(), box.BoxForm()->Handle());
                               headless::Focus(other.Handle());
                             });
  EXPECT_EQ(result, kMsgResultCancel);
}

TEST_F(MessagesTest, ScanningDrivesTextAndPictureBoxes) {
  Init(background.get(), true);
  auto picture = Picture(40, 30, 0x3060C0);
  EXPECT_EQ(WhileUp([&] { return box.ShowText(L"kot", TextStyles(), 1280, 1024, 0, -1); },
                    [&] {
                      ASSERT_EQ(box.Scanning()->Count(), 1);
                      EXPECT_EQ(box.Scanning()->CurrentIndex(), 0);
                      Type(L"eq");  // one item: stepping keeps it
                      EXPECT_TRUE(box.BoxForm()->Visible());
                      Type(L"w");
                    }),
            kMsgResultMedia);
  // The list does not keep the deleted label.
  EXPECT_EQ(box.Scanning()->Count(), 0);
  EXPECT_EQ(box.Scanning()->Activate(), -1);
  EXPECT_EQ(WhileUp([&] { return box.ShowPicture(picture.get(), false, 0, -1); },
                    [&] { headless::Click(box.BoxForm()->Handle(), 5, 5); }),
            kMsgResultMedia);
  EXPECT_EQ(box.Scanning()->Count(), 0);
}

// --- The video box -------------------------------------------------------------

class VideoBoxTest : public MessagesTest {
 protected:
  // The clip is made once: ffmpeg takes a while.
  static void SetUpTestSuite() {
    clips_ = new TempDir();
    ASSERT_TRUE(MakeColourClip(clips_->Path() / "kot.mpg", 25, false));
  }
  static void TearDownTestSuite() {
    delete clips_;
    clips_ = nullptr;
  }
  static UnicodeString Clip() { return platform::PathToWide(clips_->Path() / "kot.mpg"); }

  void SetUp() override {
    MessagesTest::SetUp();
    // A small largest box keeps the stretched frames cheap.
    box.MaxMediaWidth = 160;
    box.MaxMediaHeight = 160;
  }
  // Shows the video box and runs `whileUp` once the box is up and its video
  // started: the posted calls of WhileUp run earlier, while the box builds
  // its player.
  int WhileVideoUp(const UnicodeString& file, const std::function<void()>& whileUp) {
    const uintptr_t timer = platform::SetSystemTimer(10, [&](uintptr_t id) {
      platform::KillSystemTimer(id);
      platform::ProcessMessages();
      whileUp();
    });
    const int result = box.ShowVideo(file, -1, -1);
    platform::KillSystemTimer(timer);
    return result;
  }
  void PressVideo(platform::MouseButton button) {
    const platform::WindowId id = box.BoxForm()->Handle();
    headless::MouseMove(id, 40, 30);
    headless::MouseDown(id, 40, 30, button);
    headless::MouseUp(id, 40, 30, button);
    platform::ProcessMessages();
  }
  // The box shows the clip frame the player reports.
  void ExpectShowsItsPosition() {
    platform::ProcessMessages();
    const TColor seen = box.BoxGraphicForm()->DisplayManager()->BackBuffer()->GetPixel(40, 30);
    EXPECT_LE(ColourDistance(seen, ClipFrameColour(box.Video()->Position() - 1)), 24) << box.Video()->Position();
  }
  bool FileOpen() { return GetVideoManager().FindOpenedFile(MakeVideoFileKey(Clip())) != -1; }

  static inline TempDir* clips_ = nullptr;
};

TEST_F(VideoBoxTest, LargestFourByThreeBoxPlaysOverABlackHost) {
  struct Case {
    int maxWidth, maxHeight;
    int width, height;
  };
  const Case cases[] = {{1280, 1024, 1280, 960}, {1600, 900, 1200, 900}, {160, 160, 160, 120}};
  const std::vector<TColor> black(HostPicture().size(), clBlack);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.maxWidth) + "x" + std::to_string(c.maxHeight));
    box.MaxMediaWidth = c.maxWidth;
    box.MaxMediaHeight = c.maxHeight;
    platform::SetCursorPos(TPoint{5, 5});
    const int result = WhileVideoUp(Clip(), [&] {
      CGraphicVideoPlayer* video = box.Video();
      ASSERT_NE(video, nullptr);
      EXPECT_EQ(video->FileName(), Clip());
      EXPECT_EQ(video->State(), 2);  // opened and playing once the box is up
      EXPECT_EQ(video->Left(), 0);
      EXPECT_EQ(video->Top(), 0);
      EXPECT_EQ(video->Width(), c.width);
      EXPECT_EQ(video->Height(), c.height);
      EXPECT_EQ(box.BoxForm()->Width(), c.width);
      EXPECT_EQ(box.BoxForm()->Height(), c.height);
      EXPECT_EQ(box.BoxForm()->Left(), 100 + 100 - c.width / 2);
      EXPECT_EQ(box.BoxForm()->Top(), 50 + 75 - c.height / 2);
      EXPECT_EQ(box.BoxGraphicForm()->BackgroundBitmap(), nullptr);
      EXPECT_TRUE(form->Locked());
      EXPECT_TRUE(HostPicture() == black);
      TRect clip;
      EXPECT_TRUE(platform::GetClipCursor(clip) && clip == box.BoxGraphicForm()->GetScreenRect());
      box.CloseMessage(0);
    });
    EXPECT_EQ(result, kMsgResultCancel);
    // Everything the box took is back, and the file is let go.
    EXPECT_EQ(box.Video(), nullptr);
    EXPECT_FALSE(FileOpen());
    EXPECT_FALSE(form->Locked());
    EXPECT_EQ(box.BoxForm()->Width(), kBoxWidth);
    EXPECT_EQ(box.BoxForm()->Height(), kBoxHeight);
    EXPECT_EQ(box.BoxGraphicForm()->BackgroundBitmap(), background.get());
    TRect clip;
    if (platform::GetClipCursor(clip)) {
      EXPECT_EQ(clip, (TRect{0, 0, 1280, 1024}));
    }
  }
}

TEST_F(VideoBoxTest, LeftButtonTogglesAndRightButtonClosesWithMedia) {
  const int result = WhileVideoUp(Clip(), [&] {
    CGraphicVideoPlayer* video = box.Video();
    headless::RunFor(200);
    ASSERT_EQ(video->State(), 2);
    ASSERT_GT(video->Position(), 2);
    PressVideo(platform::MouseButton::Left);
    EXPECT_EQ(video->State(), 1);
    const int paused = video->Position();
    headless::RunFor(400);
    EXPECT_EQ(video->Position(), paused);
    ExpectShowsItsPosition();
    PressVideo(platform::MouseButton::Left);
    EXPECT_EQ(video->State(), 2);
    headless::RunFor(200);
    EXPECT_GT(video->Position(), paused);
    ExpectShowsItsPosition();
    EXPECT_TRUE(box.BoxForm()->Visible());
    PressVideo(platform::MouseButton::Right);
  });
  EXPECT_EQ(result, kMsgResultMedia);
  EXPECT_EQ(box.Video(), nullptr);
  EXPECT_FALSE(FileOpen());
  EXPECT_FALSE(form->Locked());
}

TEST_F(VideoBoxTest, AKeyClosesTheBoxAndItsVideo) {
  EXPECT_EQ(WhileVideoUp(Clip(), [&] { Type(L"e"); }), kMsgResultMedia);
  EXPECT_FALSE(FileOpen());
}

TEST_F(VideoBoxTest, AtItsEndTheLastFrameStaysAndTheLeftButtonPlaysAgain) {
  const int result = WhileVideoUp(Clip(), [&] {
    CGraphicVideoPlayer* video = box.Video();
    headless::RunFor(3000);
    // No auto-close: the box waits on the last frame.
    EXPECT_TRUE(box.BoxForm()->Visible());
    EXPECT_EQ(video->State(), 1);
    EXPECT_EQ(video->Position(), 25);
    ExpectShowsItsPosition();
    PressVideo(platform::MouseButton::Left);
    EXPECT_EQ(video->State(), 2);
    EXPECT_EQ(video->Position(), 1);
    headless::RunFor(200);
    EXPECT_GT(video->Position(), 1);
    EXPECT_LT(video->Position(), 25);
    box.CloseMessage(kMsgResultMedia);
  });
  EXPECT_EQ(result, kMsgResultMedia);
  EXPECT_FALSE(FileOpen());
}

TEST_F(VideoBoxTest, FileThatCannotBeOpenedRaisesWithTheBoxGone) {
  platform::SetCursorPos(TPoint{5, 5});
  EXPECT_THROW(box.ShowVideo(platform::PathToWide(clips_->Path() / "brak.mpg"), -1, -1), Exception);
  EXPECT_FALSE(box.BoxForm()->Visible());
  EXPECT_FALSE(box.Showing());
  EXPECT_EQ(box.Video(), nullptr);
  EXPECT_FALSE(form->Locked());
  EXPECT_EQ(box.BoxForm()->Width(), kBoxWidth);
  TRect clip;
  if (platform::GetClipCursor(clip)) {
    EXPECT_EQ(clip, (TRect{0, 0, 1280, 1024}));
  }
  // The next box works as before.
  EXPECT_EQ(WhileVideoUp(Clip(), [&] { PressVideo(platform::MouseButton::Right); }), kMsgResultMedia);
}

TEST_F(VideoBoxTest, ScanningActivatesTheVideoAndForgetsItAfterwards) {
  Init(background.get(), true);
  box.MaxMediaWidth = box.MaxMediaHeight = 160;
  EXPECT_EQ(WhileVideoUp(Clip(),
                         [&] {
                           ASSERT_EQ(box.Scanning()->Count(), 1);
                           EXPECT_EQ(box.Scanning()->CurrentIndex(), 0);
                           Type(L"e");
                           EXPECT_TRUE(box.BoxForm()->Visible());
                           Type(L"w");
                         }),
            kMsgResultMedia);
  EXPECT_EQ(box.Scanning()->Count(), 0);
  EXPECT_EQ(box.Scanning()->Activate(), -1);
  EXPECT_FALSE(FileOpen());
  // A later box starts from an empty list too.
  auto picture = Picture(40, 30, 0x3060C0);
  EXPECT_EQ(WhileUp([&] { return box.ShowPicture(picture.get(), false, 0, -1); },
                    [&] {
                      EXPECT_EQ(box.Scanning()->Count(), 1);
                      Type(L"w");
                    }),
            kMsgResultMedia);
}

TEST(MessagesFallback, BeforeInitThePlainBoxIsShown) {
  platform::StartWindowSystem(platform::WindowBackend::Headless);
  MessageRecorder recorder(platform::kIdOk);
  ShowMessages box;
  EXPECT_EQ(box.GetInitLevel(), 1);
  EXPECT_EQ(box.ShowMessage(L"Tytuł", L"Treść", 4, 0), kMsgResultOk);
  auto picture = Picture(10, 10, clWhite);
  EXPECT_EQ(box.ShowText(L"kot", {L"msg.label.napis"}, 100, 100, 0, -1), kMsgResultNone);
  EXPECT_EQ(box.ShowPicture(picture.get(), true, 0, -1), kMsgResultNone);
  EXPECT_EQ(box.ShowVideo(L"kot.mpg", -1, -1), kMsgResultNone);
  ASSERT_EQ(recorder.Messages().size(), 4u);
  EXPECT_EQ(recorder.Messages()[0].caption, L"Tytuł");
  EXPECT_EQ(recorder.Messages()[0].text, L"Treść");
  for (int i : {1, 2, 3}) {
    EXPECT_EQ(recorder.Messages()[i].caption, L"Brak inicjalizacji grafik");
    EXPECT_EQ(recorder.Messages()[i].text, L"Brak inicjalizacji grafik");
  }
}

TEST_F(MessagesTest, WithoutABackgroundMessagesFallBackButTextWorks) {
  Init(nullptr, false);
  EXPECT_EQ(box.GetInitLevel(), 2);
  EXPECT_EQ(box.BoxForm()->Width(), 100);  // trunc(100 × scale)
  MessageRecorder recorder(platform::kIdOk);
  EXPECT_EQ(box.ShowMessage(L"Tytuł", L"Treść", 0, 0), kMsgResultNone);
  ASSERT_EQ(recorder.Messages().size(), 1u);
  EXPECT_EQ(recorder.Messages()[0].caption, L"Tytuł");
  EXPECT_EQ(WhileUp([&] { return box.ShowText(L"kot", TextStyles(), 1280, 1024, 0, -1); },
                    [&] { headless::Click(box.BoxForm()->Handle(), 20, 20); }),
            kMsgResultMedia);
  EXPECT_FALSE(form->Locked());
}

// The light set-up of a plug-in window: the box window alone, placed with
// its corner at the middle of the host's usable area, 200 × 200 design
// pixels, of the given colour; pictures and texts work on it, messages fall
// back to the plain box; a second set-up replaces the box and its scanner.
TEST_F(MessagesTest, PanelSetUpGivesALightBoxAtTheHostsMiddle) {
  struct Case {
    float scaleX, scaleY;
    int offsetX, offsetY;
    bool scanning;
    TRect box;  // left, top, right, bottom on the screen
  };
  // The host stands at (100, 50), 200 × 150.
  const Case cases[] = {
      {1.0f, 1.0f, 0, 0, false, TRect{200, 125, 400, 325}},
      {0.8f, 0.75f, 10, 20, true, TRect{210, 145, 370, 295}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scanning);
    screen.scaleX = c.scaleX;
    screen.scaleY = c.scaleY;
    screen.offsetX = c.offsetX;
    screen.offsetY = c.offsetY;
    // A window's id is never given again, where a freed window's address may be.
    const platform::WindowId before = box.BoxForm() ? box.BoxForm()->Handle() : 0;
    box.InitPanel(host.get(), form.get(), &screen, kBoxColour, c.scanning);
    ASSERT_NE(box.BoxForm(), nullptr);
    EXPECT_NE(box.BoxForm()->Handle(), before) << "a new box window";
    EXPECT_EQ(box.GetInitLevel(), 2);
    EXPECT_EQ(box.HostForm(), host.get());
    EXPECT_EQ(box.HostGraphicForm(), form.get());
    const TForm& w = *box.BoxForm();
    EXPECT_EQ((TRect{w.Left(), w.Top(), w.Left() + w.Width(), w.Top() + w.Height()}), c.box);
    EXPECT_EQ(box.BoxGraphicForm()->BackgroundColor(), kBoxColour);
    EXPECT_EQ(box.BoxGraphicForm()->BackgroundBitmap(), nullptr);
    EXPECT_EQ(box.Scanning() != nullptr, c.scanning);
    EXPECT_EQ(box.OkButton(), nullptr);
    EXPECT_EQ(box.CaptionLabel(), nullptr);
  }
  box.InitPanel(host.get(), form.get(), &screen, kBoxColour, false);
  MessageRecorder recorder(platform::kIdOk);
  EXPECT_EQ(box.ShowMessage(L"Tytuł", L"Treść", kMsgButtonsOk, 0), kMsgResultNone);
  ASSERT_EQ(recorder.Messages().size(), 1u);
  EXPECT_EQ(recorder.Messages()[0].text, L"Treść");
  auto picture = Picture(40, 30, 0x3060C0);
  EXPECT_EQ(WhileUp([&] { return box.ShowPicture(picture.get(), false, 0, -1); },
                    [&] {
                      EXPECT_EQ(box.BoxForm()->Width(), 40);
                      headless::Click(box.BoxForm()->Handle(), 20, 15);
                    }),
            kMsgResultMedia);
  // Init completes the same box object for messages.
  Init(background.get(), false);
  EXPECT_EQ(box.GetInitLevel(), 3);
}

// A walk of one word's elements, with no further entry and no sound.
class OneEntryWalk : public IMenuWalk {
 public:
  bool NextEntry() override { return false; }
  bool SoundPlaying() override { return false; }
  bool PlaySound(const UnicodeString&) override { return true; }
  void StopSound() override {}
};

// A walk of one element: a text in one style.
class OneTextWalk : public OneEntryWalk {
 public:
  explicit OneTextWalk(std::function<void()> whileUp) : whileUp_(std::move(whileUp)) {}
  TMenuElement Element(int32_t n) override {
    TMenuElement e;
    if (n != 1) return e;
    e.kind = TMenuElement::kText;
    e.text = L"Lektor";
    e.style = L"msg.label.napis3";
    platform::PostCall(0, {}, whileUp_);
    return e;
  }

 private:
  std::function<void()> whileUp_;
};

// A one-style label keeps its style even where a larger one would fit, and
// the box takes its size; the multimedia box shows a sound's name with it.
TEST_F(MessagesTest, SingleStyleLabelKeepsItsStyleAndSizesTheBox) {
  box.InitPanel(host.get(), form.get(), &screen, kBoxColour, false);
  CGraphicLabel* label = box.CreateSingleStyleLabel(L"kot", L"msg.label.napis4", 1280, 1024);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Font.Style()->Name(), L"msg.label.napis4");
  EXPECT_EQ(label->Text, L"kot");
  EXPECT_FALSE(label->WordWrap);
  // 3 letters of the 100-pixel style, half as wide as high; the margin 20.
  EXPECT_EQ(label->Width(), 150);
  EXPECT_EQ(label->Height(), 100);
  EXPECT_EQ(box.BoxForm()->Width(), 170);
  EXPECT_EQ(box.BoxForm()->Height(), 120);
  delete label;

  UnicodeString shownStyle;
  OneTextWalk walk([&] {
    if (CGraphicLabel* l = box.TextLabel()) shownStyle = l->Font.Style()->Name();
  });
  EXPECT_EQ(box.ShowMenyMultimedia(walk, 100), kMsgResultShowEnd);
  EXPECT_EQ(shownStyle, L"msg.label.napis3");
}

// A picture whose corners are see-through, as a speaker's rounded card.
std::unique_ptr<CTransBitmap> RoundedCard() {
  auto card = Picture(60, 40, clWhite, 255);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) card->Alpha()->ScanLine(y)[x] = 0;
  return card;
}

// A walk of the card, then a text; `whileUp` is called with each element's
// number once it is up.
class CardThenTextWalk : public OneEntryWalk {
 public:
  explicit CardThenTextWalk(std::function<void(int32_t)> whileUp) : whileUp_(std::move(whileUp)) {}
  TMenuElement Element(int32_t n) override {
    TMenuElement e;
    if (n == 1) {
      e.kind = TMenuElement::kPicture;
      e.picture = RoundedCard();
    } else if (n == 2) {
      e.kind = TMenuElement::kText;
      e.text = L"Lektor";
      e.style = L"msg.label.napis8";
    } else {
      return e;
    }
    platform::PostCall(0, {}, [this, n] {
      platform::ProcessMessages();
      whileUp_(n);
    });
    return e;
  }

 private:
  std::function<void(int32_t)> whileUp_;
};

// What a picture leaves see-through shows the darkened (black) screen
// behind the box, in the multimedia box and in the picture box, not a
// square of the box's colour around the card; a text still stands on the
// box's colour.
TEST_F(MessagesTest, APicturesSeeThroughCornersShowTheScreenBehindTheBox) {
  auto boxPixel = [this](int x, int y) {
    const uint32_t p = box.BoxForm()->Window().Surface().At(x, y);
    return static_cast<TColor>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
  };
  box.InitPanel(host.get(), form.get(), &screen, kBoxColour, false);
  std::vector<int32_t> seen;
  CardThenTextWalk walk([&](int32_t n) {
    seen.push_back(n);
    if (n == 1) {
      EXPECT_EQ(boxPixel(1, 1), clBlack) << "the card's corner";
      EXPECT_EQ(boxPixel(30, 20), clWhite) << "the card";
    } else {
      EXPECT_EQ(boxPixel(1, 1), kBoxColour) << "beside the text";
    }
  });
  EXPECT_EQ(box.ShowMenyMultimedia(walk, 100), kMsgResultShowEnd);
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2}));

  const std::unique_ptr<CTransBitmap> card = RoundedCard();
  WhileUp([&] { return box.ShowPicture(card.get(), false, 0, -1); },
          [&] {
            EXPECT_EQ(boxPixel(1, 1), clBlack) << "the picture box's corner";
            EXPECT_EQ(boxPixel(30, 20), clWhite);
            box.CloseMessage(0);
          });
}

// A walk of two texts, the first painted slowly (a slow machine): it notes
// when each text was asked for.
class SlowFirstTextWalk : public OneEntryWalk {
 public:
  explicit SlowFirstTextWalk(ShowMessagesExtended& box) : box_(box) {}
  TMenuElement Element(int32_t n) override {
    TMenuElement e;
    if (n < 1 || n > 2) return e;
    asked[static_cast<size_t>(n)] = platform::TickCount();
    if (n == 1) slow = std::make_unique<SlowFirstPaint>(box_.BoxGraphicForm(), 1500);
    e.kind = TMenuElement::kText;
    e.text = n == 1 ? L"kot" : L"krowa";
    e.style = L"msg.label.napis3";
    return e;
  }

  std::array<uint64_t, 3> asked{};
  std::unique_ptr<SlowFirstPaint> slow;

 private:
  ShowMessagesExtended& box_;
};

// Each element of the multimedia box stays its whole time on the screen,
// counted from its paint: a paint longer than that time does not eat it.
TEST_F(MessagesTest, AMultimediaElementStaysItsWholeTimeAfterASlowPaint) {
  box.InitPanel(host.get(), form.get(), &screen, kBoxColour, false);
  SlowFirstTextWalk walk(box);
  EXPECT_EQ(box.ShowMenyMultimedia(walk, 1000), kMsgResultShowEnd);
  ASSERT_NE(walk.slow, nullptr);
  const uint64_t painted = walk.slow->firstPaintEnd;
  ASSERT_GE(painted, walk.asked[1] + 1500) << "the first text was not painted slowly";
  EXPECT_GE(walk.asked[2], painted + 1000) << "the next text came " << walk.asked[2] - painted
                                           << " ms after the first was on the screen";
  EXPECT_LT(walk.asked[2], painted + 1100);
}

// The light box of a window without skin pictures: no buttons, the window's
// colour, its own scanner only when asked; text boxes work on it.
TEST_F(MessagesTest, LightBoxShowsTextsWithItsOwnScannerWhenAsked) {
  box.InitPanel(host.get(), form.get(), &screen, clYellow, false);
  EXPECT_EQ(box.GetInitLevel(), 2);
  EXPECT_EQ(box.BoxGraphicForm()->BackgroundColor(), clYellow);
  EXPECT_EQ(box.Scanning(), nullptr);
  EXPECT_EQ(box.OkButton(), nullptr);
  EXPECT_EQ(WhileUp([&] { return box.ShowText(L"kot", TextStyles(), 1280, 1024, 0, -1); },
                    [&] { headless::Click(box.BoxForm()->Handle(), 20, 20); }),
            kMsgResultMedia);
  box.InitPanel(host.get(), form.get(), &screen, clYellow, true);
  EXPECT_EQ(box.GetInitLevel(), 2);
  EXPECT_NE(box.Scanning(), nullptr);
}

// A box kept beyond its host window lets its window go with that host.
TEST_F(MessagesTest, ReleaseFreesTheBoxWindowAndForgetsTheHost) {
  box.InitPanel(host.get(), form.get(), &screen, kBoxColour, true);
  ASSERT_NE(box.BoxForm(), nullptr);
  box.Release();
  EXPECT_EQ(box.BoxForm(), nullptr);
  EXPECT_EQ(box.BoxGraphicForm(), nullptr);
  EXPECT_EQ(box.Scanning(), nullptr);
  EXPECT_EQ(box.HostForm(), nullptr);
  EXPECT_EQ(box.GetInitLevel(), 1);
  // It can be set up again on a new host.
  box.InitPanel(host.get(), form.get(), &screen, kBoxColour, false);
  EXPECT_EQ(box.GetInitLevel(), 2);
}

TEST(MessagesExtended, FreesItsExtensionComponent) {
  platform::StartWindowSystem(platform::WindowBackend::Headless);
  TForm window(platform::WindowOptions{L"test", {0, 0, 100, 100}, false});
  CGraphicForm root(&window);
  bool destroyed = false;
  {
    ShowMessagesExtended box;
    EXPECT_FALSE(box.ExtensionTimer->Enabled());
    EXPECT_EQ(box.ExtensionValue, 0);
    auto component = std::make_unique<Box>(&root, "extra", nullptr, TRect{0, 0, 10, 10});
    component->destroyed = &destroyed;
    box.ExtensionComponent = std::move(component);
  }
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(root.ChildCount(), 0);
  { ShowMessagesExtended empty; }
}

}  // namespace
}  // namespace rivo::test
