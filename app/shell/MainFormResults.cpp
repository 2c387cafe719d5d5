// The main window's side of the results tab: building it, the task-added
// closure the plug-ins call, and continuing a stored task in its plug-in.
#include <memory>

#include "app/setup/ResourcesTab.h"
#include "app/shell/AppErrorHandler.h"
#include "app/shell/CaptionPanel.h"
#include "app/shell/ExercisePanel.h"
#include "app/shell/MainForm.h"
#include "app/shell/MatchingRows.h"
#include "app/shell/PanelControls.h"
#include "app/shell/ResultsTab.h"
#include "shared/db/DBFExtended.h"
#include "shared/model/Library.h"
#include "shared/model/SelectionIndex.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/TaskKindIds.h"
#include "shared/model/ZadaniePacjenta.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/params/PodpisParams.h"
#include "shared/params/ZadaniePacjentaCw.h"
#include "shared/ui/GraphicTreeView.h"

namespace shell {

void TMainForm::BuildResultsTab() {
  model::Library* library = data_->LoadedLibrary();
  ResultsTab::Sources sources;
  sources.frame = frame_.get();
  sources.skin = skin_;
  sources.screen = startup_.screen;
  sources.patients = data_->PatientRegister();
  sources.kinds = library ? library->tasks.get() : nullptr;
  sources.database = startup_.database;
  sources.pluginLoaded = [this](int slot) { return Plugin(slot) != nullptr; };
  sources.continueTask = [this](CZadaniePacjenta* task) { ContinuePatientTask(task); };
  sources.taskRecordGone = [this](CZadaniePacjenta* gone, CZadaniePacjenta* replacement) {
    RepointTaskViews(gone, replacement);
  };
  resultsTab_ = std::make_unique<ResultsTab>(std::move(sources));
}

void TMainForm::TaskAdded(CZadaniePacjenta* task) {
  // Called from inside a plug-in: nothing may leave it.
  try {
    if (resultsTab_) return resultsTab_->TaskAdded(task);
    // No list to show it in: the record is still the program's to free.
    delete task;
  } catch (const Exception& error) {
    OnAppException(error);
  } catch (...) {
    OnAppException(*Exception::CaptureCurrent());
  }
}

void TMainForm::FreeRetiredTasks() {
  if (resultsTab_) resultsTab_->FreeRetiredTasks();
}

void TMainForm::RepointTaskViews(CZadaniePacjenta* gone, CZadaniePacjenta* replacement) {
  for (ExercisePanel* panel : {exercisePanel_.get(), testPanel_.get()}) {
    CCwiczeniaParams* params = panel ? panel->Params() : nullptr;
    if (!params || !params->taskView || params->taskView->task != gone) continue;
    if (replacement) params->taskView->task = replacement;
    else params->SetTaskView(nullptr);
  }
}

void TMainForm::ContinuePatientTask(CZadaniePacjenta* task) {
  if (!task || !resultsTab_) return;
  CPacjent* patient = patientsTab_ ? patientsTab_->SelectedPatient() : nullptr;
  if (RefuseLaunchWithoutPatient(patient)) return;
  model::Library* library = data_->LoadedLibrary();
  if (!library || !resourcesTab_ || !startup_.database || task->idSzablonu.IsNull()) return;
  const int32_t kind = task->idZadania.AsInteger();
  const int32_t id = task->idZadaniaPacjenta.AsInteger();

  // The task's stored selection replaces the whole selection; an
  // unreadable template leaves it empty and starts nothing.
  resourcesTab_->AddTemplateToLists(task->idSzablonu.AsInteger(), true);

  if (kind == kTaskExercise || kind == kTaskTest) {
    ExercisePanel* panel = kind == kTaskExercise ? exercisePanel_.get() : testPanel_.get();
    IExternTab* plugin = Plugin(kind == kTaskExercise ? kSlotCwiczenia : kSlotTest);
    if (!panel || !plugin) return;
    CCwiczeniaParams& p = *panel->Params();
    p.ApplyTaskOptions(id);
    matching_->Recount(panel->Matching());
    p.selectedWords = CSlowoExtended::GetSelectedWords();
    p.SetWordMap(SelectionIndex);
    p.patient = patient;
    p.taskId = id;
    p.SetTaskView(new CZadaniePacjentaCw(task));
    p.continueFlag = 1;
    p.chosenWordCount = panel->Matching().GetChosenWords();
    FreeRetiredTasks();
    plugin->Start(this, &p);
  } else if (kind == kTaskCaption) {
    IExternTab* plugin = Plugin(kSlotPodpisywanie);
    if (!captionPanel_ || !plugin) return;
    CPodpisParams& p = *captionPanel_->Params();
    p.ApplyTaskOptions(id);
    p.PrepareWords(true);
    matching_->Recount(captionPanel_->Matching());
    p.selectionIndex = SelectionIndex;
    p.patient = patient;
    p.taskId = id;
    // A closed task is only shown: the plug-in does not ask to save it.
    p.noSaveQuestion = task->col2.AsInteger() == 1;
    FreeRetiredTasks();
    plugin->Start(this, &p);
  } else {
    return;
  }
  resultsTab_->ForgetSelection();
}

}  // namespace shell
