// The settings file: any bytes read as a store without a crash; a value
// written into it reads back, and the store as written reads again with
// the same value (so the writer's escapes match the reader's).
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Registry.h"
#include "tests/fuzz/FuzzTargets.h"

int FuzzSettingsParser(const uint8_t* data, size_t size) {
  // A name of its own for each input: the store re-reads a file whose name
  // changed, whatever its time stamp says.
  static unsigned run = 0;
  const char* own = std::getenv("RIVO_REGISTRY");
  const std::string previous = own ? own : "";
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("rivo-fuzz-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / ("registry-" + std::to_string(run++ % 2) + ".ini");
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  ::setenv("RIVO_REGISTRY", file.c_str(), 1);

  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string key = "SOFTWARE\\Vantrel\\Rivo.Zenara";
  platform::RegKeyExists(HKEY_LOCAL_MACHINE, key);
  platform::RegQuery(HKEY_LOCAL_MACHINE, key, "sm");
  // A value of any bytes but NUL, the input's own start.
  std::string value = input.substr(0, 64);
  value.erase(std::remove(value.begin(), value.end(), '\0'), value.end());
  if (platform::RegCreateKey(HKEY_LOCAL_MACHINE, key) &&
      platform::RegSetString(HKEY_LOCAL_MACHINE, key, "fuzz", value)) {
    auto read = platform::RegQuery(HKEY_LOCAL_MACHINE, key, "fuzz");
    if (!read || read->text != value) __builtin_trap();
    // The file as written, read by a fresh look under the other name.
    const std::filesystem::path again = folder / ("registry-" + std::to_string(run++ % 2) + ".ini");
    std::filesystem::copy_file(file, again, std::filesystem::copy_options::overwrite_existing);
    ::setenv("RIVO_REGISTRY", again.c_str(), 1);
    read = platform::RegQuery(HKEY_LOCAL_MACHINE, key, "fuzz");
    if (!read || read->text != value) __builtin_trap();
  }
  if (own)
    ::setenv("RIVO_REGISTRY", previous.c_str(), 1);
  else
    ::unsetenv("RIVO_REGISTRY");
  std::filesystem::remove_all(folder);
  return 0;
}
