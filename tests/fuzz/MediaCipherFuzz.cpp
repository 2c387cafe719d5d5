// The media cipher: for any key and bytes, coding twice gives the bytes
// back, a part coded at its offset equals that part of the whole run, the
// striped coding of sounds (with any head, gap and stripe, negative too)
// undoes itself, and a video file made plain, encoded and decoded again
// keeps its bytes and says its state in its first byte.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/Paths.h"
#include "shared/db/DataEncryption.h"
#include "shared/db/FileCipher.h"
#include "tests/fuzz/FuzzTargets.h"

namespace {

// A small signed number from one byte: -8 … 247.
int64_t Length(uint8_t b) { return static_cast<int64_t>(b) - 8; }

std::vector<uint8_t> ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int FuzzMediaCipher(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  // The key: up to 31 characters of any code.
  const size_t keyLength = std::min<size_t>(data[0] % 32, size - 5);
  UnicodeString key;
  for (size_t i = 0; i < keyLength; ++i) key += static_cast<wchar_t>(data[5 + i]);
  const std::vector<uint8_t> plain(data + 5 + keyLength, data + size);
  const auto length = static_cast<int64_t>(plain.size());

  std::vector<uint8_t> whole = plain;
  TransformBuffer(key, whole.data(), length);
  const int64_t offset = length ? data[1] % length : 0;
  std::vector<uint8_t> part(plain.begin() + offset, plain.end());
  TransformBufferAt(key, part.data(), length - offset, offset);
  if (!std::equal(part.begin(), part.end(), whole.begin() + offset)) __builtin_trap();
  TransformBuffer(key, whole.data(), length);
  if (whole != plain) __builtin_trap();

  std::vector<uint8_t> striped = plain;
  const int64_t head = Length(data[2]), gap = Length(data[3]), stripe = Length(data[4]);
  TransformBufferStriped(key, striped.data(), length, head, gap, stripe);
  TransformBufferStriped(key, striped.data(), length, head, gap, stripe);
  if (striped != plain) __builtin_trap();

  // A video file on disk, as the import and the manager code it.
  const std::filesystem::path video = std::filesystem::temp_directory_path() /
                                      ("rivo-fuzz-cipher-" + std::to_string(::getpid()) + ".mpg");
  std::vector<uint8_t> file{kVideoMarkerPlain};
  file.insert(file.end(), plain.begin(), plain.end());
  std::ofstream(video, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  const UnicodeString name = platform::PathToWide(video);
  CDataEncryption::VideoFileEncodeDecode(name, key, true);
  // A marker without content is left as it is.
  if (CDataEncryption::IsVideoFileEncoded(name) != (file.size() >= 2)) __builtin_trap();
  CDataEncryption::VideoFileEncodeDecode(name, key, false);
  if (CDataEncryption::IsVideoFileEncoded(name) || ReadAll(video) != file) __builtin_trap();
  std::filesystem::remove(video);
  return 0;
}
