// Answering by pointer and by switch: hovering a candidate or the question
// (highlight, sound and video previews), pressing a candidate (judged at
// once in the exercise, a changeable choice in the test), the enlarged
// views, the praise sounds and picture, and the automatic advance.
#include "platform/Paths.h"
#include "platform/window/Desktop.h"
#include "plugins/common/BoxTimersPause.h"
#include "plugins/common/DrillSound.h"
#include "plugins/exercise/CwForm.h"
#include "plugins/exercise/CwiczeniaBitmaps.h"
#include "shared/db/PictureLoaders.h"
#include "shared/db/SystemUtilities.h"
#include "shared/model/MainParams.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/ControlValues.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Blend.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/Pariodicalfunctionexecute.h"
#include "shared/ui/ShowMessages.h"

namespace {

constexpr unsigned kPreviewMs = 500;
constexpr unsigned kRetryMs = 200;
constexpr unsigned kPraiseMs = 2000;
constexpr int32_t kSceneVideo = 12;
constexpr TColor kLetterBackground = static_cast<TColor>(0xB2B2B2);

UnicodeString FileOf(const CMultimediaExtended* item) {
  const std::wstring path = item ? item->GetFilePath() : std::wstring();
  return path.empty() ? UnicodeString() : platform::PathToWide(platform::ResolveProgramPath(path));
}

// The pointer shows a hand over a candidate that can still be answered.
void PointAtAnswer(bool open) {
  if (open) platform::SetCursorShape(platform::CursorShape::Hand);
}

bool IsScene(const CMultimediaExtended* item) { return item && item->idTypu.AsInteger() == kSceneVideo; }

bool HoldsVideo(const CGraphicComponent* player) {
  return player && static_cast<const CGraphicVideoPlayer*>(player)->State() != 0;
}

void CloseVideo(CGraphicComponent* player) {
  if (HoldsVideo(player)) static_cast<CGraphicVideoPlayer*>(player)->Close();
}

}  // namespace

int32_t TCwForm::IndexOfItem(const CGraphicComponent* item) const {
  for (size_t i = 0; i < answerViews.size(); ++i)
    if (answerViews[i] == item || answerTiles[i] == item) return static_cast<int32_t>(i);
  return -1;
}

void TCwForm::SetHandlers(CGraphicComponent* item, bool scanItem) {
  item->OnMouseEnter = [this, item](TObject*) { AnswerEnter(item); };
  item->OnMouseLeave = [this, item](TObject*) { AnswerLeave(item); };
  item->OnMouseDown = [this, item](TObject*, TMouseButton button, TShiftState, int, int) { AnswerPress(item, button); };
  if (scanItem && ScanningOn()) item->OnClick = [this, item](TObject*) { AnswerClick(item); };
}

bool TCwForm::BusyWithFeedback() const {
  if (versionCtl != 0 || !params || !params->IsPraiseOn()) return false;
  return IsPraiseShown() || (feedbackSoundStarted && plugin::Sounds().Playing());
}

bool TCwForm::OpenForAnswering(int32_t index) const {
  const size_t s = StepIndex();
  if (versionCtl == 0) return !run_.stepCompleted[s] && !run_.stepTriedAnswers[s][static_cast<size_t>(index)];
  return !run_.testClosed && run_.stepChosenAnswer[s] != index;
}

// --- Delayed calls -------------------------------------------------------------------

void TCwForm::Defer(unsigned ms, int argument, void (*call)(TCwForm& form, int argument)) {
  // The call and the form travel as the argument pair of the toolkit's call.
  struct Pending {
    TCwForm* form;
    void (*call)(TCwForm&, int);
  };
  static Pending pending;
  pending = Pending{this, call};
  StartPeriodicCall(
      ms, 1, argument, &pending,
      [](void* p, int a) {
        const Pending& what = *static_cast<Pending*>(p);
        what.call(*what.form, a);
      },
      life_.Watch());
}

// --- Hover ------------------------------------------------------------------------

