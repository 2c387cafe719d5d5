// rivo-admin plugins DIR: links the plug-in modules built beside this tool
// into the "Plugins" folder of the existing installation in DIR, as init
// does for a new one. An installation kept across builds (the demo of
// scripts/run) thus gains the modules added since it was made.
#include <cstdio>
#include <filesystem>

#include "platform/Paths.h"
#include "platform/ReplacementFile.h"
#include "tools/rivo-admin/Command.h"
#include "tools/rivo-admin/Installation.h"

namespace fs = std::filesystem;

namespace admin {
namespace {

int Plugins(const Arguments& arguments) {
  if (arguments.size() != 1 || IsOption(arguments[0])) return Fail(L"użycie: rivo-admin plugins FOLDER");
  const std::string& argument = arguments[0];
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(fs::absolute(argument, ec), ec);
  if (ec || !fs::is_regular_file(platform::ResolvePath(folder, L"rivo.od"), ec))
    return Fail(L"W folderze " + platform::Utf8ToWide(argument) + L" nie ma instalacji; nic nie zmieniono.");
  const fs::path plugins = platform::ResolvePath(folder, L"Plugins");
  if (!fs::is_directory(plugins, ec) && !platform::CreateFolder(plugins))
    return Fail(L"Nie można utworzyć folderu " + platform::PathToWide(plugins) + L".");
  int linked = 0;
  LinkPluginModules(plugins, [&linked](const fs::path&) { ++linked; });
  std::printf("Dołączono moduły dodatków (%d) w %s\n", linked, plugins.c_str());
  return 0;
}

const AdminCommand kPlugins("plugins", "FOLDER", Plugins);

}  // namespace
}  // namespace admin
