// The exercise window on the headless back end: the skin's files and their
// loading at each resolution class, the fixed screen at four screen sizes,
// the step geometry by kinds and counts, and a step worked by pointer in
// both builds (marks, frame sets, the hint, the automatic advance, the
// results page, its marks and its scrolling, closing the test), and switch
// scanning held under the run's boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

#include "platform/Paths.h"
#include "platform/window/Headless.h"
#include "plugins/common/KeyChain.h"
#include "plugins/common/MediaFileCheck.h"
#include "plugins/common/PraisePictures.h"
#include "plugins/exercise/CwiczeniaBitmaps.h"
#include "shared/db/SystemUtilities.h"
#include "shared/skin/CwiczeniaSkinSet.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicListRow.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/Pariodicalfunctionexecute.h"
#include "shared/ui/SkanGraphicObject.h"
#include "tests/plugins/exercise/WindowFixture.h"
#include "tests/support/ListScrollsToItsEnd.h"
#include "tests/support/PngFile.h"

namespace rivo::test {
namespace {

namespace fs = std::filesystem;

// --- The skin ------------------------------------------------------------------

// The skin table holds what the exercise's window loads: from the generated
// skin every picture of a group the loader fills has its file and no entry
// of the group is left over, and the praise entries are the faces the praise
// loader reads. The groups follow one another, so each is one run of the
// table.
using CwSkinTable = CwWindowTest;

TEST_F(CwSkinTable, EveryGroupIsWhatTheWindowLoads) {
  const CScreen at = ScreenOf(1280, 1024, 2);
  CCwiczeniaBitmaps skin(0);
  ASSERT_NO_THROW(skin.Load(at));
  auto entries = [](CwSkinGroup g) { return CwiczeniaSkinGroup(g).size(); };
  auto loaded = [](const auto& pictures) {
    return std::all_of(pictures.begin(), pictures.end(), [](const auto& p) { return p && p->Color(); });
  };
  struct Group {
    CwSkinGroup group;
    size_t pictures;
    bool loaded;
  };
  const Group groups[] = {
      {CwSkinGroup::kButton, skin.buttons.size(), loaded(skin.buttons)},
      {CwSkinGroup::kMark, skin.marks.size(), loaded(skin.marks)},
      {CwSkinGroup::kSpeaker, skin.speakers.size(), loaded(skin.speakers)},
      {CwSkinGroup::kTray, skin.trays.size(), loaded(skin.trays)},
      {CwSkinGroup::kFramedTray, skin.framedTrays.size(), loaded(skin.framedTrays)},
      {CwSkinGroup::kFrame, skin.frames.size(), loaded(skin.frames)},
      {CwSkinGroup::kSlider, skin.sliders.size(), loaded(skin.sliders)},
      {CwSkinGroup::kBackground, 1, skin.background->Width() > 0},
  };
  for (const Group& g : groups) {
    EXPECT_EQ(entries(g.group), g.pictures) << static_cast<int>(g.group);
    EXPECT_TRUE(g.loaded) << static_cast<int>(g.group);
  }
  skin.LoadPraiseBitmaps(true, at);
  EXPECT_TRUE(skin.praiseGood && skin.praiseBad);
  const auto faces = CwiczeniaSkinGroup(CwSkinGroup::kPraise);
  ASSERT_EQ(faces.size(), 2u);
  for (const auto& [entry, face] : {std::pair{faces[0].file, kSmileFaceFile}, std::pair{faces[1].file, kSadFaceFile}})
    EXPECT_EQ(SkinFileName(entry, L"1280_", L"1280_", false), SkinFileName(face, L"1280_", L"1280_", false));
  size_t total = 0;
  for (int g = 0; g <= static_cast<int>(CwSkinGroup::kPraise); ++g) total += entries(static_cast<CwSkinGroup>(g));
  EXPECT_EQ(total, CwiczeniaSkinSet().size());
  const CScreen big = ScreenOf(1600, 1200, 3);
  EXPECT_EQ(SkinFileName(CwiczeniaSkinSet()[0].file, big.GetFilePrefix(), big.GetFilePrefixFull(), true),
            L"data\\pCw\\1280_bExit_n_w.+bmp");
  EXPECT_EQ(SkinFileName(CwiczeniaSkinGroup(CwSkinGroup::kBackground)[0].file, big.GetFilePrefix(),
                         big.GetFilePrefixFull(), false),
            L"data\\pCw\\1600_tlo.+jpg");
  EXPECT_EQ(SkinFileName(CwiczeniaSkinGroup(CwSkinGroup::kTray)[0].file, L"1024_", L"1024_", false),
            L"data\\pCw\\tackab_b.+bmp");
  EXPECT_EQ(SkinFileName(CwiczeniaSkinGroup(CwSkinGroup::kPraise)[0].file, L"1024_", L"1024_", true),
            L"data\\main\\usmiech_g_w.+bmp");
}

TEST(CwPraise, SideIsSixHundredFiftyOnTheSmallerScale) {
  CScreen s;
  s.scaleX = 0.8f;
  s.scaleY = 1.0f;
  EXPECT_EQ(plugin::PraiseSide(s), 520);
  s.scaleX = 1.25f;
  s.scaleY = 1.171875f;
  EXPECT_EQ(plugin::PraiseSide(s), 761);
}

using CwSkin = CwWindowTest;

TEST_F(CwSkin, GeneratedSetLoadsForEveryClass) {
  struct Case {
    int width, height, resolutionClass;
  };
  for (const Case& c : {Case{1024, 768, 1}, Case{1280, 800, 1}, Case{1280, 1024, 2}, Case{1600, 1200, 3}}) {
    SCOPED_TRACE(c.width * 10000 + c.height);
    const CScreen at = ScreenOf(c.width, c.height, c.resolutionClass);
    CCwiczeniaBitmaps skin(0);
    ASSERT_NO_THROW(skin.Load(at));
    // The background is the screen's size, resampled where it is not the
    // class's own.
    EXPECT_EQ(skin.background->Width(), c.width);
    EXPECT_EQ(skin.background->Height(), c.height);
    for (const auto& b : skin.buttons) EXPECT_TRUE(b->Color() && b->Alpha());
    for (const auto& t : skin.trays) {
      // The centre cell of every tray fits the insets.
      ASSERT_TRUE(t->Color());
      EXPECT_GT(t->Color()->Width(), 27);
      EXPECT_GT(t->Color()->Height(), 27);
    }
    for (size_t m = 0; m < skin.marks.size(); ++m)
      for (CTransBitmap* slot : skin.markSets[m].pictures) EXPECT_EQ(slot, skin.marks[m].get());
    for (size_t i = 0; i < skin.sliders.size(); ++i) ASSERT_TRUE(skin.slidersBright[i]->Color());
    // The smaller class draws its pictures smaller.
    const int exitWidth = PictureSize(skin.Button(kCwExit, 0)).cx;
    EXPECT_EQ(exitWidth < 150, c.resolutionClass == 1) << exitWidth;
    skin.MakeTileBitmaps(200, 150);
    for (const auto& tile : skin.tiles) EXPECT_EQ(PictureSize(tile.get()), (TSize{200, 150}));
  }
}

TEST_F(CwSkin, PraiseFacesOnlyInTheExerciseWhileTheOptionIsOn) {
  const CScreen big = ScreenOf(1600, 1200, 3);
  CCwiczeniaBitmaps exercise(0);
  exercise.LoadPraiseBitmaps(true, big);
  ASSERT_TRUE(exercise.praiseGood && exercise.praiseBad);
  EXPECT_EQ(PictureSize(exercise.praiseGood.get()), (TSize{761, 761}));
  CTransBitmap* kept = exercise.praiseGood.get();
  exercise.LoadPraiseBitmaps(true, big);
  EXPECT_EQ(exercise.praiseGood.get(), kept);  // read once while the option stays on
  exercise.LoadPraiseBitmaps(false, big);
  EXPECT_FALSE(exercise.praiseGood || exercise.praiseBad);
  CCwiczeniaBitmaps test(1);
  test.LoadPraiseBitmaps(true, big);
  EXPECT_FALSE(test.praiseGood || test.praiseBad);
}

// --- The fixed screen -------------------------------------------------------------------

struct FixedCase {
  int width, height, resolutionClass;
  TRect content;  // left, top, right, bottom in mainGroup
  TSize band;
  int gap;  // between two buttons of the row
};

TEST_F(CwWindowTest, FixedLayoutAtFourScreens) {
  const FixedCase cases[] = {
      {1280, 1024, 2, {15, 72, 15 + 1252, 72 + 938}, {1212, 30}, 20},
      // The scale factor 0.8 is held as a float a hair above 0.8: the cut
      // of L − w − 16.0000002 lands one pixel further left.
      {1024, 768, 1, {12, 54, 12 + 1001, 54 + 703}, {961, 24}, 17},
      {1366, 768, 1, {16, 54, 16 + 1336, 54 + 703}, {1296, 32}, 22},
      {1600, 1200, 3, {18, 84, 18 + 1565, 84 + 1099}, {1525, 37}, 25},
  };
  for (const FixedCase& c : cases) {
    for (int32_t build : {0, 1}) {
      SCOPED_TRACE(std::to_string(c.width) + " build " + std::to_string(build));
      PanelAt(build, c.width, c.height, c.resolutionClass);
      TCwForm& w = Form(build);
      ASSERT_TRUE(w.ScreensBuilt());
      const CGraphicGroup* content = w.Parts().contentGroup;
      EXPECT_EQ((TRect{content->Left(), content->Top(), content->Left() + content->Width(),
                       content->Top() + content->Height()}),
                c.content);
      EXPECT_EQ((TSize{w.Parts().testClosedBand->Width(), w.Parts().testClosedBand->Height()}), c.band);
      // Anchored at the right: the exit button ends 20 design units short
      // of the work area's width, the others follow leftwards.
      EXPECT_EQ(w.Parts().exitButton->Left(),
                static_cast<int>(content->Width() - w.Parts().exitButton->Width() - 20.0 * w.Params()->screen.scaleX));
      EXPECT_EQ(w.Parts().exitButton->Left() - (w.Parts().nextButton->Left() + w.Parts().nextButton->Width()), c.gap);
      EXPECT_EQ(w.Parts().nextButton->Left() - (w.Parts().prevButton->Left() + w.Parts().prevButton->Width()), c.gap);
      EXPECT_EQ(w.Parts().prevButton->Left() - (w.Parts().resultsButton->Left() + w.Parts().resultsButton->Width()),
                c.gap);
      if (build == 0) {
        ASSERT_NE(w.Parts().helpButton, nullptr);
        EXPECT_EQ(w.Parts().resultsButton->Left() - (w.Parts().helpButton->Left() + w.Parts().helpButton->Width()),
                  c.gap);
      } else {
        EXPECT_EQ(w.Parts().helpButton, nullptr);
      }
      EXPECT_EQ(w.Parts().resultsGroup->Width(), content->Width());
      EXPECT_EQ(w.Parts().resultsGroup->Height(), content->Height());
      // Styles are registered once per process: the first screen's stay.
      if (c.width == 1280) {
        EXPECT_EQ(std::abs(GetFontsContainer().FindStyle(L"zasob.napis.size0")->Font().Height), 35);
      }
      form.reset();
    }
  }
}

TEST_F(CwWindowTest, ASecondRunReusesTheScreens) {
  PanelAt(0);
  TCwForm& w = Form(0);
  CGraphicGroup* content = w.Parts().contentGroup;
  CCwiczeniaBitmaps* skin = w.Skin();
  w.PrepareRun();
  EXPECT_EQ(w.Parts().contentGroup, content);
  EXPECT_EQ(w.Skin(), skin);
}

TEST_F(CwWindowTest, AFailedFirstBuildLeavesNothingAndTheNextRunBuildsAfresh) {
  PanelAt(0);
  const std::string skinHome = std::getenv("RIVO_HOME");
  setenv("RIVO_HOME", (fs::temp_directory_path() / "rivo-no-skin-here").c_str(), 1);
  form = std::make_unique<TCwForm>(nullptr, 0, [this](int32_t n) { return draws(n); });
  form->Run().PrepareRun(settings.get());
  EXPECT_ANY_THROW(form->PrepareRun());
  EXPECT_FALSE(form->ScreensBuilt());
  EXPECT_EQ(form->GraphicForm(), nullptr);
  EXPECT_EQ(form->Skin(), nullptr);
  EXPECT_EQ(form->Parts().contentGroup, nullptr);
  EXPECT_FALSE(form->Visible());
  setenv("RIVO_HOME", skinHome.c_str(), 1);
  form->Run().PrepareRun(settings.get());
  ASSERT_NO_THROW(form->PrepareRun());
  EXPECT_TRUE(form->ScreensBuilt());
}

// --- The step geometry ---------------------------------------------------------------------

TCwLayoutInput At1280(int32_t qk, int32_t ak, int32_t n) {
  TCwLayoutInput in;
  in.questionKind = qk;
  in.answerKind = ak;
  in.count = n;
  in.contentWidth = 1252;
  in.contentHeight = 938;
  in.bandWidth = 1212;
  in.bandHeight = 30;
  in.questionSpeaker = in.answerSpeaker = TSize{150, 150};
  return in;
}

// Row sizes (tiles per distinct top) of a grid, top to bottom.
std::vector<int> RowSizes(const TCwLayout& layout) {
  std::vector<int> sizes;
  int top = -1;
  for (const TRect& t : layout.tiles) {
    if (t.Top != top) sizes.push_back(0), top = t.Top;
    ++sizes.back();
  }
  return sizes;
}

struct GridCase {
  const char* name;
  int32_t qk, ak, n;
  bool small;  // 1366 × 768 in place of 1280 × 1024
  std::vector<int> rows;
  TRect firstTile;
  TRect questionArea;
};

TEST(CwStepLayout, GridsByKindAndCount) {
  const GridCase cases[] = {
      // Two pictures: one row of cells a third wide, centred as a pair.
      {"two pictures",
       plugin::kMediaPicture,
       plugin::kMediaPicture,
       2,
       false,
       {2},
       {225, 594, 225 + 385, 594 + 280},
       {16, 16, 1236, 484}},
      {"five pictures",
       plugin::kMediaPicture,
       plugin::kMediaPicture,
       5,
       false,
       {3, 2},
       {172, 486, 172 + 281, 486 + 202},
       {16, 16, 1236, 424}},
      {"eleven sounds",
       plugin::kMediaSound,
       plugin::kMediaSound,
       11,
       false,
       {4, 4, 3},
       {158, 334, 158 + 210, 334 + 150},
       {16, 16, 1236, 198}},
      // The picture cells shrink to keep the smallest picture question.
      {"shrunk pictures", plugin::kMediaPicture, plugin::kMediaPicture, 12, true, {6, 6}, {}, {}},
      {"three videos", plugin::kMediaPicture, plugin::kMediaVideo, 3, false, {3}, {}, {}},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    TCwLayoutInput in = At1280(c.qk, c.ak, c.n);
    if (c.small) {
      in.contentWidth = 1336;
      in.contentHeight = 703;
      in.bandWidth = 1296;
      in.bandHeight = 32;
      in.sx = 1366.0 / 1280.0;
      in.sy = 0.75;
    }
    const TCwLayout l = LayoutCwStep(in);
    ASSERT_EQ(l.tiles.size(), static_cast<size_t>(c.n));
    if (c.name == std::string("shrunk pictures")) {
      // minQ = trunc(300 × 0.75 + 4 × 12) = 273: cells (703 − 273 − 32) / 3
      // high, at 4:3.
      EXPECT_EQ(l.rows, 3);
      EXPECT_EQ(l.tiles[0].Height(), 132 - 2 * l.gy);
      EXPECT_EQ(l.tiles[0].Width(), 176 - 2 * l.gx);
      // The question takes what the rows leave: 703 − 3 × 132 − 32, at least minQ.
      EXPECT_EQ(l.questionArea.Height() + 2 * l.gy, 275);
      continue;
    }
    if (c.name == std::string("three videos")) {
      EXPECT_EQ(l.gx, 8);
      EXPECT_EQ(l.answerVideo.Height() * 4 / 3, l.answerVideo.Width());
      EXPECT_GT(l.tiles[0].Top, l.answerVideo.Bottom);  // the numbers under the player
      continue;
    }
    EXPECT_EQ(RowSizes(l), c.rows);
    EXPECT_EQ(l.tiles[0], c.firstTile);
    EXPECT_EQ(l.questionArea, c.questionArea);
    for (const TRect& t : l.tiles) {
      EXPECT_GE(t.Left, 0);
      EXPECT_LE(t.Right, in.contentWidth);
      EXPECT_LE(t.Bottom, in.contentHeight);
    }
  }
}

TEST(CwStepLayout, SoundQuestionLeavesPictureCellsUnshrunk) {
  TCwLayoutInput in = At1280(plugin::kMediaSound, plugin::kMediaPicture, 12);
  in.contentWidth = 1336;
  in.contentHeight = 703;
  in.bandHeight = 32;
  in.sx = 1366.0 / 1280.0;
  in.sy = 0.75;
  const TCwLayout l = LayoutCwStep(in);
  EXPECT_EQ(l.tiles[0].Height() + 2 * l.gy, 1336 / 6 * 3 / 4);
}

// A caption question wider than the screen stays inside its tray, where the
// label cuts it at its end; a short one keeps its own width.
TEST(CwStepLayout, ACaptionQuestionKeepsInsideItsTray) {
  for (const int textWidth : {3000, 200}) {
    SCOPED_TRACE(textWidth);
    TCwLayoutInput in = At1280(plugin::kMediaText, plugin::kMediaPicture, 3);
    in.questionLabel = TSize{textWidth, 60};
    const TCwLayout l = LayoutCwStep(in);
    EXPECT_GE(l.questionView.Left, l.gx);
    EXPECT_LE(l.questionView.Right, l.questionArea.Width() - l.gx);
    if (textWidth == 200) {
      EXPECT_GT(l.questionView.Width(), 200);
    }
  }
}

TEST(CwStepLayout, CaptionFittingStepsDownAndStopsAtLevelFive) {
  struct Case {
    int size0, size1, size2;  // text heights per style
    int level;
    int pad;
  };
  for (const Case& c : {Case{40, 30, 20, -1, 32}, Case{600, 550, 400, 2, 16}, Case{5000, 5000, 5000, 5, 16}}) {
    SCOPED_TRACE(c.level);
    TCwLayoutInput in = At1280(plugin::kMediaPicture, plugin::kMediaText, 3);
    in.measureCaption = [&c](int32_t, const UnicodeString& style) {
      const int h = style == L"zasob.napis.size0"   ? c.size0
                    : style == L"zasob.napis.size1" ? c.size1
                    : style == L"zasob.napis.size2" ? c.size2
                                                    : 5000;
      return TSize{200, h};
    };
    in.fontHeight = [](const UnicodeString&) { return 15; };
    const TCwLayout l = LayoutCwStep(in);
    EXPECT_EQ(l.captionLevel, c.level);
    EXPECT_EQ(l.captionPad, c.pad);
    ASSERT_EQ(l.tiles.size(), 3u);
    if (c.level == 5) {
      // One clipped line a third of the work area wide: 1252 / 3 − 2 × 16 − 2 × 16.
      EXPECT_EQ(l.captionStyle, L"zasob.napis.size4");
      EXPECT_EQ(l.views[0].Width(), 417 - 64);
      EXPECT_EQ(l.views[0].Height(), 15);
    } else {
      EXPECT_EQ(l.views[0].Width(), 200);
      EXPECT_EQ(l.tiles[0].Width(), 200 + 2 * c.pad);
    }
    // Centred rows: the first row is as far from the left as the last from the right.
    EXPECT_NEAR(l.tiles.front().Left, in.contentWidth - l.tiles.back().Right, 2);
  }
}

// --- A step worked by pointer -----------------------------------------------------------------

class CwStep : public CwWindowTest {
 protected:
  // Four words with a picture each; three candidates per step; praise and
  // the automatic advance as given.
  TCwForm& Begin(int32_t build, bool autoAdvance = true) {
    PanelAt(build);
    Words(4);
    if (advance) advance->SetChecked(autoAdvance ? 1 : 0);
    if (praise) praise->SetChecked(0);
    Launch();
    return Form(build);
  }
  CTransBitmap* Overlay(int32_t candidate) {
    return static_cast<CGraphicImage*>(form->StepView().tiles[static_cast<size_t>(candidate)].view)->OverlayBitmap();
  }
};

TEST_F(CwStep, ExerciseJudgesAtOnceAndMovesOnAfterARightAnswer) {
  TCwForm& w = Begin(0);
  ASSERT_EQ(w.Run().currentStep, 1);
  ASSERT_EQ(w.StepView().tiles.size(), 3u);
  // Files that cannot be read leave the views empty; the step is built.
  EXPECT_NE(w.StepView().questionView, nullptr);
  ASSERT_EQ(w.StepView().answerFrames.size(), 6u);
  for (size_t f : {0u, 1u, 2u, 3u, 5u}) EXPECT_NE(w.StepView().answerFrames[f], nullptr) << f;
  EXPECT_EQ(w.StepView().answerFrames[4], nullptr);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Overlay(i), w.StepView().answerFrames[0].get());

