/*
 * Ties the three fields to their column names, fills a new count from plain integers and packs its
 * two ids into one key.
 */
#include "shared/model/LiczbaWystapien.h"

const std::array<db::Column<CLiczbaWystapien>, CLiczbaWystapien::kColumnCount>& CLiczbaWystapien::Columns() {
  static const std::array<db::Column<CLiczbaWystapien>, kColumnCount> columns = {{
      {L"idSlowa", &CLiczbaWystapien::idSlowa},
      {L"idPacjenta", &CLiczbaWystapien::idPacjenta},
      {L"liczba", &CLiczbaWystapien::liczba},
  }};
  return columns;
}

CLiczbaWystapien::CLiczbaWystapien(int32_t idPacjenta_, int32_t idSlowa_) : CLiczbaWystapien(idPacjenta_, idSlowa_, 0) {}

// Both ids are int32_t, so swapped arguments would compile unnoticed.
CLiczbaWystapien::CLiczbaWystapien(int32_t idPacjenta_, int32_t idSlowa_, int32_t liczba_) {
  idSlowa.SetInteger(idSlowa_);
  idPacjenta.SetInteger(idPacjenta_);
  liczba.SetInteger(liczba_);
}

CLiczbaWystapien::~CLiczbaWystapien() = default;

int64_t CLiczbaWystapien::MakeKey(const CDBField& idSlowa, const CDBField& idPacjenta) {
  // Going through uint32_t keeps a negative patient id from sign-extending over the word's half:
  // word 1, patient -1 gives 0x1FFFFFFFF.
  return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(idSlowa.AsInteger())) << 32 |
                              static_cast<uint32_t>(idPacjenta.AsInteger()));
}
