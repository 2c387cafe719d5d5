// rivo-admin fonts FOLDER: writes the caption exercise's two bitmap-font
// files into an installation folder (init does it too, unless --no-skin).
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/Exception.h"
#include "platform/Text.h"
#include "tools/rivo-admin/Command.h"
#include "tools/rivo-admin/FontGenerator.h"

namespace admin {
namespace {

int Fonts(const Arguments& arguments) {
  if (arguments.size() != 1 || IsOption(arguments[0]))
    return Fail(L"Użycie: rivo-admin fonts FOLDER");
  const std::string& folder = arguments[0];
  // With an error code the check answers false for a missing or unreachable path instead of
  // throwing, so these get the same message as a plain file.
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec))
    return Fail(platform::Utf8ToWide(folder) + L" nie jest folderem.");
  try {
    // A steady clock, so a change of the system time during the run cannot distort the duration.
    const auto start = std::chrono::steady_clock::now();
    const std::vector<FontFileReport> reports = GenerateFonts(folder);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // Megabytes are decimal: 2,540,000 bytes print as 2.5 MB.
    for (const FontFileReport& r : reports)
      std::printf("Czcionki: %s, %.1f MB\n", r.file.filename().c_str(), static_cast<double>(r.bytes) / 1e6);
    std::printf("Czcionki zapisane (%lld ms)\n", static_cast<long long>(ms));
  } catch (const Exception& e) {
    // Faces are checked and all sizes rendered before the first write, so only a failed write of
    // the second file can leave the first one already replaced.
    return Fail(L"Nie można zapisać czcionek: " + e.Message());
  }
  return 0;
}

const AdminCommand kFonts("fonts", "FOLDER", Fonts);

}  // namespace
}  // namespace admin
