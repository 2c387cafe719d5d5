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

int32_t TPForm::WordCount() const { return params ? static_cast<int32_t>(params->words.size()) : 0; }

CShowingMultimedia* TPForm::CurrentEntry() {
  if (entryIndex < 0 || entryIndex >= static_cast<int32_t>(entries.size())) return nullptr;
  return &entries[static_cast<size_t>(entryIndex)];
}

int32_t TPForm::FillEntries(int32_t index) {
  if (index < 0 || index >= WordCount()) return -1;
  entries.clear();
  CSlowoExtended* word = params->words[static_cast<size_t>(index)];
  if (!word) return 1;
  // The k-th checked item of each type goes into entry k.
  std::unordered_map<int32_t, size_t> nextOfType;
  for (CMultimediaExtended* item : word->mediaItems) {
    if (!item || item->GetStateForWord(word) != 1) continue;
    const int32_t type = item->idTypu.IsNull() ? 0 : item->idTypu.AsInteger();
    if (type == 0) continue;
    size_t& k = nextOfType[type];
    if (entries.size() < k + 1) {
      entries.resize(k + 1);
      entries[k].word = word;
    }
    CShowingMultimedia& entry = entries[k];
    if (CMultimediaExtended** slot = entry.SlotOf(type)) *slot = item;
    if (type == kTypeNarrator) entry.narratorSpeaker = skin->narratorSpeaker.get();
    if (type == kTypeSurroundings) entry.surroundingsSpeaker = skin->surroundingsSpeaker.get();
    if (type == kTypeOnomatopoeia) entry.onomatopoeiaSpeaker = skin->onomatopoeiaSpeaker.get();
    ++k;
  }
  return 1;
}

void TPForm::NextEntry() {
  StopVideos();
  plugin::Sounds().Stop();
  if (entryIndex < static_cast<int32_t>(entries.size()) - 1) {
    ++entryIndex;
  } else {
    // The next word that has an entry.
    int32_t w = wordIndex + 1;
    while (w < WordCount() && (FillEntries(w), entries.empty())) ++w;
    if (w >= WordCount()) {
      FillEntries(wordIndex);
      return;
    }
    wordIndex = w;
    entryIndex = 0;
  }
  LoadEntry();
  step = 0;
  UpdateNavigation();
  if (Automatic() && !startButton->Visible() && !waitingForSound) {
    PokazTimer.SetEnabled(false);
    PokazTimer.SetEnabled(true);
  }
}

void TPForm::PreviousEntry() {
  StopVideos();
  plugin::Sounds().Stop();
  if (entryIndex > 0) {
    --entryIndex;
  } else {
    int32_t w = wordIndex - 1;
    while (w >= 0 && (FillEntries(w), entries.empty())) --w;
    if (w < 0) {
      FillEntries(wordIndex);
      return;
    }
    wordIndex = w;
    entryIndex = static_cast<int32_t>(entries.size()) - 1;
  }
  LoadEntry();
  UpdateNavigation();
  step = 0;
  if (Automatic() && !startButton->Visible() && !waitingForSound) {
    PokazTimer.SetEnabled(false);
    PokazTimer.SetEnabled(true);
  }
}

void TPForm::UpdateNavigation() {
  // The ends are the first and the last entry of the words that have one.
  bool earlier = entryIndex > 0, later = entryIndex < static_cast<int32_t>(entries.size()) - 1;
  if (!earlier || !later) {
    const std::vector<CShowingMultimedia> kept = entries;
    for (int32_t w = 0; w < WordCount() && (!earlier || !later); ++w) {
      if (w == wordIndex) continue;
      FillEntries(w);
      if (entries.empty()) continue;
      if (w < wordIndex) earlier = true;
      else later = true;
    }
    entries = kept;
  }
  previousButton->SetEnabled(earlier);
  nextButton->SetEnabled(later);
}
