// The entry screen's geometry at 1280 x 1024 and 1024 x 768: the show area,
// the grid of 4:3 cells with its 800 x 600 cap, the sound buttons in the
// free cell or in a row, the letter area, vertical centring, the button
// rows of both modes, the caption style that fits, and an entry whose
// picture fails showing its other media and none of another word's.
#include <set>
#include <tuple>

#include "plugins/showcase/PokazBitmaps.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/ShowMessagesExtended.h"
#include "tests/plugins/showcase/ShowcaseFixture.h"
#include "tests/support/BoxLook.h"
#include "tests/support/PngFile.h"
#include "tests/support/ScreenShot.h"

namespace rivo::test {
namespace {

class Layout : public ShowTest {
 protected:
  void Screen(int w, int h, int resolutionClass) {
    PokazModule().screen = ScreenOf(w, h, resolutionClass);
    platform::headless::SetMonitors({TRect{0, 0, w, h}});
  }
  static TRect Bounds(const CGraphicComponent* c) {
    return TRect{c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()};
  }
};

TEST_F(Layout, TheShowAreaFollowsTheScreen) {
  struct Case {
    int w, h, cls;
    TRect area;
  } const cases[] = {{1280, 1024, 2, {19, 76, 19 + 1244, 76 + 930}}, {1024, 768, 1, {15, 57, 15 + 995, 57 + 697}}};
  for (const Case& c : cases) {
    form.reset();
    Screen(c.w, c.h, c.cls);
    TPForm& f = Form();
    EXPECT_EQ(f.ShowArea(), c.area) << c.w;
    EXPECT_EQ(Bounds(f.InnerGroup()), c.area) << c.w;
  }
}

// Visual count → grid, and where the sounds go.
struct GridCase {
  std::vector<int32_t> types;
  int columns;  // distinct lefts of the visuals
  int rows;     // distinct tops
  bool soundRow;
};

class Grid : public Layout, public ::testing::WithParamInterface<std::tuple<GridCase, int>> {};

TEST_P(Grid, CellsKeepFourToThreeAndTheSoundsTakeTheFreeCellOrARow) {
  const auto& [g, screenIndex] = GetParam();
  if (screenIndex == 1) Screen(1024, 768, 1);
  Manual();
  Word(1, g.types);
  TPForm& f = Launch();
  std::vector<CGraphicComponent*> visuals;
  for (size_t i = 0; i < TPForm::kLetters; ++i)
    if (f.Pictures()[i]->Visible()) visuals.push_back(f.Pictures()[i]);
  for (CGraphicVideoPlayer* p : f.Players())
    if (p->Visible()) visuals.push_back(p);
  std::set<int> lefts, tops;
  for (CGraphicComponent* v : visuals) {
    lefts.insert(v->Left());
    tops.insert(v->Top());
    EXPECT_NEAR(v->Height(), 3 * v->Width() / 4, 1);
    EXPECT_LE(v->Width(), 800);
    EXPECT_LE(v->Height(), 600);
    EXPECT_GE(v->Left(), 0);
    EXPECT_LE(v->Left() + v->Width(), f.ContentGroup()->Width());
  }
  EXPECT_EQ(static_cast<int>(lefts.size()), visuals.empty() ? 0 : g.columns);
  EXPECT_EQ(static_cast<int>(tops.size()), visuals.empty() ? 0 : g.rows);
  // The content is centred vertically in the show area and inside it.
  const int H = f.ShowArea().Bottom - f.ShowArea().Top;
  EXPECT_NEAR(f.ContentGroup()->Top() + f.ContentGroup()->Height() / 2, H / 2, 1);
  EXPECT_GE(f.ContentGroup()->Top(), 0);
  CGraphicButton* narrator = f.SoundButtons()[TPForm::kNarrator];
  ASSERT_TRUE(narrator->Visible());
  int lowestVisual = 0, rightmost = 0;
  for (CGraphicComponent* v : visuals) {
    lowestVisual = std::max(lowestVisual, v->Top() + v->Height());
    rightmost = std::max(rightmost, v->Left() + v->Width());
  }
  if (g.soundRow) {
    EXPECT_GE(narrator->Top(), lowestVisual) << "a row under the grid";
    EXPECT_EQ(f.SoundButtons()[TPForm::kOnomatopoeia]->Top(), narrator->Top());
  } else {
    const CGraphicComponent* last = visuals.back();
    EXPECT_EQ(narrator->Top(), last->Top()) << "stacked in the free cell right of the last one";
    EXPECT_GE(narrator->Left(), last->Left() + last->Width());
    EXPECT_GT(f.SoundButtons()[TPForm::kOnomatopoeia]->Top(), narrator->Top());
  }
  if (f.Pictures()[TPForm::kLetters]->Visible()) {
    EXPECT_GE(f.Pictures()[TPForm::kLetters]->Top(), lowestVisual);
  }
  EXPECT_LE(f.ContentGroup()->Top() + f.ContentGroup()->Height(), H);
}

INSTANTIATE_TEST_SUITE_P(
    Visuals, Grid,
    ::testing::Combine(::testing::Values(GridCase{{4, 5, 6, 13}, 0, 0, true},
                                         GridCase{{1, 4, 5, 6}, 1, 1, true},
                                         GridCase{{1, 2, 4, 6}, 2, 1, true},
                                         GridCase{{1, 2, 11, 4, 6, 13}, 2, 2, false},
                                         GridCase{{1, 2, 11, 12, 4, 6}, 2, 2, true},
                                         GridCase{{1, 2, 11, 12, 10, 4, 6, 13}, 3, 2, false},
                                         GridCase{{1, 2, 11, 12, 10, 3, 4, 6}, 3, 2, true}),
                       ::testing::Values(0, 1)));

TEST_F(Layout, OnePictureIsOneCappedCellCentred) {
  Manual();
  Word(1, {1});
  TPForm& f = Launch();
  CGraphicImage* p = f.Pictures()[TPForm::kPicture];
  EXPECT_EQ(p->Width(), 800);
  EXPECT_EQ(p->Height(), 600);
  EXPECT_EQ(p->Left(), (1244 - 800) / 2);
  // Framed by the skin's grey frame, the picture inside its border.
  ASSERT_NE(p->Background(), nullptr);
  EXPECT_TRUE(p->OwnsBackground());
  EXPECT_EQ(PictureSize(p->Background()).cx, 800);
  EXPECT_EQ(PictureSize(p->Bitmap()).cx, 800 - 2 * f.Skin()->borderWidth);
}

// The next word's picture file is missing: after the "Błąd pliku" box its
// cell is left empty, never showing the previous word's picture, and the
// entry's other media (its photo, its own letter tiles) are shown.
TEST_F(Layout, AnEntryWhosePictureFailsShowsItsOwnOtherMediaAndNoneOfThePreviousWords) {
  CAppBitmaps app(&PokazModule().screen);
  app.Load();
  settings->skin = &app;
  Manual();
  Word(1, {13, 1, 2, 9}, L"kaczka");
  Word(2, {13, 1, 2, 9}, L"kot");
  library->media.at(201)->uri.SetString(L"brak.+jpg");
  TPForm& f = Launch();
  CGraphicImage* picture = f.Pictures()[TPForm::kPicture];
  CGraphicImage* photo = f.Pictures()[TPForm::kPhoto];
  CGraphicImage* letters = f.Pictures()[TPForm::kLetters];
  ASSERT_NE(picture->Bitmap(), nullptr);
  ASSERT_NE(letters->Bitmap(), nullptr);
  const int kaczkaTiles = PictureSize(letters->Bitmap()).cx;
  ASSERT_TRUE(opened.empty());
  f.NextEntry();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].kind, "message");
  EXPECT_EQ(opened[0].shown.rfind(L"Błąd pliku: ", 0), 0u) << opened[0].shown;
  EXPECT_EQ(f.CaptionLabel()->Text, L"KOT");
  EXPECT_NE(picture->Bitmap(), nullptr) << "the placeholder of a picture that cannot be shown";
  EXPECT_EQ(f.PictureItems()[TPForm::kPicture], nullptr);
  EXPECT_NE(photo->Bitmap(), nullptr) << "the photo is there and shown";
  ASSERT_NE(letters->Bitmap(), nullptr);
  EXPECT_LT(PictureSize(letters->Bitmap()).cx, kaczkaTiles) << "kot's three tiles, not kaczka's six";
  f.EndShow();
  Run(600);
}

