#include "shared/model/SelectionIndex.h"

THmParyTypowSlowa SelectionIndex;
