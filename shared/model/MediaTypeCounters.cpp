// The program's map of media-type counters.
#include "shared/model/MediaTypeCounters.h"

TMediaTypeCounters MediaTypeCounters;