// A failed picture keeps nothing of the previous entry's: its frame is the
// one its neighbour has, drawn for its own cell, not the previous entry's
// larger one.
TEST_F(Layout, AFailedPictureIsFramedForItsOwnCell) {
  Manual();
  Word(1, {1}, L"kaczka");
  Word(2, {1, 2}, L"kot");
  library->media.at(200)->uri.SetString(L"brak.+jpg");
  TPForm& f = Launch();
  CGraphicImage* picture = f.Pictures()[TPForm::kPicture];
  ASSERT_NE(picture->Background(), nullptr);
  const int kaczkaCell = picture->Width();
  f.NextEntry();
  ASSERT_EQ(opened.size(), 1u);
  ASSERT_LT(picture->Width(), kaczkaCell) << "kot's two cells are smaller";
  const CGraphicImage* photo = f.Pictures()[TPForm::kPhoto];
  ASSERT_NE(photo->Background(), nullptr) << "the photo is framed";
  ASSERT_NE(picture->Background(), nullptr);
  EXPECT_EQ(PictureSize(picture->Background()), PictureSize(photo->Background()));
  EXPECT_EQ(picture->BorderWidth(), photo->BorderWidth());
  EXPECT_EQ(picture->Width(), photo->Width());
  EXPECT_EQ(picture->Height(), photo->Height());
  f.EndShow();
  Run(600);
}

