// Leaving the empty reserved group out of the loaded library.
#include "app/shell/ReservedGroup.h"

#include <vector>

#include "shared/model/GrupaExtended.h"
#include "shared/model/MainParams.h"
#include "shared/model/SlowoExtended.h"

namespace shell {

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
  if (group->parentGroup) std::erase(group->parentGroup->subgroups, group);
  for (auto& [id, other] : groups)
    if (other) std::erase(other->descendants, group);
  for (auto& [id, word] : words)
    if (word) std::erase(word->groups, group);
  groups.erase(found);
}

}  // namespace shell
