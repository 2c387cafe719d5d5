// The caption module's state and its message box.
#include "plugins/caption/CaptionModule.h"

#include "plugins/caption/PoForm.h"
#include "plugins/common/PluginRandom.h"
#include "shared/ui/ShowMessages.h"

TCaptionModule& CaptionModule() {
  static TCaptionModule module{{{}, nullptr, plugin::MakeModuleGenerator()}, {}};
  return module;
}

ShowMessages& CaptionMessages() {
  static ShowMessages boxes;
  return boxes;
}
