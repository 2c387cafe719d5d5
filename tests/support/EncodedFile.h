// Stores a test file encoded as the media tools store pictures and sounds,
// so a test can give a loader what an installation holds.
#pragma once

#include <filesystem>

#include "platform/Text.h"

namespace rivo::test {

// Encodes the plain file next to itself, under "+" + its extension and
// keyed by its own name, and returns the encoded file's name. The plain
// file stays.
UnicodeString StoreEncoded(const std::filesystem::path& plain);

}  // namespace rivo::test
