// CDodatkowyZasobZadania: one row of `DodatkoweZasobyZadania`, a piece of a
// stored caption run's working state (a word, an answer slot or a board
// letter, by its kind in col1); and CDodZasZadPod, the caption exercise's
// view of such a row. Only the caption module writes and reads the table.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "shared/db/Statement.h"
#include "shared/model/Forward.h"

class CDodatkowyZasobZadania {
 public:
  RIVO_RECORD_COLUMNS(CDodatkowyZasobZadania, 20);
  // All twenty values NULL.
  CDodatkowyZasobZadania() = default;
  RIVO_RECORD_ROW_CONSTRUCTOR(CDodatkowyZasobZadania)
  ~CDodatkowyZasobZadania() = default;

  CDBField idZasobu;
  CDBField idZadaniaPacjenta;
  CDBField col1;  // the row kind: 0 word, 1 answer slot, 2 board letter
  CDBField col2;
  CDBField col3;
  CDBField col4;
  CDBField col5;
  CDBField col6;
  CDBField col7;  // the word's index in the run
  CDBField col8;
  CDBField col9;
  CDBField col10;
  CDBField col11;
  CDBField col12;
  CDBField col13;
  CDBField col14;
  CDBField col15;
  CDBField col16;
  CDBField col17;
  CDBField col18;
};

// The loader's map, by idZasobu; the caller owns it and its records.
using THmDodatkoweZasobyZadania = THashMap<CDodatkowyZasobZadania>;

// The caption exercise's view of one row: a new row of a kind, which the
// view owns, or a row it is given (owned only when told so).
class CDodZasZadPod {
 public:
  enum Kind : int32_t { kWord = 0, kSlot = 1, kBoardLetter = 2 };

  explicit CDodZasZadPod(int32_t kind);
  // Raises Exception "Param can't be null" for a null record.
  CDodZasZadPod(CDodatkowyZasobZadania* record, bool ownsRecord);
  ~CDodZasZadPod();
  CDodZasZadPod(const CDodZasZadPod&) = delete;
  CDodZasZadPod& operator=(const CDodZasZadPod&) = delete;

  CDodatkowyZasobZadania* Record() const { return record_; }
  void SetIdZadaniaPacjenta(const CDBField& value) { record_->idZadaniaPacjenta.Assign(value); }
  // col1 … col12: copies out, copies in.
  CDBField GetCol(int32_t n) const;
  void SetCol(int32_t n, const CDBField& value);
  void SetColInteger(int32_t n, int32_t value);

 private:
  CDBField& Col(int32_t n) const;

  CDodatkowyZasobZadania* record_;
  bool ownsRecord_;
};
