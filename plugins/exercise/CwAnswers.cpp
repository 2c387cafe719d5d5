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

// Delay between entering a candidate and its sound or video preview. Leaving the candidate stops
// the pending call, so a pointer that crosses it faster than this starts nothing.
constexpr unsigned kPreviewMs = 500;
// Wait before a hover that met running feedback is tried again.
constexpr unsigned kRetryMs = 200;
constexpr unsigned kPraiseMs = 2000;
constexpr int32_t kSceneVideo = 12;
constexpr TColor kLetterBackground = static_cast<TColor>(0xB2B2B2);

// A null item or an empty path gives an empty string, which the sound branches test before they
// play anything.
UnicodeString FileOf(const CMultimediaExtended* item) {
  const std::wstring path = item ? item->GetFilePath() : std::wstring();
  return path.empty() ? UnicodeString() : platform::PathToWide(platform::ResolveProgramPath(path));
}

// The pointer shows a hand over a candidate that can still be answered.
void PointAtAnswer(bool open) {
  if (open) platform::SetCursorShape(platform::CursorShape::Hand);
}

// Scene videos play at the current volume; the other videos are muted with `SetWaveVolume(0)`
// before they play and the saved volume is given back afterwards. A null item counts as no scene.
bool IsScene(const CMultimediaExtended* item) { return item && item->idTypu.AsInteger() == kSceneVideo; }

// The cast is unchecked, so a component passed here must be a video player or null. State 0 is
// taken as a player with nothing open.
bool HoldsVideo(const CGraphicComponent* player) {
  return player && static_cast<const CGraphicVideoPlayer*>(player)->State() != 0;
}

void CloseVideo(CGraphicComponent* player) {
  if (HoldsVideo(player)) static_cast<CGraphicVideoPlayer*>(player)->Close();
}

}  // namespace

void TCwForm::SetHandlers(CGraphicComponent* item, bool scanItem) {
  item->OnMouseEnter = [this, item](TObject*) { AnswerEnter(item); };
  item->OnMouseLeave = [this, item](TObject*) { AnswerLeave(item); };
  item->OnMouseDown = [this, item](TObject*, TMouseButton button, TShiftState, int, int) { AnswerPress(item, button); };
  // The pointer already answers through `OnMouseDown`; the click is wired only for items the
  // switch scanner can reach, and `AnswerClick` filters it again.
  if (scanItem && ScanningOn()) item->OnClick = [this, item](TObject*) { AnswerClick(item); };
}

// Only the exercise with praise switched on can be busy. A playing sound counts only if
// `feedbackSoundStarted_` says that `AnswerPress` started it; otherwise a candidate's own preview
// recording would block the hover and press handlers.
bool TCwForm::BusyWithFeedback() const {
  if (versionCtl_ != 0 || !params_ || !params_->IsPraiseOn()) return false;
  return IsPraiseShown() || (feedbackSoundStarted_ && plugin::Sounds().Playing());
}

// In the exercise a candidate closes once it was tried, and all of them close when the step is
// completed. In the test every candidate but the chosen one stays open until the test is closed,
// so a choice can be changed. The exercise indexes the candidates directly, so `index` must be
// valid.
bool TCwForm::OpenForAnswering(int32_t index) const {
  auto& step = ShownStep();
  if (versionCtl_ == 0) return !step.completed && !step.candidates[static_cast<size_t>(index)].tried;
  return !run_.testClosed && step.chosen != index;
}

// --- Delayed calls -------------------------------------------------------------------

void TCwForm::Defer(unsigned ms, std::function<void()> call) {
  // There is a single slot: a later `Defer` overwrites the call that an earlier one left waiting.
  deferred_ = std::move(call);
  StartPeriodicCall(
      ms, 1, 0, this,
      [](void* form, int) {
        // A copy runs: the call may defer the next one.
        const std::function<void()> pending = static_cast<TCwForm*>(form)->deferred_;
        pending();
      },
      life_.Watch());
}

// --- Hover ------------------------------------------------------------------------

