// The position of a component among a screen part's entries (tiles, cards,
// slots), by the member that holds it: the one search the drill windows use
// to find what a press landed on.
#pragma once

#include <cstdint>
#include <vector>

namespace plugin {

// The first entry whose member is value; -1 when none is.
template <class TEntry, class TMember, class TValue>
int32_t IndexOf(const std::vector<TEntry>& entries, TMember TEntry::*member, const TValue* value) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].*member == value) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace plugin
