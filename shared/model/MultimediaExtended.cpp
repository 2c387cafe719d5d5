#include "shared/model/MultimediaExtended.h"

#include <algorithm>

#include "platform/Paths.h"
#include "shared/model/MediaTypeCounters.h"
#include "shared/model/SelectionIndex.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/TypMultimedia.h"
#include "shared/ui/Counter.h"
#include "shared/ui/GraphicCheckRadio.h"

namespace {

// The folder of each media type's files, relative to the program folder.
const wchar_t* FolderOfType(int32_t idTypu) {
  switch (idTypu) {
    case 1: return L"data\\obr\\";
    case 2: return L"data\\zd\\";
    case 3: return L"data\\mig\\";
    case 4: return L"data\\lek\\";
    case 5: return L"data\\oto\\";
    case 6: return L"data\\ono\\";
    case 9: return L"data\\pal\\";
    case 10: return L"data\\fon\\";
    case 11: return L"data\\pic\\";
    case 12: return L"data\\sce\\";
    default: return nullptr;
  }
}

// The word's entry for the pair (a, b), a >= b; the maps of the pair are
// made when missing.
TSlowoExt1Wymiar& PairOf(int32_t a, int32_t b) { return SelectionIndex[a][b]; }

void IncrementPair(int32_t a, int32_t b, CSlowoExtended* word) { ++PairOf(a, b)[word]; }

void DecrementPair(int32_t a, int32_t b, CSlowoExtended* word) {
  TSlowoExt1Wymiar& words = PairOf(a, b);
  auto it = words.find(word);
  if (it == words.end()) return;
  if (--it->second < 1) words.erase(it);
}

}  // namespace

CMultimediaExtended::CMultimediaExtended() = default;

CMultimediaExtended::CMultimediaExtended(const TField* idMultimedia, const TField* idTypu, const TField* uwagi,
                                         const TField* uri, const TField* rozdzielczoscX,
                                         const TField* rozdzielczoscY, const TField* FPS,
                                         const TField* schematKolorow, const TField* czestotliwosc,
                                         const TField* predefiniowana, const TField* dataDodania,
                                         const TField* dataEdycji, const TField* virtualField,
                                         const TField* dostepny, CTypMultimedia* type)
    : CMultimedia(idMultimedia, idTypu, uwagi, uri, rozdzielczoscX, rozdzielczoscY, FPS, schematKolorow,
                  czestotliwosc, predefiniowana, dataDodania, dataEdycji, virtualField, dostepny, type) {}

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
    if (counter) {
      ++counter->counter3;
      if (!cells.empty()) ++counter->counter1;
    }
    if (previewCheckBox) previewCheckBox->StoreChecked(1);
    word->IncrementChecked();
    AddCombinations(word);
    checkState = 1;
  } else if (state == 0) {
    templateRefs.clear();
    if (!checkedWords.erase(word)) return;
    model::SetCheckCellsOfRow(cells, 0, word);
    if (counter) {
      if (!cells.empty()) --counter->counter1;
      if (counter->counter3 > 0) --counter->counter3;
      if (counter->counter1 <= 0) counter->counter1 = 0;
    }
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
  const wchar_t* folder = FolderOfType(idTypu.AsInteger());
  return folder ? folder : std::wstring();
}

bool CMultimediaExtended::IndexType(int32_t& type) const {
  if (!typMultimedia) return false;
  type = typMultimedia->idTypu.AsInteger();
  return true;
}

// A partner counts only when it is checked for this same word: counting an
// item checked for another word would leave counts behind once that word
// lets go of it.
void CMultimediaExtended::AddCombinations(CSlowoExtended* word) {
  int32_t t = 0;
  if (checkState != 1 || !IndexType(t)) return;
  IncrementPair(t, t, word);  // the item with itself
  const int32_t id = idMultimedia.AsInteger();
  for (CMultimediaExtended* x : word->mediaItems) {
    int32_t u = 0;
    if (x->GetStateForWord(word) != 1 || !x->IndexType(u)) continue;
    if (u != t) {
      IncrementPair(std::max(t, u), std::min(t, u), word);
    } else if (x->idMultimedia.AsInteger() != id) {
      ++PairOf(t, t)[word];
    }
  }
}

void CMultimediaExtended::RemoveCombinations(CSlowoExtended* word) {
  int32_t t = 0;
  if (!IndexType(t)) return;
  DecrementPair(t, t, word);
  const int32_t id = idMultimedia.AsInteger();
  for (CMultimediaExtended* x : word->mediaItems) {
    int32_t u = 0;
    if (x->GetStateForWord(word) != 1 || !x->IndexType(u)) continue;
    if (u != t) {
      DecrementPair(std::max(t, u), std::min(t, u), word);
    } else if (x->idMultimedia.AsInteger() != id) {
      DecrementPair(t, t, word);
    }
  }
}
