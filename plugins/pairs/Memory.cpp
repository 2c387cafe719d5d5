// The memory game's plug-in object and the module's two exports. The
// window and the skin stay inside the module.
#include "plugins/common/PluginExports.h"
#include "plugins/common/SmallPlugin.h"
#include "plugins/pairs/MemoryForm.h"
#include "plugins/pairs/MemoryModule.h"

namespace {

class Memory final : public plugin::CSmallPluginOf<TMForm> {
 public:
  Memory() : CSmallPluginOf(&plugin::kMemoryTaskKind, MemoryModule().screen) {}
};

}  // namespace

RIVO_PLUGIN_EXPORTS(L"MEMORY.1", Memory)
