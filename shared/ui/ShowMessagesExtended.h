// ShowMessagesExtended: the message-box object each window unit holds. It is
// a ShowMessages with three extension members for the extended boxes of the
// showcase plug-in; the main program's boxes use only the base.
#pragma once

#include <memory>

#include "platform/forms/Timer.h"
#include "shared/ui/GraphicComponent.h"
#include "shared/ui/ShowMessages.h"

class ShowMessagesExtended final : public ShowMessages {
 public:
  // The members go in reverse order of declaration (the extension component,
  // then the extension timer), then the base.
  ShowMessagesExtended();

  // A second timer for extended boxes: made disabled, with no handler.
  std::unique_ptr<TTimer> ExtensionTimer = std::make_unique<TTimer>();
  int ExtensionValue = 0;
  // One extra component of an extended box, owned. When it is placed on the
  // box it must be released before Init replaces the box, which deletes its
  // components.
  std::unique_ptr<CGraphicComponent> ExtensionComponent;
};
