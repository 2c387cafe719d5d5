// The show's plug-in object and the module's two exports. The show stores
// nothing, so it registers no task kind.
#include "plugins/common/PluginExports.h"
#include "plugins/common/SmallPlugin.h"
#include "plugins/showcase/PokazForm.h"
#include "plugins/showcase/PokazModule.h"

namespace {

class Pokaz final : public plugin::CSmallPluginOf<TPForm> {
 public:
  Pokaz() : CSmallPluginOf(nullptr, PokazModule().screen) {}
};

}  // namespace

RIVO_PLUGIN_EXPORTS(L"POKAZ.1", Pokaz)
