// The mark of an installation that `rivo-admin init` (or `demo`) has not
// finished, a killed run's: the file "rivo.niekompletna" in the folder from
// the first file such a run writes until its last step. The tool and the
// program both tell such a folder apart and say how to finish it.
#pragma once

#include <filesystem>

#include "platform/Text.h"

namespace db {

inline constexpr wchar_t kHalfMadeMarker[] = L"rivo.niekompletna";

bool IsHalfMadeInstallation(const std::filesystem::path& folder);

// What the folder holds and how to finish it (the next init replaces it).
UnicodeString HalfMadeInstallationText(const std::filesystem::path& folder);

}  // namespace db
