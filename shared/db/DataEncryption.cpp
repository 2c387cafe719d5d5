// The encoded-file convention over the file cipher: loading, coding and
// saving one media file, and the marker-byte coding of videos.
#include "shared/db/DataEncryption.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/ErrorTexts.h"
#include "platform/Paths.h"
#include "platform/ReplacementFile.h"
#include "shared/db/FileCipher.h"
#include "shared/db/SystemUtilities.h"

namespace fs = std::filesystem;

namespace {

// Accepts both separators, since stored names use backslashes and system paths use slashes. For
// "folder\kot" the result is 7; a path without a separator gives 0.
size_t FilePartStart(const UnicodeString& path) {
  size_t slash = path.find_last_of(L"\\/");
  return slash == UnicodeString::npos ? 0 : slash + 1;
}

// Splits "folder\kot.+jpg" into "folder\kot" and "+jpg"; the extension is
// the text after the last "." of the file part.
void SplitExtension(const UnicodeString& path, UnicodeString& name, UnicodeString& extension) {
  size_t dot = path.rfind(L'.');
  // A dot inside a folder name does not start an extension: in "a.b\kot" the dot is at 1 and the
  // file part at 4, so the whole path is the name.
  if (dot == UnicodeString::npos || dot < FilePartStart(path)) {
    name = path;
    extension.clear();
    return;
  }
  name = path.substr(0, dot);
  extension = path.substr(dot + 1);
}

// Changes A to Z only and ignores the locale, so a key text comes out the same on every system; a
// letter such as "Ł" stays as it is.
UnicodeString LowerAsciiLetters(UnicodeString text) {
  for (wchar_t& c : text) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return text;
}

}  // namespace

// Expects the extension without its dot or "+": "+mp3" would not match, which is why LoadFromFile
// strips the sign before the ByType methods ask.
bool IsSoundExtension(const UnicodeString& extension) {
  return platform::EqualsNoCase(extension, L"WAV") || platform::EqualsNoCase(extension, L"MP3");
}

