// The key chain of the drill windows.
#include "plugins/common/KeyChain.h"

#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/SkanGraphicObject.h"

namespace plugin {

namespace {

// A named type, so that a chain already installed can be recognised.
struct CChainedKeys {
  TOwnKeys own;
  CGraphicForm::TKeyPreviewEvent next;
  void operator()(CGraphicForm* form, wchar_t& key) const {
    // A key the window takes stops here; any other goes on by reference, so the earlier preview
    // may still change it for the form.
    if (own && own(key)) return;
    if (next) next(form, key);
  }
};

}  // namespace

void InstallKeyChain(CGraphicForm* form, TOwnKeys own) {
  // The window installs after each hook or start; without this check chains would nest, and a key
  // the window leaves alone would reach its handler several times.
  if (!form || HasKeyChain(form)) return;
  // The current preview is copied into the chain before the assignment replaces it.
  form->OnKeyPreview = CChainedKeys{std::move(own), form->OnKeyPreview};
}

bool HasKeyChain(const CGraphicForm* form) {
  // Only the outermost handler is looked at: once a hook has replaced it this is false, and the
  // next install wraps the new one.
  return form && form->OnKeyPreview && form->OnKeyPreview.target<CChainedKeys>() != nullptr;
}

std::unique_ptr<CSkanGraphicObject> MakeDrillScanner(CGraphicButton* start, std::function<void()> installKeys) {
  start->OnClick = [install = std::move(installKeys)](TObject*) { install(); };
  constexpr int kManualStepping = 2;
  return std::make_unique<CSkanGraphicObject>(TRect{0, 0, 0, 0}, start, kManualStepping);
}

bool ScanningKey(CSkanGraphicObject& scanner, wchar_t key) {
  // Only the lower-case letters match; an upper-case E returns false and stays unhandled.
  if (key == L'e')
    scanner.Activate();
  else if (key == L'q')
    scanner.Previous();
  else if (key == L'w')
    scanner.Next();
  else
    return false;
  return true;
}

}  // namespace plugin
