// The media files one word save or package import writes, listed on disk
// before each is written: a run killed before its commit leaves the list
// ("media-<pid>.journal" in the program folder), and the next start
// removes the files it names that no stored media item names, with the
// temporaries killed writers left in their folders. A run that fails
// undoes its files itself.
#pragma once

#include <filesystem>
#include <vector>

class CDBF;

namespace manager {

class MediaJournal {
 public:
  explicit MediaJournal(std::filesystem::path programFolder);
  // Not committed: the files written go, then the list.
  ~MediaJournal();
  MediaJournal(const MediaJournal&) = delete;
  MediaJournal& operator=(const MediaJournal&) = delete;

  // Before the file is written (the list is synced): a kill between the two
  // leaves a name of no file, never a file of no name. Raises EWriteError.
  void AddFile(const std::filesystem::path& file);
  // The file is there: a failure before the commit removes it. (A file
  // whose write failed was never there; one that stood there is not ours.)
  void Written(const std::filesystem::path& file);
  // A folder made for the files; removed on failure when empty.
  void AddFolder(const std::filesystem::path& folder);
  // After the database's commit: the files stay, the list goes.
  void Commit();

  // The lists of runs that are gone: each named file inside the program
  // folder that no media item's `uri` names is removed, and the list.
  // Returns the files removed.
  static int RemoveInterrupted(CDBF& database, const std::filesystem::path& programFolder);

 private:
  std::filesystem::path list_;
  int fd_ = -1;
  std::vector<std::filesystem::path> files_;
  std::vector<std::filesystem::path> folders_;
  bool committed_ = false;
};

}  // namespace manager
