// A media type with its items.
#include "shared/model/TypMultimediaExtended.h"

CTypMultimediaExtended::~CTypMultimediaExtended() = default;
