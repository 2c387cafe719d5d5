// The main window as the program creates it, and the stand-in for the
// resource manager's window.
#include "app/shell/StandInWindows.h"

#include <memory>

#include "app/manager/ManagerMessages.h"
#include "app/shell/DeveloperWindow.h"
#include "app/shell/EditPacjent.h"
#include "app/shell/MainForm.h"
#include "app/shell/MainMessages.h"
#include "app/shell/MainWindowData.h"
#include "app/shell/ProgramModule.h"
#include "app/shell/Splash.h"
#include "shared/model/Pacjent.h"
#include "platform/window/WindowSystem.h"
#include "shared/ui/GraphicForm.h"

namespace shell {

namespace {

// The empty resource manager's form with its drawing surface.
struct ResourceManagerStandIn {
  TForm form{platform::WindowOptions{L"Rivo", {}, true, true}};
  CGraphicForm graphicForm{&form};
};

std::unique_ptr<ResourceManagerStandIn>& ResourceManager() {
  static std::unique_ptr<ResourceManagerStandIn> standIn;
  return standIn;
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

// A stand-in has no close button of its own, so Esc closes it as well.
void CloseOnEscape(TForm& form) {
  TWndMethod previous = form.WindowProc;
  TForm* self = &form;
  form.WindowProc = [previous, self](TMessage& m) {
    if (m.Msg == platform::WM_KEYDOWN && m.WParam == platform::VK_ESCAPE) {
      self->Perform(platform::WM_CLOSE);
      return;
    }
    previous(m);
  };
}

}  // namespace

std::unique_ptr<TEditPacjent> CreatePatientDialog(TMainForm& window, CDBF* database) {
  TEditPacjent::Hooks hooks;
  TMainForm* main = &window;
  hooks.patientAdded = [main](std::unique_ptr<CPacjent> patient) {
    if (main->Patients()) main->Patients()->AddPatientRow(std::move(patient));
  };
  hooks.patientUpdated = [main](CPacjent* patient) {
    if (main->Patients()) main->Patients()->RefreshPatientRow(patient);
  };
  return std::make_unique<TEditPacjent>(nullptr, *window.Screen(), *window.Skin(), window.Left(), window.Top(),
                                        database, std::move(hooks));
}

TForm* CreateMainWindows() {
  SharedMessages();
  TMainForm::Startup startup;
  startup.screen = MainScreen.get();
  startup.database = MainDatabase.get();
  startup.status = [](const UnicodeString& text) {
    if (Splash) Splash->SetStatusText(text);
  };
  startup.closeSplash = [] { FreeSplash(); };
  auto& window = MainWindow();
  window = std::make_unique<TMainForm>(std::make_unique<MainWindowData>(MainDatabase.get()), std::move(startup));
  PatientDialog() = CreatePatientDialog(*window, MainDatabase.get());
  Devel() = std::make_unique<TDevel>(MainDatabase.get(), *window->Screen(), *window->Skin(),
                                     [](const UnicodeString& c, const UnicodeString& t) { ShowMainMessage(c, t); });
  window->Show();
  return window.get();
}

TForm* CreateResourceManagerForm() {
  auto& standIn = ResourceManager();
  standIn = std::make_unique<ResourceManagerStandIn>();
  standIn->graphicForm.SetBackgroundColor(clBlack);
  CloseOnEscape(standIn->form);
  standIn->form.Show();
  // As the main window does once it is up: a start-up window left behind
  // would be what a second start raises, over the manager's window and its
  // keyboard.
  FreeSplash();
  return &standIn->form;
}

void FreeStandInWindows() {
  PatientDialog().reset();
  Devel().reset();
  MainWindow().reset();
  ResourceManager().reset();
}

}  // namespace shell
