// The patient task a stepped run (the exercise, the caption exercise) is
// stored as: its fields' values, the task of a continued run, and the task
// of a new run on the template its selection is saved as. Both are taken in
// the database object's open transaction, so a failed try rolls the
// template back with the rest and every try stores a template of its own.
// A failure raises Exception with the reason; the run's save catches it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/DateTime.h"
#include "shared/db/DBField.h"
#include "shared/params/ParamsCallback.h"

class CDBFExtended;
class CPacjent;
class CZadaniePacjenta;

namespace plugin {

// A run's working time is stored up to a day.
inline constexpr int64_t kMaxWorkingMs = 86'400'000;

CDBField IntegerField(int64_t value);
CDBField DateField(TDateTime value);

// The stored task taskId: "Zadanie nie istnieje." when there is none.
std::unique_ptr<CZadaniePacjenta> StoredRunTask(CDBFExtended& db, int32_t taskId);
// A new task on the template saved now as "nazwa" of kind templateFlag, for
// the patient (none: the task has none). "Brak zapisu szablonu." without
// the host's save, "Szablon nie został zapisany." when it failed.
std::unique_ptr<CZadaniePacjenta> NewRunTask(const TSaveTemplateCallback& saveTemplate, int32_t templateFlag,
                                             const CPacjent* patient);

// What a run's save says when it failed: that the results are not stored,
// then why (the exception being handled: a full disk, a file that cannot be
// written, an I/O error).
UnicodeString SaveFailedText();

}  // namespace plugin
