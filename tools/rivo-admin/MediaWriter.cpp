// The encoded-file writer of the generators.
#include "tools/rivo-admin/MediaWriter.h"

#include <cstdio>
#include <memory>

#include "platform/Paths.h"
#include "platform/ReplacementFile.h"
#include "platform/Stream.h"
#include "platform/graphics/Jpeg.h"
#include "shared/db/DataEncryption.h"
#include "shared/db/FileCipher.h"

namespace fs = std::filesystem;

namespace admin {

fs::path MediaWriter::PathOf(const UnicodeString& systemName) {
  fs::path path = platform::ResolvePath(root_, systemName, true);
  // An earlier run that was killed left its temporaries where it wrote; the
  // first write of this run into a folder removes them.
  if (cleaned_.insert(path.parent_path()).second) platform::RemoveStaleTemporaries(path.parent_path());
  return path;
}

void MediaWriter::Encoded(const UnicodeString& systemName, std::vector<uint8_t> bytes) {
  const fs::path path = PathOf(systemName);
  const UnicodeString key = MediaKeyText(platform::PathToWide(path.filename()));
  if (const size_t coded = systemName.find(L".+"); coded != UnicodeString::npos) {
    if (IsSoundExtension(systemName.substr(coded + 2)))
      TransformBufferStriped(key, bytes.data(), static_cast<int64_t>(bytes.size()), kSoundHeadLength,
                             kSoundGapLength, kSoundStripeLength);
    else
      TransformBuffer(key, bytes.data(), static_cast<int64_t>(bytes.size()));
  }
  // An interrupted run leaves the old picture or none, never a part of one.
  platform::ReplaceFileContent(path, bytes.data(), bytes.size());
  ++count;
}

void MediaWriter::Bmp(const UnicodeString& systemName, const TBitmap& bitmap) {
  TMemoryStream stream;
  bitmap.SaveToStream(stream);
  Encoded(systemName, std::move(stream.Bytes()));
}

void MediaWriter::Jpeg(const UnicodeString& systemName, const TBitmap& bitmap, int quality) {
  TJPEGImage jpeg;
  jpeg.SetCompressionQuality(quality);
  jpeg.Assign(bitmap);
  TMemoryStream stream;
  jpeg.SaveToStream(stream);
  Encoded(systemName, std::move(stream.Bytes()));
}

void MediaWriter::Video(const UnicodeString& systemName, const fs::path& plainFile) {
  const fs::path path = PathOf(systemName);
  std::error_code ec;
  if (!fs::copy_file(plainFile, path, fs::copy_options::overwrite_existing, ec))
    throw EWriteError(L"Nie można zapisać pliku " + platform::PathToWide(path) + L".");
  CDataEncryption::VideoFileEncodeDecode(platform::PathToWide(path), L"", true);
  ++count;
}

}  // namespace admin
