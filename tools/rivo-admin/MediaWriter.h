// Writes the generated media of an installation under their system names
// ("data\obr\kot.+jpg"): a name with "+" before its extension is written
// coded with the file cipher (sounds striped), any other as it is. The skin
// and the demo library write every file through it; each folder it writes
// into first loses the temporaries a killed run of it left.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <vector>

#include "platform/Text.h"
#include "platform/graphics/Bitmap.h"

namespace admin {

class MediaWriter {
 public:
  explicit MediaWriter(const std::filesystem::path& root) : root_(root) {}

  // Missing folders are made; the file is replaced. Raises EWriteError.
  void Encoded(const UnicodeString& systemName, std::vector<uint8_t> bytes);
  void Bmp(const UnicodeString& systemName, const TBitmap& bitmap);
  void Jpeg(const UnicodeString& systemName, const TBitmap& bitmap, int quality = 92);
  // A video (".mpg") made elsewhere: copied under its system name and coded
  // in place, its marker byte first.
  void Video(const UnicodeString& systemName, const std::filesystem::path& plainFile);

  int count = 0;  // files written

 private:
  // The path of a system name below the root (missing folders are made).
  std::filesystem::path PathOf(const UnicodeString& systemName);

  std::filesystem::path root_;
  std::set<std::filesystem::path> cleaned_;  // folders rid of stale temporaries
};

}  // namespace admin
