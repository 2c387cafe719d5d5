// The counter of LinkTestState.h, one copy in every module that links it.
#include "tests/linking/LinkTestState.h"

namespace {
int counter = 0;
}

int BumpLinkTestCounter() { return ++counter; }
