// The memory game's module state.
#include "plugins/pairs/MemoryModule.h"

#include "plugins/common/PluginRandom.h"
#include "shared/ui/ShowMessages.h"

TMemoryModule& MemoryModule() {
  // Built at the first call and shared by all launches; LayoutBoard sets the score back to 0.
  static TMemoryModule module{{{}, nullptr, plugin::MakeModuleGenerator()}, {}, 0, 0};
  return module;
}

ShowMessages& MemoryMessages() {
  static ShowMessages boxes;
  return boxes;
}