void TCwForm::AnswerEnter(CGraphicComponent* item) {
  const int32_t i = step_.IndexOfItem(item);
  if (i < 0) return;
  // Ends a running hint early, so that its restored mark is painted before the hover look and not
  // over it later.
  if (helpTimer_.Enabled()) HelpTimerTimer();
  if (BusyWithFeedback()) {
    // The retry carries the index, not the component: the step may have been replaced during the
    // wait, and the index can be checked against the tiles that exist then.
    Defer(kRetryMs, [this, i] {
      if (static_cast<size_t>(i) < step_.tiles.size()) AnswerEnter(step_.tiles[static_cast<size_t>(i)].view);
    });
    return;
  }
  feedbackSoundStarted_ = false;
  auto& step = ShownStep();
  const size_t k = static_cast<size_t>(i);
  // The first candidate's media kind stands for the whole step, here and in the other answer
  // handlers, so the candidates of a step must share one kind.
  const int32_t ak = MediaKindOf(step.candidates[0].media);
  const bool open = OpenForAnswering(i);
  CGraphicImage* tile = step_.tiles[k].tile;
  if (ak != plugin::kMediaNone) PointAtAnswer(open);
  auto preview = [this, i] { Defer(kPreviewMs, [this, i] { PreviewAnswer(i); }); };
  switch (ak) {
    case plugin::kMediaSound:
      // The speaker lights up and the recording is due even for a candidate that is no longer
      // open; only the tile's highlight depends on `open`.
      static_cast<CGraphicImage*>(step_.tiles[k].view)->SetBitmap(skin_->speakers[kSpeakerOrange].get());
      preview();
      if (open) tile->SetBitmap(skin_->tiles[CCwiczeniaBitmaps::kTileOrange].get());
      break;
    case plugin::kMediaPicture:
      if (open && step_.answerFrames.size() > 1)
        static_cast<CGraphicImage*>(step_.tiles[k].view)->SetOverlayBitmap(step_.answerFrames[1].get());
      break;
    case plugin::kMediaVideo:
    case plugin::kMediaText:
    case plugin::kMediaLetters:
      if (ak == plugin::kMediaVideo) {
        // All candidates share one answer player, so the previous candidate's video is closed at
        // once, before the new one is due.
        CloseVideo(step_.answerVideo);
        preview();
      }
      if (ak == plugin::kMediaLetters) {
        std::unique_ptr<CTransBitmap>& letters = step_.tiles[k].letters;
        const CSlowoExtended* word = step.candidates[k].word;
        // The letter picture is composed on the first hover and kept with the tile; later hovers
        // reuse it. Without a skin or a word it stays null and the preview is set to no bitmap.
        if (!letters && params_->skin && word)
          letters = params_->skin->ComposeLetterTiles(parts_.letterPreview->Width(), parts_.letterPreview->Height(),
                                                      word->napisBezOgonkow.AsString(), kLetterBackground, true, true,
                                                      true, true);
        parts_.letterPreview->SetTransparent(false);
        parts_.letterPreview->SetBitmap(letters.get());
      }
      if (open)
        tile->TakeBitmap(skin_->Framed(skin_->trays[kTrayOrange].get(), tile->Width(), tile->Height()).release());
      break;
    default:
      break;
  }
  tile->Invalidate();
}

// Runs half a second after the hover that asked for it, so feedback, page and index are all
// checked again: the step shown now need not be the one that was hovered.
void TCwForm::PreviewAnswer(int32_t index) {
  if (BusyWithFeedback() || !OnStepPage()) return;
  auto& step = ShownStep();
  if (index < 0 || static_cast<size_t>(index) >= step.candidates.size()) return;
  const CMultimediaExtended* item = step.candidates[static_cast<size_t>(index)].media;
  const int32_t ak = MediaKindOf(step.candidates[0].media);
  if (ak == plugin::kMediaSound) {
    const UnicodeString file = FileOf(item);
    if (!file.empty()) plugin::Sounds().Play(file);
  } else if (ak == plugin::kMediaVideo && step_.answerVideo) {
    auto* player = static_cast<CGraphicVideoPlayer*>(step_.answerVideo);
    CloseVideo(player);
    try {
      player->Open(FileOf(item));
    } catch (...) {
      return;  // an unreadable file leaves the player empty
    }
    // Reached only when the file opened, so a failed opening leaves the volume alone.
    // `AnswerLeave` or a left press gives it back.
    if (!IsScene(step.candidates[0].media)) SetWaveVolume(0);
    player->Play();
  }
}

