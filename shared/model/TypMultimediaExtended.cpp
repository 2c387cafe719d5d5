#include "shared/model/TypMultimediaExtended.h"

CTypMultimediaExtended::~CTypMultimediaExtended() = default;
