// CLiczbaWystapienExtended: the occurrence count of one word for one patient
// as the data model and the word drawers hold it, with a pointer to its word
// (null until linked). Every deliverable has the same members and all three
// constructors: the program makes fresh counts with (idPacjenta, idSlowa),
// the plug-ins with the count as a third integer, the loaders from a row.
#pragma once

#include <cstdint>

#include "shared/model/LiczbaWystapien.h"

class CSlowoExtended;

class CLiczbaWystapienExtended : public CLiczbaWystapien {
 public:
  CLiczbaWystapienExtended(int32_t idPacjenta_, int32_t idSlowa_) : CLiczbaWystapien(idPacjenta_, idSlowa_) {}
  CLiczbaWystapienExtended(int32_t idPacjenta_, int32_t idSlowa_, int32_t liczba_)
      : CLiczbaWystapien(idPacjenta_, idSlowa_, liczba_) {}
  // idSlowa, idPacjenta, liczba.
  CLiczbaWystapienExtended(const TField* idSlowa_, const TField* idPacjenta_, const TField* liczba_)
      : CLiczbaWystapien(idSlowa_, idPacjenta_, liczba_) {}
  ~CLiczbaWystapienExtended() override;

  CSlowoExtended* slowo = nullptr;
};
