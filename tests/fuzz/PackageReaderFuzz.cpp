// Resource packages: any bytes are read, converted and checked, and their
// files planned against an empty package folder, without a database; only
// the reader's and the package's own errors may come out.
#include <filesystem>
#include <string_view>

#include "app/manager/ResourcePackage.h"
#include "shared/db/XMLParser.h"
#include "tests/fuzz/FuzzTargets.h"

namespace {

const std::filesystem::path& EmptyFolder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path p = std::filesystem::temp_directory_path() / "rivo-fuzz-package";
    std::filesystem::create_directories(p);
    return p;
  }();
  return folder;
}

}  // namespace

int FuzzPackageReader(const uint8_t* data, size_t size) {
  try {
    const manager::ResourcePackage package = manager::ReadResourcePackageText(
        std::string_view(reinterpret_cast<const char*>(data), size), EmptyFolder(), EmptyFolder());
    // An empty folder holds no media file, so no plan can name one.
    if (!package.files.empty()) __builtin_trap();
  } catch (const Exception&) {
    // EXMLError, EPackageError, the missing "root", an unsafe name.
  }
  return 0;
}