  Press(WrongCandidate());
  EXPECT_EQ(Overlay(WrongCandidate()), w.StepView().answerFrames[2].get());
  EXPECT_FALSE(w.AdvancePending());
  Press(WrongCandidate());  // tried already: nothing changes
  EXPECT_EQ(w.Run().steps[0].candidates[static_cast<size_t>(RightCandidate())].tried, false);
  Press(RightCandidate());
  EXPECT_EQ(Overlay(RightCandidate()), w.StepView().answerFrames[3].get());
  EXPECT_TRUE(w.Run().steps[0].completed);
  EXPECT_FALSE(w.Parts().helpButton->Enabled());
  EXPECT_TRUE(w.AdvancePending());
  EXPECT_EQ(w.StepMark(0), kCwAlmostCorrect);

  // An enlarged view open when the advance comes: it waits for the view.
  w.StepView().answerPopup = true;
  w.AdvanceTimerTimer();
  EXPECT_EQ(w.Run().currentStep, 1);
  EXPECT_TRUE(w.AdvancePending());
  w.StepView().answerPopup = false;
  CTransBitmap* frames = w.StepView().answerFrames[0].get();
  w.AdvanceTimerTimer();
  EXPECT_EQ(w.Run().currentStep, 2);
  EXPECT_FALSE(w.AdvancePending());
  // The same tile size keeps the frame set.
  EXPECT_EQ(w.StepView().answerFrames[0].get(), frames);
  EXPECT_TRUE(w.Parts().helpButton->Enabled());
}

// The step's players: the question's frame is the frame set's own picture,
// shared; the candidates' player gets an owned frame of its own size. While
// the praise picture lies over them their videos are not drawn.
class CwVideoStep : public CwWindowTest {
 protected:
  TCwForm& Begin(int32_t questionType, int32_t answerType) {
    PanelAt(0);
    // The panel's boxes offer no video type of their own.
    for (CGraphicComboBox* box : {left[0], right[0]}) box->AddItem(L"3", nullptr)->dataValue = 3;
    for (int32_t i = 1; i <= 4; ++i) AddWord(i, {questionType, answerType});
    Rows({{questionType, answerType}});
    mainParams.praisePicture = Check();
    mainParams.praisePicture->SetChecked(1);
    Launch();
    return Form(0);
  }
  static void ExpectGivesWayToThePraisePicture(TCwForm& w, CGraphicVideoPlayer* player) {
    ASSERT_NE(w.Parts().praiseImage, nullptr);
    w.ShowFeedbackPicture(false, 2000);
    EXPECT_FALSE(player->VideoVisible());
    w.PochwalaWizTimerTimer();
    EXPECT_TRUE(player->VideoVisible());
  }
};

TEST_F(CwVideoStep, TheQuestionPlayerSharesTheFrameSetsPicture) {
  TCwForm& w = Begin(3, 1);
  CGraphicVideoPlayer* player = w.QuestionPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->OverlayBitmap(), w.StepView().questionFrames[0].get());
  EXPECT_FALSE(player->OwnsOverlayBitmap());
  ExpectGivesWayToThePraisePicture(w, player);
  // Its file is opened by the one delayed call, 10 ms after the step was
  // built (the item's file is missing here: the player stays empty).
  platform::headless::RunFor(20);
  EXPECT_FALSE(StopPeriodicCall()) << "the opening call ran";
  EXPECT_EQ(player->State(), 0);
}

