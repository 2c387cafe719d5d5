// CZadaniePacjentaCw: the question-and-answer exercise's view of one stored
// patient task (kind 3 exercise, 4 test). It names the columns that
// exercise uses and works out the completion state the results list shows.
// It borrows the record, which must outlive it, and never changes it; the
// exercise plug-in's setters for the same columns are its own.
#pragma once

#include <cstdint>

#include "shared/model/ZadaniePacjenta.h"

class CZadaniePacjentaCw {
 public:
  explicit CZadaniePacjentaCw(CZadaniePacjenta* record) : task(record) {}

  // Copies of the columns, null flag included.
  CDBField GetIdSzablonu() const { return task->idSzablonu; }
  CDBField GetIdZadania() const { return task->idZadania; }
  CDBField GetDataRozpoczecia() const { return task->dataRozpoczecia; }
  CDBField GetDataZakonczenia() const { return task->dataZakonczenia; }
  CDBField GetCzasWykonania() const { return task->czasWykonania; }
  CDBField GetCol2() const { return task->col2; }  // test: 1 when closed
  CDBField GetCol3() const { return task->col3; }  // 1 when the run was finished
  CDBField GetPoprawne() const { return task->poprawne; }
  CDBField GetBledy() const { return task->bledy; }
  CDBField GetNiewykonane() const { return task->niewykonane; }
  CDBField GetCol1() const { return task->col1; }  // exercise: correct after corrections
  CDBField GetCol4() const { return task->col4; }  // items planned

  // Bits: 1 finished or 2 interrupted (kinds 3 and 4 only), 8 without a
  // template, 16 a finished run with fewer items done than planned, 4 when
  // neither 8 nor 16 is set.
  int32_t GetCompletionState() const;

  // The exercise plug-in's own (plugins/common): each setter copies the
  // value into its column, null flag included.
  CDBField GetIdZadaniaPacjenta() const;
  void SetIdSzablonu(CDBField value);
  void SetIdZadania(CDBField value);
  void SetIdPacjenta(CDBField value);
  void SetDataRozpoczecia(CDBField value);
  void SetDataZakonczenia(CDBField value);
  void SetDataWznowienia(CDBField value);
  void SetCzasWykonania(CDBField value);
  void SetCol2(CDBField value);
  void SetCol3(CDBField value);
  void SetPoprawne(CDBField value);
  void SetBledy(CDBField value);
  void SetNiewykonane(CDBField value);
  void SetCol1(CDBField value);
  void SetCol4(CDBField value);

  CZadaniePacjenta* task;
};
