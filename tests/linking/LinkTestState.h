// A global in a static library built like the shared source: each module that
// links it has its own copy.
#pragma once

int BumpLinkTestCounter();
