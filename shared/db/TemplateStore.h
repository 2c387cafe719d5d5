// Where a word template is kept besides its row in `Szablony`: its file
// "Data\sh\<id>" and, for the caller that asks for it, its rows in the
// mirror "Data\sh\szablony.de".
//
// The file has no header, no count and no checksum: one 8-byte record per
// (idSlowa, idMultimedia) pair, both signed 32-bit little-endian, up to the
// end of the file. The pairs of one word are consecutive; an empty file is
// an empty template.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Stream.h"
#include "platform/Text.h"
#include "shared/db/DBF.h"
#include "shared/db/DBFSQLite.h"

namespace db {

struct TTemplatePair {
  int32_t idSlowa = 0;
  int32_t idMultimedia = 0;
  friend bool operator==(const TTemplatePair&, const TTemplatePair&) = default;
};
using TTemplatePairs = std::vector<TTemplatePair>;

// The template's file as the system names it: "Data\sh\" and the id in
// decimal, below the current folder.
UnicodeString TemplateFileName(int32_t idSzablonu);

// The description as the row stores it: NULL goes to the database as an
// empty text.
UnicodeString DescriptionText(const CSzablon& record);

// Reads a template's file pair by pair, in file order.
class TTemplateFileReader {
 public:
  // Raises EFOpenError when the file is missing or cannot be read.
  explicit TTemplateFileReader(int32_t idSzablonu);
  // False at the end of the file. A last record shorter than 8 bytes raises
  // EReadError ("Błąd odczytu ze strumienia!") when it is reached.
  bool Next(TTemplatePair& pair);

 private:
  TMemoryStream stream_;
};

// The mirror, opened for one task: read-write, created when
// missing (with its table). Raises EConnectionNotOpen.
std::unique_ptr<CDBFSQLite> OpenTemplateMirror();

// A transaction on the mirror, rolled back unless it was committed.
class TMirrorTransaction {
 public:
  explicit TMirrorTransaction(CDBFSQLite& mirror);
  ~TMirrorTransaction();
  TMirrorTransaction(const TMirrorTransaction&) = delete;
  TMirrorTransaction& operator=(const TMirrorTransaction&) = delete;

  void Commit();

 private:
  CDBFSQLite& mirror_;
  bool committed_ = false;
};

// Stores a template in all of its places, all or nothing: the row (a new
// one when the record has no id, which then gets the new id; else the
// existing row's name, kind and description), the file, and, when
// `mirrored` is given, exactly those pairs as the template's mirror rows.
// The row and the mirror rows are written in their transactions (the own
// transaction of the main database becomes a savepoint inside an open
// shared one), the file to a temporary file that replaces the old one just
// before the commits, so a file that cannot be put in place (a directory
// standing there) rolls both back. On failure both transactions are rolled
// back, the old file stays as it was, a new record's id is NULL again, and
// the error passes to the caller; a mirror that fails says so by its file's
// name. A save without `mirrored` writes the mirror only to clear rows a
// killed save left under its new id, and never fails on it.
void StoreTemplate(CDBF& dbf, CSzablon& record, const TTemplatePairs& pairs, const TTemplatePairs* mirrored);

// At start, before any save: removes from "Data\sh\" the numbered files
// whose template has no row (a save killed before its commit; a later new
// template would take the id and find them) and the temporaries of killed
// saves ("<id>.tmp"); links and folders stay. Returns how many went.
int RemoveUnlistedTemplateFiles(CDBF& dbf);

}  // namespace db
