// rivo-admin encode FILE… / decode FILE…: media files coded with the
// system's cipher under its naming rules. A picture or sound is replaced by
// its encoded form ".+ext" (sounds striped) and back; a video ("mpg",
// "mpeg") keeps its name and changes its marker byte. A file already in the
// wanted state is left as it is. The skin and demo-media generators use it.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/Paths.h"
#include "shared/db/DataEncryption.h"
#include "tools/rivo-admin/Command.h"

namespace fs = std::filesystem;

namespace admin {
namespace {

bool IsVideo(const fs::path& file) {
  UnicodeString extension = platform::PathToWide(file.extension());
  return platform::EqualsNoCase(extension, L".mpg") || platform::EqualsNoCase(extension, L".mpeg");
}

bool IsEncodedName(const fs::path& file) { return file.extension().string().rfind(".+", 0) == 0; }

// Writes the coded buffer under its new name (through a temporary file, so
// a failure leaves no partial file) and removes the old file.
void Replace(CDataEncryption& media, const fs::path& from) {
  fs::path to = platform::WideToPath(media.GetStoredFileName());
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) {
    throw Exception(L"Plik \"" + platform::PathToWide(to) + L"\" już istnieje.");
  }
  std::string temporaryName = ".";
  temporaryName.append(to.filename().string()).append(".rivo-admin");
  fs::path temporary = to.parent_path() / temporaryName;
  try {
    media.SaveToFile(platform::PathToWide(temporary));
    fs::rename(temporary, to);
  } catch (...) {
    fs::remove(temporary, ec);
    throw;
  }
  fs::remove(from);
}

void Code(const fs::path& file, bool encode) {
  if (!fs::is_regular_file(file)) {
    throw EFOpenError(L"Plik \"" + platform::PathToWide(file) + L"\" nie istnieje.");
  }
  if (IsVideo(file)) {
    CDataEncryption::VideoFileEncodeDecode(platform::PathToWide(file), L"", encode);
    return;
  }
  if (IsEncodedName(file) == encode) return;
  CDataEncryption media;
  media.LoadFromFile(platform::PathToWide(file), true);
  if (encode) {
    media.EncodeByType(media.GetKeyName());
  } else {
    media.DecodeByType(media.GetKeyName());
  }
  Replace(media, file);
}

int Run(const Arguments& arguments, bool encode) {
  if (arguments.empty()) return Fail(encode ? L"użycie: rivo-admin encode PLIK…" : L"użycie: rivo-admin decode PLIK…");
  for (const std::string& argument : arguments) {
    try {
      Code(fs::path(argument), encode);
    } catch (const Exception& e) {
      return Fail(e.Message());
    } catch (const std::exception& e) {
      return Fail(L"Nie można przetworzyć pliku \"" + platform::Utf8ToWide(argument) + L"\": " +
                  platform::Utf8ToWide(e.what()));
    }
  }
  return 0;
}

int Encode(const Arguments& arguments) { return Run(arguments, true); }
int Decode(const Arguments& arguments) { return Run(arguments, false); }

const AdminCommand kEncode("encode", "PLIK…", Encode);
const AdminCommand kDecode("decode", "PLIK…", Decode);

}  // namespace
}  // namespace admin