TEST_F(CwVideoStep, TheCandidatesPlayerOwnsAFrameOfItsSize) {
  TCwForm& w = Begin(1, 3);
  EXPECT_EQ(w.QuestionPlayer(), nullptr);
  auto* player = static_cast<CGraphicVideoPlayer*>(w.StepView().answerVideo);
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->OverlayBitmap(), nullptr);
  EXPECT_TRUE(player->OwnsOverlayBitmap());
  EXPECT_EQ(PictureSize(player->OverlayBitmap()), (TSize{player->Width(), player->Height()}));
  ExpectGivesWayToThePraisePicture(w, player);
}

// The launch's hand-over: the exercise window shows over the caller, which
// goes half a second later; the end of the run brings the caller back.
TEST_F(CwStep, TheCallerGoesHalfASecondAfterTheWindowShows) {
  PanelAt(0);
  Words(4);
  Launch();
  TForm caller(platform::WindowOptions{L"Rivo", TRect{0, 0, 1280, 1024}, false});
  caller.Show();
  settings->caller = &caller;
  form = std::make_unique<TCwForm>(nullptr, 0, [this](int32_t n) { return draws(n); });
  form->Run().PrepareRun(settings.get());
  form->SwitchToExercise();
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(caller.Visible());
  platform::headless::RunFor(600);
  EXPECT_TRUE(form->Visible());
  EXPECT_FALSE(caller.Visible());
  form->SwitchToCaller();
  platform::headless::RunFor(600);
  EXPECT_TRUE(caller.Visible());
  EXPECT_FALSE(form->Visible());
  form.reset();
}

