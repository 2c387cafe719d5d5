// Importing a resource package into the main database and the media
// folders: all or nothing. The rows go in one shared transaction (new
// authors, then the groups depth first, merged into the loaded ones where
// they match, then each word with its memberships, media items, links and
// item authors), the files after the rows and before the commit. On any
// failure the transaction is rolled back, every file written so far is
// deleted (a partial one never appears under its name) and the records
// made are freed. The main window's import shows the progress and the
// messages; this part only reports through ImportProgress.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Text.h"
#include "shared/model/Forward.h"

class CDBF;

namespace manager {

// Where the import's steps are shown (the main window's progress box).
class ImportProgress {
 public:
  virtual ~ImportProgress() = default;
  // Dropped while the throttle is on and the last shown text is recent.
  virtual void SetText(const UnicodeString& text) = 0;
  // The text shown now.
  virtual UnicodeString Text() const = 0;
  virtual void SetThrottle(bool on) = 0;
};

// A package word stored without some of the groups it names: the package
// holds no group of those ids. A word left in no group is seen nowhere, so
// the import's closing message names these.
struct WordWithoutGroups {
  UnicodeString napis;
  std::vector<UnicodeString> groupIds;  // as written in the package
};

// What an import hands to the refresh of the loaded library: the records of
// the rows it inserted.
struct ImportedData {
  ImportedData();
  ~ImportedData();
  ImportedData(ImportedData&&) noexcept;
  ImportedData& operator=(ImportedData&&) noexcept;

  std::unique_ptr<THmSlowaExt> words;
  std::unique_ptr<THmMultimediaExt> media;
  std::vector<std::unique_ptr<CTworca>> newAuthors;
  int32_t firstWord = 0;
  int32_t firstMedia = 0;
  std::vector<WordWithoutGroups> withoutGroups;
};

struct ImportSettings {
  // The folder the media folders are below (the program folder).
  std::filesystem::path programFolder;
  // The free bytes of the program folder's file system; tests give their
  // own figure, since a full disk cannot be made for them.
  std::function<std::optional<uint64_t>(const std::filesystem::path&)> freeSpace;
};

// A failed import's message: caption and text.
struct ImportFailure {
  UnicodeString caption;
  UnicodeString text;
};

// Imports the package; on success `imported` holds the new records and the
// rows and files are committed. On failure nothing of the package stays
// and the message to show is returned.
// The closing message's report of the words stored without groups of
// theirs; empty when there are none.
UnicodeString WordsWithoutGroupsText(const std::vector<WordWithoutGroups>& words);

std::optional<ImportFailure> ImportResourcePackage(CDBF& database, const UnicodeString& xmlFile,
                                                   const ImportSettings& settings, ImportProgress& progress,
                                                   ImportedData& imported);

}  // namespace manager
