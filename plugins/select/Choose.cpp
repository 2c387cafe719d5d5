// The odd-one-out exercise's plug-in object and the module's two exports.
// The window and the skin stay inside the module.
#include "plugins/common/PluginExports.h"
#include "plugins/common/SmallPlugin.h"
#include "plugins/select/ChooseForm.h"
#include "plugins/select/ChooseModule.h"

namespace {

class Choose final : public plugin::CSmallPlugin {
 public:
  Choose() : CSmallPlugin(&plugin::kChooseTaskKind, ChooseModule().screen) {}

 private:
  plugin::ISmallDrillWindow* MakeWindow(TComponent* owner, CScreen& screen) override {
    auto* form = new TChForm(owner, screen);
    form->BuildScreen();
    form->PlaceScreen();
    return form;
  }
};

}  // namespace

RIVO_PLUGIN_EXPORTS(L"CHOOSE.1", Choose)
