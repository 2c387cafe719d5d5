// Cutting the cycles of a group tree's parent links, shared by the linking
// pass of the main program's groups and the resource manager's tree, so that
// both show a broken chain of `nadGrupa` the same way.
#pragma once

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace db {

// Walking up from each group, in the order of the ids so the cut does not
// depend on the map's order, the group whose parent is already on the walk
// becomes a top-level group (its parent link is cleared). Each group is
// walked through once. `groups` maps ids to owned records; `parent` is the
// record's parent link, `groups` is left as it is.
template <class Map, class Group>
void CutParentCycles(Map& groups, Group* Group::*parent) {
  std::vector<Group*> order;
  order.reserve(groups.size());
  for (auto& [id, group] : groups) order.push_back(group.get());
  std::sort(order.begin(), order.end(),
            [](const Group* a, const Group* b) { return a->idGrupy.AsInteger() < b->idGrupy.AsInteger(); });
  enum class Mark { kOnWalk, kDone };
  std::unordered_map<const Group*, Mark> marks;
  std::vector<Group*> walk;
  for (Group* start : order) {
    walk.clear();
    for (Group* g = start; g && !marks.contains(g); g = g->*parent) {
      marks[g] = Mark::kOnWalk;
      walk.push_back(g);
      auto above = g->*parent ? marks.find(g->*parent) : marks.end();
      if (above != marks.end() && above->second == Mark::kOnWalk) g->*parent = nullptr;
    }
    for (Group* g : walk) marks[g] = Mark::kDone;
  }
}

}  // namespace db
