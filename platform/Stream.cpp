/*
 * Moves bytes to and from memory or a C file behind one interface. ReadBuffer and WriteBuffer turn
 * a short count from the virtual Read or Write into an exception, whose text comes from the
 * virtual failure methods. TFileStream keeps the system's reason in error_ between those two
 * steps. TMemoryStream loads and saves its bytes through a temporary TFileStream, and saving ends
 * with FlushOrRaise because the file destructor ignores errors from closing.
 */
#include "platform/Stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ErrorTexts.h"
#include "platform/Paths.h"

TStream::~TStream() = default;

// A count of 0 passes, while a negative one raises, because both Read versions return 0 for it.
void TStream::ReadBuffer(void* buffer, int64_t count) {
  if (Read(buffer, count) != count) throw EReadError(ReadFailure());
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
  if (Write(buffer, count) != count) throw EWriteError(WriteFailure());
}

UnicodeString TStream::ReadFailure() const { return L"Błąd odczytu ze strumienia!"; }

UnicodeString TStream::WriteFailure() const { return L"Błąd zapisu do strumienia!"; }

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  if (count <= 0 || pos_ >= Size()) return 0;
  // With 10 bytes, position 8 and a count of 5, this gives 2.
  int64_t n = std::min(count, Size() - pos_);
  std::memcpy(buffer, bytes_.data() + pos_, static_cast<size_t>(n));
  pos_ += n;
  return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  // A position past the end leaves a gap that resize fills with zeros: 4 bytes, position 6 and a
  // count of 3 give 9 bytes, with 4 and 5 zero.
  if (pos_ + count > Size()) bytes_.resize(static_cast<size_t>(pos_ + count));
  std::memcpy(bytes_.data() + pos_, buffer, static_cast<size_t>(count));
  pos_ += count;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, SeekOrigin origin) {
  int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? pos_ : Size();
  // Stops at the start but not at the end, so a later Write can extend the content from there.
  pos_ = std::max<int64_t>(0, base + offset);
  return pos_;
}

void TMemoryStream::Clear() {
  bytes_.clear();
  pos_ = 0;
}

void TMemoryStream::LoadFromFile(const std::filesystem::path& file) {
  TFileStream in(file, TFileStream::fmOpenRead);
  int64_t size = in.Size();
  // Reads into a separate vector, so a failed read leaves the old content and position alone. A
  // negative size gives an empty vector and makes ReadBuffer raise.
  std::vector<uint8_t> bytes(static_cast<size_t>(std::max<int64_t>(size, 0)));
  in.ReadBuffer(bytes.data(), size);
  bytes_ = std::move(bytes);
  pos_ = 0;
}

void TMemoryStream::SaveToFile(const std::filesystem::path& file) {
  TFileStream out(file, TFileStream::fmCreate);
  out.WriteBuffer(bytes_.data(), Size());
  out.FlushOrRaise();
}

void TMemoryStream::SaveToNewFile(const std::filesystem::path& file) {
  TFileStream out(file, TFileStream::fmCreateNew);
  out.WriteBuffer(bytes_.data(), Size());
  out.FlushOrRaise();
}

TFileStream::TFileStream(const std::filesystem::path& file, Mode mode) : path_(file) {
  if (mode == fmCreateNew) {
    struct stat left {};
    // lstat looks at a link itself, so the link goes and not what it points to. A folder stays and
    // makes the exclusive open below fail.
    if (::lstat(file.c_str(), &left) == 0 && !S_ISDIR(left.st_mode)) ::unlink(file.c_str());
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    file_ = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (fd >= 0 && !file_) ::close(fd);
  } else {
    // Both fmOpenWrite and fmOpenReadWrite become "r+b", which needs an existing file and keeps
    // its content.
    const char* m = mode == fmOpenRead ? "rb" : mode == fmCreate ? "wb" : "r+b";
    file_ = std::fopen(file.c_str(), m);
  }
  // A folder opens for reading here but is no file: its size reads as
  // gigantic and nothing can be read from it.
  struct stat st {};
  if (file_ && ::fstat(fileno(file_), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(file_);
    file_ = nullptr;
    // Set after fclose, which may change errno itself, because the message below reads it.
    errno = EISDIR;
  }
  if (!file_) {
    throw EFOpenError(L"Nie można otworzyć pliku \"" + platform::PathToWide(file) + L"\". " +
                      platform::SystemErrorText(errno));
  }
}

TFileStream::~TFileStream() {
  if (file_) std::fclose(file_);
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
  if (count <= 0) return 0;
  // Cleared so that an old errno is not recorded as this read's reason. A short fread may also
  // just mean the end of the file, and ferror tells the two apart.
  errno = 0;
  const size_t n = std::fread(buffer, 1, static_cast<size_t>(count), file_);
  if (std::ferror(file_)) error_ = errno != 0 ? errno : EIO;
  return static_cast<int64_t>(n);
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  errno = 0;
  // Success may only mean that the bytes reached the C buffer, so a full disk can first show up in
  // Flush.
  const size_t n = std::fwrite(buffer, 1, static_cast<size_t>(count), file_);
  if (n != static_cast<size_t>(count)) error_ = errno != 0 ? errno : EIO;
  return static_cast<int64_t>(n);
}

int64_t TFileStream::Seek(int64_t offset, SeekOrigin origin) {
  int whence = origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
  // A position before the start fails with -1 here, where TMemoryStream stops at 0.
  if (std::fseek(file_, offset, whence) != 0) return -1;
  return std::ftell(file_);
}

int64_t TFileStream::Size() {
  // Measuring moves the file position to the end, so it is put back for the next Read or Write.
  long here = std::ftell(file_);
  std::fseek(file_, 0, SEEK_END);
  long size = std::ftell(file_);
  std::fseek(file_, here, SEEK_SET);
  return size;
}

bool TFileStream::Flush() {
  errno = 0;
  // fflush must come first, as fsync only covers what has already left the C buffer.
  if (std::fflush(file_) == 0 && ::fsync(fileno(file_)) == 0) return true;
  error_ = errno != 0 ? errno : EIO;
  return false;
}

void TFileStream::FlushOrRaise() {
  if (!Flush()) throw EWriteError(WriteFailure());
}

// A read that stopped without an error met the end of a file shorter than
// what its reader expects.
UnicodeString TFileStream::ReadFailure() const {
  const UnicodeString file = L"Nie można odczytać pliku \"" + platform::PathToWide(path_) + L"\": ";
  if (error_ == 0) return file + L"plik jest krótszy, niż powinien (niepełny albo uszkodzony).";
  return file + platform::SystemErrorText(error_) + L".";
}

// A negative count makes WriteBuffer raise with no error recorded, so EIO stands in for the
// missing reason.
UnicodeString TFileStream::WriteFailure() const {
  return L"Nie można zapisać pliku \"" + platform::PathToWide(path_) + L"\": " +
         platform::SystemErrorText(error_ != 0 ? error_ : EIO) + L".";
}