// A stored task naming a word the library no longer has ends at its
// beginning: after the message the caller is back and stays, nothing of the
// exercise covers it.
TEST_F(CwStep, AContinueWithAMissingWordEndsBackOnTheCaller) {
  PanelAt(0);
  Words(3);
  Launch();
  StoreTask(0, {{1, {{1, 1}, {9, 0}}}});
  TForm caller(platform::WindowOptions{L"Rivo", TRect{0, 0, 1280, 1024}, false});
  caller.Show();
  settings->caller = &caller;
  form = std::make_unique<TCwForm>(nullptr, 0, [this](int32_t n) { return draws(n); });
  form->Ask = [this](const UnicodeString& caption, const UnicodeString& text, TCwButtons) {
    asked.push_back(platform::WideToUtf8(caption + L"|" + text));
    return kMsgResultOk;
  };
  form->Run().PrepareRun(settings.get());
  form->SwitchToExercise();
  EXPECT_EQ(asked, (std::vector<std::string>{"Info|Brak zasobu wykorzystywanego w wybranym zadaniu."}));
  platform::headless::RunFor(600);
  EXPECT_TRUE(caller.Visible());
  EXPECT_FALSE(form->Visible());
  form.reset();
}

TEST_F(CwStep, HintMarksTheRightTileAndEndsWithItsLook) {
  TCwForm& w = Begin(0);
  // The dump names the marked candidate "answer <word> hint" while the mark
  // shows, on its tile or its view.
  const auto& marked = w.StepView().tiles[static_cast<size_t>(RightCandidate())];
  const auto name = [&] { return DumpName(marked.view).empty() ? DumpName(marked.tile) : DumpName(marked.view); };
  const UnicodeString plain = name();
  ASSERT_EQ(plain.rfind(L"answer ", 0), 0u);
  w.ShowHint();
  EXPECT_TRUE(w.HintShown());
  EXPECT_EQ(Overlay(RightCandidate()), w.StepView().answerFrames[5].get());
  EXPECT_EQ(w.Run().steps[0].chosen, RightCandidate());
  EXPECT_EQ(name(), plain + L" hint");
  w.ShowHint();  // a hint shown: nothing more
  EXPECT_EQ(name(), plain + L" hint");
  Press(RightCandidate());
  w.HelpTimerTimer();
  // Pressed meanwhile: the right mark stays rather than the normal look.
  EXPECT_EQ(Overlay(RightCandidate()), w.StepView().answerFrames[3].get());
  EXPECT_EQ(w.StepMark(0), kCwCorrect);
  EXPECT_EQ(name(), plain);
}