// The first entry's picture fails while the show still loads it: its box
// stands on the show's window, which comes up first with it.
TEST_F(Layout, TheFirstEntrysFailingPictureHasItsBoxOnTheShowsWindow) {
  for (const auto& [w, h, cls] : {std::tuple{1280, 1024, 2}, std::tuple{1024, 768, 1}}) {
    SCOPED_TRACE(w);
    form.reset();
    settings->words.clear();
    opened.clear();
    Screen(w, h, cls);
    CAppBitmaps app(&PokazModule().screen);
    app.Load();
    settings->skin = &app;
    Manual();
    // A word of its own each time: the library's words stay in the selection.
    const int32_t word = cls == 2 ? 1 : 2;
    Word(word, {13, 1, 2, 9}, L"kaczka");
    library->media.at(word * 100 + 1)->uri.SetString(L"brak.+jpg");
    TPForm& f = Form();
    std::vector<bool> windowShown;
    f.boxes.message = [&, w = w, h = h](const UnicodeString& caption, const UnicodeString& text) {
      windowShown.push_back(f.Visible());
      // The real box, looked at once it is up: centred on the show's
      // darkened screen, in the host's skin, over the screen's buttons in
      // their places.
      platform::PostCall(0, {}, [&, w, h] {
        platform::ProcessMessages();
        EXPECT_TRUE(BoxStandsOnItsWindow(*messages, &f, f.GraphicForm()));
        // The button row already stands at the top right, not heaped at
        // the corner where the buttons are made.
        EXPECT_GT(f.PreviousButton()->Left(), w / 2);
        EXPECT_LT(f.PreviousButton()->Left() + f.PreviousButton()->Width(), f.NextButton()->Left());
        EXPECT_LT(f.NextButton()->Left() + f.NextButton()->Width(), f.ExitButton()->Left());
        EXPECT_FALSE(f.PreviousButton()->Enabled()) << "nothing comes before the first entry";
        SavePng(*ScreenShot(w, h, {&f, messages->BoxForm()}),
                ReviewFolder() / ("show-first-entry-box-" + std::to_string(w) + ".png"));
        messages->CloseMessage(kMsgResultOk);
      });
      Opened("message", caption + L": " + text, 0);
      return messages->ShowMessage(caption, text, kMsgButtonsOk, 0);
    };
    Launch();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].shown.rfind(L"Błąd pliku: ", 0), 0u) << opened[0].shown;
    EXPECT_TRUE(windowShown[0]);
    EXPECT_EQ(messages->GetInitLevel(), 3) << "the box is built from the host's skin";
    EXPECT_TRUE(f.Visible());
    f.EndShow();
    Run(600);
    form.reset();
  }
}

