// Deleting a stored task's results from the results tab. The rows go in
// one shared transaction, which is committed before anything leaves the
// list or memory: a failed delete leaves the database, the list and the
// record as they were. The task's stored selection goes only after that
// commit; if it cannot be deleted, the results stay deleted and the
// message says what is left.
#include <memory>

#include "app/shell/MainMessages.h"
#include "app/shell/ResultsTab.h"
#include "platform/Exception.h"
#include "shared/db/DBFExtended.h"
#include "shared/db/SharedTransaction.h"
#include "shared/model/SzablonExtended.h"
#include "shared/model/TaskKindIds.h"
#include "shared/model/ZadaniePacjenta.h"
#include "shared/ui/GraphicListView.h"

namespace shell {

namespace {

// The rows of the task in the order they go; false for a kind that stores
// none of its own.
bool DeleteTaskRows(CDBFExtended& db, int32_t kind, int32_t id) {
  switch (kind) {
    case kTaskMemory:
    case kTaskChoose:
      db.DeletePatientTask(id, false);
      return true;
    case kTaskExercise:
    case kTaskTest:
    case kTaskCaption:
      db.DeletePatientTaskOptions(id, false);
      db.DeleteTaskResources(id, false);
      if (kind == kTaskCaption) db.DeleteExtraTaskResources(id, false);
      db.DeletePatientTask(id, false);
      return true;
    default:
      return false;
  }
}

}  // namespace

void ResultsTab::DeleteTaskResults() {
  CZadaniePacjenta* task = SelectedTask();
  if (!task || !s_.database) return;
  if (ShowMainMessage(kDeleteQuestionCaption, kDeleteQuestion, platform::kMbYesNo) != platform::kIdYes) return;

  const int32_t kind = task->idZadania.AsInteger();
  const int32_t id = task->idZadaniaPacjenta.AsInteger();
  // The template record is made before anything is deleted and freed in
  // every case.
  CSzablonExtended selection;
  selection.idSzablonu = task->idSzablonu;
  CDBFExtended& db = *s_.database;
  bool deleted = false;
  try {
    db::TSharedTransaction transaction(db);
    deleted = DeleteTaskRows(db, kind, id);
    transaction.Commit();
  } catch (...) {
    ShowMainMessage(kDeleteFailedCaption, kDeleteFailed);
    HideResultPanel();
    return;
  }
  if (deleted) {
    std::unique_ptr<CZadaniePacjenta> gone = TakeOut(task);
    if (s_.taskRecordGone) s_.taskRecordGone(task, nullptr);
    // A plug-in may still hold a record it handed back: it waits for the
    // next launch like a replaced one.
    if (gone) retired_.push_back(std::move(gone));
    list_->ClearSelection();
    if (kind != kTaskMemory && kind != kTaskChoose && !selection.idSzablonu.IsNull()) {
      try {
        db.DeleteTemplate(selection, true);
      } catch (...) {
        ShowMainMessage(kDeleteFailedCaption, kSelectionNotDeleted);
      }
    }
  }
  HideResultPanel();
}

}  // namespace shell
