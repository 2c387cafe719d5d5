// Stands in for the class library's streams (TStream, TMemoryStream,
// TFileStream).
// Supports: reading and writing bytes at a position, seeking, the size, and
// files opened for reading, writing or creating. Leaves out: share modes,
// resource and string streams, component streaming.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/Api.h"
#include "platform/Exception.h"

class RIVO_API TStream {
 public:
  enum SeekOrigin { soBeginning, soCurrent, soEnd };
  virtual ~TStream();
  // Return the number of bytes moved; fewer than asked at the end or on failure.
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  virtual int64_t Write(const void* buffer, int64_t count) = 0;
  virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
  virtual int64_t Size() = 0;

  int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(int64_t p) { Seek(p, soBeginning); }
  // Raise EReadError / EWriteError when not every byte moved.
  void ReadBuffer(void* buffer, int64_t count);
  void WriteBuffer(const void* buffer, int64_t count);

 protected:
  // The messages of those errors: the stream's own words, or a file and the
  // system's reason.
  virtual UnicodeString ReadFailure() const;
  virtual UnicodeString WriteFailure() const;
};

class RIVO_API TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t Size() override { return static_cast<int64_t>(bytes_.size()); }

  std::vector<uint8_t>& Bytes() { return bytes_; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  void Clear();
  void LoadFromFile(const std::filesystem::path& file);  // EFOpenError, EReadError
  void SaveToFile(const std::filesystem::path& file);    // EFOpenError, EWriteError
  // The same into a file made new (TFileStream::fmCreateNew).
  void SaveToNewFile(const std::filesystem::path& file);  // EFOpenError, EWriteError

 private:
  std::vector<uint8_t> bytes_;
  int64_t pos_ = 0;
};

class RIVO_API TFileStream : public TStream {
 public:
  // fmCreateNew: a file made new for a temporary name. A file or link left
  // under the name is removed first; one that appears meanwhile makes the
  // open fail, so a planted link is never written through.
  enum Mode { fmOpenRead, fmOpenWrite, fmOpenReadWrite, fmCreate, fmCreateNew };
  // Raises EFOpenError when the file cannot be opened (or created).
  TFileStream(const std::filesystem::path& file, Mode mode);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t Size() override;
  // Writes what is buffered to the disk; false on failure.
  bool Flush();
  // Raises EWriteError naming the file and the reason when Flush fails.
  void FlushOrRaise();

 protected:
  UnicodeString ReadFailure() const override;
  UnicodeString WriteFailure() const override;

 private:
  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  int error_ = 0;  // errno of the last read or write that failed, 0 for none
};
