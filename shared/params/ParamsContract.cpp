// Compiles the settings objects' contract checks into the shared library,
// so every deliverable that links it was built against the same layout.
#include "shared/params/ParamsContract.h"
