// The exercise plug-in's setters of the task view: each copies a value into
// one column of the wrapped record.
#include "shared/params/ZadaniePacjentaCw.h"

// Hands out a copy, so changing the result does not touch the record. The key has no setter among
// these methods; for a new task it is filled by the read-back in CDBF::SavePatientTask.
CDBField CZadaniePacjentaCw::GetIdZadaniaPacjenta() const { return task->idZadaniaPacjenta; }
// Like the setters below, this changes only the record in memory, and task must point to one.
// Nothing reaches the database until the record is saved, so a run can set its columns in any
// order before that.
void CZadaniePacjentaCw::SetIdSzablonu(CDBField value) { task->idSzablonu.Assign(value); }
void CZadaniePacjentaCw::SetIdZadania(CDBField value) { task->idZadania.Assign(value); }
void CZadaniePacjentaCw::SetIdPacjenta(CDBField value) { task->idPacjenta.Assign(value); }
void CZadaniePacjentaCw::SetDataRozpoczecia(CDBField value) { task->dataRozpoczecia.Assign(value); }
void CZadaniePacjentaCw::SetDataZakonczenia(CDBField value) { task->dataZakonczenia.Assign(value); }
void CZadaniePacjentaCw::SetDataWznowienia(CDBField value) { task->dataWznowienia.Assign(value); }
void CZadaniePacjentaCw::SetCzasWykonania(CDBField value) { task->czasWykonania.Assign(value); }
// The numbered columns take whatever field the caller passes; no type or range is checked here, so
// their meaning rests with the code that sets and reads them.
void CZadaniePacjentaCw::SetCol2(CDBField value) { task->col2.Assign(value); }
void CZadaniePacjentaCw::SetCol3(CDBField value) { task->col3.Assign(value); }
void CZadaniePacjentaCw::SetPoprawne(CDBField value) { task->poprawne.Assign(value); }
void CZadaniePacjentaCw::SetBledy(CDBField value) { task->bledy.Assign(value); }
void CZadaniePacjentaCw::SetNiewykonane(CDBField value) { task->niewykonane.Assign(value); }
void CZadaniePacjentaCw::SetCol1(CDBField value) { task->col1.Assign(value); }
void CZadaniePacjentaCw::SetCol4(CDBField value) { task->col4.Assign(value); }
