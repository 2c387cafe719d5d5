// A temporary folder removed with everything in it when the object goes,
// and reading back a file a test made.
#pragma once

#include <filesystem>
#include <string>

namespace rivo::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  // Writes a file below the folder (folders created) and returns its path.
  std::filesystem::path Write(const std::string& relative, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

// The whole file's bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace rivo::test
