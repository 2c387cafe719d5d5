// Encoding a test file through the system's own data encryption.
#include "tests/support/EncodedFile.h"

#include "platform/Paths.h"
#include "shared/db/DataEncryption.h"

namespace rivo::test {

UnicodeString StoreEncoded(const std::filesystem::path& plain) {
  CDataEncryption file;
  file.LoadFromFile(platform::PathToWide(plain), true);
  file.Encode(file.GetKeyName());
  file.SaveToFile(file.GetStoredFileName());
  return file.GetStoredFileName();
}

}  // namespace rivo::test
