// rivo-admin package FOLDER: writes the sample resource package (the XML
// file "pakiet.xml" and its media files beside it) into FOLDER, for trying
// the import by hand and for the end-to-end scenario. It is the package the
// tests build (tests/support/PackageBuilder): the subgroup "Leśne" of
// "Zwierzęta" with "jeż" and "wiewiórka" and an item of every media type.
#include <cstdio>
#include <filesystem>

#include "platform/Text.h"
#include "tests/support/PackageBuilder.h"
#include "tools/rivo-admin/Command.h"

namespace admin {
namespace {

int RunPackage(const Arguments& arguments) {
  if (arguments.size() != 1 || IsOption(arguments[0])) return Fail(L"Użycie: rivo-admin package FOLDER");
  try {
    const std::filesystem::path xml = rivo::test::PackageBuilder::Sample().Write(arguments[0]);
    std::printf("%s\n", xml.string().c_str());
  } catch (const std::exception& e) {
    return Fail(L"Nie można zapisać pakietu: " + platform::Utf8ToWide(e.what()));
  }
  return 0;
}

const AdminCommand kPackage("package", "FOLDER", &RunPackage);

}  // namespace
}  // namespace admin
