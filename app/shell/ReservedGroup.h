// The reserved group (id 125): while the main setting "guzy" is off, an empty
// reserved group is left out of the loaded groups, so the therapist does not
// see it until it has once held something; from then on "guzy" is on and the
// group always stays.
#pragma once

#include "shared/model/Forward.h"

class CMainParams;

namespace shell {

inline constexpr int32_t kReservedGroupId = 125;

// With "guzy" off: a reserved group with words or subgroups switches "guzy"
// on; an empty one is unlinked from its parent's subgroups, from the
// descendants of the groups above it and from any word that lists it, and
// then freed. Nothing happens with "guzy" on or without the group.
void DropEmptyReservedGroup(THmGrupyExt& groups, THmSlowaExt& words, CMainParams& settings);

}  // namespace shell
