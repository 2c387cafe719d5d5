// Re-executing the program with glibc's malloc on transparent huge pages.
#include "platform/HugePageHeap.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform {

namespace {

constexpr char kTunables[] = "GLIBC_TUNABLES";
constexpr char kHugePageTunable[] = "glibc.malloc.hugetlb";

// "always" or "madvise" is marked as chosen in the kernel's setting;
// "never", or no such setting, means no huge pages for anyone.
bool SystemHasTransparentHugePages() {
  std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(setting, modes);
  return modes.find("[always]") != std::string::npos || modes.find("[madvise]") != std::string::npos;
}

}  // namespace

std::optional<std::string> HugePageHeapTunables(const char* current) {
  const std::string list = current ? current : "";
  if (list.find(kHugePageTunable) != std::string::npos) return std::nullopt;
  // madvise'd huge pages (1), not the reserved pool (2).
  const std::string ours = std::string(kHugePageTunable) + "=1";
  return list.empty() ? ours : list + ":" + ours;
}

void RestartOnHugePageHeap(char** argv) {
  const std::optional<std::string> tunables = HugePageHeapTunables(std::getenv(kTunables));
  if (!tunables || !argv || !argv[0] || !SystemHasTransparentHugePages()) return;
  // The program's own file by its name, so the process keeps its name too.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || setenv(kTunables, tunables->c_str(), 1) != 0) return;
  execv(self.c_str(), argv);
  // Not executed: the program goes on as it is, with the tunable named so
  // that nothing tries again.
}

}  // namespace platform
