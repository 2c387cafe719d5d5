// The main window as the program creates it, or the resource manager's
// window.
#include "app/shell/StandInWindows.h"

#include <memory>

#include "app/manager/ManagerErrorReport.h"
#include "app/manager/ManagerMessages.h"
#include "app/manager/Zarzadzanie.h"
#include "app/shell/DeveloperWindow.h"
#include "app/shell/EditPacjent.h"
#include "app/shell/MainForm.h"
#include "app/shell/MainMessages.h"
#include "app/shell/MainWindowData.h"
#include "app/shell/ProgramModule.h"
#include "app/shell/Splash.h"
#include "shared/model/Pacjent.h"
#include "platform/window/WindowSystem.h"

namespace shell {

namespace {

// Creates the program's windows and owns them in static holders until FreeStandInWindows empties
// these. CreateMainWindows builds the main window from a start-up record of screen, database and
// callbacks, then the patient dialog and the developer window on that window's screen and skin.
// CreateResourceManagerForm makes one window from a similar record. Both send status texts to the
// start-up window and return a plain pointer that the caller must not delete.
std::unique_ptr<manager::TZarzadzanie>& ResourceManager() {
  static std::unique_ptr<manager::TZarzadzanie> window;
  return window;
}

std::unique_ptr<TMainForm>& MainWindow() {
  static std::unique_ptr<TMainForm> window;
  return window;
}

std::unique_ptr<TEditPacjent>& PatientDialog() {
  static std::unique_ptr<TEditPacjent> dialog;
  return dialog;
}

std::unique_ptr<TDevel>& Devel() {
  static std::unique_ptr<TDevel> devel;
  return devel;
}

}  // namespace

// The hooks keep a plain pointer to window, and the dialog is built on its screen and skin, so the
// dialog has to be freed before the window.
std::unique_ptr<TEditPacjent> CreatePatientDialog(TMainForm& window, CDBF* database) {
  TEditPacjent::Hooks hooks;
  TMainForm* main = &window;
  hooks.patientAdded = [main](std::unique_ptr<CPacjent> patient) {
    // The hook owns the new patient. Without a patients tab the object is freed when the hook
    // returns.
    if (main->Patients()) main->Patients()->AddPatientRow(std::move(patient));
  };
  hooks.patientUpdated = [main](CPacjent* patient) {
    if (main->Patients()) main->Patients()->RefreshPatientRow(patient);
  };
  return std::make_unique<TEditPacjent>(nullptr, *window.Screen(), *window.Skin(), window.Left(), window.Top(),
                                        database, std::move(hooks));
}

void PrepareMainWindowsAhead() { TMainForm::PrepareAhead(MainScreen.get()); }

TForm* CreateMainWindows() {
  SharedMessages();
  TMainForm::Startup startup;
  startup.screen = MainScreen.get();
  startup.database = MainDatabase.get();
  startup.status = [](const UnicodeString& text) {
    // Tested at each call, because closeSplash sets Splash to null while the main window may still
    // report.
    if (Splash) Splash->SetStatusText(text);
  };
  startup.closeSplash = [] { FreeSplash(); };
  auto& window = MainWindow();
  // Built and stored before the other two windows, which are given its screen and skin. If the
  // construction raises, the holder keeps what it had.
  window = std::make_unique<TMainForm>(std::make_unique<MainWindowData>(MainDatabase.get()), std::move(startup));
  PatientDialog() = CreatePatientDialog(*window, MainDatabase.get());
  Devel() = std::make_unique<TDevel>(MainDatabase.get(), *window->Screen(), *window->Skin(),
                                     [](const UnicodeString& c, const UnicodeString& t) { ShowMainMessage(c, t); });
  // Shown last, when the dialog and the developer window already exist.
  window->Show();
  return window.get();
}

TForm* CreateResourceManagerForm() {
  SharedMessages();
  // Installed before the window is built, so it is in place during the construction.
  manager::InstallDefaultErrorReport();
  manager::ManagerStartup startup;
  startup.screen = MainScreen.get();
  startup.database = MainDatabase.get();
  startup.status = [](const UnicodeString& text) {
    if (Splash) Splash->SetStatusText(text);
  };
  auto& window = ResourceManager();
  window = std::make_unique<manager::TZarzadzanie>(std::move(startup));
  window->Show();
  // As the main window does once it is up: a start-up window left behind
  // would be what a second start raises, over the manager's window and its
  // keyboard.
  FreeSplash();
  return window.get();
}

// The dialog and the developer window go before the main window whose screen and skin they were
// given. Resetting an empty holder does nothing, so this also serves the manager's start and a
// start-up that failed halfway.
void FreeStandInWindows() {
  PatientDialog().reset();
  Devel().reset();
  MainWindow().reset();
  ResourceManager().reset();
}

}  // namespace shell