TEST_F(Layout, APlayerHasItsButtonsUnderItAndTheVideoIsNotOpened) {
  Manual();
  Word(1, {12});
  TPForm& f = Launch();
  CGraphicVideoPlayer* p = f.Players()[TPForm::kScene];
  ASSERT_TRUE(p->Visible());
  auto& b = f.VideoButtons()[TPForm::kScene];
  EXPECT_EQ(b[TPForm::kPlay]->Top(), p->Top() + p->Height());
  EXPECT_EQ(b[TPForm::kPlay]->Left(), p->Left());
  EXPECT_EQ(b[TPForm::kStop]->Left(), p->Left() + b[TPForm::kPlay]->Width());
  EXPECT_TRUE(b[TPForm::kPlay]->Enabled());
  EXPECT_FALSE(b[TPForm::kStop]->Enabled());
  EXPECT_FALSE(b[TPForm::kPause]->Visible());
  EXPECT_EQ(p->State(), 0);
  EXPECT_FALSE(f.Players()[TPForm::kPhonogesture]->Visible());
}

TEST_F(Layout, TheButtonRowsOfBothModes) {
  Word(1, {1});
  {
    TPForm& f = Launch();
    const int mx = 10, my = 10;
    EXPECT_EQ(f.ExitButton()->Left() + f.ExitButton()->Width(), f.OuterGroup()->Width() - mx);
    EXPECT_EQ(f.ExitButton()->Top(), my);
    EXPECT_EQ(f.NextButton()->Left() + f.NextButton()->Width() + mx, f.ExitButton()->Left());
    EXPECT_EQ(f.PreviousButton()->Left() + f.PreviousButton()->Width() + mx, f.NextButton()->Left());
    EXPECT_EQ(f.PauseButton()->Left() + f.PauseButton()->Width() + mx, f.PreviousButton()->Left());
    EXPECT_EQ(f.StartButton()->Left(), f.PauseButton()->Left());
    EXPECT_TRUE(f.PauseButton()->Visible());
    EXPECT_FALSE(f.StartButton()->Visible());
    EXPECT_EQ(f.ShowTimer().Interval(), 1u);
    f.EndShow();
  }
  Manual();
  TPForm& f = Launch();
  EXPECT_FALSE(f.PauseButton()->Visible() || f.StartButton()->Visible());
  EXPECT_FALSE(f.ShowTimer().Enabled());
  EXPECT_TRUE(f.ExitButton()->Visible() && f.NextButton()->Visible() && f.PreviousButton()->Visible());
}

TEST_F(Layout, TheCaptionTakesTheLargestStyleThatFitsAndALongOneStaysInTheFourth) {
  Manual();
  Word(1, {13}, L"kot");
  Word(2, {13}, L"konstantynopolitańczykowianeczka z daleka");
  TPForm& f = Launch();
  EXPECT_EQ(f.CaptionLabel()->Text, L"KOT");
  EXPECT_EQ(f.CaptionLabel()->Font.Style()->Name(), L"pokaz.label.napis");
  EXPECT_EQ(f.CaptionLabel()->Left() + f.CaptionLabel()->Width() / 2, f.ContentGroup()->Width() / 2);
  f.NextEntry();
  EXPECT_EQ(f.CaptionLabel()->Font.Style()->Name(), L"pokaz.label.napis4");
}

}  // namespace
}  // namespace rivo::test
