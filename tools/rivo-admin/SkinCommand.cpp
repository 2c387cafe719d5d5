// rivo-admin skin FOLDER: draws a complete skin into an installation folder
// (every picture the skin stores load, for all resolution classes, the
// start-up picture and the panels' feedback sounds), encoded as the program
// reads them. The art is generated, not shipped.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/Exception.h"
#include "platform/Text.h"
#include "tools/rivo-admin/Command.h"
#include "tools/rivo-admin/SkinGenerator.h"

namespace admin {
namespace {

int Skin(const Arguments& arguments) {
  bool noSounds = false;
  std::string folder;
  if (const int status = FlagAndFolder(arguments, "skin", "--no-sounds", noSounds, folder)) return status;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec))
    return Fail(platform::Utf8ToWide(folder) + L" nie jest folderem.");
  try {
    const auto start = std::chrono::steady_clock::now();
    SkinReport report = GenerateSkin(folder, !noSounds);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("Skórka: %d obrazów, %d dźwięków (%lld ms)\n", report.pictures, report.sounds,
                static_cast<long long>(ms));
  } catch (const Exception& e) {
    return Fail(L"Nie można zapisać skórki: " + e.Message());
  }
  return 0;
}

const AdminCommand kSkin("skin", "[--no-sounds] FOLDER", Skin);

}  // namespace
}  // namespace admin
