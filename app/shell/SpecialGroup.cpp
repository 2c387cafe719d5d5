// Leaving the empty special group out of the loaded library.
#include "app/shell/SpecialGroup.h"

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

void DropEmptySpecialGroup(THmGrupyExt& groups, THmSlowaExt& words, CMainParams& settings) {
  if (settings.specialGroupShown) return;
  const auto found = groups.find(kSpecialGroupId);
  if (found == groups.end() || !found->second) return;
  CGrupaExtended* group = found->second.get();
  if (!group->directWords.empty() || !group->allWords.empty() || !group->subgroups.empty()) {
    settings.specialGroupShown = 1;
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
