// Help and feedback around the letter entry: the hint letter for two
// seconds, the feedback sounds played one after another within their time
// budget (then the next word with automatic advance), and the smiling or
// sad picture for two seconds.
#include "plugins/caption/PoForm.h"
#include "plugins/caption/PodpisBitmaps.h"
#include "plugins/common/DrillSound.h"
#include "shared/drawing/DrawingModule.h"
#include "shared/params/ControlValues.h"
#include "shared/params/PodpisParams.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicVideoPlayer.h"

using CZadanieState = CPoRun::CZadanieState;

namespace {

// While Help's letter shows, its slot is "slot <letter> help" in the
// component dump, as the letter's picture is not: a scenario sees it come
// and go however briefly a busy machine lets it look.
void NameHelped(const CGraphicImage* tile, bool helped) {
  static const UnicodeString kSuffix = L" help";
  UnicodeString name = DumpName(tile);
  if (name.size() > kSuffix.size() && name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0)
    name.resize(name.size() - kSuffix.size());
  SetDumpName(tile, helped ? name + kSuffix : name);
}

}  // namespace

void TPoForm::ShowHint() {
  // Without a word on screen (the summary) there is nothing to hint at:
  // placing the cursor would judge a row that is not there and store it.
  if (helpTimer_.Enabled() || tiles_.answers.empty() || parts_.resultsGroup->Visible()) return;
  PlaceLetter(TCursorMode::kNextEmpty, false, false);
  CZadanieState* state = CurrentState();
  if (!state || state->solved) return;
  CLiterkiData* slot = SlotOfTile(state->cursor);
  if (!slot) return;
  CGraphicImage* tile = tiles_.answers[static_cast<size_t>(state->cursor)].image;
  --state->openSlots;
  tile->SetBitmap(slot->letterBitmap.get());
  NameHelped(tile, true);
  helpTag_ = tile;
  helpTimer_.SetEnabled(true);
}

void TPoForm::HelpTimerTimer() {
  helpTimer_.SetEnabled(false);
  CGraphicImage* tile = helpTag_;
  helpTag_ = nullptr;
  if (!tile) return;
  const int32_t index = tiles_.IndexOfAnswerTile(tile);
  if (index < 0) return;
  NameHelped(tile, false);
  ShowSlotPicture(index);
}

void TPoForm::QueueSound(const UnicodeString& file) { soundQueue_.push_back(file); }

void TPoForm::QueueFeedbackSound(const std::vector<UnicodeString>& sounds) {
  // An empty list queues nothing: the sequence then only waits its budget.
  if (sounds.empty()) return;
  QueueSound(sounds[static_cast<size_t>(drawing_.random.Below(static_cast<int32_t>(sounds.size())))]);
}

bool TPoForm::PlayNextQueued() {
  actionSoundTimer_.SetEnabled(false);
  soundBudget_ -= static_cast<int32_t>(actionSoundTimer_.Interval());
  if (plugin::Sounds().Playing()) {
    actionSoundTimer_.SetEnabled(true);
    return true;
  }
  if (!soundQueue_.empty() && static_cast<int>(soundQueue_.size()) - 1 > soundQueuePos_) {
    ++soundQueuePos_;
    plugin::Sounds().Play(soundQueue_[static_cast<size_t>(soundQueuePos_)]);
    actionSoundTimer_.SetEnabled(true);
    return true;
  }
  return false;
}

void TPoForm::FeedbackStep() {
  if (PlayNextQueued()) return;
  if (soundBudget_ > 0) {
    actionSoundTimer_.SetInterval(static_cast<unsigned>(soundBudget_));
    actionSoundTimer_.SetEnabled(true);
    return;
  }
  if (params::IsOn(run_.params->autoAdvanceBox)) NextWord();
}

void TPoForm::PlayQueuedSounds() { PlayNextQueued(); }

void TPoForm::ShowPraise(bool right, unsigned ms) {
  if (!parts_.praiseImage) return;
  if (auto* player = dynamic_cast<CGraphicVideoPlayer*>(tiles_.mediaView)) player->SetVideoVisible(false);
  praiseTimer_.SetInterval(ms);
  parts_.praiseImage->SetBitmap(right ? skin_->praiseGood.get() : skin_->praiseBad.get());
  SetDumpName(parts_.praiseImage, right ? L"praise good" : L"praise bad");
  parts_.praiseImage->BringToFront();
  parts_.praiseImage->SetVisible(true);
  praiseTimer_.SetEnabled(true);
}

void TPoForm::PochwalaWizTimerTimer() {
  praiseTimer_.SetEnabled(false);
  if (auto* player = dynamic_cast<CGraphicVideoPlayer*>(tiles_.mediaView)) player->SetVideoVisible(true);
  if (!parts_.praiseImage) return;
  parts_.praiseImage->SetVisible(false);
  if (parts_.praiseImage->Parent()) parts_.praiseImage->Parent()->Invalidate();
}
