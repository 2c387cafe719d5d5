// The odd-one-out exercise's plug-in object and the module's two exports.
// The window and the skin stay inside the module.
#include "plugins/common/PluginExports.h"
#include "plugins/common/SmallPlugin.h"
#include "plugins/select/ChooseForm.h"
#include "plugins/select/ChooseModule.h"

namespace {

class Choose final : public plugin::CSmallPluginOf<TChForm> {
 public:
  Choose() : CSmallPluginOf(&plugin::kChooseTaskKind, ChooseModule().screen) {}
};

}  // namespace

RIVO_PLUGIN_EXPORTS(L"CHOOSE.1", Choose)
