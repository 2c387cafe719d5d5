// Leaving the empty reserved group out of the loaded library.
#include "app/shell/ReservedGroup.h"

#include <algorithm>

#include "shared/model/GrupaExtended.h"
#include "shared/model/MainParams.h"
#include "shared/model/SlowoExtended.h"

namespace shell {

namespace {

template <class T>
void Erase(std::vector<T*>& list, const T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

void DropEmptyReservedGroup(THmGrupyExt& groups, THmSlowaExt& words, CMainParams& settings) {
  if (settings.reservedGroupShown) return;
  const auto found = groups.find(kReservedGroupId);
  if (found == groups.end() || !found->second) return;
  CGrupaExtended* group = found->second.get();
  if (!group->directWords.empty() || !group->allWords.empty() || !group->subgroups.empty()) {
    settings.reservedGroupShown = 1;
    return;
  }
  // Nothing may keep pointing at the group once it is freed.
  if (group->parentGroup) Erase(group->parentGroup->subgroups, group);
  for (auto& [id, other] : groups)
    if (other) Erase(other->descendants, group);
  for (auto& [id, word] : words)
    if (word) Erase(word->groups, group);
  groups.erase(found);
}

}  // namespace shell
