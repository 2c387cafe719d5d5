// Making the steps of a run: taking the next word, choosing the media-type
// pair of the matching rows for it, the question item and the answer
// candidates (the word's own and distractors that share no media item with
// it), in the draw order the run fixes: words and pairs, the question item,
// one draw per distractor, the shuffle, the candidates' items. An item
// whose file is missing is never shown: a word without another item of the
// type is passed over for the step, and the box says a file is missing.
#include <algorithm>

#include "plugins/common/MediaFileCheck.h"
#include "plugins/exercise/CwRun.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/ControlValues.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicListRow.h"

namespace {

bool IsSelectedFor(const CMultimediaExtended* item, const CSlowoExtended* word) {
  const uint8_t state = item->GetStateForWord(word);
  return state == 1 || state == 2;
}

// A selected item of the word that a step can show: its file is there.
bool IsUsableFor(const CMultimediaExtended* item, const CSlowoExtended* word) {
  return IsSelectedFor(item, word) && plugin::CMediaFileCheck::Present(item);
}

bool HasUsableItem(const CSlowoExtended* word, int32_t type) {
  const auto group = word->mediaByType.find(type);
  if (group == word->mediaByType.end()) return false;
  for (const auto& [id, item] : group->second)
    if (IsUsableFor(item, word)) return true;
  return false;
}

bool ShareAnItem(const CSlowoExtended* a, const CSlowoExtended* b) {
  for (const CMultimediaExtended* x : a->mediaItems) {
    const int32_t id = x->idMultimedia.AsInteger();
    for (const CMultimediaExtended* y : b->mediaItems)
      if (y->idMultimedia.AsInteger() == id) return true;
  }
  return false;
}

// The media type ids a matching-row list offers, "wszystkie" (0) left out.
std::vector<int32_t> OfferedTypes(const CGraphicComboBox* box) {
  std::vector<int32_t> types;
  if (!box) return types;
  for (int i = 0; i < box->ItemCount(); ++i) {
    const int32_t t = box->GetItem(i)->dataValue;
    if (t != 0) types.push_back(t);
  }
  return types;
}

// The entry (t, t) lists the word: without it a step would have no correct
// candidate.
bool EntryHolds(const std::vector<CSlowoExtended*>& entry, const CSlowoExtended* w) {
  const int32_t id = w->idSlowa.AsInteger();
  for (const CSlowoExtended* word : entry)
    if (word->idSlowa.AsInteger() == id) return true;
  return false;
}

}  // namespace

CCwRun::CCwRun(int32_t versionCtl, ICwWindow& window, TCwDraw draw)
    : versionCtl_(versionCtl), window_(window), draw_(std::move(draw)) {}

const std::vector<CSlowoExtended*>& CCwRun::EntryWords(int32_t t) const {
  auto [at, added] = entries_.try_emplace(t);
  if (!added) return at->second;
  const auto outer = params->wordsByMediaPair.find(t);
  if (outer == params->wordsByMediaPair.end()) return at->second;
  const auto inner = outer->second.find(t);
  if (inner == outer->second.end()) return at->second;
  at->second.reserve(inner->second.size());
  for (const auto& [word, count] : inner->second) at->second.push_back(word);
  return at->second;
}

void CCwRun::PrepareRun(CCwiczeniaParams* settings) {
  params = settings;
  entries_.clear();
  lastPairIndex = 0;
  runEnded = false;
}

void CCwRun::ClearSteps() {
  usedWords.clear();
  steps.clear();
}

void CCwRun::TakeRandomWord() {
  int32_t i = draw_(wordCount);
  const int32_t stop = i == 0 ? wordCount - 1 : i - 1;
  while (usedWords[static_cast<size_t>(i)] && i != stop) i = (i + 1) % wordCount;
  usedWords[static_cast<size_t>(i)] = true;
  wordIndex = i;
  ++usedWordCount;
  if (usedWordCount == wordCount) wordsExhausted = true;
}

void CCwRun::TakeNextWord() {
  if (wordIndex + 1 < wordCount) ++wordIndex;
  if (wordIndex + 1 == wordCount) wordsExhausted = true;
}

std::vector<std::pair<int32_t, int32_t>> CCwRun::MatchingPairs() const {
  std::vector<std::pair<int32_t, int32_t>> pairs;
  const int32_t rows = params->GetMatchingRowCount();
  for (int32_t r = 0; r < rows; ++r) {
    const CGraphicComboBox* left = params::BoxAt(params->leftRows, r);
    const CGraphicComboBox* right = params::BoxAt(params->rightRows, r);
    if (!left || !right) break;
    const int32_t x = params::SelectedValue(left).value_or(0);
    const int32_t y = params::SelectedValue(right).value_or(0);
    const std::vector<int32_t> questions = x != 0 ? std::vector<int32_t>{x} : OfferedTypes(left);
    const std::vector<int32_t> answers = y != 0 ? std::vector<int32_t>{y} : OfferedTypes(right);
    for (int32_t q : questions)
      for (int32_t a : answers) pairs.emplace_back(q, a);
  }
  return pairs;
}

bool CCwRun::HasDistractor(int32_t answerType, const CSlowoExtended* w) const {
  for (const CSlowoExtended* other : EntryWords(answerType))
    if (!ShareAnItem(other, w) && HasUsableItem(other, answerType)) return true;
  return false;
}

