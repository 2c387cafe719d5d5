// Reads a real program's component dump from the test's side.
#include "tests/support/UiDumpFile.h"

#include <fstream>

namespace rivo::test {

bool DumpListsWindow(const std::filesystem::path& dump, const std::string& title) {
  std::ifstream in(dump);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("window\t", 0) != 0) continue;
    const size_t id = line.find('\t', 7);
    if (id != std::string::npos && line.compare(id + 1, title.size() + 1, title + "\t") == 0) return true;
  }
  return false;
}

}  // namespace rivo::test
