// The program's index of selected media combinations.
#include "shared/model/SelectionIndex.h"

THmParyTypowSlowa SelectionIndex;
