// The record classes of the main database and their maps keyed by id. A
// map owns its records; records never own the records they point to.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>

class CPacjent;
class CSlowo;
class CGrupa;
class CMultimedia;
class CTypMultimedia;
class CZadanie;
class CZadaniePacjenta;
class CSzablon;
class CBadanie;
class CTworca;
class COpcjaZadaniaPacjenta;
class CLiczbaWystapien;
class CSlowoExtended;
class CGrupaExtended;
class CMultimediaExtended;
class CTypMultimediaExtended;
class CSzablonExtended;
class CLiczbaWystapienExtended;

template <class Record>
using THashMap = std::unordered_map<int32_t, std::unique_ptr<Record>>;

// The record of the id in a map of records, or null when the map lacks it.
template <class Map>
auto* Find(Map& map, int32_t id) {
  auto it = map.find(id);
  return it == map.end() ? nullptr : it->second.get();
}

using THmPacjenci = THashMap<CPacjent>;
using THmBadania = THashMap<CBadanie>;
using THmSlowa = THashMap<CSlowo>;
using THmMultimedia = THashMap<CMultimedia>;
using THmGrupy = THashMap<CGrupa>;
using THmTworcy = THashMap<CTworca>;
using THmZadania = THashMap<CZadanie>;
using THmZadaniaPacjenta = THashMap<CZadaniePacjenta>;
// Keyed by the option of the task kind (idOpcjiZadania), not by the row id.
using THmOpcjeZadaniaPacjenta = THashMap<COpcjaZadaniaPacjenta>;

// The data model's records with their relations and selection, as the
// start-up loads them.
using THmSlowaExt = THashMap<CSlowoExtended>;
using THmMultimediaExt = THashMap<CMultimediaExtended>;
using THmGrupyExt = THashMap<CGrupaExtended>;
using THmTypyMultimediowExt = THashMap<CTypMultimediaExtended>;
using THmSzablonyExt = THashMap<CSzablonExtended>;
// A patient's occurrence counts by CLiczbaWystapien::GetKey, the
// (idSlowa, idPacjenta) pair.
using THmLiczbyWystapienExt = std::unordered_map<int64_t, std::unique_ptr<CLiczbaWystapienExtended>>;
// Media items by idMultimedia that belong to another map.
using THmMultimediaExtRefs = std::unordered_map<int32_t, CMultimediaExtended*>;
// The selected patient's occurrence index: the records by their count
// `liczba`, several under one count. It owns the records.
using THmSortedLiczbyWystapienExt = std::unordered_multimap<int32_t, std::unique_ptr<CLiczbaWystapienExtended>>;

// The media types the main window leaves out of the words' media lists and
// out of the matching rows.
using TExcludedMediaTypes = std::set<int32_t>;