void TCwForm::AnswerEnter(CGraphicComponent* item) {
  const int32_t i = IndexOfItem(item);
  if (i < 0) return;
  if (HelpTimer.Enabled()) HelpTimerTimer();
  if (BusyWithFeedback()) {
    Defer(kRetryMs, i, [](TCwForm& form, int index) {
      if (static_cast<size_t>(index) < form.answerViews.size())
        form.AnswerEnter(form.answerViews[static_cast<size_t>(index)]);
    });
    return;
  }
  feedbackSoundStarted = false;
  const size_t s = StepIndex();
  const size_t k = static_cast<size_t>(i);
  const int32_t ak = MediaKindOf(run_.stepAnswerMedia[s][0]);
  const bool open = OpenForAnswering(i);
  CGraphicImage* tile = answerTiles[k];
  if (ak != kCwNone) PointAtAnswer(open);
  auto preview = [this, i] {
    Defer(kPreviewMs, i, [](TCwForm& form, int index) { form.PreviewAnswer(index); });
  };
  switch (ak) {
    case kCwSound:
      static_cast<CGraphicImage*>(answerViews[k])->SetBitmap(skin->speakers[kSpeakerOrange].get());
      preview();
      if (open) tile->SetBitmap(skin->tiles[CCwiczeniaBitmaps::kTileOrange].get());
      break;
    case kCwPicture:
      if (open && answerFrames.size() > 1)
        static_cast<CGraphicImage*>(answerViews[k])->SetOverlayBitmap(answerFrames[1].get());
      break;
    case kCwVideo:
    case kCwCaption:
    case kCwLetters:
      if (ak == kCwVideo) {
        CloseVideo(answerVideo);
        preview();
      }
      if (ak == kCwLetters) {
        if (!letterTileBitmaps[k] && params->skin && run_.stepAnswerWords[s][k])
          letterTileBitmaps[k] = params->skin->ComposeLetterTiles(
              letterPreview->Width(), letterPreview->Height(), run_.stepAnswerWords[s][k]->napisBezOgonkow.AsString(),
              kLetterBackground, true, true, true, true);
        letterPreview->SetTransparent(false);
        letterPreview->SetBitmap(letterTileBitmaps[k].get());
      }
      if (open) tile->TakeBitmap(skin->Framed(skin->trays[kTrayOrange].get(), tile->Width(), tile->Height()).release());
      break;
    default:
      break;
  }
  tile->Invalidate();
}

void TCwForm::PreviewAnswer(int32_t index) {
  if (BusyWithFeedback() || run_.currentStep < 1 || run_.currentStep > run_.stepCount) return;
  const size_t s = StepIndex();
  if (index < 0 || static_cast<size_t>(index) >= run_.stepAnswerMedia[s].size()) return;
  const CMultimediaExtended* item = run_.stepAnswerMedia[s][static_cast<size_t>(index)];
  const int32_t ak = MediaKindOf(run_.stepAnswerMedia[s][0]);
  if (ak == kCwSound) {
    const UnicodeString file = FileOf(item);
    if (!file.empty()) plugin::Sounds().Play(file);
  } else if (ak == kCwVideo && answerVideo) {
    auto* player = static_cast<CGraphicVideoPlayer*>(answerVideo);
    CloseVideo(player);
    try {
      player->Open(FileOf(item));
    } catch (...) {
      return;  // an unreadable file leaves the player empty
    }
    if (!IsScene(run_.stepAnswerMedia[s][0])) SetWaveVolume(0);
    player->Play();
  }
}

void TCwForm::AnswerLeave(CGraphicComponent* item) {
  const int32_t i = IndexOfItem(item);
  if (i < 0) return;
  platform::SetCursorShape(platform::CursorShape::Arrow);
  if (BusyWithFeedback()) {
    StopPeriodicCall();
    return;
  }
  feedbackSoundStarted = false;
  const size_t s = StepIndex();
  const int32_t ak = MediaKindOf(run_.stepAnswerMedia[s][0]);
  CGraphicComponent* view = answerViews[static_cast<size_t>(i)];
  if (ak == kCwSound) {
    RestoreMark(i);
    StopPeriodicCall();
    if (plugin::Sounds().Playing()) plugin::Sounds().Stop();
    return;
  }
  if (ak == kCwVideo) {
    StopPeriodicCall();
    CloseVideo(answerVideo);
    SetWaveVolume(run_.savedVolume);
  }
  if (ak == kCwLetters) {
    letterPreview->SetTransparent(false);
    letterPreview->SetBitmap(nullptr);
  }
  if (OpenForAnswering(i)) MarkNormal(view);
}

// --- Press ------------------------------------------------------------------------

