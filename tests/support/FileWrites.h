// Counts how often a file is written whole while a test watches: each time
// a new content is renamed onto its name or it is closed after writing.
#pragma once

#include <filesystem>

namespace rivo::test {

class FileWrites {
 public:
  explicit FileWrites(const std::filesystem::path& file);
  ~FileWrites();
  FileWrites(const FileWrites&) = delete;
  FileWrites& operator=(const FileWrites&) = delete;

  // The writes seen since the watch began (the events are all queued by the
  // time the writer's call returned, so nothing needs waiting for).
  int Count();

 private:
  std::filesystem::path file_;
  int fd_ = -1;
  int count_ = 0;
};

}  // namespace rivo::test
