// The caption run's state: its words, the letters of a caption as the
// answer row shows them and the test whether a stored answer still fits
// its caption.
#include "plugins/caption/PoRun.h"

#include <algorithm>

#include "platform/Assert.h"
#include "shared/db/SystemUtilities.h"
#include "shared/drawing/RandomSlowa.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/ControlValues.h"
#include "shared/params/PodpisParams.h"

// Changes letters one for one, so the length and every index stay the same. Up to code 210 only A
// to Z change; the limit lies just below Ó, which is 211. Above it, a letter is looked up in
// kCapitals and replaced from the same place in kSmall, so the two tables must keep the same
// order. Other characters pass unchanged.
UnicodeString LowerCasePolish(const UnicodeString& text) {
  static constexpr wchar_t kCapitals[] = L"ĄĘŚĆŃŹŻÓŁ";
  static constexpr wchar_t kSmall[] = L"ąęśćńźżół";
  UnicodeString result = text;
  for (wchar_t& c : result) {
    if (c <= 210) {
      if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
      continue;
    }
    for (size_t i = 0; kCapitals[i] != L'\0'; ++i)
      if (c == kCapitals[i]) {
        c = kSmall[i];
        break;
      }
  }
  return result;
}

// Only the plain space is left out; a line break or a punctuation mark counts as a letter.
int32_t CaptionLetterCount(const UnicodeString& caption) {
  return static_cast<int32_t>(std::count_if(caption.begin(), caption.end(), [](wchar_t c) { return c != L' '; }));
}

CPoRun::CPoRun(TDrawingModule& drawing) : drawing_(drawing) {}

CPoRun::~CPoRun() = default;

size_t CPoRun::WordCount() const { return params ? params->shownItems.size() : 0; }

// Unlike WordCount, this and ItemAt need params to be set, and an index past the end throws from
// at().
CSlowoExtended* CPoRun::WordAt(size_t index) const { return params->shownItems.at(index).second; }

CMultimediaExtended* CPoRun::ItemAt(size_t index) const { return params->shownItems.at(index).first; }

void CPoRun::StampEndTime() {
  // Until the run is closed a later call replaces the time; afterwards it stays fixed.
  if (!closed) endTime = std::make_unique<TDateTime>(Clock());
}

void CPoRun::BeginRun() {
  closed = false;
  summaryShown = false;
  // A start time already present is kept, so a run that is taken up again still counts from its
  // first start. FreeRun clears it.
  if (!startTime) startTime = std::make_unique<TDateTime>(Clock());
  endTime.reset();
}

// States are added one at a time, in word order: with three states, currentWord may be 0 to 3, and
// 3 appends the fourth. Skipping further ahead fails the assertion.
CPoRun::CZadanieState& CPoRun::CurrentWordState() {
  RIVO_ASSERT(currentWord <= wordStates.size());
  if (currentWord == wordStates.size()) wordStates.push_back(std::make_unique<CZadanieState>());
  return *wordStates[currentWord];
}

// Closes the run if every state present is solved. A word without a state is not looked at.
void CPoRun::JudgeSolved() {
  closed = true;
  for (const auto& s : wordStates)
    if (!s->solved) closed = false;
}

void CPoRun::FreeRun() {
  wordStates.clear();
  wordDrawer.reset();
  startTime.reset();
}

bool CPoRun::Capitals() const { return params::IsOn(params->printedCapitalsRadio); }
bool CPoRun::Arranging() const { return params::IsOn(params->arrangingRadio); }
bool CPoRun::IsTest() const { return params::IsOn(params->testRadio); }

UnicodeString CPoRun::AnswerText(const CSlowoExtended* word) const {
  const UnicodeString caption = word->napis.AsString();
  return Capitals() ? UpperCasePolish(caption) : LowerCasePolish(caption);
}

// Tells whether a stored state can be used with the caption as it reads now, in the current letter
// case and mode. For "ala ma" it wants five slots with tile indexes 0 to 4, since the space gets
// none, but when arranging a board of six characters, the space included.
bool CPoRun::StateFitsCaption(size_t index) const {
  if (index >= wordStates.size() || index >= WordCount()) return false;
  const CZadanieState& state = *wordStates[index];
  const UnicodeString answer = AnswerText(WordAt(index));
  UnicodeString letters;
  for (wchar_t c : answer)
    if (c != L' ') letters += c;
  const auto count = static_cast<int32_t>(letters.size());
  if (state.slots.size() != letters.size()) return false;
  // -1 is valid: it is the cursor of a row with nothing to fill.
  if (state.cursor < -1 || state.cursor >= count) return false;
  for (size_t j = 0; j < state.slots.size(); ++j) {
    const CLiterkiData& slot = *state.slots[j];
    // A hint has an expected value of 0 and passes whatever letter it shows.
    if (slot.expected != 0 && slot.expected != static_cast<int32_t>(letters[j])) return false;
    if (slot.shown < 0 || slot.shown > 2) return false;
    // One answer tile per letter, in caption order.
    if (slot.tileIndex != static_cast<int32_t>(j)) return false;
  }
  // The board: the alphabet when captioning, the caption's own characters,
  // shuffled, when arranging.
  std::vector<int32_t> board(state.letterOrder);
  std::vector<int32_t> expected;
  if (Arranging()) {
    for (wchar_t c : answer) expected.push_back(static_cast<int32_t>(c));
  } else {
    const UnicodeString alphabet = Capitals() ? UpperCasePolish(kAlphabet) : UnicodeString(kAlphabet);
    for (wchar_t c : alphabet) expected.push_back(static_cast<int32_t>(c));
  }
  // Sorting makes the comparison blind to the shuffle but not to repeats: "laa" fits "ala", while
  // "lla" does not. Only the copy is sorted, so the stored order is kept.
  std::sort(board.begin(), board.end());
  std::sort(expected.begin(), expected.end());
  return board == expected;
}
