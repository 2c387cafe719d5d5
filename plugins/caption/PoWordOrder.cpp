// The order of a caption run's words: the next word from the ordered list,
// or drawn at random with the least-shown first, and the media item shown
// for it. Every word taken raises the patient's count (a word drawn at
// random twice: once by the draw, once by its item). A word whose item's
// file is missing is passed over: the next word is taken in its place and
// the window says a file is missing.
#include <algorithm>
#include <limits>

#include "platform/Exception.h"
#include "plugins/caption/PoRun.h"
#include "plugins/common/MediaFileCheck.h"
#include "shared/drawing/DrawingModule.h"
#include "shared/drawing/RandomSlowa.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/Pacjent.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/ControlValues.h"
#include "shared/params/PodpisParams.h"

namespace {

bool HasAnyTypePair(const std::vector<TPoint>& pairs) {
  for (const TPoint& p : pairs)
    if (p.X == 0 && p.Y == 0) return true;
  return false;
}

bool HasSelectedItem(const CSlowoExtended& word, int32_t idTypu) {
  auto items = word.mediaByType.find(idTypu);
  if (items == word.mediaByType.end()) return false;
  for (const auto& entry : items->second)
    if (entry.second->checkState == 1) return true;
  return false;
}

}  // namespace

CRandomSlowa& CPoRun::Drawer() {
  if (!wordDrawer) {
    const int32_t patientId = params->patient ? params->patient->idPacjenta.AsInteger() : 0;
    wordDrawer = std::make_unique<CRandomSlowa>(drawing_, params->matchingPairs, params->mediaTypes,
                                                std::vector<int32_t>{}, params->database, patientId);
  }
  return *wordDrawer;
}

namespace {

// The item shown for a word: the first of a drawn pair of the matching
// rows. A row of "wszystkie" (the pair 0, 0) offers no item to the pair
// draw, so such a row takes one of the word's selected items of an allowed
// type, the type drawn at random.
CMultimediaExtended* DrawItem(CRandomSlowa& drawer, TDrawingModule& drawing, const CPodpisParams& params,
                              CSlowoExtended* word, bool markSharing) {
  CRandomSlowa::TMediaPair pair = drawer.DrawMediaForAnyPair(word, true, true, markSharing);
  if (pair.first && pair.second) return pair.first;
  if (!HasAnyTypePair(params.matchingPairs)) return nullptr;
  std::vector<int32_t> types;
  for (int32_t t : params.mediaTypes)
    if (HasSelectedItem(*word, t)) types.push_back(t);
  if (types.empty()) return nullptr;
  const int32_t t = types[static_cast<size_t>(drawing.random.Below(static_cast<int32_t>(types.size())))];
  pair = drawer.DrawMedia(word, t, t, true, true, true, markSharing);
  return pair.first && pair.second ? pair.first : nullptr;
}

}  // namespace

bool CPoRun::DrawNextWord() {
  bool missing = false;
  const bool drawn = DrawUsableWord(missing);
  if (missing) MissingMediaFile();
  return drawn;
}

bool CPoRun::DrawUsableWord(bool& missing) {
  CPodpisParams& p = *params;
  // The word goes into the run only when its item's file is there.
  auto take = [&](CMultimediaExtended* item, CSlowoExtended* word) {
    if (!plugin::CMediaFileCheck::Present(item)) {
      missing = true;
      return false;
    }
    p.shownItems.emplace_back(item, word);
    return true;
  };
  if (params::IsOn(p.keepOrderRadio)) {
    // "nwsz" takes the list as "wsz" does: the planned count is the list.
    if (!params::IsOn(p.allWordsRadio) && !params::IsOn(p.givenNumberRadio))
      throw Exception(L"Niemożliwe że tu jestem !");
    CRandomSlowa& drawer = Drawer();
    ++p.wordPosition;
    if (p.wordPosition < 0) p.wordPosition = 0;
    for (; static_cast<size_t>(p.wordPosition) < p.orderedWords.size(); ++p.wordPosition) {
      CSlowoExtended* word = p.orderedWords[static_cast<size_t>(p.wordPosition)];
      if (!word) return false;
      CMultimediaExtended* item = DrawItem(drawer, drawing_, p, word, true);
      if (item && take(item, word)) return true;
    }
    return false;
  }
  if (params::IsOn(p.randomOrderRadio)) {
    size_t limit = 0;
    if (params::IsOn(p.allWordsRadio)) limit = std::numeric_limits<size_t>::max();
    else if (params::IsOn(p.givenNumberRadio))
      limit = static_cast<size_t>(std::max(0, params::StrToIntDef(params::EditText(p.wordCountEdit), 0)));
    if (p.shownItems.size() >= limit) return false;
    CRandomSlowa& drawer = Drawer();
    for (;;) {
      int32_t a = 0;
      int32_t b = 0;
      CSlowoExtended* word = drawer.DrawWord(&a, &b, 1, true, true);
      if (!word) return false;
      CMultimediaExtended* item = DrawItem(drawer, drawing_, p, word, false);
      if (item && take(item, word)) return true;
    }
  }
  // Neither order: no word, and the summary follows.
  return false;
}
