// CZadaniePacjentaPodpis: the caption exercise's view of one stored patient
// task. It names the columns that exercise uses and derives the state by
// which the results list sorts and marks its tasks. It borrows the task,
// which must outlive it.
#pragma once

#include <cstdint>

#include "shared/model/ZadaniePacjenta.h"

class CZadaniePacjentaPodpis {
 public:
  explicit CZadaniePacjentaPodpis(CZadaniePacjenta* task_) : task(task_) {}

  // Copies of the columns (kind, null flag and, unless NULL, the value).
  CDBField GetIdSzablonu() const { return task->idSzablonu; }
  CDBField GetDataRozpoczecia() const { return task->dataRozpoczecia; }
  CDBField GetDataZakonczenia() const { return task->dataZakonczenia; }
  CDBField GetCzasWykonania() const { return task->czasWykonania; }
  CDBField GetPoprawne() const { return task->poprawne; }
  CDBField GetBledy() const { return task->bledy; }
  CDBField GetNiewykonane() const { return task->niewykonane; }
  CDBField GetCol1() const { return task->col1; }
  CDBField GetCol2() const { return task->col2; }
  CDBField GetCol4() const { return task->col4; }
  CDBField GetCol5() const { return task->col5; }
  CDBField GetIdZadaniaPacjenta() const { return task->idZadaniaPacjenta; }
  CDBField GetCol3() const { return task->col3; }
  CDBField GetCol16() const { return task->col16; }
  // The plug-in's setters (plugins/common): each copies the value into one
  // column of the wrapped task.
  void SetIdSzablonu(const CDBField& value);
  void SetIdZadania(const CDBField& value);
  void SetIdPacjenta(const CDBField& value);
  void SetDataRozpoczecia(const CDBField& value);
  void SetDataZakonczenia(const CDBField& value);
  void SetDataWznowienia(const CDBField& value);
  void SetCzasWykonania(const CDBField& value);
  void SetPoprawne(const CDBField& value);
  void SetBledy(const CDBField& value);
  void SetNiewykonane(const CDBField& value);
  void SetCol1(const CDBField& value);
  void SetCol2(const CDBField& value);
  void SetCol3(const CDBField& value);
  void SetCol4(const CDBField& value);
  void SetCol5(const CDBField& value);
  void SetCol16(const CDBField& value);
  CZadaniePacjenta* Task() const { return task; }
  // 1 when col2 is 1, else 2; plus 8 without a template, else 4.
  int32_t GetState() const {
    return (task->col2.AsInteger() == 1 ? 1 : 2) | (task->idSzablonu.IsNull() ? 8 : 4);
  }

 private:
  CZadaniePacjenta* task;
};
