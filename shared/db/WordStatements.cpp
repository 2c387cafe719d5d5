// The statements of the word library: words (Slowa), media items
// (Multimedia) and the word-media links (MultimediaSlowa).
#include "shared/db/DBF.h"
#include "shared/db/Statement.h"
#include "shared/db/WordSql.h"
#include "shared/model/Multimedia.h"
#include "shared/model/Slowo.h"

namespace {

using namespace db::sql;

// One list serves both the insert and the update of a word, so it holds data columns only;
// UpdateWord passes the key idSlowa separately.
const std::initializer_list<const wchar_t*> kWordDataColumns = {
    L"idTworcy", L"powiazanie", L"opcjeSlowa", L"nazwa", L"napis", L"napisBezOgonkow", L"liczbaSylab",
    L"przesylabowane", L"opis", L"uwagi", L"predefiniowane", L"dataDodania", L"dataEdycji", L"dostepny"};
const std::initializer_list<const wchar_t*> kMultimediaDataColumns = {
    L"idTypu", L"uwagi", L"uri", L"rozdzielczoscX", L"rozdzielczoscY", L"FPS", L"schematKolorow",
    L"czestotliwosc", L"predefiniowana", L"dataDodania", L"dataEdycji", L"dostepny", L"virtual"};

}  // namespace

// The lambda supplies the key of the resulting map, idSlowa, by which LinkWordsAndMultimedia later
// finds the words.
std::unique_ptr<THmSlowa> CDBF::LoadWordRecords(int32_t available, int32_t predefined) {
  return db::LoadRecords<CSlowo>(
      *this, db::Rows::Query(db::WithFilters(kSelectWords, available, L"predefiniowane", predefined)),
      [](const CSlowo& s) { return s.idSlowa.AsInteger(); });
}

void CDBF::InsertWord(CSlowo* word, bool readBackId, bool ownTransaction) {
  db::InsertRecord(*this, *word, kInsertWord, kWordDataColumns, kWordReadBack, word->idSlowa, readBackId,
                   ownTransaction);
}

// The row is chosen by the record's idSlowa alone; an id without a row matches nothing and changes
// nothing.
void CDBF::UpdateWord(CSlowo* word, bool ownTransaction) {
  db::UpdateRecord(*this, *word, kUpdateWord, L"idSlowa", word->idSlowa, kWordDataColumns, ownTransaction);
}

// Runs the statements in the order of kDeleteWord under one Writer. An error in any of them leaves
// before Commit. Only the database changes: word objects already loaded, and the media items
// pointing to them, are for the caller to update.
void CDBF::DeleteWord(int32_t idSlowa, bool ownTransaction) {
  db::Writer writer(*this, ownTransaction, db::SharedBegin::kWhenNotInTransaction);
  for (const wchar_t* sql : kDeleteWord) writer.Execute(sql, {db::Binding::Integer(L"idSlowa", idSlowa)});
  writer.Commit();
}

// The filter column is "predefiniowana" here but "predefiniowane" for words; the two tables spell
// it differently.
std::unique_ptr<THmMultimedia> CDBF::LoadMultimediaRecords(int32_t available, int32_t predefined) {
  return db::LoadRecords<CMultimedia>(
      *this, db::Rows::Query(db::WithFilters(kSelectMultimedia, available, L"predefiniowana", predefined)),
      [](const CMultimedia& m) { return m.idMultimedia.AsInteger(); });
}

void CDBF::InsertMultimedia(CMultimedia* item, bool readBackId, bool ownTransaction) {
  db::InsertRecord(*this, *item, kInsertMultimedia, kMultimediaDataColumns, kMultimediaReadBack, item->idMultimedia,
                   readBackId, ownTransaction);
}

void CDBF::DeleteMultimedia(int32_t idMultimedia, bool ownTransaction) {
  db::Writer writer(*this, ownTransaction, db::SharedBegin::kWhenNotInTransaction);
  // Every statement in the list must take its id as :id, since that is the one parameter bound
  // here.
  for (const wchar_t* sql : kDeleteMultimedia) writer.Execute(sql, {db::Binding::Integer(L"id", idMultimedia)});
  writer.Commit();
}

// Pass the item's own id so that it does not count itself; an id that no row has counts all the
// matches.
int32_t CDBF::CountSameMediaFile(int32_t idMultimedia, int32_t idTypu, const UnicodeString& uri) {
  std::unique_ptr<TADODataSet> rows =
      db::Rows::Query(kCountSameMediaFile, {db::Binding::Integer(L"idTypu", idTypu), db::Binding::Text(L"uri", uri),
                                            db::Binding::Integer(L"id", idMultimedia)})
          .Open(*database);
  // COUNT returns exactly one row even when nothing matches, so the field is read without testing
  // Eof.
  return rows->FieldByName(L"liczba").AsInteger();
}

// Call it once, after both maps are loaded: it appends without clearing, so a second call would
// enter every link twice. Without a connection it leaves the lists untouched.
void CDBF::LinkWordsAndMultimedia(THmSlowa& words, THmMultimedia& media) {
  if (!IsConnected()) return;
  std::unique_ptr<TADODataSet> rows = db::Rows::Table(kWordMultimediaLinks).Open(*database);
  for (; !rows->Eof(); rows->Next()) {
    auto word = words.find(rows->FieldByName(L"idSlowa").AsInteger());
    auto item = media.find(rows->FieldByName(L"idMultimedia").AsInteger());
    // The maps may hold a filtered selection, so a link whose word or item was not loaded is
    // passed over.
    if (word == words.end() || item == media.end()) continue;
    // Each side gets a plain pointer to an object the other map owns, so removing an object from
    // its map requires removing it from these lists as well.
    word->second->multimedia.push_back(item->second.get());
    item->second->slowa.push_back(word->second.get());
  }
}
