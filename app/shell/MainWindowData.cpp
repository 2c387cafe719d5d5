// The main window's data: settings, library and previous selection.
#include "app/shell/MainWindowData.h"

#include "app/setup/ResourcesTab.h"

#include "app/shell/PatientsTab.h"
#include "app/shell/ReservedGroup.h"
#include "platform/Exception.h"
#include "shared/db/DBFExtended.h"
#include "shared/model/Library.h"
#include "shared/model/MainParams.h"
#include "shared/model/Pacjent.h"
#include "shared/model/PredefTemplate.h"
#include "shared/model/SzablonExtended.h"
#include "shared/model/Zadanie.h"
#include "shared/model/ZadaniePacjenta.h"

namespace shell {

MainWindowData::MainWindowData(CDBFExtended* database) : database_(database) {}

MainWindowData::~MainWindowData() {
  if (MainParams == settings_.get()) MainParams = nullptr;
}

void MainWindowData::LoadMainSettings(CAppBitmaps* skin) {
  settings_ = std::make_unique<CMainParams>();
  MainParams = settings_.get();
  settings_->LoadMenuOptions();
  settings_->skin = skin;
}

void MainWindowData::LoadAllData(const StatusText& status) {
  if (!database_) throw Exception(L"Connection have to be open !");
  const TExcludedMediaTypes excluded = settings_ ? settings_->ExcludedMediaTypes() : TExcludedMediaTypes{};
  CDBFExtended& db = *database_;
  // The library picks the previous selection out of the kind-3 templates.
  const model::TemplateLoader templates = [&db](int32_t kind, int32_t rowLimit) {
    return db.LoadTemplates(kind, rowLimit);
  };
  library_ = model::LoadLibrary(db, excluded, status, templates);
  if (settings_) DropEmptyReservedGroup(*library_->groups, *library_->words, *settings_);
}

void MainWindowData::FillDisplays() {
  if (patientsTab_) patientsTab_->FillPatientList();
  if (resourcesTab_) {
    resourcesTab_->FillGroupTree();
    resourcesTab_->FillTemplateList();
  }
}

// The main settings store the selected row's patient as "selPac" at exit.
void MainWindowData::BindPatientsTab(PatientsTab* tab) {
  patientsTab_ = tab;
  if (settings_) settings_->patientList = tab ? tab->List() : nullptr;
}

THmPacjenci* MainWindowData::Patients() { return library_ ? library_->patients.get() : nullptr; }

int32_t MainWindowData::StartupPatient() const { return settings_ ? settings_->selectedPatient : -1; }

void MainWindowData::SelectPatient(int32_t idPacjenta) {
  if (!library_ || !database_) return;
  ReleasePatientData();
  library_->SelectPatient(*database_, idPacjenta);
  patientTasks_ = database_->LoadPatientTasks(idPacjenta);
  if (patientTasks_ && library_->tasks) database_->LinkPatientTasksToTasks(*library_->tasks, *patientTasks_);
}

void MainWindowData::ReleasePatientData() {
  FreePatientTasks();
  if (library_) library_->ReleaseOccurrenceIndex();
}

void MainWindowData::FreePatientTasks() {
  if (!patientTasks_) return;
  for (auto& [id, task] : *patientTasks_)
    if (task->zadanie) task->zadanie->zadaniaPacjenta.clear();
  patientTasks_.reset();
}

// A "predef" that cannot be read is kept: the exit stores the selection into
// that same row and file rather than adding a new row every run.
void MainWindowData::ApplyPreviousSelection() {
  if (!library_ || !database_) return;
  model::ApplyPreviousSelection(*database_, library_->predef.get(), *library_->words, *library_->media,
                                library_->excludedMediaTypes);
}

void MainWindowData::SaveMainSettings() {
  if (!settings_) return;
  std::unique_ptr<CMainParams> settings = std::move(settings_);
  if (MainParams == settings.get()) MainParams = nullptr;
  settings->Save();
}

void MainWindowData::StoreSelection() {
  if (!library_ || !database_) return;
  UnicodeString error;
  const bool stored = model::StoreSelection(*database_, library_->predef, &error);
  library_->predef.reset();
  // The previous "predef" is kept as it was; the therapist learns that this
  // selection was not kept.
  if (!stored) throw Exception(error);
}

void MainWindowData::ReleaseAllData() {
  FreePatientTasks();
  if (library_) library_->Release();
  library_.reset();
}

}  // namespace shell
