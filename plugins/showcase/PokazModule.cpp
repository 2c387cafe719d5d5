// The show's module state.
#include "plugins/showcase/PokazModule.h"

#include "shared/ui/ShowMessagesExtended.h"

TPokazModule& PokazModule() {
  static TPokazModule module{};
  return module;
}

ShowMessagesExtended& PokazMessages() {
  static ShowMessagesExtended boxes;
  return boxes;
}
