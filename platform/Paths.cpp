/*
 * Turns Windows-style names into paths on a case-sensitive file system. A name is split at either
 * kind of slash, and each part is matched against the real folder entries, so the result has the
 * spelling found on disk. ResolveInside adds checks before and after this walk for names that must
 * stay in one folder.
 */
#include "platform/Paths.h"

#include <sys/stat.h>

#include <cstdlib>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "platform/ReplacementFile.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

std::vector<std::wstring> SplitComponents(std::wstring_view p) {
  std::vector<std::wstring> parts;
  std::wstring cur;
  for (wchar_t c : p) {
    if (c == L'\\' || c == L'/') {
      if (!cur.empty()) parts.push_back(std::move(cur));
      // A moved-from string has no promised content, so it is cleared before the next part.
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(std::move(cur));
  return parts;
}

// The existing entry of `dir` whose name equals `name` ignoring case; an exact
// match wins over a folded one.
fs::path MatchEntry(const fs::path& dir, const std::wstring& name) {
  fs::path exact = dir / WideToPath(name);
  std::error_code ec;
  // The link itself is asked about, so a symbolic link with a missing target still counts as an
  // exact match.
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (EqualsNoCase(PathToWide(it->path().filename()), name)) return it->path();
  }
  // With no match, or a folder that cannot be read, the name stays as asked, which lets a new file
  // be named.
  return exact;
}

bool IsAbsoluteForm(std::wstring_view p) {
  if (!p.empty() && (p[0] == L'/' )) return true;
  if (p.size() >= 2 && p[1] == L':') return true;  // a drive letter
  if (p.size() >= 2 && p[0] == L'\\' && p[1] == L'\\') return true;  // a UNC name
  return false;
}

// Compares whole components after resolving links, so /data/ab is not within /data/a. The folder
// itself counts as within, and an error counts as outside.
bool IsWithin(const fs::path& folder, const fs::path& p) {
  std::error_code ec;
  fs::path root = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  fs::path real = fs::weakly_canonical(p, ec);
  if (ec) return false;
  auto r = root.begin();
  auto q = real.begin();
  for (; r != root.end(); ++r, ++q) {
    if (q == real.end() || *r != *q) return false;
  }
  return true;
}

}  // namespace

UnicodeString EPathOutside::ClassName() const { return L"EPathOutside"; }

// Gives the mount point: for a file on a disk mounted at /media/usb the result is /media/usb. A
// path that does not exist comes back resolved, without the climb.
fs::path DriveOf(const fs::path& path) {
  std::error_code ec;
  fs::path here = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) return fs::absolute(path, ec);
  struct stat info {};
  if (::stat(here.c_str(), &info) != 0) return here;
  // Up the folders while the device stays the same: the last one on it is
  // where its file system is mounted.
  while (here.has_relative_path()) {
    struct stat parent {};
    if (::stat(here.parent_path().c_str(), &parent) != 0 || parent.st_dev != info.st_dev) break;
    here = here.parent_path();
  }
  return here;
}

std::wstring PathToWide(const fs::path& p) { return Utf8ToWide(p.string()); }
fs::path WideToPath(std::wstring_view w) { return fs::path(WideToUtf8(w)); }

fs::path ProgramFolder() {
  // An empty RIVO_HOME counts as unset.
  if (const char* home = std::getenv("RIVO_HOME"); home && *home) return fs::path(home);
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path();
  return exe.parent_path();
}

fs::path ResolvePath(const fs::path& base, std::wstring_view winPath, bool createFolders) {
  std::vector<std::wstring> parts = SplitComponents(winPath);
  fs::path cur = base;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::wstring& part = parts[i];
    if (part == L".") continue;
    if (part == L"..") {
      cur /= "..";
      continue;
    }
    cur = MatchEntry(cur, part);
    // The last part may be a file, so it is not created: "Dane\Kopie\a.db" creates Dane and Kopie
    // at most. A closing slash changes nothing, as empty parts are dropped.
    bool last = i + 1 == parts.size();
    if (createFolders && !last) {
      std::error_code ec;
      if (!fs::exists(cur, ec)) CreateFolder(cur);
    }
  }
  return cur;
}

fs::path ResolveProgramPath(std::wstring_view winPath, bool createFolders) {
  return ResolvePath(ProgramFolder(), winPath, createFolders);
}

fs::path ResolveFileName(std::wstring_view name) {
  // Splitting drops a leading slash, so the root has to be recognised here.
  const bool fromRoot = !name.empty() && (name[0] == L'/' || name[0] == L'\\');
  return ResolvePath(fromRoot ? fs::path("/") : fs::current_path(), name);
}

std::wstring ShownPath(std::wstring_view systemPath) { return PathToWide(ResolveFileName(systemPath)); }

bool IsPlainFileName(std::wstring_view name) {
  if (name.empty() || name == L"." || name == L"..") return false;
  if (name.find_first_of(L"\\/") != std::wstring_view::npos) return false;
  // Still needed after the slash test, for a drive form such as "C:x".
  return !IsAbsoluteForm(name);
}

fs::path ResolveInside(const fs::path& folder, std::wstring_view name, bool createFolders) {
  if (IsAbsoluteForm(name))
    throw EPathOutside(L"Ścieżka \"" + std::wstring(name) + L"\" jest bezwzględna i nie może zostać użyta.");
  for (const std::wstring& part : SplitComponents(name)) {
    // Refused wherever it stands, even in "a\..\b", which would end inside the folder.
    if (part == L"..")
      throw EPathOutside(L"Ścieżka \"" + std::wstring(name) + L"\" wychodzi poza swój folder.");
  }
  fs::path p = ResolvePath(folder, name, createFolders);
  // Names alone do not show where a symbolic link leads, so the resolved path is compared too.
  if (!IsWithin(folder, p))
    throw EPathOutside(L"Ścieżka \"" + std::wstring(name) + L"\" wskazuje poza swój folder.");
  return p;
}

}  // namespace platform
