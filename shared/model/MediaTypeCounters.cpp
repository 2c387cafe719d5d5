#include "shared/model/MediaTypeCounters.h"

TMediaTypeCounters MediaTypeCounters;
