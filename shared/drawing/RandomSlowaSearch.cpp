// The word drawer's candidate search: resolving a pair side that stands for
// any media type, counting what a pair still offers and telling drawn words.
// Walks follow the maps' own iteration order and wrap from the last key to
// the first; reading an entry creates it empty, looking for a key does not.
#include <algorithm>
#include <iterator>
#include <vector>

#include "shared/drawing/DrawingModule.h"
#include "shared/drawing/ENoFound.h"
#include "shared/drawing/RandomSlowa.h"
#include "shared/model/TypMultimediaExtended.h"

namespace {

constexpr wchar_t kNoType[] = L"Nie moge znaleść typu";
constexpr wchar_t kSearchedAll[] = L"Przeszukano wszystko ! nie umie znaleźć typu";

// The key after `key` in the map's order, wrapping; false when the key is
// not in the map.
template <class Map>
bool NextKey(const Map& map, int32_t key, int32_t& next) {
  auto it = map.find(key);
  if (it == map.end()) return false;
  ++it;
  next = it == map.end() ? map.begin()->first : it->first;
  return true;
}

bool Seen(const std::vector<int32_t>& seen, int32_t key) {
  return std::find(seen.begin(), seen.end(), key) != seen.end();
}

}  // namespace

bool CRandomSlowa::IsTypeAllowed(int32_t idTypu) const {
  return std::find(allowedTypes.begin(), allowedTypes.end(), idTypu) != allowedTypes.end();
}

int32_t CRandomSlowa::DrawAllowedType() {
  const THmTypyMultimediowExt* types = module_.mediaTypes;
  // Drawing until an allowed type comes up would never end without one.
  if (!types || std::none_of(types->begin(), types->end(), [this](const auto& e) { return IsTypeAllowed(e.first); })) {
    throw ENoFound(kNoType);
  }
  for (;;) {
    auto it = std::next(types->begin(), module_.random.Below(static_cast<int32_t>(types->size())));
    if (IsTypeAllowed(it->first)) return it->first;
  }
}

int32_t CRandomSlowa::FindPartnerType(int32_t fixed, int32_t start, int32_t stop) {
  THmParyTypowSlowa& index = module_.wordIndex;
  std::vector<int32_t> seen;
  int32_t c = start;
  for (;;) {
    const int32_t hi = std::max(fixed, c);
    const int32_t lo = std::min(fixed, c);
    if (IsTypeAllowed(hi) && IsTypeAllowed(lo) && !index[hi][lo].empty()) return c;
    seen.push_back(c);
    int32_t next = 0;
    const bool found = c < fixed ? NextKey(index[fixed], c, next) : NextKey(index, c, next);
    if (!found) throw ENoFound(kNoType);
    if (next == stop || Seen(seen, next)) throw ENoFound(kSearchedAll);
    c = next;
  }
}

CRandomSlowa::TTypePair CRandomSlowa::PickTypePair(int32_t first, int32_t second, int32_t stop) {
  THmParyTypowSlowa& index = module_.wordIndex;
  std::vector<int32_t> tried;
  int32_t a = first;
  for (;;) {
    try {
      return {a, FindPartnerType(a, second, second)};
    } catch (const ENoFound&) {
      // This first type has no partner; the next outer key is tried.
    }
    tried.push_back(a);
    if (index.empty()) throw ENoFound(L"Nie znaleziono słowa");
    int32_t next = 0;
    if (!NextKey(index, a, next)) next = index.begin()->first;
    if (next == stop || Seen(tried, next)) throw ENoFound(L"Nie znaleziono słowa");
    a = next;
  }
}

int32_t CRandomSlowa::CountPartnerWords(int32_t fixed, int32_t start, int32_t stop) {
  THmParyTypowSlowa& index = module_.wordIndex;
  std::vector<int32_t> counted;
  int32_t sum = 0;
  int32_t c = start;
  for (;;) {
    sum += Remaining(fixed, c);
    counted.push_back(c);
    int32_t next = 0;
    if (c < fixed) {
      TSlowoExt2Wymiar& pairs = index[fixed];
      if (!NextKey(pairs, c, next)) next = pairs.begin()->first;
    } else if (!NextKey(index, c, next)) {
      next = index.begin()->first;
    }
    if (next == stop || Seen(counted, next)) return sum;
    c = next;
  }
}

int32_t CRandomSlowa::CountAllPairWords() {
  THmParyTypowSlowa& index = module_.wordIndex;
  // The keys first: reading an entry may add an outer key while we walk.
  std::vector<std::pair<int32_t, int32_t>> keys;
  for (const auto& [t1, pairs] : index) {
    for (const auto& [t2, words] : pairs) keys.emplace_back(t1, t2);
  }
  int32_t sum = 0;
  for (const auto& [t1, t2] : keys) sum += Remaining(t1, t2);
  return sum;
}

int32_t CRandomSlowa::Remaining(int32_t a, int32_t b) {
  const int32_t hi = std::max(a, b);
  const int32_t lo = std::min(a, b);
  return static_cast<int32_t>(module_.wordIndex[hi][lo].size()) - static_cast<int32_t>(usedWords[hi][lo].size());
}

bool CRandomSlowa::IsWordUsed(const CSlowoExtended* word) const {
  auto* key = const_cast<CSlowoExtended*>(word);
  for (const auto& [a, pairs] : usedWords) {
    for (const auto& [b, words] : pairs) {
      if (words.contains(key)) return true;
    }
  }
  return false;
}
