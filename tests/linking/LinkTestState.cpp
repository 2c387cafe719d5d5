#include "tests/linking/LinkTestState.h"

namespace {
int counter = 0;
}

int BumpLinkTestCounter() { return ++counter; }
