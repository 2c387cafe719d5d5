// Keeping the loaded library in step without reading the database: the
// words' two media lists when the excluded media types change, and the
// occurrence records of the selected patient.
#include "shared/db/DBFExtended.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/LiczbaWystapienExtended.h"

namespace {

// Moves the items of `from` for which `move` holds to the end of `to`, in
// their order; the others keep theirs. Returns the moved items.
template <class Move>
std::vector<CMultimediaExtended*> MoveItems(std::vector<CMultimediaExtended*>& from,
                                            std::vector<CMultimediaExtended*>& to, Move move) {
  std::vector<CMultimediaExtended*> moved;
  std::vector<CMultimediaExtended*> kept;
  for (CMultimediaExtended* item : from) (move(item) ? moved : kept).push_back(item);
  from = std::move(kept);
  to.insert(to.end(), moved.begin(), moved.end());
  return moved;
}

}  // namespace

void CDBFExtended::RebuildWordMultimediaByType(THmSlowaExt& words, const TExcludedMediaTypes& excluded) {
  auto isExcluded = [&excluded](const CMultimediaExtended* item) {
    return excluded.contains(item->idTypu.AsInteger());
  };
  for (auto& [id, word] : words) {
    const uint8_t oldState = word->GetCheckState();
    const std::vector<CMultimediaExtended*> out = MoveItems(word->mediaItems, word->excludedMediaItems, isExcluded);
    for (CMultimediaExtended* item : out) word->UnindexMedia(item);
    auto isIncluded = [&isExcluded](const CMultimediaExtended* item) { return !isExcluded(item); };
    const std::vector<CMultimediaExtended*> in = MoveItems(word->excludedMediaItems, word->mediaItems, isIncluded);
    for (CMultimediaExtended* item : in) word->IndexMedia(item);
    // The word's state is what the therapist can see and change: a checked
    // item the mode hides no longer counts, one it shows again counts.
    if (!out.empty() || !in.empty()) word->RecountChecked(oldState);
  }
}

std::unique_ptr<THmSortedLiczbyWystapienExt> CDBFExtended::BuildOccurrenceIndex(THmSlowaExt& words,
                                                                               THmLiczbyWystapienExt counts,
                                                                               int32_t idPacjenta) {
  auto index = std::make_unique<THmSortedLiczbyWystapienExt>();
  index->reserve(words.size() + counts.size());
  for (auto& [key, record] : counts) {
    auto word = words.find(record->idSlowa.AsInteger());
    if (word != words.end()) {
      record->slowo = word->second.get();
      word->second->occurrence = record.get();
    }
    // A count of a word that is not loaded stays in the index, unattached.
    const int32_t liczba = record->liczba.AsInteger();
    index->emplace(liczba, std::move(record));
  }
  for (auto& [id, word] : words) {
    if (word->occurrence) continue;
    auto record = std::make_unique<CLiczbaWystapienExtended>(idPacjenta, word->idSlowa.AsInteger());
    record->slowo = word.get();
    word->occurrence = record.get();
    index->emplace(0, std::move(record));
  }
  return index;
}

void CDBFExtended::ReleaseOccurrenceIndex(std::unique_ptr<THmSortedLiczbyWystapienExt> index) {
  if (!index) return;
  for (auto& [liczba, record] : *index) {
    if (record->slowo && record->slowo->occurrence == record.get()) record->slowo->occurrence = nullptr;
  }
}
