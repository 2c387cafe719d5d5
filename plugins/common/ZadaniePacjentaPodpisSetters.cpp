// The caption plug-in's setters of its task view: each copies a value into
// one column of the wrapped record.
#include "shared/model/ZadaniePacjentaPodpis.h"

// Each setter writes straight through `task` into the wrapped record and keeps no copy in the
// view, so `task` must point at a record before any of them is called. No value is checked or
// converted here: what arrives is handed to the column's own `Assign`.
void CZadaniePacjentaPodpis::SetIdSzablonu(const CDBField& value) { task->idSzablonu.Assign(value); }
void CZadaniePacjentaPodpis::SetIdZadania(const CDBField& value) { task->idZadania.Assign(value); }
void CZadaniePacjentaPodpis::SetIdPacjenta(const CDBField& value) { task->idPacjenta.Assign(value); }
void CZadaniePacjentaPodpis::SetDataRozpoczecia(const CDBField& value) { task->dataRozpoczecia.Assign(value); }
void CZadaniePacjentaPodpis::SetDataZakonczenia(const CDBField& value) { task->dataZakonczenia.Assign(value); }
void CZadaniePacjentaPodpis::SetDataWznowienia(const CDBField& value) { task->dataWznowienia.Assign(value); }
void CZadaniePacjentaPodpis::SetCzasWykonania(const CDBField& value) { task->czasWykonania.Assign(value); }
// This and the next two setters are independent: none of them works out one result from the
// others, so a caller has to set each column it wants changed.
void CZadaniePacjentaPodpis::SetPoprawne(const CDBField& value) { task->poprawne.Assign(value); }
void CZadaniePacjentaPodpis::SetBledy(const CDBField& value) { task->bledy.Assign(value); }
void CZadaniePacjentaPodpis::SetNiewykonane(const CDBField& value) { task->niewykonane.Assign(value); }
// The numbers in these names are the record's own column names, not positions: after `col5` the
// next one set here is `col16`.
void CZadaniePacjentaPodpis::SetCol1(const CDBField& value) { task->col1.Assign(value); }
void CZadaniePacjentaPodpis::SetCol2(const CDBField& value) { task->col2.Assign(value); }
void CZadaniePacjentaPodpis::SetCol3(const CDBField& value) { task->col3.Assign(value); }
void CZadaniePacjentaPodpis::SetCol4(const CDBField& value) { task->col4.Assign(value); }
void CZadaniePacjentaPodpis::SetCol5(const CDBField& value) { task->col5.Assign(value); }
void CZadaniePacjentaPodpis::SetCol16(const CDBField& value) { task->col16.Assign(value); }
