// Stand-ins for the main window and the resource manager's window.
#include "app/shell/StandInWindows.h"

#include <memory>

#include "app/shell/Splash.h"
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

TForm* CreateMainWindows() {
  CloseOnEscape(*Splash);
  return Splash;
}

TForm* CreateResourceManagerForm() {
  auto& standIn = ResourceManager();
  standIn = std::make_unique<ResourceManagerStandIn>();
  standIn->graphicForm.SetBackgroundColor(clBlack);
  CloseOnEscape(standIn->form);
  standIn->form.Show();
  return &standIn->form;
}

void FreeStandInWindows() { ResourceManager().reset(); }

}  // namespace shell