TEST_F(CwStep, SteppingBackShowsTheJudgedMarksAgain) {
  TCwForm& w = Begin(0, false);
  Press(WrongCandidate());
  const int32_t wrong = WrongCandidate();
  w.NextClick();
  EXPECT_EQ(w.Run().currentStep, 2);
  EXPECT_FALSE(w.Parts().prevButton->Enabled() == false);
  w.PrevClick();
  EXPECT_EQ(Overlay(wrong), w.StepView().answerFrames[2].get());
  EXPECT_EQ(w.StepMark(0), kCwWrong);
  EXPECT_EQ(w.StepMark(1), kCwNoAnswer);
}

TEST_F(CwStep, TheResultsPageLeavesNoStepComponents) {
  TCwForm& w = Begin(0, false);
  Press(RightCandidate());
  for (int i = 0; i < 4; ++i) w.NextClick();  // three steps of three words, then the page
  ASSERT_EQ(w.Run().currentStep, w.Run().stepCount + 1);
  EXPECT_TRUE(w.Parts().resultsGroup->Visible());
  EXPECT_EQ(w.StepView().questionView, nullptr);
  EXPECT_EQ(w.StepView().questionArea, nullptr);
  EXPECT_EQ(w.StepView().answerVideo, nullptr);
  EXPECT_TRUE(w.StepView().tiles.empty());
  EXPECT_FALSE(w.Parts().nextButton->Enabled());
  EXPECT_EQ(w.Parts().resultsList->RowCount(), w.Run().stepCount);
  EXPECT_FALSE(w.Run().resultsOutdated);
  // A row shows its step; the list keeps no selection.
  w.GoToStep(1);
  EXPECT_EQ(w.Run().currentStep, 1);
  EXPECT_EQ(w.Parts().resultsList->selectedIndex, -1);
  // Once every planned step is made the results button stays enabled.
  EXPECT_TRUE(w.Parts().resultsButton->Enabled());
  w.ClearStep();
  EXPECT_TRUE(w.StepView().answerFrames.empty() && w.StepView().questionFrames.empty() && w.StepView().tiles.empty());
}

