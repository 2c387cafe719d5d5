// A temporary folder for the external tools' output while a generator runs,
// removed with everything in it.
#pragma once

#include <filesystem>
#include <string>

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

}  // namespace admin
