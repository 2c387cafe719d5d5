// The windows the start-up creates after the database check: the main
// window (its patient dialog and developer window come with their own
// screens), or the resource manager's window.
#pragma once

#include <memory>

#include "platform/forms/Form.h"

class CDBF;

namespace shell {

class TEditPacjent;
class TMainForm;

// The patient dialog over the main window, hidden, handing its saved
// patients to the window's patients tab; writes through the database.
std::unique_ptr<TEditPacjent> CreatePatientDialog(TMainForm& window, CDBF* database);

// The step that creates the main window on MainScreen and MainDatabase,
// reporting its steps on the start-up window, which goes when the main
// window is first shown, and the patient dialog with it; shows the window. What the construction raises passes on.
// Returns the main form.
TForm* CreateMainWindows();
// What CreateMainWindows reads that is no data (TMainForm::PrepareAhead),
// done before it, while the database's password is checked.
void PrepareMainWindowsAhead();

// The step that creates the resource manager's window (TZarzadzanie) as the
// program's only form on MainScreen and MainDatabase, titled as the
// program's windows are ("Rivo") so that a second start finds it; its
// start-up steps show on the start-up window, which goes once it is shown.
// What the construction raises passes on. Returns the form.
TForm* CreateResourceManagerForm();

// Frees the windows these steps created, before the process ends: the main
// window's destructor saves the settings and the selection.
void FreeStandInWindows();

}  // namespace shell