void TCwForm::AnswerLeave(CGraphicComponent* item) {
  const int32_t i = step_.IndexOfItem(item);
  if (i < 0) return;
  platform::SetCursorShape(platform::CursorShape::Arrow);
  // While feedback runs, `AnswerEnter` has only queued a retry and painted nothing, so cancelling
  // that call is enough and the marks of the judged answer stay.
  if (BusyWithFeedback()) {
    StopPeriodicCall();
    return;
  }
  feedbackSoundStarted_ = false;
  auto& step = ShownStep();
  const int32_t ak = MediaKindOf(step.candidates[0].media);
  CGraphicComponent* view = step_.tiles[static_cast<size_t>(i)].view;
  if (ak == plugin::kMediaSound) {
    RestoreMark(i);
    StopPeriodicCall();
    if (plugin::Sounds().Playing()) plugin::Sounds().Stop();
    return;
  }
  if (ak == plugin::kMediaVideo) {
    StopPeriodicCall();
    CloseVideo(step_.answerVideo);
    SetWaveVolume(run_.savedVolume);
  }
  if (ak == plugin::kMediaLetters) {
    parts_.letterPreview->SetTransparent(false);
    parts_.letterPreview->SetBitmap(nullptr);
  }
  // Only a candidate that can still be answered returns to the normal look; a tried or chosen one
  // keeps its mark.
  if (OpenForAnswering(i)) Mark(view, TMark::kNormal);
}

// --- Press ------------------------------------------------------------------------

void TCwForm::AnswerClick(CGraphicComponent* item) {
  // While the scan button is visible the pointer is in charge and `OnMouseDown` has already
  // handled the press; going on would handle the same press twice.
  if (parts_.scanButton->Visible()) return;
  // A switch has no second button, so `enlargeRequested` turns its click into the right press that
  // opens the enlarged view.
  AnswerPress(item, run_.enlargeRequested ? mbRight : mbLeft);
}

// The right button enlarges a candidate, even one that is closed for answering; the left one
// answers with it. Both are ignored while an enlarged view is open or feedback is running.
void TCwForm::AnswerPress(CGraphicComponent* item, TMouseButton button) {
  const int32_t i = step_.IndexOfItem(item);
  if (i < 0 || step_.questionPopup || step_.answerPopup) return;
  auto& step = ShownStep();
  const size_t k = static_cast<size_t>(i);
  const int32_t ak = MediaKindOf(step.candidates[0].media);
  // A video candidate accepts a press only once its preview has been opened, so not within the
  // first 500 ms of the hover.
  if (ak == plugin::kMediaVideo && !HoldsVideo(step_.answerVideo)) return;
  if (BusyWithFeedback()) return;
  feedbackSoundStarted_ = false;
  if (button == mbRight) {
    ShowEnlarged(step.candidates[k].media, step.candidates[k].word, step_.answerPopup);
    return;
  }
  if (button != mbLeft || !OpenForAnswering(i)) return;
  if (ak == plugin::kMediaVideo && HoldsVideo(step_.answerVideo)) {
    static_cast<CGraphicVideoPlayer*>(step_.answerVideo)->Stop();
    if (!IsScene(step.candidates[0].media)) SetWaveVolume(run_.savedVolume);
  }
  CGraphicComponent* view = step_.tiles[k].view;
  run_.MarkResultsOutdated();
  // The test shows the choice without judging it: no right or wrong mark, no sound and no picture.
  // Each changed choice starts the automatic advance over.
  if (versionCtl_ == 1) {
    Mark(view, TMark::kChosen);
    if (params_->IsAutoAdvance()) RestartAdvance();
    return;
  }
  const bool right = run_.TryCandidate(StepIndex(), k);
  if (right) {
    Mark(view, TMark::kCorrect);
    if (parts_.helpButton) parts_.helpButton->SetEnabled(false);
    if (params_->IsAutoAdvance()) RestartAdvance();
  } else {
    Mark(view, TMark::kWrong);
  }
  if (!params_->IsPraiseOn() || !params_->mainParams) return;
  const std::vector<UnicodeString>& sounds = right ? params_->praiseSounds : params_->errorSounds;
  if (params::IsOn(params_->mainParams->praiseSound) && !sounds.empty()) {
    // The drawn number is used as an index unchecked, so `draw_` must return 0 up to its argument
    // less one: with three sounds, 0, 1 or 2.
    plugin::Sounds().Play(sounds[static_cast<size_t>(draw_(static_cast<int32_t>(sounds.size())))]);
    // From here until the sound ends `BusyWithFeedback` is true: hovers are put off and presses
    // ignored.
    feedbackSoundStarted_ = true;
  }
  if (params::IsOn(params_->mainParams->praisePicture)) ShowFeedbackPicture(right, kPraiseMs);
}

