// The exercise window's pointer feedback by answer kind (the hand over a
// candidate that can still be answered, the highlights, the previews, the
// feedback guard, the question's frames), the boxes of a run (nothing moves
// under them, the praise picture not kept under them) and the window's name
// and place from the screen record, on the headless back end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/window/Desktop.h"
#include "platform/window/Headless.h"
#include "plugins/exercise/CwiczeniaBitmaps.h"
#include "shared/model/MainParams.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/Pariodicalfunctionexecute.h"
#include "tests/plugins/exercise/WindowFixture.h"

namespace rivo::test {
namespace {

using platform::CursorShape;
using platform::GetCursorShape;

class CwPointer : public CwWindowTest {
 protected:
  // Four words with one item of each type; one matching row; praise on
  // with its picture, no automatic advance.
  TCwForm& Begin(int32_t questionType, int32_t answerType) {
    PanelAt(0);
    for (CGraphicComboBox* box : {left[0], right[0]})
      for (int32_t t : {3, 9, 13}) box->AddItem(UnicodeString(std::to_wstring(t)), nullptr)->dataValue = t;
    for (int32_t i = 1; i <= 4; ++i) AddWord(i, {questionType, answerType});
    Rows({{questionType, answerType}});
    advance->SetChecked(0);
    praise->SetChecked(1);
    mainParams.praisePicture = Check();
    mainParams.praisePicture->SetChecked(1);
    Launch();
    TCwForm& w = Form(0);
    platform::headless::RunFor(20);  // a video question's opening call
    StopPeriodicCall();
    platform::SetCursorShape(CursorShape::Arrow);
    return w;
  }
  // The component that takes the pointer for candidate i.
  CGraphicComponent* Handler(int32_t i, int32_t kind) {
    const size_t k = static_cast<size_t>(i);
    return kind == plugin::kMediaSound || kind == plugin::kMediaText ? form->StepView().tiles[k].tile
                                                                     : form->StepView().tiles[k].view;
  }
  CTransBitmap* Look(int32_t i, int32_t kind) {
    const size_t k = static_cast<size_t>(i);
    if (kind == plugin::kMediaPicture)
      return static_cast<CGraphicImage*>(form->StepView().tiles[k].view)->OverlayBitmap();
    return form->StepView().tiles[k].tile->Bitmap();
  }
};

struct KindCase {
  const char* name;
  int32_t questionType, answerType;
  int32_t answerKind;
  bool previews;  // a sound or a video candidate plays 500 ms after the pointer came
};

class CwPointerKinds : public CwPointer, public ::testing::WithParamInterface<KindCase> {};

TEST_P(CwPointerKinds, HoverPreviewGuardAndQuestionFollowTheKind) {
  const KindCase& c = GetParam();
  TCwForm& w = Begin(c.questionType, c.answerType);
  ASSERT_EQ(TCwForm::MediaKindOf(w.Run().steps[0].candidates[0].media), c.answerKind);
  const int32_t i = WrongCandidate();
  CGraphicComponent* item = Handler(i, c.answerKind);
  CTransBitmap* normal = Look(i, c.answerKind);

  // Open for answering: the hand, the highlight, the preview for sound and video.
  w.AnswerEnter(item);
  EXPECT_EQ(GetCursorShape(), CursorShape::Hand);
  EXPECT_NE(Look(i, c.answerKind), normal) << "highlighted";
  if (c.answerKind == plugin::kMediaPicture) {
    EXPECT_EQ(Look(i, c.answerKind), w.StepView().answerFrames[1].get());
  }
  if (c.answerKind == plugin::kMediaSound) {
    EXPECT_EQ(static_cast<CGraphicImage*>(w.StepView().tiles[static_cast<size_t>(i)].view)->Bitmap(),
              w.Skin()->speakers[kSpeakerOrange].get());
    EXPECT_EQ(Look(i, c.answerKind), w.Skin()->tiles[CCwiczeniaBitmaps::kTileOrange].get());
  }
  EXPECT_EQ(StopPeriodicCall(), c.previews);
  w.AnswerLeave(item);
  EXPECT_EQ(GetCursorShape(), CursorShape::Arrow);

  // Answered (a video candidate counts only once its preview plays, which a
  // missing file never does): no hand, no highlight; a sound still plays.
  if (c.answerKind != plugin::kMediaVideo) {
    Press(i);
    ASSERT_TRUE(w.Run().steps[0].candidates[static_cast<size_t>(i)].tried);
    w.PochwalaWizTimerTimer();
    CTransBitmap* judged = Look(i, c.answerKind);
    w.AnswerEnter(item);
    EXPECT_EQ(GetCursorShape(), CursorShape::Arrow);
    if (c.answerKind != plugin::kMediaSound) {
      EXPECT_EQ(Look(i, c.answerKind), judged);
    }
    EXPECT_EQ(StopPeriodicCall(), c.previews);
    w.AnswerLeave(item);
  }

  // The feedback guard: while the praise picture shows, the pointer only
  // comes back 200 ms later and a press counts for nothing.
  const int32_t correct = RightCandidate();
  CGraphicComponent* rightItem = Handler(correct, c.answerKind);
  CTransBitmap* rightLook = Look(correct, c.answerKind);
  w.ShowFeedbackPicture(true, 2000);
  ASSERT_TRUE(w.BusyWithFeedback());
  w.AnswerEnter(rightItem);
  EXPECT_EQ(GetCursorShape(), CursorShape::Arrow);
  EXPECT_EQ(Look(correct, c.answerKind), rightLook);
  EXPECT_TRUE(StopPeriodicCall()) << "the retry";
  w.PreviewAnswer(correct);
  Press(correct);
  EXPECT_FALSE(w.Run().steps[0].completed);
  w.PochwalaWizTimerTimer();

  // The question by its kind.
  const int32_t qk = TCwForm::MediaKindOf(w.Run().steps[0].questionMedia);
  // The question's look while the pointer is on it, and after.
  auto questionLook = [&w, qk]() -> const void* {
    if (qk == plugin::kMediaVideo) return w.QuestionPlayer()->OverlayBitmap();
    auto* view = static_cast<CGraphicImage*>(w.StepView().questionView);
    return qk == plugin::kMediaSound ? view->Bitmap() : view->OverlayBitmap();
  };
  const void* hovered = qk == plugin::kMediaVideo   ? w.StepView().questionFrames[1].get()
                        : qk == plugin::kMediaSound ? w.Skin()->speakers[kSpeakerOrange].get()
                                                    : w.StepView().questionFrames[0].get();
  const void* away =
      qk == plugin::kMediaSound ? w.Skin()->speakers[kSpeakerBlue].get() : w.StepView().questionFrames[0].get();
  w.QuestionEnter();
  EXPECT_EQ(questionLook(), hovered);
  w.QuestionLeave();
  EXPECT_EQ(questionLook(), away);
}

INSTANTIATE_TEST_SUITE_P(AnswerKinds, CwPointerKinds,
                         ::testing::Values(KindCase{"SoundAnswersPictureQuestion", 1, 4, plugin::kMediaSound, true},
                                           KindCase{"PictureAnswersSoundQuestion", 4, 1, plugin::kMediaPicture, false},
                                           KindCase{"VideoAnswers", 1, 3, plugin::kMediaVideo, true},
                                           KindCase{"CaptionAnswersVideoQuestion", 3, 13, plugin::kMediaText, false},
                                           KindCase{"LetterAnswers", 1, 9, plugin::kMediaLetters, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// A candidate that goes with its step under the pointer leaves no hand.
TEST_F(CwPointer, AStepChangeUnderTheHandGivesTheArrowBack) {
  TCwForm& w = Begin(1, 1);
  w.AnswerEnter(Handler(0, plugin::kMediaPicture));
  ASSERT_EQ(GetCursorShape(), CursorShape::Hand);
  w.NextClick();
  EXPECT_EQ(GetCursorShape(), CursorShape::Arrow);
}

// --- The boxes of a run ------------------------------------------------------------

uint32_t PixelAt(const TBitmap& picture, TPoint p) {
  uint32_t value = 0;
  std::memcpy(&value, picture.ScanLine(p.Y) + p.X * picture.BytesPerPixel(), 3);
  return value;
}

TEST_F(CwPointer, NothingAdvancesUnderTheSaveQuestionAndWrocKeepsTheStep) {
  TCwForm& w = Begin(1, 1);
  praise->SetChecked(0);
  advance->SetChecked(1);
  int boxes = 0;
  form->Ask = [&](const UnicodeString&, const UnicodeString&, TCwButtons) {
    ++boxes;
    platform::headless::RunFor(3000);  // the therapist thinks it over
    return kMsgResultCancel;
  };
  Press(RightCandidate());
  ASSERT_TRUE(w.AdvancePending());
  w.Run().ExitExercise();
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(w.Run().currentStep, 1) << "the step stays on screen";
  EXPECT_TRUE(w.AdvancePending()) << "and its advance comes after the box";
  platform::headless::RunFor(1100);
  EXPECT_EQ(w.Run().currentStep, 2);
  // Leaving without a save: no advance comes after the run.
  Press(RightCandidate());
  form->Ask = [](const UnicodeString&, const UnicodeString&, TCwButtons) { return kMsgResultNo; };
  w.Run().ExitExercise();
  EXPECT_FALSE(w.AdvancePending());
}

TEST_F(CwPointer, ThePraisePictureIsGoneFromUnderTheSaveQuestion) {
  TCwForm& w = Begin(1, 1);
  ASSERT_NE(w.Parts().praiseImage, nullptr);
  CDisplayManager& shown = *w.GraphicForm()->DisplayManager();
  const TRect r = w.Parts().praiseImage->AbsoluteRect();
  const TPoint centre{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  Press(RightCandidate());
  ASSERT_TRUE(w.IsPraiseShown());
  shown.RepaintWindow();
  const uint32_t withPraise = PixelAt(*shown.ShownBuffer(), centre);
  uint32_t underBox = 0;
  form->Ask = [&](const UnicodeString&, const UnicodeString&, TCwButtons) {
    underBox = PixelAt(*shown.ShownBuffer(), centre);
    return kMsgResultCancel;
  };
  w.Run().ExitExercise();
  EXPECT_FALSE(w.IsPraiseShown());
  shown.RepaintWindow();
  const uint32_t without = PixelAt(*shown.ShownBuffer(), centre);
  ASSERT_NE(withPraise, without) << "the praise picture covers the centre";
  EXPECT_EQ(underBox, without);
}

// --- Name and place --------------------------------------------------------------------

TEST_F(CwPointer, TheWindowIsNamedByTheBuildAndPlacedAtTheRecordsCorner) {
  CScreen record = ScreenOf(1280, 1024, 2);
  record.screenLeft = 1280;
  record.screenTop = 16;
  for (const wchar_t* name : {L"Cwiczenia", L"Test"}) {
    std::unique_ptr<ICwWindow> made = CreateCwWindow(nullptr, name, &record, 0, [](int32_t) { return 0; });
    auto* placed = dynamic_cast<TCwForm*>(made.get());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->Name(), name);
    EXPECT_EQ(placed->Left(), 1280);
    EXPECT_EQ(placed->Top(), 16);
  }
}

}  // namespace
}  // namespace rivo::test
