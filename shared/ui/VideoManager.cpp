// The video manager's table and the repair of leftover alias names.
#include "shared/ui/VideoManager.h"

#include <algorithm>
#include <system_error>

#include "platform/Exception.h"
#include "platform/Paths.h"
#include "shared/db/SystemUtilities.h"

namespace fs = std::filesystem;

namespace {

// Keeps opened videos in a table of slots, where the index a caller holds is the slot number. A
// name is resolved to its path, whose text is the key: a known key only raises that entry's count,
// a new one gets an entry once the file is found on disk or brought back from an alias name. The
// table never shrinks, so closing one file leaves the other indexes as they were.
constexpr wchar_t kAliasMark = L'\u00E1';
constexpr size_t kAliasCodeLength = 11;

bool StartsWithNoCase(const UnicodeString& text, const UnicodeString& prefix) {
  return text.size() >= prefix.size() && platform::EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(const UnicodeString& text, const UnicodeString& suffix) {
  return text.size() >= suffix.size() && platform::EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace

fs::path ResolveVideoFileName(const UnicodeString& fileName) {
  // lexically_normal folds "." and ".." by text alone, so that two spellings such as
  // "a/../kot.avi" and "kot.avi" can end in one key.
  return platform::ResolveFileName(fileName).lexically_normal();
}

UnicodeString MakeVideoFileKey(const UnicodeString& fileName) {
  return platform::PathToWide(ResolveVideoFileName(fileName));
}

bool RestoreLeftoverAlias(const UnicodeString& fileName) {
  fs::path target = ResolveVideoFileName(fileName);
  fs::path folder = target.parent_path();
  UnicodeString base = platform::PathToWide(target.stem());
  UnicodeString extension = platform::PathToWide(target.extension());
  // Every name of the pattern base + á + * + extension, in a fixed order;
  // only the first is examined, as the file search of the older program did.
  std::vector<UnicodeString> matches;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    UnicodeString name = platform::PathToWide(it->path().filename());
    // The length test keeps the prefix (base and mark) and the extension from overlapping in a
    // short name, so cutting the extension off below leaves the base and the mark whole.
    if (name.size() > base.size() + extension.size() && StartsWithNoCase(name, base + kAliasMark) &&
        EndsWithNoCase(name, extension))
      matches.push_back(name);
  }
  if (matches.empty()) return false;
  const UnicodeString& match = *std::min_element(matches.begin(), matches.end());
  UnicodeString stem = match.substr(0, match.size() - extension.size());
  size_t mark = stem.find(kAliasMark);
  // With base "kot" and extension ".avi", "kotáABCDEFGHIJK.avi" gives a stem of 15 characters, the
  // mark at 3 and a code of 11. A code of 10 is refused and the file keeps its name.
  if (mark != base.size()) return false;
  UnicodeString code = stem.substr(mark + 1);
  if (code.size() != kAliasCodeLength || !IsLetterCode(code, false)) return false;
  fs::rename(folder / platform::WideToPath(match), target, ec);
  return !ec;
}

CVideoManager::CVideoManager() = default;
CVideoManager::~CVideoManager() = default;

int CVideoManager::OpenVideoFile(const UnicodeString& fileName) {
  UnicodeString key = MakeVideoFileKey(fileName);
  int index = FindOpenedFile(key);
  if (index >= 0) {
    ++files_[static_cast<size_t>(index)]->count;
    return index;
  }
  fs::path path = ResolveVideoFileName(fileName);
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    if (!RestoreLeftoverAlias(fileName)) throw Exception(L"CVideoManager::OpenVideoFile - Brak pliku video!");
    // Resolved again because the rename has changed the folder: the entry must carry the path and
    // key that a later open will compute, or that open would miss it.
    path = ResolveVideoFileName(fileName);
    key = platform::PathToWide(path);
  }
  auto entry = std::make_unique<COpVideoFile>();
  entry->fileName = fileName;
  entry->key = key;
  entry->path = path;
  // The slot AddEntry returns is still null and so still counts as free; it must be filled before
  // the next call, which would otherwise return the same index.
  index = AddEntry();
  files_[static_cast<size_t>(index)] = std::move(entry);
  return index;
}

void CVideoManager::CloseVideoFile(int index) {
  if (!IsValidIndex(index)) return;
  auto& slot = files_[static_cast<size_t>(index)];
  if (--slot->count > 0) return;
  slot.reset();
}

bool CVideoManager::IsValidIndex(int index) const {
  return index >= 0 && static_cast<size_t>(index) < files_.size() && files_[static_cast<size_t>(index)] != nullptr;
}

int CVideoManager::FindOpenedFile(const UnicodeString& key) const {
  for (size_t i = 0; i < files_.size(); ++i)
    if (files_[i] && files_[i]->key == key) return static_cast<int>(i);
  return -1;
}

int CVideoManager::AddEntry() {
  for (size_t i = 0; i < files_.size(); ++i)
    if (!files_[i]) return static_cast<int>(i);
  files_.emplace_back();
  return static_cast<int>(files_.size() - 1);
}

// The pointer survives growth of the table, as the entry has its own allocation, but not the close
// by the last user.
const CVideoManager::COpVideoFile* CVideoManager::Entry(int index) const {
  return IsValidIndex(index) ? files_[static_cast<size_t>(index)].get() : nullptr;
}

fs::path CVideoManager::FilePath(int index) const {
  const COpVideoFile* entry = Entry(index);
  return entry ? entry->path : fs::path();
}

CVideoManager& GetVideoManager() {
  static CVideoManager manager;
  return manager;
}
