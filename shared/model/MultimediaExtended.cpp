// Checking a media item for a word, in the order of its effects, and the
// upkeep of the selection index that each check and uncheck makes.
#include "shared/model/MultimediaExtended.h"

#include <algorithm>
#include <array>

#include "platform/Paths.h"
#include "shared/model/MediaTypeCounters.h"
#include "shared/model/MediaTypeIds.h"
#include "shared/model/SelectionIndex.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/TypMultimedia.h"
#include "shared/ui/Counter.h"
#include "shared/ui/GraphicCheckRadio.h"

namespace model {

const wchar_t* MediaFolderOfType(int32_t idTypu) {
  switch (idTypu) {
    case kTypePicture:
      return L"data\\obr\\";
    case kTypePhoto:
      return L"data\\zd\\";
    case kTypeSignVideo:
      return L"data\\mig\\";
    case kTypeNarrator:
      return L"data\\lek\\";
    case kTypeSurroundings:
      return L"data\\oto\\";
    case kTypeOnomatopoeia:
      return L"data\\ono\\";
    case kTypeLetters:
      return L"data\\pal\\";
    case kTypePhonogest:
      return L"data\\fon\\";
    case kTypeExtraPicture:
      return L"data\\pic\\";
    case kTypeScene:
      return L"data\\sce\\";
    default: return nullptr;
  }
}

}  // namespace model

namespace {

// The pairs of media types that one check or uncheck touches for a word,
// each with its number of combinations; the index is then looked up once per
// pair instead of once per combination, with the same result.
class TPairTally {
 public:
  void Add(int32_t t, int32_t u) {
    const int32_t a = std::max(t, u);
    const int32_t b = std::min(t, u);
    for (size_t i = 0; i < size_; ++i) {
      if (At(i).a == a && At(i).b == b) {
        ++At(i).count;
        return;
      }
    }
    if (size_ < few_.size()) {
      few_[size_] = {a, b, 1};
    } else {
      many_.push_back({a, b, 1});
    }
    ++size_;
  }
  // Adds the counts to the word's entries (entered when missing).
  void AddTo(CSlowoExtended* word) {
    for (size_t i = 0; i < size_; ++i) SelectionIndex[At(i).a][At(i).b][word] += At(i).count;
  }
  // Makes the word's entries exactly the counts: an entry of a pair the
  // tally lacks goes, the others are set (entered when missing).
  void ReplaceOn(CSlowoExtended* word) {
    for (auto& [a, pairs] : SelectionIndex) {
      for (auto& [b, words] : pairs) {
        if (words.contains(word) && !Has(a, b)) words.erase(word);
      }
    }
    for (size_t i = 0; i < size_; ++i) SelectionIndex[At(i).a][At(i).b][word] = At(i).count;
  }
  // Takes the counts from the word's entries; an entry that drops below 1
  // goes, a missing one stays missing. The maps of each pair are made
  // either way.
  void TakeFrom(CSlowoExtended* word) {
    for (size_t i = 0; i < size_; ++i) {
      TSlowoExt1Wymiar& words = SelectionIndex[At(i).a][At(i).b];
      auto it = words.find(word);
      if (it == words.end()) continue;
      it->second -= At(i).count;
      if (it->second < 1) words.erase(it);
    }
  }

 private:
  struct Entry {
    int32_t a = 0, b = 0, count = 0;
  };
  Entry& At(size_t i) { return i < few_.size() ? few_[i] : many_[i - few_.size()]; }
  bool Has(int32_t a, int32_t b) {
    for (size_t i = 0; i < size_; ++i)
      if (At(i).a == a && At(i).b == b) return true;
    return false;
  }
  std::array<Entry, 16> few_{};
  std::vector<Entry> many_;
  size_t size_ = 0;
};

}  // namespace

RIVO_POOLED_RECORD_DEFINITION(CMultimediaExtended, 64)

CMultimediaExtended::CMultimediaExtended() = default;

CMultimediaExtended::CMultimediaExtended(const TField* idMultimedia_, const TField* idTypu_, const TField* uwagi_,
                                         const TField* uri_, const TField* rozdzielczoscX_,
                                         const TField* rozdzielczoscY_, const TField* FPS_,
                                         const TField* schematKolorow_, const TField* czestotliwosc_,
                                         const TField* predefiniowana_, const TField* dataDodania_,
                                         const TField* dataEdycji_, const TField* virtualField_,
                                         const TField* dostepny_, CTypMultimedia* type_)
    : CMultimedia(idMultimedia_, idTypu_, uwagi_, uri_, rozdzielczoscX_, rozdzielczoscY_, FPS_, schematKolorow_,
                  czestotliwosc_, predefiniowana_, dataDodania_, dataEdycji_, virtualField_, dostepny_, type_) {}

