// rivo-admin encode FILE… / decode FILE…: media files coded with the
// system's cipher under its naming rules. A picture or sound is replaced by
// its encoded form ".+ext" (sounds striped) and back; a video ("mpg",
// "mpeg") keeps its name and changes its marker byte. A file already in the
// wanted state is left as it is. Every name is checked before the first
// file changes. The skin and demo-media generators use it.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/Paths.h"
#include "platform/ReplacementFile.h"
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

// The name a picture or sound takes in the other state.
fs::path CodedName(const fs::path& file, bool encode) {
  const std::string extension = file.extension().string();
  const std::string rest = extension.empty() ? extension : extension.substr(encode ? 1 : 2);
  return file.parent_path() / (file.stem().string() + (encode ? ".+" : ".") + rest);
}

// Writes the coded buffer under its new name (a file made new beside it
// under a short name and given the new one only when nothing has it, so a
// failure leaves no partial file) and removes the old file.
void Replace(CDataEncryption& media, const fs::path& from) {
  const fs::path to = CodedName(from, !IsEncodedName(from));
  struct stat st {};
  const mode_t mode = ::stat(from.c_str(), &st) == 0 ? static_cast<mode_t>(st.st_mode & 0777) : 0644;
  const std::vector<uint8_t>& bytes = media.Buffer()->Bytes();
  try {
    platform::TReplacementFile coded(to, mode);
    coded.Write(bytes.data(), bytes.size());
    coded.Commit(false);
  } catch (const Exception& e) {
    throw EWriteError(L"Nie można przetworzyć pliku \"" + platform::PathToWide(from) + L"\". " + e.Message());
  }
  fs::remove(from);
}

// Every name is checked before any file changes, so a bad one in the middle
// of a batch does not leave the batch half converted.
void CheckName(const fs::path& file, bool encode) {
  const UnicodeString name = L"\"" + platform::PathToWide(file) + L"\"";
  if (file.string().find('\\') != std::string::npos)
    throw EFOpenError(L"Nazwa pliku " + name + L" zawiera znak \"\\\", którego program nie przyjmuje w nazwach; " +
                      L"nic nie przetworzono.");
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) throw EFOpenError(L"Plik " + name + L" nie istnieje; nic nie przetworzono.");
  if (IsVideo(file) || IsEncodedName(file) == encode) return;
  const fs::path to = CodedName(file, encode);
  if (fs::exists(fs::symlink_status(to, ec)))
    throw Exception(L"Plik \"" + platform::PathToWide(to) + L"\" już istnieje; nic nie przetworzono.");
}

void Code(const fs::path& file, bool encode) {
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
      CheckName(fs::path(argument), encode);
    } catch (const Exception& e) {
      return Fail(e.Message());
    }
  }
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
