// What the running program's main window loads, keeps and stores: the main
// settings (MainParams), the whole library loaded at start-up with the
// previous run's selection, and that selection stored again at exit.
#pragma once

#include <memory>

#include "app/shell/MainFormData.h"
#include "app/shell/PatientRegister.h"

class CDBFExtended;
class CMainParams;

namespace model {
class Library;
}

namespace shell {

class MainWindowData final : public IMainFormData, public IPatientRegister {
 public:
  // The database stays the caller's and outlives this object.
  explicit MainWindowData(CDBFExtended* database);
  ~MainWindowData() override;

  // Creates MainParams, reads its menu options and gives it the skin; the
  // options panel binds its controls and reads the rest.
  void LoadMainSettings(CAppBitmaps* skin) override;
  // The library, its words' media lists following the media-type mode "sm";
  // then the empty reserved group is left out (ReservedGroup.h).
  void LoadAllData(const StatusText& status) override;
  // Fills the patient list, the group tree and the template list of the
  // bound tabs.
  void FillDisplays() override;
  CMainParams* Settings() override { return settings_.get(); }
  void BindResourcesTab(setup::ResourcesTab* tab) override { resourcesTab_ = tab; }
  IPatientRegister* PatientRegister() override { return this; }
  void BindPatientsTab(PatientsTab* tab) override;
  // Re-applies "predef" to the loaded words and media items.
  void ApplyPreviousSelection() override;
  // Saves MainParams and frees it.
  void SaveMainSettings() override;
  // Stores the selection in "predef" (a new row when there was none) and
  // frees the record; a failure raises with its message.
  void StoreSelection() override;
  // Frees the per-patient data first.
  void ReleaseAllData() override;

  // --- IPatientRegister.
  THmPacjenci* Patients() override;
  CDBFExtended* Database() override { return database_; }
  int32_t StartupPatient() const override;
  void SelectPatient(int32_t idPacjenta) override;
  void ReleasePatientData() override;
  THmZadaniaPacjenta* PatientTasks() override { return patientTasks_.get(); }

  // The loaded library; null before the load and after the release.
  model::Library* LoadedLibrary() const override { return library_.get(); }

 private:
  // Empties each task's kind's list, then frees the tasks.
  void FreePatientTasks();

  CDBFExtended* database_;
  std::unique_ptr<CMainParams> settings_;
  std::unique_ptr<model::Library> library_;
  std::unique_ptr<THmZadaniaPacjenta> patientTasks_;
  PatientsTab* patientsTab_ = nullptr;
  setup::ResourcesTab* resourcesTab_ = nullptr;
};

}  // namespace shell
