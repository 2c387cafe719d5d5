// A media type with its items, and the program's current media-type map.
#include "shared/model/TypMultimediaExtended.h"

CTypMultimediaExtended::~CTypMultimediaExtended() = default;

THmTypyMultimediowExt* CurrentMediaTypes = nullptr;