CMultimediaExtended::~CMultimediaExtended() = default;

uint8_t CMultimediaExtended::GetStateForWord(const CSlowoExtended* word) const {
  return checkedWords.contains(word) ? checkState : 0;
}

void CMultimediaExtended::SetChecked(uint8_t state, CSlowoExtended* word) {
  CCounter* counter = nullptr;
  if (auto it = MediaTypeCounters.find(idTypu.AsInteger()); it != MediaTypeCounters.end()) counter = it->second;

  if (state == 1) {
    if (GetStateForWord(word) == 1) return;
    checkState = 1;
    checkedWords[word] = true;
    model::SetCheckCellsOfRow(cells, 1, word);
    if (counter) counter->CountIn(!cells.empty());
    if (previewCheckBox) previewCheckBox->StoreChecked(1);
    word->IncrementChecked();
    AddCombinations(word);
    checkState = 1;
  } else if (state == 0) {
    templateRefs.clear();
    if (!checkedWords.erase(word)) return;
    model::SetCheckCellsOfRow(cells, 0, word);
    if (counter) counter->CountOut(!cells.empty());
    if (previewCheckBox) previewCheckBox->StoreChecked(0);
    word->DecrementChecked();
    RemoveCombinations(word);
    if (checkedWords.empty()) checkState = 0;
  }
}

void CMultimediaExtended::AddCell(CGraphicListCell* cell) { model::BindCell(cells, cell); }

int32_t CMultimediaExtended::AddWordRef(CSlowoExtended* word) { return ++templateRefs[word]; }

int32_t CMultimediaExtended::ReleaseWordRef(CSlowoExtended* word) {
  auto it = templateRefs.find(word);
  if (it == templateRefs.end()) return 0;
  if (it->second > 0) --it->second;
  return it->second;
}

std::wstring CMultimediaExtended::GetFilePath() const {
  const std::wstring folder = GetFolder();
  if (folder.empty()) return {};
  const std::wstring name = uri.AsString();
  if (!platform::IsPlainFileName(name)) return {};
  return folder + name;
}

std::wstring CMultimediaExtended::GetFolder() const {
  if (virtual_.AsInteger() == 1) return {};
  const wchar_t* folder = model::MediaFolderOfType(idTypu.AsInteger());
  return folder ? folder : std::wstring();
}

// The other items checked for the word, skipping the item itself (by
// identity) within its own type.
template <class Tally>
void CMultimediaExtended::TallyPartners(CSlowoExtended* word, int32_t t, Tally& tally) const {
  const int32_t id = idMultimedia.AsInteger();
  for (const CMultimediaExtended* x : word->mediaItems) {
    int32_t u = 0;
    if (x->GetStateForWord(word) != 1 || !x->IndexType(u)) continue;
    if (u != t || x->idMultimedia.AsInteger() != id) tally.Add(t, u);
  }
}

bool CMultimediaExtended::IndexType(int32_t& type) const {
  if (!typMultimedia) return false;
  type = typMultimedia->idTypu.AsInteger();
  return true;
}

void CMultimediaExtended::ReindexWord(CSlowoExtended* word) {
  // Each checked item with itself and with every checked item before it.
  TPairTally tally;
  std::vector<int32_t> earlier;
  for (const CMultimediaExtended* item : word->mediaItems) {
    int32_t t = 0;
    if (item->GetStateForWord(word) != 1 || !item->IndexType(t)) continue;
    tally.Add(t, t);
    for (int32_t u : earlier) tally.Add(t, u);
    earlier.push_back(t);
  }
  tally.ReplaceOn(word);
}

// A partner counts only when it is checked for this same word: counting an
// item checked for another word would leave counts behind once that word
// lets go of it. The item with itself is one combination of (t, t).
void CMultimediaExtended::AddCombinations(CSlowoExtended* word) {
  int32_t t = 0;
  if (checkState != 1 || !IndexType(t)) return;
  TPairTally tally;
  tally.Add(t, t);
  TallyPartners(word, t, tally);
  tally.AddTo(word);
}

void CMultimediaExtended::RemoveCombinations(CSlowoExtended* word) {
  int32_t t = 0;
  if (!IndexType(t)) return;
  TPairTally tally;
  tally.Add(t, t);
  TallyPartners(word, t, tally);
  tally.TakeFrom(word);
}