void TCwForm::AnswerClick(CGraphicComponent* item) {
  if (scanButton->Visible()) return;
  AnswerPress(item, run_.enlargeRequested ? mbRight : mbLeft);
}

void TCwForm::AnswerPress(CGraphicComponent* item, TMouseButton button) {
  const int32_t i = IndexOfItem(item);
  if (i < 0 || questionPopup || answerPopup) return;
  const size_t s = StepIndex();
  const size_t k = static_cast<size_t>(i);
  const int32_t ak = MediaKindOf(run_.stepAnswerMedia[s][0]);
  if (ak == kCwVideo && !HoldsVideo(answerVideo)) return;
  if (BusyWithFeedback()) return;
  feedbackSoundStarted = false;
  if (button == mbRight) {
    ShowEnlarged(run_.stepAnswerMedia[s][k], run_.stepAnswerWords[s][k], answerPopup);
    return;
  }
  if (button != mbLeft || !OpenForAnswering(i)) return;
  if (ak == kCwVideo && HoldsVideo(answerVideo)) {
    static_cast<CGraphicVideoPlayer*>(answerVideo)->Stop();
    if (!IsScene(run_.stepAnswerMedia[s][0])) SetWaveVolume(run_.savedVolume);
  }
  CGraphicComponent* view = answerViews[k];
  run_.resultsOutdated = true;
  if (versionCtl == 1) {
    MarkChosen(view);
    if (params->IsAutoAdvance()) RestartAdvance();
    return;
  }
  const bool right = run_.stepAnswerWordIds[s][k] == run_.stepWordIds[s];
  run_.stepTriedAnswers[s][k] = true;
  if (right) {
    MarkCorrect(view);
    run_.stepCompleted[s] = true;
    if (helpButton) helpButton->SetEnabled(false);
    bool all = true;
    for (bool done : run_.stepCompleted) all = all && done;
    if (run_.lastStepReached && all) run_.endTime = platform::Now();
    if (params->IsAutoAdvance()) RestartAdvance();
  } else {
    MarkWrong(view);
  }
  if (!params->IsPraiseOn() || !params->mainParams) return;
  const std::vector<UnicodeString>& sounds = right ? params->praiseSounds : params->errorSounds;
  if (params::IsOn(params->mainParams->praiseSound) && !sounds.empty()) {
    plugin::Sounds().Play(sounds[static_cast<size_t>(draw_(static_cast<int32_t>(sounds.size())))]);
    feedbackSoundStarted = true;
  }
  if (params::IsOn(params->mainParams->praisePicture)) ShowFeedbackPicture(right, kPraiseMs);
}

void TCwForm::RestartAdvance() {
  advanceTimer.SetEnabled(false);
  advanceTimer.SetEnabled(true);
}

void TCwForm::AdvanceTimerTimer() {
  // An enlarged view is a modal box on this step: the step moves on only
  // once it is closed, so no handler below it loses its components.
  if (questionPopup || answerPopup) return;
  advanceTimer.SetEnabled(false);
  NextClick();
}

void TCwForm::ShowEnlarged(const CMultimediaExtended* item, const CSlowoExtended* word, bool& popup) {
  const int32_t kind = MediaKindOf(item);
  const CScreen& screen = Screen();
  plugin::CBoxTimersPause pause = PauseForBox();
  popup = true;
  // A playing question would be drawn over the message box.
  CGraphicVideoPlayer* questionPlayer = QuestionPlayer();
  if (questionPlayer) questionPlayer->SetVideoVisible(false);
  try {
    switch (kind) {
      case kCwPicture: {
        CloseVideo(answerVideo);
        CTransBitmap picture;
        LoadTransBitmap(&picture, FileOf(item), 2);
        if (picture.Color()) messages->ShowPicture(&picture, true, 0, -1);
        break;
      }
      case kCwVideo: {
        CloseVideo(answerVideo);
        if (!IsScene(item)) SetWaveVolume(0);
        messages->ShowVideo(FileOf(item), -1, -1);
        if (!IsScene(item)) SetWaveVolume(run_.savedVolume);
        break;
      }
      case kCwCaption:
        CloseVideo(answerVideo);
        if (word)
          messages->ShowText(UpperCasePolish(word->napis.AsString()), messageStyles, screen.usableWidth,
                             screen.usableHeight, 0, -1);
        break;
      case kCwLetters:
        CloseVideo(answerVideo);
        if (word && params->skin) {
          std::unique_ptr<CTransBitmap> letters = params->skin->ComposeLetterTiles(
              screen.usableWidth, screen.usableHeight * 4 / 5, word->napisBezOgonkow.AsString(), kLetterBackground,
              true, false, true, true);
          if (letters) messages->ShowPicture(letters.get(), false, 0, -1);
        }
        break;
      default:
        break;
    }
  } catch (...) {
    // A file that cannot be read shows no enlarged view; the volume comes
    // back whatever happened.
    SetWaveVolume(run_.savedVolume);
  }
  // The step may have gone while the view was open.
  if (questionPlayer && QuestionPlayer() == questionPlayer) questionPlayer->SetVideoVisible(true);
  popup = false;
}

