// Builds a small library in a test database through the system's own
// writers: a few lines make words, media items, groups, their links,
// patients and stored tasks. Each call commits at once and returns the id.
//
// MemoryLibrary builds the same kind of library in memory, as the data
// model holds it after the start-up load: the maps by id and the records
// linked to each other, with list cells and counters bound to them.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "shared/db/DBF.h"
#include "shared/model/Forward.h"
#include "shared/ui/Counter.h"

class CGraphicListCellCheck;
class CGraphicListRow;

namespace rivo::test {

class LibraryBuilder {
 public:
  explicit LibraryBuilder(CDBF& dbf) : dbf_(dbf) {}

  int32_t Word(const UnicodeString& napis, int32_t dostepny = 1, int32_t predefiniowane = 0);
  // A media item of a type with its file name; `virtual` 0.
  int32_t Media(int32_t idTypu, const UnicodeString& uri, int32_t dostepny = 1, int32_t predefiniowana = 0);
  // A group; a parent of 0 makes a top-level group (nadGrupa NULL), as an
  // author of 0 leaves idTworcy NULL.
  int32_t Group(const UnicodeString& nazwa, int32_t nadGrupa = 0, int32_t dostepny = 1, int32_t predefiniowana = 0,
                int32_t idTworcy = 0);
  LibraryBuilder& Link(int32_t idSlowa, int32_t idMultimedia, int32_t priority = 1);
  LibraryBuilder& Member(int32_t idSlowa, int32_t idGrupy);
  int32_t Author(const UnicodeString& imie, const UnicodeString& nazwisko);
  LibraryBuilder& MediaAuthor(int32_t idMultimedia, int32_t idTworcy);
  int32_t Patient(const UnicodeString& imie, const UnicodeString& nazwisko);
  // How often the word was shown to the patient.
  LibraryBuilder& Occurrences(int32_t idSlowa, int32_t idPacjenta, int32_t liczba);
  // A stored task of a kind for a patient, started now.
  int32_t PatientTask(int32_t idPacjenta, int32_t idZadania);

 private:
  CDBF& dbf_;
};

// One count of the selection index: (A, B, idSlowa of the word, count).
struct IndexEntry {
  int32_t a, b, idSlowa, count;
  friend bool operator==(const IndexEntry&, const IndexEntry&) = default;
  friend auto operator<=>(const IndexEntry&, const IndexEntry&) = default;
};
// Every word entry of SelectionIndex, sorted; emptied maps give none.
std::vector<IndexEntry> SelectionIndexEntries();
std::ostream& operator<<(std::ostream& out, const IndexEntry& e);

// Holds a fresh selection while it lives: the selection index, the selection
// list, the selection counter (counter3 in use, as the main window makes it),
// the media-type counters and the checked-template count start empty, and
// are emptied again at the end.
class MemoryLibrary {
 public:
  MemoryLibrary();
  ~MemoryLibrary();
  MemoryLibrary(const MemoryLibrary&) = delete;
  MemoryLibrary& operator=(const MemoryLibrary&) = delete;

  // The media type of the id, made on first use.
  CTypMultimediaExtended* Type(int32_t idTypu);
  CSlowoExtended* Word(int32_t idSlowa, const UnicodeString& napis = L"");
  // An item of a type (linked to the type as the start-up links it).
  CMultimediaExtended* Media(int32_t idMultimedia, int32_t idTypu, const UnicodeString& uri = L"");
  // A group below a parent (null: top level); the tree members of the group
  // and of its ancestors are filled as the group-tree linking fills them.
  CGrupaExtended* Group(int32_t idGrupy, CGrupaExtended* parent = nullptr);
  // The word's media item, as the word-media linking enters it.
  MemoryLibrary& Link(CSlowoExtended* word, CMultimediaExtended* item);
  // A membership, as the word-group linking enters it (AddWord may raise).
  MemoryLibrary& Member(CSlowoExtended* word, CGrupaExtended* group);
  // A check cell in a new list row that carries `rowData`.
  CGraphicListCellCheck* CheckCell(void* rowData);
  // The resources tab's counter of a media type, registered by idTypu.
  CCounter& TypeCounter(int32_t idTypu);

  THmSlowaExt words;
  THmMultimediaExt media;
  THmGrupyExt groups;
  THmTypyMultimediowExt types;
  CCounter selectionCounter{4, 0, 0, 0, 0, 0, 0};

 private:
  void ResetSelection();
  std::vector<std::unique_ptr<CGraphicListRow>> rows_;
  std::vector<std::unique_ptr<CCounter>> typeCounters_;
};

}  // namespace rivo::test
