// The on-disk list of the media files a run writes, and the start's removal
// of what killed runs left.
#include "app/manager/MediaJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "platform/ErrorTexts.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "platform/ReplacementFile.h"
#include "shared/db/DBF.h"
#include "shared/db/Statement.h"

namespace fs = std::filesystem;

namespace manager {
namespace {

// Keeps a list on disk of the files a run is about to write, so that they can be removed if the
// run fails or is killed. AddFile puts a name on the list before the write, while Written and
// AddFolder note in memory what the destructor has to undo. Commit makes the destructor drop the
// list alone. RemoveInterrupted reads the lists whose writer no longer runs and clears up after
// them.
constexpr char kListStem[] = "media-";
constexpr char kListExtension[] = ".journal";

// The program folder itself: it is there whatever media folders are not.
fs::path ListFolder(const fs::path& programFolder) { return programFolder; }

// The writer's pid of a list's name, 0 for a name of no list.
long WriterOf(const std::string& name) {
  // Less one each, as sizeof counts the closing null character.
  const size_t stem = sizeof kListStem - 1, extension = sizeof kListExtension - 1;
  if (name.size() <= stem + extension || name.compare(0, stem, kListStem) != 0 ||
      name.compare(name.size() - extension, extension, kListExtension) != 0)
    return 0;
  const std::string digits = name.substr(stem, name.size() - stem - extension);
  // At most nine digits, which fit a long of any platform: "media-1234.journal" gives 1234,
  // "media-12a.journal" gives 0.
  if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) return 0;
  return std::strtol(digits.c_str(), nullptr, 10);
}

bool Inside(const fs::path& file, const fs::path& folder) {
  std::error_code ec;
  // Both paths are normalised first, so ".." cannot hide in the middle: for the folder /app,
  // /app/x/../../y becomes /y, its relative path is ../y, and it counts as outside.
  const fs::path relative =
      fs::absolute(file, ec).lexically_normal().lexically_relative(fs::absolute(folder, ec).lexically_normal());
  return !relative.empty() && *relative.begin() != ".." && relative.is_relative();
}

// Compares the bare file name, so an item with that `uri` keeps the file whichever folder it lies
// in.
bool NamedByMediaItem(CDBF& database, const fs::path& file) {
  std::unique_ptr<TADODataSet> rows =
      db::Rows::Query(L"select count(*) as n from Multimedia where uri = :uri",
                      {db::Binding::Text(L"uri", platform::PathToWide(file.filename()))})
          .Open(*database.Database());
  return !rows->Eof() && rows->FieldByName(L"n").AsInteger() > 0;
}

}  // namespace

// Nothing is made on disk yet. The pid makes the name differ between running processes, but two
// journals open at once in one process would share a list.
MediaJournal::MediaJournal(fs::path programFolder)
    : list_(ListFolder(programFolder) / (kListStem + std::to_string(::getpid()) + kListExtension)) {}

MediaJournal::~MediaJournal() {
  if (!committed_) {
    std::error_code ec;
    // Files before folders, and the folder made last first: a folder can be removed only once what
    // it holds is gone.
    for (auto it = files_.rbegin(); it != files_.rend(); ++it) fs::remove(*it, ec);
    for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) fs::remove(*it, ec);  // only when empty
  }
  // The list goes last, so a kill during the undoing still leaves it for the next start. With no
  // AddFile there is no list to remove.
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(list_.c_str());
  }
}

void MediaJournal::AddFile(const fs::path& file) {
  const UnicodeString failed = L"Nie można zapisać pliku \"" + platform::PathToWide(list_) + L"\": ";
  // One name a line: a name with a line break would be read back as two.
  if (file.string().find('\n') != std::string::npos) throw EWriteError(failed + platform::SystemErrorText(EINVAL));
  // Opened with the first file, so a run that writes no media leaves no trace. O_APPEND puts each
  // further name at the end.
  if (fd_ < 0) {
    fd_ = ::open(list_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) throw EWriteError(failed + platform::SystemErrorText(errno));
  }
  const std::string line = file.string() + "\n";
  const ssize_t n = ::write(fd_, line.data(), line.size());
  if (n < 0) throw EWriteError(failed + platform::SystemErrorText(errno));
  // A short write sets no errno, so it is reported as a full disk.
  if (n != static_cast<ssize_t>(line.size())) throw EWriteError(failed + platform::SystemErrorText(ENOSPC));
  // The caller writes the media file only after this returns, when the name has been flushed.
  if (::fdatasync(fd_) != 0) throw EWriteError(failed + platform::SystemErrorText(errno));
}

void MediaJournal::Written(const fs::path& file) { files_.push_back(file); }

void MediaJournal::AddFolder(const fs::path& folder) { folders_.push_back(folder); }

// Sets the flag alone; the list stays until the destructor.
void MediaJournal::Commit() { committed_ = true; }

int MediaJournal::RemoveInterrupted(CDBF& database, const fs::path& programFolder) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(ListFolder(programFolder), ec), end; !ec && it != end; it.increment(ec)) {
    const long writer = WriterOf(it->path().filename().string());
    // Passes over files that are no lists, and lists whose writer may still need its files.
    if (writer <= 0 || platform::ProcessRunning(writer)) continue;
    std::ifstream in(it->path());
    std::set<fs::path> folders;
    for (std::string line; std::getline(in, line);) {
      const fs::path file(line);
      // Only what lies in this installation, and never a stored item's file.
      if (line.empty() || !Inside(file, programFolder)) continue;
      // Noted before the checks below: a run killed in mid-copy may have left a temporary here
      // though the named file was never put in place.
      folders.insert(file.parent_path());
      std::error_code gone;
      // symlink_status looks at the entry itself, so a link is not taken for a regular file and
      // stays.
      if (!fs::is_regular_file(fs::symlink_status(file, gone)) || NamedByMediaItem(database, file)) continue;
      if (fs::remove(file, gone)) ++removed;
    }
    for (const fs::path& folder : folders) platform::RemoveStaleTemporaries(folder);
    std::error_code gone;
    // Removed after its files, so a start that is itself interrupted can begin again from the same
    // list.
    fs::remove(it->path(), gone);
  }
  return removed;
}

}  // namespace manager
