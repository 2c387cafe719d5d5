// The tallies the resources tab shows beside each media type, by idTypu:
// counter1 (the first) counts the checks of items of that type whose item
// is shown in a list, counter3 (the third, the one in use) all checks of
// items of that type, one per word. The tab creates and deletes the counters
// and keeps this map in step; the map only borrows them. A media type
// without a counter is not counted.
#pragma once

#include <cstdint>
#include <unordered_map>

class CCounter;

using TMediaTypeCounters = std::unordered_map<int32_t, CCounter*>;

extern TMediaTypeCounters MediaTypeCounters;
