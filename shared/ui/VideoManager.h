// The table of video files opened by the video players of one deliverable,
// with a reference count per file, so a file shown by several players at once
// is one entry. Encoded videos are read through a decrypting reader
// (VideoReader.h): opening and closing never rewrite, decode or rename a file.
// The one thing the manager still renames is a file that an older version of
// the program left under a temporary alias name (own name + U+00E1 + 11
// letters A to P + extension): its next open gives it its own name back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/Text.h"

class CVideoManager {
 public:
  // One opened file.
  class COpVideoFile {
   public:
    UnicodeString fileName;      // as the client gave it
    UnicodeString key;           // MakeVideoFileKey
    std::filesystem::path path;  // where it lies on disk
    int32_t count = 1;           // users; at least 1 while the entry exists
  };

  CVideoManager();
  ~CVideoManager();
  CVideoManager(const CVideoManager&) = delete;
  CVideoManager& operator=(const CVideoManager&) = delete;

  // Registers one more user of the file and returns its index (the same
  // index for every user of one file). A missing file without a leftover
  // alias raises Exception "CVideoManager::OpenVideoFile - Brak pliku video!"
  // and creates no entry.
  int OpenVideoFile(const UnicodeString& fileName);
  // Drops one user; the last one frees the entry. Invalid indexes are ignored.
  void CloseVideoFile(int index);

  bool IsValidIndex(int index) const;
  // The lowest filled slot with this key, else -1.
  int FindOpenedFile(const UnicodeString& key) const;
  // The lowest empty slot, or a new one at the end; the caller fills it.
  int AddEntry();

  // The entry of a valid index, else null.
  const COpVideoFile* Entry(int index) const;
  // The on-disk path of a valid index, else empty: what a player opens.
  std::filesystem::path FilePath(int index) const;

 private:
  std::vector<std::unique_ptr<COpVideoFile>> files_;
};

// The system's file name as a path on disk: "\" and "/" separate, and each
// component matches what exists case-insensitively; a relative name lies
// below the current folder.
std::filesystem::path ResolveVideoFileName(const UnicodeString& fileName);
// The lookup key: the resolved on-disk path with its extension, so "kot.avi"
// and "kot.mpg" are two files, and "X.mpg" and "x.MPG" resolving to one file
// are one.
UnicodeString MakeVideoFileKey(const UnicodeString& fileName);
// Renames a file left under an alias name back to `fileName`; true when it
// found one and the rename succeeded.
bool RestoreLeftoverAlias(const UnicodeString& fileName);

// The one manager of this deliverable (created on first use, destroyed when
// the module is unloaded).
CVideoManager& GetVideoManager();
