// The word drawer: construction, the draw of a word and of a second word of
// the same pair, and the count of a drawn word.
#include "shared/drawing/RandomSlowa.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/Exception.h"
#include "shared/db/DBFExtended.h"
#include "shared/drawing/DrawingModule.h"
#include "shared/drawing/ENoFound.h"
#include "shared/drawing/LeastOccurrences.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/LiczbaWystapienExtended.h"

namespace {

// A pass that accepts no word only ever sets words aside, so a draw that
// could still succeed keeps shrinking what it offers; this bound only
// guards against a case nobody foresaw.
constexpr int64_t kPassesBase = 1000;
constexpr int64_t kPassesPerWord = 64;

}  // namespace

CRandomSlowa::CRandomSlowa(TDrawingModule& module, std::vector<TPoint> candidatePairs_,
                           std::vector<int32_t> allowedTypes_, std::vector<int32_t> secondTypes_,
                           CDBFExtended* database_, int32_t patientId_)
    : patientId(patientId_),
      candidatePairs(std::move(candidatePairs_)),
      allowedTypes(std::move(allowedTypes_)),
      secondTypes(std::move(secondTypes_)),
      database(database_),
      module_(module) {
  if (module_.wordIndex.empty()) throw Exception(L"Nie mogę dorwać słów");
}

CSlowoExtended* CRandomSlowa::DrawWord(int32_t* typeA, int32_t* typeB, int32_t minWords, bool countIt,
                                       bool writeDb) {
  int64_t words = 0;
  for (const auto& [a, pairs] : module_.wordIndex) {
    for (const auto& [b, set] : pairs) words += static_cast<int64_t>(set.size());
  }
  const int64_t passLimit = kPassesBase + kPassesPerWord * words;
  for (int64_t pass = 0; pass < passLimit; ++pass) {
    availableWordCount = 0;
    std::vector<TPoint> usable;
    for (const TPoint& pair : candidatePairs) {
      const int32_t offer = Offer(pair);
      if (offer >= minWords) {
        availableWordCount += offer;
        usable.push_back(pair);
      }
    }
    if (availableWordCount == 0) return nullptr;
    candidatePairs = std::move(usable);

    const TPoint& pair = candidatePairs[static_cast<size_t>(module_.random.Below(static_cast<int32_t>(candidatePairs.size())))];
    int32_t a = std::max(pair.X, pair.Y);
    int32_t b = std::min(pair.X, pair.Y);
    *typeA = a;
    *typeB = b;
    if (b == 0 && a != 0) {
      const int32_t start = DrawAllowedType();
      b = FindPartnerType(a, start, start);
    } else if (a == 0 && b == 0) {
      const int32_t first = DrawAllowedType();
      const int32_t second = DrawAllowedType();
      std::tie(a, b) = PickTypePair(first, second, first);
    } else if (module_.wordIndex[a][b].empty()) {
      throw ENoFound(L"Nie znaleziono żadnego słowa");
    }
    if (b > a) std::swap(a, b);
    *typeA = a;
    *typeB = b;

    if (CSlowoExtended* word = DrawFromSet(a, b, countIt, writeDb)) return word;
    if (!CanStillDraw()) break;
  }
  // Nothing undrawn can be reached any more: end as the draw ends once no
  // pair offers a word.
  availableWordCount = 0;
  return nullptr;
}

CSlowoExtended* CRandomSlowa::DrawOtherWord(int32_t typeA, int32_t typeB, bool countIt, bool writeDb) {
  const int32_t a = std::max(typeA, typeB);
  const int32_t b = std::min(typeA, typeB);
  if (module_.wordIndex[a][b].empty()) throw ENoFound(L"Nie znaleziono żadnego słowa");
  // A pass without a word means the pair has no undrawn word, and drawing
  // again cannot change that.
  return DrawFromSet(a, b, countIt, writeDb);
}

