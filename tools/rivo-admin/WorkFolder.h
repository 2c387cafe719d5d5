// A temporary folder for the external tools' output while a generator runs,
// removed with everything in it; and reading back what a tool wrote.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace admin {

class WorkFolder {
 public:
  WorkFolder();
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// The whole file; EReadError when it cannot be read.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& file);

}  // namespace admin
