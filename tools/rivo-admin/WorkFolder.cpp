#include "tools/rivo-admin/WorkFolder.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "platform/Exception.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace admin {

WorkFolder::WorkFolder() {
  std::string pattern = (fs::temp_directory_path() / "rivo-work-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw EFOpenError(L"Nie można utworzyć folderu roboczego.");
  path_ = pattern;
}

WorkFolder::~WorkFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::vector<uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  if (!in.eof() && in.fail()) throw EReadError(L"Nie można odczytać pliku " + platform::PathToWide(file) + L".");
  return bytes;
}

}  // namespace admin
