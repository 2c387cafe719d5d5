// What the main window hands over to the data model and the main settings:
// the loaded library with its maps and the "predef" selection, and the main
// settings kept in the settings store. The main window calls these steps in
// its fixed order at start and at exit; one object does them all, so the
// window knows nothing of the record maps or of the settings' layout.
#pragma once

#include <functional>

#include "platform/Text.h"

class CAppBitmaps;
class CMainParams;

namespace model {
class Library;
}
namespace setup {
class ResourcesTab;
}

namespace shell {

class IPatientRegister;
class PatientsTab;

// Shows one status text on the start-up window.
using StatusText = std::function<void(const UnicodeString&)>;

class IMainFormData {
 public:
  virtual ~IMainFormData() = default;

  // --- Start, in this order.
  // Creates the main settings, reads their menu options and gives them the skin.
  virtual void LoadMainSettings(CAppBitmaps* skin) = 0;
  // Loads the whole library, reporting each step; what it raises ends start-up.
  virtual void LoadAllData(const StatusText& status) = 0;
  // Fills the patient list, the group tree and the template list.
  virtual void FillDisplays() = 0;
  // The register the patients tab and dialog work on; null without one.
  virtual IPatientRegister* PatientRegister() { return nullptr; }
  // The patients tab FillDisplays fills and the main settings read for
  // "selPac"; borrowed until the screen goes (null then).
  virtual void BindPatientsTab(PatientsTab* /*tab*/) {}
  // The loaded library the tabs show; null before the load (or without one).
  virtual model::Library* LoadedLibrary() const { return nullptr; }
  // The main settings the resources tab keeps its section states in.
  virtual CMainParams* Settings() { return nullptr; }
  // The resources tab FillDisplays fills; borrowed until the screen goes.
  virtual void BindResourcesTab(setup::ResourcesTab* /*tab*/) {}
  // Re-applies the previous run's selection ("predef"). What it raises is
  // swallowed by the window; the object decides what becomes of the record.
  virtual void ApplyPreviousSelection() = 0;

  // --- Exit, in this order.
  // Saves the main settings, then frees them.
  virtual void SaveMainSettings() = 0;
  // Stores the current selection in "predef" (creating the record when there
  // is none), then frees the record.
  virtual void StoreSelection() = 0;
  // Frees every loaded map with its records.
  virtual void ReleaseAllData() = 0;
};

}  // namespace shell
