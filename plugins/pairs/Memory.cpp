// The memory game's plug-in object and the module's two exports. The
// window and the skin stay inside the module.
#include "plugins/common/PluginExports.h"
#include "plugins/common/SmallPlugin.h"
#include "plugins/pairs/MemoryForm.h"
#include "plugins/pairs/MemoryModule.h"

namespace {

class Memory final : public plugin::CSmallPlugin {
 public:
  Memory() : CSmallPlugin(&plugin::kMemoryTaskKind, MemoryModule().screen) {}

 private:
  plugin::ISmallDrillWindow* MakeWindow(TComponent* owner, CScreen& screen) override {
    auto* form = new TMForm(owner, screen);
    form->BuildScreen();
    form->FitToScreen();
    return form;
  }
};

}  // namespace

RIVO_PLUGIN_EXPORTS(L"MEMORY.1", Memory)