bool CCwRun::SharesMedia(int32_t answerType, int32_t k, const CSlowoExtended* w) const {
  return ShareAnItem(EntryWords(answerType)[static_cast<size_t>(k)], w);
}

bool CCwRun::ChooseMediaTypes(int32_t& questionType, int32_t& answerType) {
  const std::vector<std::pair<int32_t, int32_t>> pairs = MatchingPairs();
  const int32_t n = static_cast<int32_t>(pairs.size());
  // No pair at all: the word fails, as when every pair has failed.
  if (n == 0) return false;
  std::vector<bool> tried(pairs.size(), false);
  CSlowoExtended* w = params->selectedWords[static_cast<size_t>(wordIndex)];
  for (;;) {
    int32_t r = 0;
    if (n < 2) {
      lastPairIndex = 0;
    } else {
      int32_t x = 0;
      do x = draw_(n + 1);
      while (x == 0 || x == lastPairIndex + 1);
      r = x - 1;
      lastPairIndex = r;
    }
    if (tried[static_cast<size_t>(r)]) {
      const int32_t stop = r == 0 ? n - 1 : r - 1;
      while (tried[static_cast<size_t>(r)] && r != stop) r = (r + 1) % n;
    }
    if (tried[static_cast<size_t>(r)]) return false;
    tried[static_cast<size_t>(r)] = true;
    const auto [q, a] = pairs[static_cast<size_t>(r)];
    if (!w->FindSelectedMedia(q, true) || !w->FindSelectedMedia(a, true) || !EntryHolds(EntryWords(a), w))
      continue;
    if (!HasUsableItem(w, q) || !HasUsableItem(w, a)) {
      missingFileMet_ = true;
      continue;
    }
    if (HasDistractor(a, w)) {
      questionType = q;
      answerType = a;
      return true;
    }
  }
}

CMultimediaExtended* CCwRun::DrawSelectedItem(CSlowoExtended* w, int32_t type) {
  std::vector<CMultimediaExtended*> items;
  const auto group = w->mediaByType.find(type);
  if (group != w->mediaByType.end()) {
    for (const auto& [id, item] : group->second)
      if (IsUsableFor(item, w)) items.push_back(item);
  }
  if (items.empty()) return nullptr;
  if (items.size() == 1) return items.front();
  return items[static_cast<size_t>(draw_(static_cast<int32_t>(items.size())))];
}

bool CCwRun::GenerateStep() {
  stepFound = false;
  int32_t q = 0;
  int32_t a = 0;
  missingFileMet_ = false;
  while (!stepFound && !wordsExhausted) {
    if (params->IsRandomOrder()) TakeRandomWord();
    else TakeNextWord();
    if (ChooseMediaTypes(q, a)) stepFound = true;
  }
  // Once per step, whatever the words passed over for it.
  if (missingFileMet_)
    window_.Message(plugin::kMissingFileCaption, plugin::kMissingFileText, TCwButtons::kOk);
  if (!stepFound) {
    noMoreSteps = true;
    ++currentStep;
    return false;
  }
  ++currentStep;
  ++stepCount;
  CCwStep& step = steps.emplace_back();
  if (stepCount == plannedSteps) lastStepReached = true;

  CSlowoExtended* w = params->selectedWords[static_cast<size_t>(wordIndex)];
  const int32_t wordId = w->idSlowa.AsInteger();
  step.questionMedia = DrawSelectedItem(w, q);
  step.wordId = wordId;
  step.word = w;

  // The candidates' positions in the answer type's selection: the word's
  // own first, then the distractors. Once a scan has gone round the whole
  // entry, distractor words may repeat; the word's own never does.
  const std::vector<CSlowoExtended*>& entry = EntryWords(a);
  const int32_t n = static_cast<int32_t>(entry.size());
  std::vector<int32_t> positions;
  for (int32_t i = 0; i < n; ++i)
    if (entry[static_cast<size_t>(i)]->idSlowa.AsInteger() == wordId) positions.push_back(i);
  bool exhausted = false;
  auto acceptable = [&](int32_t l) {
    if (SharesMedia(a, l, w) || !HasUsableItem(entry[static_cast<size_t>(l)], a)) return false;
    if (!exhausted) return std::find(positions.begin(), positions.end(), l) == positions.end();
    return positions.empty() || l != positions.front();
  };
  const int32_t candidates = std::max(params->GetChoiceCount(), 1);
  for (int32_t c = 1; c < candidates; ++c) {
    int32_t l = draw_(n);
    if (!acceptable(l)) {
      const int32_t start = l;
      do {
        l = (l + 1) % n;
        if (l == start) exhausted = true;
      } while (!acceptable(l));
    }
    positions.push_back(l);
  }
  for (size_t k = 1; k < positions.size(); ++k)
    std::swap(positions[k], positions[static_cast<size_t>(draw_(static_cast<int32_t>(k) + 1))]);

  for (int32_t position : positions) {
    CSlowoExtended* c = entry[static_cast<size_t>(position)];
    CCwCandidate candidate;
    candidate.media = DrawSelectedItem(c, a);
    candidate.word = c;
    candidate.wordId = c->idSlowa.AsInteger();
    step.candidates.push_back(candidate);
  }
  return true;
}