// --- The question -----------------------------------------------------------------

void TCwForm::QuestionEnter() {
  if (run_.currentStep < 1 || run_.currentStep > run_.stepCount) return;
  const CMultimediaExtended* item = run_.stepQuestionMedia[StepIndex()];
  const int32_t qk = MediaKindOf(item);
  if ((qk == kCwVideo && questionPopup) || BusyWithFeedback()) {
    Defer(kRetryMs, 0, [](TCwForm& form, int) { form.QuestionEnter(); });
    return;
  }
  feedbackSoundStarted = false;
  if (qk == kCwSound) {
    auto* view = static_cast<CGraphicImage*>(questionView);
    view->SetBitmap(skin->speakers[kSpeakerOrange].get());
    const UnicodeString file = FileOf(item);
    if (!file.empty()) plugin::Sounds().Play(file);
  } else if (qk == kCwVideo) {
    auto* player = static_cast<CGraphicVideoPlayer*>(questionView);
    if (questionFrames.size() > 1) player->SetOverlayBitmap(questionFrames[1].get(), skin->FrameCentre(), true, false);
    if (!HoldsVideo(player)) {
      try {
        player->Open(FileOf(item));
      } catch (...) {
        return;
      }
    }
    if (!IsScene(item)) SetWaveVolume(0);
    player->Play();
  }
}

void TCwForm::OpenQuestionVideo() {
  CGraphicVideoPlayer* player = QuestionPlayer();
  if (!player || HoldsVideo(player)) return;
  try {
    player->Open(FileOf(run_.stepQuestionMedia[StepIndex()]));
  } catch (...) {
    // A file that cannot be read leaves the player empty; the step stays.
  }
}

void TCwForm::QuestionLeave() {
  if (BusyWithFeedback()) {
    StopPeriodicCall();
    return;
  }
  feedbackSoundStarted = false;
  if (run_.currentStep < 1 || run_.currentStep > run_.stepCount) return;
  const CMultimediaExtended* item = run_.stepQuestionMedia[StepIndex()];
  const int32_t qk = MediaKindOf(item);
  if (qk == kCwSound) {
    static_cast<CGraphicImage*>(questionView)->SetBitmap(skin->speakers[kSpeakerBlue].get());
    if (plugin::Sounds().Playing()) plugin::Sounds().Stop();
  } else if (qk == kCwVideo) {
    auto* player = static_cast<CGraphicVideoPlayer*>(questionView);
    if (HoldsVideo(player)) player->Stop();
    if (!questionPopup && !IsScene(item)) SetWaveVolume(run_.savedVolume);
    if (!questionFrames.empty()) player->SetOverlayBitmap(questionFrames[0].get(), skin->FrameCentre(), true, false);
  }
}

void TCwForm::QuestionPress(TMouseButton button) {
  if (questionPopup || answerPopup || BusyWithFeedback()) return;
  feedbackSoundStarted = false;
  if (button != mbRight || run_.currentStep < 1 || run_.currentStep > run_.stepCount) return;
  const size_t s = StepIndex();
  if (MediaKindOf(run_.stepQuestionMedia[s]) == kCwVideo) {
    auto* player = static_cast<CGraphicVideoPlayer*>(questionView);
    if (HoldsVideo(player)) player->Stop();
  }
  ShowEnlarged(run_.stepQuestionMedia[s], run_.stepWords[s], questionPopup);
}

void TCwForm::ScanButtonClick() { InstallKeys(); }
