// The show's entries of one word and the moves between entries and words.
// A word with no checked item has no entry: the moves pass over it, and
// with no entry anywhere the show area stays empty.
#include "plugins/common/DrillSound.h"
#include "plugins/showcase/PokazBitmaps.h"
#include "plugins/showcase/PokazForm.h"
#include "shared/model/MediaTypeIds.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/PokazParams.h"
#include "shared/ui/GraphicButton.h"

int32_t TPForm::WordCount() const { return params_ ? static_cast<int32_t>(params_->words.size()) : 0; }

CShowingMultimedia* TPForm::CurrentEntry() {
  if (entryIndex_ < 0 || entryIndex_ >= static_cast<int32_t>(entries_.size())) return nullptr;
  return &entries_[static_cast<size_t>(entryIndex_)];
}

int32_t TPForm::FillEntries(int32_t index) {
  if (index < 0 || index >= WordCount()) return -1;
  entries_.clear();
  CSlowoExtended* word = params_->words[static_cast<size_t>(index)];
  if (!word) return 1;
  // The k-th checked item of each type goes into entry k.
  std::unordered_map<int32_t, size_t> nextOfType;
  for (CMultimediaExtended* item : word->mediaItems) {
    if (!item || item->GetStateForWord(word) != 1) continue;
    const int32_t type = item->idTypu.IsNull() ? 0 : item->idTypu.AsInteger();
    if (type == 0) continue;
    size_t& k = nextOfType[type];
    if (entries_.size() < k + 1) {
      entries_.resize(k + 1);
      entries_[k].word = word;
    }
    CShowingMultimedia& entry = entries_[k];
    if (CMultimediaExtended** slot = entry.SlotOf(type)) *slot = item;
    if (type == kTypeNarrator) entry.narratorSpeaker = skin_->narratorSpeaker.get();
    if (type == kTypeSurroundings) entry.surroundingsSpeaker = skin_->surroundingsSpeaker.get();
    if (type == kTypeOnomatopoeia) entry.onomatopoeiaSpeaker = skin_->onomatopoeiaSpeaker.get();
    ++k;
  }
  return 1;
}

void TPForm::NextEntry() {
  StopVideos();
  plugin::Sounds().Stop();
  if (entryIndex_ < static_cast<int32_t>(entries_.size()) - 1) {
    ++entryIndex_;
  } else {
    // The next word that has an entry.
    int32_t w = wordIndex_ + 1;
    while (w < WordCount() && (FillEntries(w), entries_.empty())) ++w;
    if (w >= WordCount()) {
      FillEntries(wordIndex_);
      return;
    }
    wordIndex_ = w;
    entryIndex_ = 0;
  }
  LoadEntry();
  step_ = 0;
  UpdateNavigation();
  if (Automatic() && !startButton_->Visible() && !waitingForSound_) {
    showTimer_.SetEnabled(false);
    showTimer_.SetEnabled(true);
  }
}

void TPForm::PreviousEntry() {
  StopVideos();
  plugin::Sounds().Stop();
  if (entryIndex_ > 0) {
    --entryIndex_;
  } else {
    int32_t w = wordIndex_ - 1;
    while (w >= 0 && (FillEntries(w), entries_.empty())) --w;
    if (w < 0) {
      FillEntries(wordIndex_);
      return;
    }
    wordIndex_ = w;
    entryIndex_ = static_cast<int32_t>(entries_.size()) - 1;
  }
  LoadEntry();
  UpdateNavigation();
  step_ = 0;
  if (Automatic() && !startButton_->Visible() && !waitingForSound_) {
    showTimer_.SetEnabled(false);
    showTimer_.SetEnabled(true);
  }
}

void TPForm::UpdateNavigation() {
  // The ends are the first and the last entry of the words that have one.
  bool earlier = entryIndex_ > 0, later = entryIndex_ < static_cast<int32_t>(entries_.size()) - 1;
  if (!earlier || !later) {
    const std::vector<CShowingMultimedia> kept = entries_;
    for (int32_t w = 0; w < WordCount() && (!earlier || !later); ++w) {
      if (w == wordIndex_) continue;
      FillEntries(w);
      if (entries_.empty()) continue;
      if (w < wordIndex_)
        earlier = true;
      else later = true;
    }
    entries_ = kept;
  }
  previousButton_->SetEnabled(earlier);
  nextButton_->SetEnabled(later);
}
