// A file's new content written beside it under a short name of its own and
// put in its place by one rename, so that a reader, a kill or a full disk
// never leaves a part of it under the real name.
// Supports: a temporary file made new (never a file or link already there)
// in the target's folder with an explicit mode, the content synced before
// the rename and the folder after it, a commit that replaces the target or
// one that refuses an existing target, removal of an uncommitted
// temporary file, and of those that killed writers left. Messages name the target, never the temporary file. And
// folders made with their mode whatever the umask.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/Api.h"

namespace platform {

class RIVO_API TReplacementFile {
 public:
  // The temporary name is `stem` and six random characters in the target's
  // folder; the default stem, ".rivo-<pid>-", is short, so a target whose
  // own name is near the length limit can still be written, and names its
  // writer, so that RemoveStaleTemporaries knows when it is gone. Raises
  // EFOpenError.
  explicit TReplacementFile(std::filesystem::path target, mode_t mode = 0644, const std::string& stem = "");
  ~TReplacementFile();
  TReplacementFile(const TReplacementFile&) = delete;
  TReplacementFile& operator=(const TReplacementFile&) = delete;

  int Descriptor() const { return fd_; }
  const std::filesystem::path& Temporary() const { return temporary_; }
  // Raises EWriteError naming the target.
  void Write(const void* data, size_t size);
  // Syncs and puts the file under the target's name: over the old file, or
  // (replace false) only when there is none. Raises EWriteError.
  void Commit(bool replace = true);

 private:
  [[noreturn]] void Failed(int error);

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
};

// The whole content at once through a TReplacementFile.
RIVO_API void ReplaceFileContent(const std::filesystem::path& target, const void* data, size_t size,
                                 mode_t mode = 0644);

// Makes one folder with exactly `mode` whatever the umask (an umask of 000
// would leave a world-writable one). True when it was made; false when it
// was there already or could not be made (errno tells which).
RIVO_API bool CreateFolder(const std::filesystem::path& folder, mode_t mode = 0755);

// Removes from the folder (not below it) the temporary files of the default
// stem whose writer is no longer running (a kill, a power cut), and those
// of the older form without a writer; nothing else. Returns how many went.
RIVO_API int RemoveStaleTemporaries(const std::filesystem::path& folder);

// Whether a process of that id is running (a writer's name says its id).
RIVO_API bool ProcessRunning(long pid);

// Syncs a folder, so a rename in it survives a power cut.
RIVO_API void SyncFolder(const std::filesystem::path& folder);

}  // namespace platform