// Nineteen steps do not fit the small screen's page: the list counts its
// rows at their marks' height and scrolls to the last one, in both builds.
TEST_F(CwWindowTest, TheResultsListScrollsToItsLastStep) {
  Words(19);
  for (int32_t build : {0, 1}) {
    SCOPED_TRACE(build);
    PanelAt(build, 1024, 768, 1);
    Launch();
    TCwForm& w = Form(build);
    for (int i = 0; i < 40 && !w.Parts().resultsGroup->Visible(); ++i) w.NextClick();
    ASSERT_TRUE(w.Parts().resultsGroup->Visible());
    const CGraphicListView& list = *w.Parts().resultsList;
    ASSERT_EQ(list.RowCount(), 19);
    EXPECT_TRUE(ListScrollsToItsEnd(list));
    EXPECT_GT(list.contentHeight, list.rowsArea.Height()) << "nineteen rows fit the page";
  }
}

TEST_F(CwStep, TestChoicesChangeUntilTheTestIsClosed) {
  TCwForm& w = Begin(1, false);
  ASSERT_EQ(w.StepView().answerFrames.size(), 6u);
  EXPECT_NE(w.StepView().answerFrames[4], nullptr);
  EXPECT_EQ(w.StepView().answerFrames[2], nullptr);
  Press(0);
  EXPECT_EQ(Overlay(0), w.StepView().answerFrames[4].get());
  Press(1);  // a changed choice
  EXPECT_EQ(Overlay(0), w.StepView().answerFrames[0].get());
  EXPECT_EQ(Overlay(1), w.StepView().answerFrames[4].get());
  EXPECT_EQ(w.Run().steps[0].chosen, 1);
  EXPECT_EQ(w.StepMark(0), kCwAlmostCorrect);
  w.ResultsClick();
  EXPECT_TRUE(w.Parts().testLegendOpen->Visible());
  EXPECT_TRUE(w.Parts().endTestButton->Visible());
  const int frameHeight = w.Parts().resultsListFrame->Height();
  w.EndTestClick();
  EXPECT_TRUE(w.Run().testClosed);
  EXPECT_FALSE(w.Parts().testLegendOpen->Visible());
  EXPECT_TRUE(w.Parts().testLegendClosed->Visible());
  EXPECT_FALSE(w.Parts().endTestButton->Visible());
  EXPECT_EQ(w.Parts().resultsListFrame->Height(), frameHeight + w.Parts().endTestButton->Height());
  EXPECT_EQ(w.StepMark(0), w.Run().steps[0].candidates[1].wordId == w.Run().steps[0].wordId ? kCwCorrect : kCwWrong);
  // The frame set made while the test was open gains the judged frames.
  w.GoToStep(1);
  EXPECT_NE(w.StepView().answerFrames[2], nullptr);
  EXPECT_NE(w.StepView().answerFrames[3], nullptr);
  EXPECT_TRUE(w.Parts().testClosedBand->Visible());
  // The band's text over the step, not in a box of its own.
  EXPECT_TRUE(w.Parts().testClosedLabel->Transparent());
  Press(2);  // closed: no choice
  EXPECT_EQ(w.Run().steps[0].chosen, 1);
}

}  // namespace
}  // namespace rivo::test

