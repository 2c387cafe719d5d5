// Reading the component dump a program under test writes (RIVO_UI_DUMP; the
// format in platform/UiDump.h) from the test's side.
#pragma once

#include <filesystem>
#include <string>

namespace rivo::test {

// Whether the dump file lists a window titled exactly `title`: it has been
// painted.
bool DumpListsWindow(const std::filesystem::path& dump, const std::string& title);

}  // namespace rivo::test
