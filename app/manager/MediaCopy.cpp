// Streaming a media file into its new stored name.
#include "app/manager/MediaCopy.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/Paths.h"
#include "platform/ReplacementFile.h"
#include "platform/Stream.h"
#include "shared/db/DataEncryption.h"
#include "shared/db/FileCipher.h"

namespace fs = std::filesystem;

namespace manager {

namespace {

// Copies a media file through one buffer, 1 MiB at most, taking off the cipher of the old key and
// putting on that of the new one. CodingOfStoredName tells the coding from a name, and
// TransformMediaChunk applies it to a piece of the file by its absolute offset, so the chunk
// borders do not show in the result. Copy settles which keys apply, then reads, transforms and
// writes chunk by chunk. CopyMediaFile wraps it and turns file errors into EMediaCopyError.
constexpr int64_t kChunk = 1 << 20;

// Transforms the part of [offset, offset + length) that lies inside the run
// [runStart, runStart + runLength); the keystream starts again at runStart.
void TransformRun(const UnicodeString& key, uint8_t* buffer, int64_t length, int64_t offset, int64_t runStart,
                  int64_t runLength) {
  // The overlap of chunk and run: a chunk at offset 0 of 100 bytes and a run at 1 of 50 give from
  // = 1 and to = 51, so 50 bytes from buffer + 1 with the keystream at 0. Without an overlap from
  // >= to, and nothing happens.
  const int64_t from = std::max(offset, runStart);
  const int64_t to = std::min(offset + length, runStart + runLength);
  if (from < to) TransformBufferAt(key, buffer + (from - offset), to - from, from - runStart);
}

}  // namespace

MediaCoding CodingOfStoredName(const UnicodeString& fileName) {
  const UnicodeString name = platform::PathToWide(platform::WideToPath(fileName).filename());
  const size_t dot = name.rfind(L'.');
  if (dot == UnicodeString::npos) return MediaCoding::kPlain;
  const UnicodeString extension = platform::LowerCase(name.substr(dot + 1));
  if (extension == L"mpg") return MediaCoding::kVideo;
  // The empty test comes first: a name ending in a dot has no character 0 to look at.
  if (extension.empty() || extension[0] != L'+') return MediaCoding::kPlain;
  return IsSoundExtension(extension.substr(1)) ? MediaCoding::kStriped : MediaCoding::kWhole;
}

void TransformMediaChunk(MediaCoding coding, const UnicodeString& key, uint8_t* buffer, int64_t length,
                         int64_t offset) {
  // Copy relies on this: it turns a pass off by clearing its key.
  if (key.empty() || length <= 0) return;
  switch (coding) {
    case MediaCoding::kPlain:
      return;
    case MediaCoding::kWhole:
      TransformBufferAt(key, buffer, length, offset);
      return;
    case MediaCoding::kVideo:
      // The run starts at 1 because byte 0 is the marker, which stays readable; Copy sets it.
      TransformRun(key, buffer, length, offset, 1, kVideoEncodedLength);
      return;
    case MediaCoding::kStriped: {
      TransformRun(key, buffer, length, offset, 0, kSoundHeadLength);
      const int64_t period = kSoundStripeLength + kSoundGapLength;
      const int64_t first = kSoundHeadLength + kSoundGapLength;
      const int64_t end = offset + length;
      if (end <= first) return;
      // Skips the stripes that end before the chunk. Were first 50 and period 100, an offset of
      // 270 would give k = 2 and a start at 250. If the chunk begins in the gap after that stripe,
      // TransformRun finds no overlap and the loop goes on to the next.
      int64_t k = offset > first ? (offset - first) / period : 0;
      for (int64_t start = first + k * period; start < end; start += period)
        TransformRun(key, buffer, length, offset, start, kSoundStripeLength);
      return;
    }
  }
}

namespace {

void Copy(const fs::path& source, const fs::path& target, MediaCoding coding, const UnicodeString& fromKey,
          const UnicodeString& toKey) {
  TFileStream in(source, TFileStream::fmOpenRead);
  const int64_t size = in.Size();

  UnicodeString decodeKey = fromKey;
  UnicodeString encodeKey = toKey;
  uint8_t marker = kVideoMarkerPlain;
  if (coding == MediaCoding::kVideo && size > 0) {
    in.ReadBuffer(&marker, 1);
    // Back to the start, as the loop below reads the marker again with the first chunk.
    in.SetPosition(0);
    if (marker != kVideoMarkerPlain && marker != kVideoMarkerEncoded)
      throw Exception(L"CDataEncryption::VideoFileEncodeDecode - Błędny plik video!");
    // A file shorter than 2 bytes is left alone, as the video cipher does.
    const bool encoded = marker == kVideoMarkerEncoded;
    // A plain video has nothing to decode, whatever key came with it.
    if (!encoded || size < 2) decodeKey.clear();
    // A video still encoded must not be encoded a second time. With both keys present it is
    // decoded first, so the new key stays.
    if ((encoded && decodeKey.empty()) || size < 2) encodeKey.clear();
  }

  // Unfinished, the file under its temporary name goes with `out`.
  platform::TReplacementFile out(target);
  // At least one byte even for an empty source, for which the loop does not run and an empty
  // target is committed.
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min<int64_t>(std::max<int64_t>(size, 1), kChunk)));
  for (int64_t offset = 0; offset < size;) {
    const int64_t n = std::min<int64_t>(kChunk, size - offset);
    in.ReadBuffer(buffer.data(), n);
    // Decoding must come before encoding: both work in place on the same buffer.
    TransformMediaChunk(coding, decodeKey, buffer.data(), n, offset);
    TransformMediaChunk(coding, encodeKey, buffer.data(), n, offset);
    // The cipher passes skip byte 0, so the marker is brought in line here, in the first chunk
    // alone. When both keys were cleared the bytes are unchanged, and so is their marker.
    if (coding == MediaCoding::kVideo && offset == 0 && (!decodeKey.empty() || !encodeKey.empty()))
      buffer[0] = encodeKey.empty() ? kVideoMarkerPlain : kVideoMarkerEncoded;
    out.Write(buffer.data(), static_cast<size_t>(n));
    offset += n;
  }
  out.Commit(false);
}

}  // namespace

void CopyMediaFile(const fs::path& source, const fs::path& target, MediaCoding coding, const UnicodeString& fromKey,
                   const UnicodeString& toKey) {
  std::error_code ec;
  // A folder is refused with no error in `ec`, so ENOENT stands in for it.
  if (!fs::is_regular_file(source, ec))
    throw EMediaCopyError(L"Nie można otworzyć pliku " + platform::PathToWide(source) + L".", ec ? ec.value() : ENOENT);
  try {
    Copy(source, target, coding, fromKey, toKey);
  } catch (const Exception& error) {
    // Read before anything else here, since later calls may change errno.
    const int systemError = errno;
    const UnicodeString kind = error.ClassName();
    // Other kinds, such as the refusal of a marker byte in Copy, pass on unchanged, so that
    // callers can tell them from file errors.
    if (kind != L"EFOpenError" && kind != L"EReadError" && kind != L"EWriteError") throw;
    throw EMediaCopyError(error.Message(), systemError ? systemError : EIO);
  }
}


}  // namespace manager