namespace {

std::wstring ErrnoText(int err) { return platform::SystemErrorText(err); }

EFOpenError OpenError(const fs::path& path, int err) {
  return EFOpenError(L"Nie można otworzyć pliku \"" + platform::PathToWide(path) + L"\". " + ErrnoText(err));
}

EWriteError WriteError(const fs::path& path, int err) {
  return EWriteError(L"Nie można zapisać pliku \"" + platform::PathToWide(path) + L"\". " + ErrnoText(err));
}

// Sole owner of a descriptor, so each return or throw closes the file. A negative value, as from a
// failed open, is allowed and never closed.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  int Release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// Reads at an explicit offset and leaves the descriptor's own position alone. Reaching the end of
// the file early counts as failure, but it does not set errno.
bool ReadAll(int fd, uint8_t* out, int64_t count, off_t offset) {
  while (count > 0) {
    ssize_t n = ::pread(fd, out, static_cast<size_t>(std::min<int64_t>(count, 1 << 30)), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    out += n;
    count -= n;
    offset += n;
  }
  return true;
}

// Writes at the current position and moves it on, so successive calls append; a short write is
// continued with the remaining bytes.
bool WriteAll(int fd, const uint8_t* data, int64_t count) {
  while (count > 0) {
    ssize_t n = ::write(fd, data, static_cast<size_t>(std::min<int64_t>(count, 1 << 30)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    count -= n;
  }
  return true;
}

// Copies bytes [from, size) of `in` to the current end of `out`; runs of
// zeros become holes, so a sparse video stays sparse.
bool CopyTail(int in, int out, off_t from, off_t size) {
  std::vector<uint8_t> chunk(1 << 20);
  for (off_t pos = from; pos < size;) {
    auto n = static_cast<int64_t>(std::min<off_t>(static_cast<off_t>(chunk.size()), size - pos));
    if (!ReadAll(in, chunk.data(), n, pos)) return false;
    bool zeros = std::all_of(chunk.begin(), chunk.begin() + n, [](uint8_t b) { return b == 0; });
    if (zeros) {
      // Seeking past the block leaves a hole that reads back as zeros.
      if (::lseek(out, n, SEEK_CUR) < 0) return false;
    } else if (!WriteAll(out, chunk.data(), n)) {
      return false;
    }
    pos += n;
  }
  // A seek alone does not lengthen a file, so if the last block was a hole the size has to be set
  // explicitly.
  return ::ftruncate(out, size) == 0;
}

}  // namespace

// Gives the same key for the plain and the encoded name of a file: "folder\Kot.jpg" and
// "folder\Kot.+jpg" both yield "kot". GetKeyName applies the same rule to the loaded file.
UnicodeString MediaKeyText(const UnicodeString& fileName) {
  UnicodeString name, extension;
  SplitExtension(fileName, name, extension);
  return LowerAsciiLetters(name.substr(FilePartStart(name)));
}

CDataEncryption::CDataEncryption() = default;
CDataEncryption::~CDataEncryption() = default;

void CDataEncryption::LoadFromFile(const UnicodeString& fileName, bool takeStateFromName) {
  if (buffer_) {
    buffer_->Clear();
  } else {
    buffer_ = std::make_unique<TMemoryStream>();
  }
  SplitExtension(fileName, name_, extension_);
  bool nameEncoded = !extension_.empty() && extension_[0] == L'+';
  if (nameEncoded) extension_.erase(0, 1);
  // Without takeStateFromName the earlier state stays, even though the "+" has been stripped from
  // the extension.
  if (takeStateFromName) encoded_ = nameEncoded;
  buffer_->LoadFromFile(platform::ResolveFileName(fileName));
}

void CDataEncryption::SaveToFile(const UnicodeString& fileName) {
  if (buffer_) buffer_->SaveToFile(platform::ResolveFileName(fileName));
}

UnicodeString CDataEncryption::GetKeyName() const { return LowerAsciiLetters(name_.substr(FilePartStart(name_))); }

UnicodeString CDataEncryption::GetStoredFileName() const {
  // The "+" is written even without an extension: an encoded "kot" is stored as "kot.+", which
  // LoadFromFile splits back into "kot", an empty extension and the encoded state.
  if (encoded_) return name_ + L".+" + extension_;
  if (extension_.empty()) return name_;
  return name_ + L"." + extension_;
}

// The same call serves encoding and decoding and does not touch encoded_; ChangeState keeps that
// flag in step.
void CDataEncryption::Transform(const UnicodeString& keyText) {
  if (!buffer_ || buffer_->Size() == 0) return;
  TransformBuffer(keyText, buffer_->Bytes().data(), buffer_->Size());
}

// The encode and decode operations: each transforms only when the buffer is
// not yet in the state it produces.
void CDataEncryption::ChangeState(bool encode, bool striped, const UnicodeString& keyText) {
  // Since one transformation works in both directions, running it on a buffer already in the
  // wanted state would undo that state.
  if (encoded_ != encode) {
    if (striped) {
      TransformStriped(keyText);
    } else {
      Transform(keyText);
    }
  }
  // Set after the transformation, so an exception there leaves the old state. With an empty or
  // absent buffer the flag still changes.
  encoded_ = encode;
}

void CDataEncryption::Encode(const UnicodeString& keyText) { ChangeState(true, false, keyText); }
void CDataEncryption::Decode(const UnicodeString& keyText) { ChangeState(false, false, keyText); }

// encoded_ does not record which coding was used, so a buffer encoded in stripes must also be
// decoded in stripes.
void CDataEncryption::TransformStriped(const UnicodeString& keyText) {
  if (!buffer_ || buffer_->Size() == 0) return;
  TransformBufferStriped(keyText, buffer_->Bytes().data(), buffer_->Size(), kSoundHeadLength, kSoundGapLength,
                         kSoundStripeLength);
}

void CDataEncryption::EncodeStriped(const UnicodeString& keyText) { ChangeState(true, true, keyText); }
void CDataEncryption::DecodeStriped(const UnicodeString& keyText) { ChangeState(false, true, keyText); }

// The choice rests on the extension from the last load: "mp3" is coded in stripes, "jpg" as a
// whole.
void CDataEncryption::EncodeByType(const UnicodeString& keyText) {
  ChangeState(true, IsSoundExtension(extension_), keyText);
}

void CDataEncryption::DecodeByType(const UnicodeString& keyText) {
  ChangeState(false, IsSoundExtension(extension_), keyText);
}

void CDataEncryption::FreeBuffer() {
  buffer_.reset();
  // The name and extension stay, so GetStoredFileName now returns the plain name.
  encoded_ = false;
}

// "kot.+mp3" is decoded with the key "kot", while "kot.mp3" is loaded as it is.
void CDataEncryption::LoadAndDecodeSound(const UnicodeString& fileName) {
  LoadFromFile(fileName, true);
  DecodeStriped(GetKeyName());
}

bool CDataEncryption::IsVideoFileEncoded(const UnicodeString& fileName) {
  TFileStream in(platform::ResolveFileName(fileName), TFileStream::fmOpenRead);
  uint8_t marker = 0xFF;
  // A video carries its state in its first byte, not in its name; an empty file fails this read
  // and ends in the exception.
  if (in.Read(&marker, 1) == 1) {
    if (marker == kVideoMarkerEncoded) return true;
    if (marker == kVideoMarkerPlain) return false;
  }
  throw Exception(L"CDataEncryption::IsVideoFileEncoded - Błędny plik video!");
}

void CDataEncryption::VideoFileEncodeDecode(const UnicodeString& fileName, const UnicodeString& keyText,
                                            bool encode) {
  fs::path path = platform::ResolveFileName(fileName);
  FileDescriptor file(::open(path.c_str(), O_RDWR | O_CLOEXEC));
  struct stat st {};
  if (file.Get() >= 0 && ::fstat(file.Get(), &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(file.Release());
    // Set after the close, which could overwrite errno; the released descriptor is now negative,
    // so the next block reports the error.
    errno = EISDIR;
  }
  if (file.Get() < 0) {
    // Saved first, because the check below does file work of its own that can change errno.
    int err = errno;
    // A file that cannot be opened for writing is no error when it is already in the wanted state.
    if (IsVideoFileEncoded(fileName) == encode) return;
    throw OpenError(path, err);
  }
  // A marker with no data behind it leaves nothing to code, so the file stays untouched.
  if (st.st_size < 2) return;

  uint8_t marker = 0;
  if (!ReadAll(file.Get(), &marker, 1, 0)) throw OpenError(path, errno);
  uint8_t newMarker;
  if (marker == kVideoMarkerEncoded) {
    if (encode) return;
    newMarker = kVideoMarkerPlain;
  } else if (marker == kVideoMarkerPlain) {
    if (!encode) return;
    newMarker = kVideoMarkerEncoded;
  } else {
    throw Exception(L"CDataEncryption::VideoFileEncodeDecode - Błędny plik video!");
  }

  // With the key taken from the name, a file must keep its base name between encoding and
  // decoding; only the case of A to Z may differ.
  UnicodeString key = keyText.empty() ? MediaKeyText(fileName) : keyText;
  // The marker byte is not coded, so a 10-byte file has at most 9 bytes transformed.
  int64_t n = std::min<int64_t>(st.st_size - 1, kVideoEncodedLength);
  std::vector<uint8_t> data(static_cast<size_t>(n));
  // An early end of file may leave errno at zero, and EIO then gives the message a cause.
  if (!ReadAll(file.Get(), data.data(), n, 1)) throw OpenError(path, errno ? errno : EIO);
  TransformBuffer(key, data.data(), n);

  // The new content goes to a file beside the real one (through a link, the
  // link stays) under a short name of its own, so a name near the length
  // limit still fits, and replaces it in one rename.
  std::error_code ec;
  fs::path real = fs::canonical(path, ec);
  if (ec) real = path;
  platform::TReplacementFile out(real, st.st_mode & 07777);
  int fd = out.Descriptor();
  // The order matters: marker and coded bytes bring the output to position 1 + n, exactly where
  // CopyTail resumes from the source.
  bool ok = WriteAll(fd, &newMarker, 1) && WriteAll(fd, data.data(), n) &&
            CopyTail(file.Get(), fd, static_cast<off_t>(1 + n), st.st_size);
  if (ok) {
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
      // Another owner cannot be kept without the right to; the mode is.
    }
    // The original times are restored after the last write, since writing would set a new
    // modification time.
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    ok = ::futimens(fd, times) == 0;
  }
  if (!ok) throw WriteError(real, errno);
  // Reached only when every write succeeded; until here this method has written nothing to the
  // original file.
  out.Commit();
}
