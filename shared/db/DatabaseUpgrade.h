// What the start-up upgrade's backup asks of the file system beside the
// copy itself: the room it has. Tests put a query of their own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace db {

using TFreeSpaceQuery = std::function<std::optional<uint64_t>(const std::filesystem::path& folder)>;

// The query the backup asks before it copies; an empty one puts back the
// file system's own (FreeSpace).
void SetBackupFreeSpaceQuery(TFreeSpaceQuery query);

}  // namespace db