CSlowoExtended* CRandomSlowa::DrawFromSet(int32_t a, int32_t b, bool countIt, bool writeDb) {
  TSlowoExt1Wymiar& words = module_.wordIndex[a][b];
  if (words.empty()) return nullptr;
  auto candidate = std::next(words.begin(), module_.random.Below(static_cast<int32_t>(words.size())));

  TResetCounts reset;
  if (HasPatient()) reset = [this](const TSlowoExt1Wymiar& set, int32_t value) { ResetCounts(set, value); };
  const int32_t least =
      FindLeastOccurrences(words, [this](const CSlowoExtended* w) { return IsWordUsed(w); }, kResetThreshold, reset)
          .first;

  CSlowoExtended* accepted = nullptr;
  const bool candidateUsed = IsWordUsed(candidate->first);
  if (OccurrenceCount(candidate->first) <= least && !candidateUsed) {
    accepted = candidate->first;
  } else {
    // A least-shown candidate drawn under another pair is set aside for this
    // one too, so the pair offers one word fewer.
    if (OccurrenceCount(candidate->first) <= least) usedWords[a][b].try_emplace(candidate->first, candidate->second);
    for (const auto& [word, combinations] : words) {
      if (OccurrenceCount(word) <= least && !IsWordUsed(word)) {
        accepted = word;
        break;
      }
    }
  }
  if (!accepted) return nullptr;
  if (countIt) IncrementOccurrence(accepted, writeDb);
  usedWords[a][b].try_emplace(accepted, words.find(accepted)->second);
  return accepted;
}

int32_t CRandomSlowa::Offer(const TPoint& pair) {
  const int32_t x = std::max(pair.X, pair.Y);
  const int32_t y = std::min(pair.X, pair.Y);
  if (y != 0) return Remaining(x, y);
  if (x != 0) {
    const int32_t first = module_.wordIndex.begin()->first;
    return CountPartnerWords(x, first, first);
  }
  return CountAllPairWords();
}

bool CRandomSlowa::HasUndrawnWord(const TSlowoExt1Wymiar& words) const {
  return std::any_of(words.begin(), words.end(), [this](const auto& entry) { return !IsWordUsed(entry.first); });
}

bool CRandomSlowa::CanStillDraw() const {
  for (const TPoint& pair : candidatePairs) {
    const int32_t x = std::max(pair.X, pair.Y);
    const int32_t y = std::min(pair.X, pair.Y);
    if (y != 0) {
      auto outer = module_.wordIndex.find(x);
      if (outer == module_.wordIndex.end()) continue;
      auto inner = outer->second.find(y);
      if (inner != outer->second.end() && HasUndrawnWord(inner->second)) return true;
      continue;
    }
    // An open side resolves only to allowed types, the fixed side too.
    if (x != 0 && !IsTypeAllowed(x)) continue;
    for (const auto& [hi, pairs] : module_.wordIndex) {
      for (const auto& [lo, words] : pairs) {
        if (!IsTypeAllowed(hi) || !IsTypeAllowed(lo)) continue;
        if (x != 0 && hi != x && lo != x) continue;
        if (HasUndrawnWord(words)) return true;
      }
    }
  }
  return false;
}

void CRandomSlowa::ResetCounts(const TSlowoExt1Wymiar& words, int32_t value) {
  if (database) {
    database->ResetOccurrenceCounts(words, value);
    return;
  }
  for (const auto& [word, combinations] : words) {
    if (word->occurrence) word->occurrence->liczba.SetInteger(value);
  }
}

CSlowoExtended* CRandomSlowa::IncrementOccurrence(CSlowoExtended* word, bool writeToDatabase) {
  if (!HasPatient()) return word;
  const bool write = writeToDatabase && database;
  CLiczbaWystapienExtended* record = word->occurrence;
  if (!record) {
    // The word belongs to the host, which keeps no record for it: its row
    // gets the count 1, and the save's update keeps it to one row.
    CLiczbaWystapienExtended fresh(patientId, word->idSlowa.AsInteger(), 1);
    if (write) database->SaveOccurrenceCount(fresh);
    return word;
  }
  record->liczba.SetInteger(OccurrenceCount(word) + 1);
  if (write) database->SaveOccurrenceCount(*record);
  return word;
}
