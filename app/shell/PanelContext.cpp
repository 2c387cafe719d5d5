// The one way a settings panel starts its plug-in.
#include "app/shell/PanelContext.h"

#include "app/shell/PluginHost.h"
#include "platform/forms/Form.h"

namespace shell {

void StartPlugin(const PanelContext& context, IParams* params) {
  // The plug-in that handed those records back has ended: none holds them.
  if (context.freeRetiredTasks) context.freeRetiredTasks();
  if (context.plugin) context.plugin->Start(context.caller, params);
}

}  // namespace shell
