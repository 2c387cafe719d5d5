// What the show's module holds once for all its launches: its copy of the
// screen record and the show's message box.
#pragma once

#include "shared/skin/Screen.h"

class ShowMessagesExtended;

struct TPokazModule {
  CScreen screen;
};

TPokazModule& PokazModule();
ShowMessagesExtended& PokazMessages();
