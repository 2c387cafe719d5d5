// The patient task of a stepped run: found for a continued run, made on a
// fresh template for a new one.
#include "plugins/common/RunTask.h"

#include "platform/Exception.h"
#include "shared/db/DBFExtended.h"
#include "shared/model/Pacjent.h"
#include "shared/model/ZadaniePacjenta.h"

namespace plugin {

namespace {

// Every template is saved under this same name, so a task finds its template by id and not by
// name.
constexpr wchar_t kTemplateName[] = L"nazwa";

}  // namespace

// The value is narrowed to 32 bits, so it must fit: a full day of kMaxWorkingMs, 86,400,000, is
// well below the limit of 2,147,483,647.
CDBField IntegerField(int64_t value) {
  CDBField f;
  f.SetInteger(static_cast<int32_t>(value));
  return f;
}

CDBField DateField(TDateTime value) {
  CDBField f;
  f.SetDateTime(value);
  return f;
}

std::unique_ptr<CZadaniePacjenta> StoredRunTask(CDBFExtended& db, int32_t taskId) {
  std::unique_ptr<CZadaniePacjenta> task = db.FindPatientTask(taskId);
  if (!task) throw Exception(L"Zadanie nie istnieje.");
  return task;
}

// The template is saved first because the task needs its id. The returned task exists only in
// memory with its key unset, so CDBF::SavePatientTask will insert it.
std::unique_ptr<CZadaniePacjenta> NewRunTask(const TSaveTemplateCallback& saveTemplate, int32_t templateFlag,
                                             const CPacjent* patient) {
  if (!saveTemplate.IsSet()) throw Exception(L"Brak zapisu szablonu.");
  const int32_t templateId = saveTemplate(kTemplateName, templateFlag);
  if (templateId == -1) throw Exception(L"Szablon nie został zapisany.");
  auto task = std::make_unique<CZadaniePacjenta>();
  task->idSzablonu.Assign(IntegerField(templateId));
  if (patient) task->idPacjenta.Assign(patient->idPacjenta);
  return task;
}

UnicodeString SaveFailedText() {
  // Works on the exception being handled, so call it only from inside a catch block. An empty
  // message leaves out the line break as well.
  const UnicodeString reason = Exception::CaptureCurrent()->Message();
  return L"Nie udało się zapisać wyników." + (reason.empty() ? UnicodeString() : L"\n" + reason);
}

}  // namespace plugin