void TCwForm::RestartAdvance() {
  // Switching off first makes the full interval count from the latest answer, not from an earlier
  // one.
  advanceTimer_.SetEnabled(false);
  advanceTimer_.SetEnabled(true);
}

void TCwForm::AdvanceTimerTimer() {
  // An enlarged view is a modal box on this step: the step moves on only
  // once it is closed, so no handler below it loses its components.
  if (step_.questionPopup || step_.answerPopup) return;
  // The timer goes off before the step changes, so one answer advances one step.
  advanceTimer_.SetEnabled(false);
  NextClick();
}

// `popup` refers to the step's question or answer flag and is true for as long as the modal view
// is open. The press handlers and the automatic advance return early on it, so no second view
// opens and the step is not advanced by the timer.
void TCwForm::ShowEnlarged(const CMultimediaExtended* item, const CSlowoExtended* word, bool& popup) {
  const int32_t kind = MediaKindOf(item);
  const CScreen& screen = Screen();
  // Lives to the end of the method, so the advance, help and praise timers are held while the box
  // is open.
  plugin::CBoxTimersPause pause = PauseForBox();
  popup = true;
  // A playing question would be drawn over the message box.
  CGraphicVideoPlayer* questionPlayer = QuestionPlayer();
  if (questionPlayer) questionPlayer->SetVideoVisible(false);
  try {
    switch (kind) {
      case plugin::kMediaPicture: {
        CloseVideo(step_.answerVideo);
        CTransBitmap picture;
        LoadTransBitmap(&picture, FileOf(item), 2);
        if (picture.Color()) messages_->ShowPicture(&picture, true, 0, -1);
        break;
      }
      case plugin::kMediaVideo: {
        CloseVideo(step_.answerVideo);
        if (!IsScene(item)) SetWaveVolume(0);
        messages_->ShowVideo(FileOf(item), -1, -1);
        if (!IsScene(item)) SetWaveVolume(run_.savedVolume);
        break;
      }
      case plugin::kMediaText:
        CloseVideo(step_.answerVideo);
        if (word)
          messages_->ShowText(UpperCasePolish(word->napis.AsString()), parts_.messageStyles, screen.usableWidth,
                              screen.usableHeight, 0, -1);
        break;
      case plugin::kMediaLetters:
        CloseVideo(step_.answerVideo);
        if (word && params_->skin) {
          // Letters get four fifths of the usable height: 800 of 1000.
          std::unique_ptr<CTransBitmap> letters = params_->skin->ComposeLetterTiles(
              screen.usableWidth, screen.usableHeight * 4 / 5, word->napisBezOgonkow.AsString(), kLetterBackground,
              true, false, true, true);
          if (letters) messages_->ShowPicture(letters.get(), false, 0, -1);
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
  // Also reached after a failure, because the catch swallows it. A flag left true would keep
  // presses and the automatic advance blocked.
  popup = false;
}

// --- The question -----------------------------------------------------------------

void TCwForm::QuestionEnter() {
  if (!OnStepPage()) return;
  const CMultimediaExtended* item = ShownStep().questionMedia;
  const int32_t qk = MediaKindOf(item);
  // Asks again every 200 ms until the feedback, or the enlarged view of a video question, is over;
  // then the hover takes effect.
  if ((qk == plugin::kMediaVideo && step_.questionPopup) || BusyWithFeedback()) {
    Defer(kRetryMs, [this] { QuestionEnter(); });
    return;
  }
  feedbackSoundStarted_ = false;
  if (qk == plugin::kMediaSound) {
    auto* view = static_cast<CGraphicImage*>(step_.questionView);
    view->SetBitmap(skin_->speakers[kSpeakerOrange].get());
    const UnicodeString file = FileOf(item);
    if (!file.empty()) plugin::Sounds().Play(file);
  } else if (qk == plugin::kMediaVideo) {
    auto* player = static_cast<CGraphicVideoPlayer*>(step_.questionView);
    if (step_.questionFrames.size() > 1)
      player->SetOverlayBitmap(step_.questionFrames[1].get(), skin_->FrameCentre(), true, false);
    // A question video that is already open, for instance by `OpenQuestionVideo`, is played
    // without being opened again.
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

// Loads the question's video without starting it; `QuestionEnter` plays it. Does nothing without a
// player or when one is already loaded.
void TCwForm::OpenQuestionVideo() {
  CGraphicVideoPlayer* player = QuestionPlayer();
  if (!player || HoldsVideo(player)) return;
  try {
    player->Open(FileOf(ShownStep().questionMedia));
  } catch (...) {
    // A file that cannot be read leaves the player empty; the step stays.
  }
}

void TCwForm::QuestionLeave() {
  if (BusyWithFeedback()) {
    StopPeriodicCall();
    return;
  }
  feedbackSoundStarted_ = false;
  if (!OnStepPage()) return;
  const CMultimediaExtended* item = ShownStep().questionMedia;
  const int32_t qk = MediaKindOf(item);
  if (qk == plugin::kMediaSound) {
    static_cast<CGraphicImage*>(step_.questionView)->SetBitmap(skin_->speakers[kSpeakerBlue].get());
    if (plugin::Sounds().Playing()) plugin::Sounds().Stop();
  } else if (qk == plugin::kMediaVideo) {
    auto* player = static_cast<CGraphicVideoPlayer*>(step_.questionView);
    // Stopped, not closed as the answer video is: the question keeps its file open for the next
    // hover.
    if (HoldsVideo(player)) player->Stop();
    // While the question's enlarged view is open the volume belongs to `ShowEnlarged`, which may
    // have muted it for its own video and restores it itself.
    if (!step_.questionPopup && !IsScene(item)) SetWaveVolume(run_.savedVolume);
    if (!step_.questionFrames.empty())
      player->SetOverlayBitmap(step_.questionFrames[0].get(), skin_->FrameCentre(), true, false);
  }
}

void TCwForm::QuestionPress(TMouseButton button) {
  if (step_.questionPopup || step_.answerPopup || BusyWithFeedback()) return;
  feedbackSoundStarted_ = false;
  // Only the right button does something on the question; a left press just clears the feedback
  // flag.
  if (button != mbRight || !OnStepPage()) return;
  auto& step = ShownStep();
  if (MediaKindOf(step.questionMedia) == plugin::kMediaVideo) {
    auto* player = static_cast<CGraphicVideoPlayer*>(step_.questionView);
    // The small player is stopped before the enlarged view starts the same video.
    if (HoldsVideo(player)) player->Stop();
  }
  ShowEnlarged(step.questionMedia, step.word, step_.questionPopup);
}

void TCwForm::ScanButtonClick() { InstallKeys(); }
