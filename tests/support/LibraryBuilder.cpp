// The library builder of LibraryBuilder.h, through the system's own writers.
#include "tests/support/LibraryBuilder.h"

#include <algorithm>

#include "platform/DateTime.h"
#include "shared/db/Statement.h"
#include "shared/model/Grupa.h"
#include "shared/model/Multimedia.h"
#include "shared/model/Pacjent.h"
#include "shared/model/Slowo.h"
#include "shared/model/Tworca.h"
#include "shared/model/GrupaExtended.h"
#include "shared/model/MediaTypeCounters.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SelectionIndex.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/SzablonExtended.h"
#include "shared/model/TypMultimediaExtended.h"
#include "shared/params/LiczbaWystapienExtended.h"
#include "shared/ui/GraphicListRow.h"

namespace rivo::test {

// Creates rows by filling a model record, passing it to the database object's insert call and then
// reading the id from the same record; PatientTask runs its own SQL instead. Callers hand these
// ids to the methods that join rows, which return the builder so that calls chain. The in-memory
// half keeps records in maps by id and links them with pointers. The selection index, list,
// counters and template count are state shared by the whole process, so a MemoryLibrary empties
// them when it starts and again when it ends.
int32_t LibraryBuilder::Word(const UnicodeString& napis, int32_t dostepny, int32_t predefiniowane) {
  CSlowo word;
  word.nazwa.SetString(napis);
  word.napis.SetString(napis);
  word.liczbaSylab.SetInteger(1);
  word.predefiniowane.SetInteger(predefiniowane);
  word.dostepny.SetInteger(dostepny);
  word.dataDodania.SetDateTime(platform::Now());
  dbf_.InsertWord(&word, true, true);
  return word.idSlowa.AsInteger();
}

int32_t LibraryBuilder::Media(int32_t idTypu, const UnicodeString& uri, int32_t dostepny, int32_t predefiniowana) {
  CMultimedia item;
  item.idTypu.SetInteger(idTypu);
  item.uri.SetString(uri);
  item.predefiniowana.SetInteger(predefiniowana);
  item.dostepny.SetInteger(dostepny);
  item.virtual_.SetInteger(0);
  dbf_.InsertMultimedia(&item, true, true);
  return item.idMultimedia.AsInteger();
}

int32_t LibraryBuilder::Group(const UnicodeString& nazwa, int32_t nadGrupa, int32_t dostepny, int32_t predefiniowana,
                              int32_t idTworcy) {
  CGrupa group;
  // Only positive ids are set, so a negative id leaves the field untouched just as 0 does.
  if (nadGrupa > 0) group.nadGrupa.SetInteger(nadGrupa);
  if (idTworcy > 0) group.idTworcy.SetInteger(idTworcy);
  group.nazwa.SetString(nazwa);
  group.nazwaWyswietlana.SetString(nazwa);
  group.predefiniowana.SetInteger(predefiniowana);
  group.dostepny.SetInteger(dostepny);
  dbf_.InsertGroup(&group, true, true);
  return group.idGrupy.AsInteger();
}

LibraryBuilder& LibraryBuilder::Link(int32_t idSlowa, int32_t idMultimedia, int32_t priority) {
  dbf_.InsertWordMultimedia(idSlowa, idMultimedia, priority, true);
  return *this;
}

LibraryBuilder& LibraryBuilder::Member(int32_t idSlowa, int32_t idGrupy) {
  dbf_.AddWordToGroup(idSlowa, idGrupy, true);
  return *this;
}

int32_t LibraryBuilder::Author(const UnicodeString& imie, const UnicodeString& nazwisko) {
  CTworca author;
  author.imie.SetString(imie);
  author.nazwisko.SetString(nazwisko);
  author.lokalny.SetInteger(0);
  dbf_.InsertAuthor(&author, true, true);
  return author.idTworcy.AsInteger();
}

LibraryBuilder& LibraryBuilder::MediaAuthor(int32_t idMultimedia, int32_t idTworcy) {
  dbf_.InsertAuthorMultimedia(idMultimedia, idTworcy, true);
  return *this;
}

LibraryBuilder& LibraryBuilder::Occurrences(int32_t idSlowa, int32_t idPacjenta, int32_t liczba) {
  // The record takes the patient before the word, the reverse of this method's parameters. Both
  // are plain integers, so a mix-up would still compile.
  dbf_.InsertOccurrenceCount(CLiczbaWystapienExtended(idPacjenta, idSlowa, liczba));
  return *this;
}

int32_t LibraryBuilder::Patient(const UnicodeString& imie, const UnicodeString& nazwisko) {
  CPacjent patient;
  patient.imie.SetString(imie);
  patient.nazwisko.SetString(nazwisko);
  dbf_.InsertPatient(&patient, true, true);
  return patient.idPacjenta.AsInteger();
}

int32_t LibraryBuilder::PatientTask(int32_t idPacjenta, int32_t idZadania) {
  db::Writer writer(dbf_, true);
  CDBField id;
  writer.Execute(L"insert into ZadaniePacjenta (idZadania, idPacjenta, dataRozpoczecia) values (:z, :p, :d)",
                 {db::Binding::Integer(L"z", idZadania), db::Binding::Integer(L"p", idPacjenta),
                  db::Binding::Value(L"d", Variant::Date(platform::Now()))});
  // The new row is taken to be the one with the highest id, so this must run after the insert and
  // before any other row is added to the table.
  writer.ReadBackId(L"select max(idZadaniaPacjenta) as id from ZadaniePacjenta", id);
  writer.Commit();
  return id.AsInteger();
}

std::vector<IndexEntry> SelectionIndexEntries() {
  std::vector<IndexEntry> entries;
  // Flattens three levels: a word with id 7 counted 3 times under a = 1 and b = 2 becomes {1, 2,
  // 7, 3}. The words are dereferenced for their ids, so they must still exist.
  for (const auto& [a, pairs] : SelectionIndex) {
    for (const auto& [b, words] : pairs) {
      for (const auto& [word, count] : words) entries.push_back({a, b, word->idSlowa.AsInteger(), count});
    }
  }
  // The innermost keys are words, not ids, so the walk need not follow id order. Sorting by a, b,
  // idSlowa and count lets a test compare the result with a fixed list.
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::ostream& operator<<(std::ostream& out, const IndexEntry& e) {
  return out << "(" << e.a << "," << e.b << ",w" << e.idSlowa << ")=" << e.count;
}

MemoryLibrary::MemoryLibrary() {
  // The reset sets the static counter pointer to null, so this object's counter is attached after
  // it. Since that pointer is shared, only one MemoryLibrary should be alive at a time.
  ResetSelection();
  CSlowoExtended::selectionCounter = &selectionCounter;
}

MemoryLibrary::~MemoryLibrary() {
  // The shared state points at counters and words held here, so it is emptied in the body, before
  // the members are destroyed.
  ResetSelection();
  // Rows (and their cells) go before the records they show.
  rows_.clear();
}

void MemoryLibrary::ResetSelection() {
  SelectionIndex.clear();
  MediaTypeCounters.clear();
  CSlowoExtended::selectionHead = nullptr;
  CSlowoExtended::selectionTail = nullptr;
  CSlowoExtended::selectionCounter = nullptr;
  CSzablonExtended::checkedTemplates = 0;
}

CTypMultimediaExtended* MemoryLibrary::Type(int32_t idTypu) {
  // An unknown id gets an empty entry here, and the reference lets the code below fill it in
  // place. Later calls with that id return the same object.
  std::unique_ptr<CTypMultimediaExtended>& type = types[idTypu];
  if (!type) {
    type = std::make_unique<CTypMultimediaExtended>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    type->idTypu.SetInteger(idTypu);
    type->dostepny.SetInteger(1);
  }
  return type.get();
}

CSlowoExtended* MemoryLibrary::Word(int32_t idSlowa, const UnicodeString& napis) {
  auto word = std::make_unique<CSlowoExtended>();
  word->idSlowa.SetInteger(idSlowa);
  // Without a text the word is named after its id, so id 7 gives "s7".
  word->napis.SetString(napis.empty() ? L"s" + std::to_wstring(idSlowa) : napis);
  CSlowoExtended* result = word.get();
  // Use each id once: a second word with the same id takes the place of the first, to which links
  // may still point.
  words[idSlowa] = std::move(word);
  return result;
}

CMultimediaExtended* MemoryLibrary::Media(int32_t idMultimedia, int32_t idTypu, const UnicodeString& uri) {
  auto item = std::make_unique<CMultimediaExtended>();
  item->idMultimedia.SetInteger(idMultimedia);
  item->idTypu.SetInteger(idTypu);
  item->uri.SetString(uri.empty() ? L"m" + std::to_wstring(idMultimedia) + L".+bmp" : uri);
  item->virtual_.SetInteger(0);
  CTypMultimediaExtended* type = Type(idTypu);
  item->typMultimedia = type;
  // The pointer is handed out before the move into the map below, which leaves `item` empty.
  type->mediaItems.push_back(item.get());
  CMultimediaExtended* result = item.get();
  media[idMultimedia] = std::move(item);
  return result;
}

CGrupaExtended* MemoryLibrary::Group(int32_t idGrupy, CGrupaExtended* parent) {
  auto group = std::make_unique<CGrupaExtended>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                nullptr, nullptr, nullptr);
  group->idGrupy.SetInteger(idGrupy);
  if (parent) {
    group->nadGrupa.SetInteger(parent->idGrupy.AsInteger());
    group->parentGroup = parent;
    parent->subgroups.push_back(group.get());
    // The new group is entered in every ancestor up to the top. With 1 above 2 and 2 above 3,
    // adding 3 puts it in the subgroups of 2 only, but in the descendants of both 2 and 1.
    for (CGrupaExtended* g = parent; g; g = g->parentGroup) g->descendants.push_back(group.get());
  }
  CGrupaExtended* result = group.get();
  groups[idGrupy] = std::move(group);
  return result;
}

MemoryLibrary& MemoryLibrary::Link(CSlowoExtended* word, CMultimediaExtended* item) {
  // The link is entered on both sides, so it can be followed from the word or from the item.
  // Repeats are not filtered: linking a pair twice lists it twice.
  word->mediaItems.push_back(item);
  word->IndexMedia(item);
  item->words.push_back(word);
  return *this;
}

MemoryLibrary& MemoryLibrary::Member(CSlowoExtended* word, CGrupaExtended* group) {
  // The word lists the group before AddWord runs, so it still does when AddWord raises.
  word->groups.push_back(group);
  group->AddWord(word);
  return *this;
}

CGraphicListCellCheck* MemoryLibrary::CheckCell(void* rowData) {
  auto row = std::make_unique<CGraphicListRow>();
  row->data = rowData;
  auto cell = std::make_unique<CGraphicListCellCheck>();
  CGraphicListCellCheck* result = cell.get();
  // The raw pointer is saved first because release() empties `cell`. The row is then kept in
  // rows_, so the returned cell stays usable while this object lives.
  row->AddCell(cell.release());
  rows_.push_back(std::move(row));
  return result;
}

CCounter& MemoryLibrary::TypeCounter(int32_t idTypu) {
  // The shared map gets a plain pointer, while typeCounters_ owns the counter. Holding it by
  // unique_ptr keeps its address fixed when the vector grows.
  typeCounters_.push_back(std::make_unique<CCounter>(4, 0, 0, 0, 0, 0, 0));
  MediaTypeCounters[idTypu] = typeCounters_.back().get();
  return *typeCounters_.back();
}

}  // namespace rivo::test
