// The extended message-box object: the base and its extension members.
#include "shared/ui/ShowMessagesExtended.h"

ShowMessagesExtended::ShowMessagesExtended() = default;
