// The decrypting reader of encoded videos.
#include "shared/ui/VideoReader.h"

#include <algorithm>

#include "platform/Paths.h"
#include "shared/db/DataEncryption.h"
#include "shared/db/FileCipher.h"

platform::VideoReadTransform MakeVideoReadTransform(const std::filesystem::path& file) {
  UnicodeString name = platform::PathToWide(file);
  if (!CDataEncryption::IsVideoFileEncoded(name)) return {};
  UnicodeString key = MediaKeyText(name);
  return [key](int64_t fileOffset, uint8_t* data, size_t size) {
    int64_t begin = fileOffset;
    int64_t end = fileOffset + static_cast<int64_t>(size);
    // The marker stands where the video's own first byte was: a zero.
    if (begin == 0 && size > 0) data[0] = kVideoMarkerPlain;
    // The encoded run: file bytes 1 … kVideoEncodedLength, keystream from 0.
    int64_t runBegin = std::max<int64_t>(begin, 1);
    int64_t runEnd = std::min<int64_t>(end, 1 + kVideoEncodedLength);
    if (runBegin < runEnd) TransformBufferAt(key, data + (runBegin - begin), runEnd - runBegin, runBegin - 1);
  };
}

void OpenVideoForPlaying(platform::TVideoDecoder& decoder, const std::filesystem::path& file) {
  decoder.Open(file, MakeVideoReadTransform(file));
}