namespace rivo::test {
namespace {

// The screens drawn with the generated skin, for looking at: a sound step
// with a wrong answer and the sad face, a picture step, and the results
// pages of the exercise and of the closed test.
class CwReview : public CwWindowTest {
 protected:
  void Save(const std::string& name) {
    platform::headless::RunFor(50);
    form->GraphicForm()->DisplayManager()->RepaintWindow();
    SavePng(*form->GraphicForm()->DisplayManager()->BackBuffer(), ReviewFolder() / ("exercise-" + name + ".png"));
  }
};

TEST_F(CwReview, ExerciseSoundStepAndResults) {
  PanelAt(0);
  for (int32_t i = 1; i <= 4; ++i) AddWord(i, {4});
  Rows({{4, 4}});
  praise->SetChecked(1);
  advance->SetChecked(0);
  mainParams.praisePicture = Check();
  mainParams.praisePicture->SetChecked(1);
  Launch();
  TCwForm& w = Form(0);
  ASSERT_NE(w.Parts().praiseImage, nullptr);
  Press(WrongCandidate());
  EXPECT_TRUE(w.IsPraiseShown());
  Save("sound-step-wrong");
  platform::headless::RunFor(2100);
  EXPECT_FALSE(w.IsPraiseShown());
  Press(RightCandidate());
  platform::headless::RunFor(2100);
  for (int i = 0; i < 4; ++i) w.NextClick();
  ASSERT_TRUE(w.Parts().resultsGroup->Visible());
  Save("results");
}

TEST_F(CwReview, TestPages) {
  PanelAt(1);
  Words(3);
  Launch();
  TCwForm& t = Form(1);
  Press(1);
  Save("test-picture-step");
  t.ResultsClick();
  Save("test-results-open");
  t.EndTestClick();
  Save("test-results-closed");
}

}  // namespace
}  // namespace rivo::test

