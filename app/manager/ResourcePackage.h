// A resource package read and checked, before anything is written: its
// authors, its groups in depth-first document order, its words with their
// media items, and the plan of its media files (where each lies in the
// package, under which name it will be stored in the program folder, and
// the total size). Every value has been converted and every path checked
// here, so the import that follows meets no bad value half-way.
//
// The package: an XML file of at most 10,485,760 bytes with a declaration,
// "root" below it and the children "tworca", "grupa" and "slowo"; names
// compare without regard to case, texts are Windows-1250 (or UTF-8 in a
// file that says so and is, CXMLParser). The media files
// lie beside the XML file in the media folders' names ("data\obr\").
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/Exception.h"
#include "platform/Text.h"
#include "shared/db/DBField.h"

namespace manager {

// Groups nested deeper than this are refused before anything is written.
inline constexpr int kMaxGroupDepth = 64;

// The package's own failure, with the caption of its message.
class EPackageError : public Exception {
 public:
  EPackageError(UnicodeString caption, const UnicodeString& text) : Exception(text), caption_(std::move(caption)) {}
  UnicodeString ClassName() const override { return L"EPackageError"; }
  const UnicodeString& Caption() const { return caption_; }

 private:
  UnicodeString caption_;
};

struct PackageAuthor {
  int32_t packageId = 0;
  UnicodeString uniqueId;
  CDBField predefiniowany;
  CDBField dataDodania;
  CDBField dataEdycji;
};

struct PackageGroup {
  int32_t packageId = 0;
  // Index of the parent in the package's groups; -1 for a top group. A
  // parent always comes before its subgroups.
  int32_t parent = -1;
  CDBField nazwaWyswietlana;
  CDBField opis;
  CDBField dostepny;
  // The availability exactly as written: "0" keeps a merged group hidden.
  UnicodeString dostepnyText;
  CDBField dataDodania;
  CDBField dataEdycji;
  std::optional<int32_t> author;
};

struct PackageItem {
  CDBField idTypu;
  CDBField uwagi;
  CDBField uri;  // for a file item, the name it is stored under
  CDBField dostepny;
  CDBField dataDodania;
  CDBField dataEdycji;
  CDBField virtual_;
  CDBField predefiniowana;
  std::vector<int32_t> authors;  // package author ids
};

struct PackageWord {
  CDBField napis;
  CDBField nazwa;
  CDBField napisBezOgonkow;
  CDBField opis;
  CDBField dostepny;
  CDBField dataDodania;
  CDBField dataEdycji;
  CDBField predefiniowane;
  std::optional<int32_t> author;
  std::vector<int32_t> groups;  // package group ids
  // The group references, as written, that name no group of the package:
  // the word is stored without them.
  std::vector<UnicodeString> missingGroups;
  std::vector<PackageItem> items;
};

// One media file to store. Two items that name one file share it.
struct PackageFile {
  std::filesystem::path source;
  // The relative path the package names ("data\obr\kot.+jpg") and the one
  // it is stored under, equal unless that name is taken.
  UnicodeString planned;
  UnicodeString target;
  int64_t size = 0;
};

struct ResourcePackage {
  std::vector<PackageAuthor> authors;
  std::vector<PackageGroup> groups;
  std::vector<PackageWord> words;
  std::vector<PackageFile> files;
  int64_t totalBytes = 0;
};

// Reads, converts and checks the package and plans its files against the
// program folder (a name taken there, or by an earlier file of this
// package, gets "_1", "_2"... before its extension). Raises EXMLError for
// unreadable XML, EPackageError for a value, a file or a nesting that is
// refused (a JPEG among the files that is cut short or whose header cannot
// be read, named as a stored picture that cannot be read is), and the
// reader's Exception for a file too big or without
// "root"; an unsafe media name raises an Exception without text. Reads
// nothing but the package and writes nothing.
ResourcePackage ReadResourcePackage(const UnicodeString& xmlFile, const std::filesystem::path& programFolder);

// The same from a parsed text (the fuzz target): the files are planned
// against `packageFolder` and `programFolder`.
ResourcePackage ReadResourcePackageText(std::string_view text, const std::filesystem::path& packageFolder,
                                        const std::filesystem::path& programFolder);

}  // namespace manager
