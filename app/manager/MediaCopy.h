// Copying one media file into a new stored file, decoding it with the key of
// its old name and encoding it with the key of its new one on the way. The
// bytes are streamed in bounded memory (the cipher is position-local), the
// new file is written beside its name and put in place only when complete,
// and an existing file of that name is never replaced. Both the import of a
// word's media and the import of resource packages store files through it.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/Exception.h"
#include "platform/Text.h"

namespace manager {

// How the bytes of a file are coded, told by its name.
enum class MediaCoding {
  kPlain,    // no "+" before the extension, not a video: bytes as they are
  kWhole,    // ".+jpg" and the like: the whole-file cipher
  kStriped,  // ".+wav", ".+mp3": the striped cipher of sounds
  kVideo,    // ".mpg" in any case: the marker byte and the bytes after it
};

// A copy that failed on the file system: the source could not be read, or
// the target could not be made (it exists, say) or written.
class EMediaCopyError : public Exception {
 public:
  EMediaCopyError(const UnicodeString& text, int systemError) : Exception(text), systemError_(systemError) {}
  UnicodeString ClassName() const override { return L"EMediaCopyError"; }
  int SystemError() const { return systemError_; }

 private:
  int systemError_;
};

// The coding of a stored file name.
MediaCoding CodingOfStoredName(const UnicodeString& fileName);

// Copies `source` into the new file `target`. A non-empty `fromKey` decodes
// (for a video only when its marker says it is encoded), a non-empty
// `toKey` encodes (for a video only when it is plain by then, so an encoded
// video without a key to decode it stays as it is). Raises EMediaCopyError
// when the source cannot be read or the target cannot be made (an existing
// target included) or written, and the video cipher's own Exception for a
// video whose first byte is neither 0 nor 16. Nothing of the target is left
// after a failure.
void CopyMediaFile(const std::filesystem::path& source, const std::filesystem::path& target, MediaCoding coding,
                   const UnicodeString& fromKey, const UnicodeString& toKey);

// The cipher over `length` bytes that stand `offset` bytes into a file of
// the given coding (the striped stripes and the video's marker accounted
// for); nothing for kPlain or an empty key.
void TransformMediaChunk(MediaCoding coding, const UnicodeString& key, uint8_t* buffer, int64_t length,
                         int64_t offset);


}  // namespace manager