namespace rivo::test {
namespace {

// Switch scanning of a step: each hook of the scanner replaces the form's
// key preview, so the window's keys are put back in front after every one.
class CwScanning : public CwStep {
 protected:
  TCwForm& BeginScanning(bool automatic = false) {
    mainParams.scanning = Check();
    mainParams.scanning->SetChecked(1);
    mainParams.scanningMode1 = Check();
    mainParams.scanningMode1->SetChecked(automatic ? 1 : 0);
    mainParams.scanningMode2 = Check();
    mainParams.scanningMode2->SetChecked(automatic ? 0 : 1);
    mainParams.scanningStep = 1;
    TCwForm& w = Begin(0, false);
    EXPECT_NE(w.Scanner(), nullptr);
    return w;
  }
  void Key(wchar_t key) {
    wchar_t k = key;
    form->GraphicForm()->OnKeyPreview(form->GraphicForm(), k);
  }
};

TEST_F(CwScanning, TheWindowsKeysWorkEveryStepWhileScanningRuns) {
  TCwForm& w = BeginScanning();
  // A run starts scanning on its first step, its button hidden.
  ASSERT_FALSE(w.Parts().scanButton->Visible());
  ASSERT_TRUE(w.Scanner()->Running());
  EXPECT_TRUE(plugin::HasKeyChain(w.GraphicForm()));
  // Every step, the last one left for the results page with its right
  // candidate still highlighted: taking the highlight off reads that step.
  for (int step = 1; !w.Parts().resultsGroup->Visible(); ++step) {
    SCOPED_TRACE(step);
    ASSERT_LE(step, 4);
    EXPECT_TRUE(plugin::HasKeyChain(w.GraphicForm()));
    EXPECT_FALSE(w.Parts().scanButton->Visible());  // still running on the new step
    // The question and the three candidates are the items; w steps on.
    ASSERT_EQ(w.Scanner()->Count(), 4);
    const int before = w.Scanner()->CurrentIndex();
    Key(L'w');
    EXPECT_NE(w.Scanner()->CurrentIndex(), before);
    while (w.Scanner()->Item(w.Scanner()->CurrentIndex()) !=
           w.StepView().tiles[static_cast<size_t>(RightCandidate())].view)
      Key(L'w');
    Key(L'e');  // answers the highlighted candidate
    EXPECT_TRUE(w.Run().steps[static_cast<size_t>(step - 1)].completed);
    w.NextClick();
  }
  EXPECT_EQ(w.Scanner()->Count(), 0);  // no buttons without "zss"
  Key(L'W');  // upper case does nothing
  Key(27);    // Esc: the save question, answered No here
  EXPECT_FALSE(asked.empty());
}

// Under the save question nothing moves: one-switch stepping stops with the
// scanning and comes back with it when the run goes on.
TEST_F(CwScanning, TheSaveQuestionHoldsOneSwitchSteppingUntilTheRunGoesOn) {
  TCwForm& w = BeginScanning(true);
  ASSERT_TRUE(w.Scanner()->AutoStepping());
  bool steppingUnderTheBox = true, scanningUnderTheBox = true;
  form->Ask = [&](const UnicodeString&, const UnicodeString&, TCwButtons) {
    steppingUnderTheBox = w.Scanner()->AutoStepping();
    scanningUnderTheBox = w.Scanner()->Running();
    return kMsgResultCancel;
  };
  Key(27);
  EXPECT_FALSE(steppingUnderTheBox);
  EXPECT_FALSE(scanningUnderTheBox);
  EXPECT_TRUE(w.Scanner()->AutoStepping());
  EXPECT_TRUE(w.Scanner()->Running());
  EXPECT_FALSE(w.Parts().scanButton->Visible());
  // Any other box of the run holds it the same way: the next word's file
  // is missing.
  plugin::CMediaFileCheck::SetProbe([](const CMultimediaExtended&) { return false; });
  steppingUnderTheBox = scanningUnderTheBox = true;
  int boxes = 0;
  form->Ask = [&](const UnicodeString&, const UnicodeString&, TCwButtons) {
    ++boxes;
    steppingUnderTheBox = w.Scanner()->AutoStepping();
    scanningUnderTheBox = w.Scanner()->Running();
    return kMsgResultOk;
  };
  w.NextClick();
  plugin::CMediaFileCheck::SetProbe({});
  ASSERT_EQ(boxes, 1);
  EXPECT_FALSE(steppingUnderTheBox);
  EXPECT_FALSE(scanningUnderTheBox);
}

}  // namespace
}  // namespace rivo::test

namespace rivo::test {
namespace {

// Every way out of a run gives back the master volume read when it began:
// the save question's No, the host's Stop, a player that closes.
TEST_F(CwStep, TheVolumeComesBackOnEveryWayOut) {
  ASSERT_TRUE(SetWaveVolume(40));
  TCwForm& w = Begin(0, false);
  int32_t volume = 0;
  SetWaveVolume(0);  // as a muted video preview leaves it
  w.Run().ExitExercise();
  ASSERT_TRUE(GetWaveVolume(volume));
  EXPECT_EQ(volume, 40);
  SetWaveVolume(0);
  w.Stop();
  ASSERT_TRUE(GetWaveVolume(volume));
  EXPECT_EQ(volume, 40);
  SetWaveVolume(100);
}

}  // namespace
}  // namespace rivo::test

namespace rivo::test {
namespace {

// The smaller screen takes the "1024_" pictures: a picture question with
// caption candidates, one of them judged.
TEST_F(CwReview, CaptionStepAt1024) {
  PanelAt(0, 1024, 768, 1);
  const wchar_t* const words[] = {L"kot", L"samochód", L"żółw", L"hipopotam"};
  for (int32_t i = 1; i <= 4; ++i) {
    CSlowoExtended* w = library->Word(i, words[i - 1]);
    for (int32_t type : {1, 13}) {
      CMultimediaExtended* item = library->Media(i * 10 + type, type);
      library->Link(w, item);
      item->SetChecked(1, w);
    }
  }
  right[0] = Combo({0, 1, 13});  // the panel's row offers captions as answers
  Rows({{1, 13}});
  advance->SetChecked(0);
  praise->SetChecked(0);
  Launch();
  TCwForm& w = Form(0);
  ASSERT_EQ(w.StepView().tiles.size(), 3u);
  ASSERT_EQ(TCwForm::MediaKindOf(w.Run().steps[0].candidates[0].media), plugin::kMediaText);
  EXPECT_LT(PictureSize(w.Skin()->Button(kCwExit, 0)).cx, 150);
  EXPECT_EQ(w.StepLayout().captionLevel, -1);
  for (const TCwTile& tile : w.StepView().tiles)
    EXPECT_LE(tile.tile->Left() + tile.tile->Width(), w.Parts().contentGroup->Width());
  Press(RightCandidate());
  Save("caption-step-1024");
}

}  // namespace
}  // namespace rivo::test
