// The show's module state.
#include "plugins/showcase/PokazModule.h"

#include "shared/ui/ShowMessagesExtended.h"

TPokazModule& PokazModule() {
  static TPokazModule module{};
  return module;
}

ShowMessagesExtended& PokazMessages() {
  // Kept to the end of the process: its box window must not be destroyed by
  // the module's static destructors, after the host's window system ended.
  static ShowMessagesExtended* boxes = new ShowMessagesExtended;
  return *boxes;
}
