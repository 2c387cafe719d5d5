// The odd-one-out exercise's module state.
#include "plugins/select/ChooseModule.h"

#include "plugins/common/PluginRandom.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/ShowMessages.h"

// Hands out the exercise's shared state and its message boxes, each a function-local static that
// every caller gets by reference.
TChooseModule& ChooseModule() {
  static TChooseModule module{{{}, nullptr, plugin::MakeModuleGenerator()}, {}, 0, 0, 0, nullptr, nullptr, {}};
  return module;
}

ShowMessages& ChooseMessages() {
  static ShowMessages boxes;
  return boxes;
}
