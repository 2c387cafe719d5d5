// The loaders of the main program's word library (words, groups, media types
// and the media items that words use) and the statement texts that depend on
// their arguments.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ado/IdSelection.h"
#include "shared/db/DBFExtended.h"
#include "shared/db/FirstMedia.h"
#include "shared/db/LibrarySql.h"
#include "shared/db/Statement.h"
#include "shared/db/WordSql.h"
#include "shared/model/GrupaExtended.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/TypMultimediaExtended.h"

namespace db::sql {

// Builds the library's SQL texts that take an optional lower id bound, and loads words, groups,
// media types and media items into maps keyed by record id. Each loader hands db::LoadRecords a
// query and a function that reads the key. Words and media items also reserve their record storage
// first, from a count query or from the list of chosen ids. Media items go through two steps:
// SelectFirstMedia names the ids, then a selection on the connection limits the read to them.
UnicodeString MediaLinksOfWords(int32_t minIdSlowa) {
  UnicodeString sql = L"select idSlowa, idMultimedia, piorytet from MultimediaSlowa ";
  if (minIdSlowa > 0) sql += L"where idSlowa >= " + std::to_wstring(minIdSlowa) + L" ";
  // SelectFirstMedia closes a word as soon as idSlowa changes, so the rows of one word must stand
  // together.
  return sql + L"order by idSlowa, piorytet, idMultimedia";
}

// A membership whose word is not in Slowa drops out through the join.
UnicodeString GroupMemberships(int32_t minIdSlowa) {
  UnicodeString sql =
      L"select pg.idSlowa,pg.idGrupy,s.napis from PrzynaleznosciDoGrupy pg, Slowa s where pg.idSlowa = s.idSlowa";
  // The join condition has already opened the where clause, so the bound is added with "and"; a
  // bound of 12 ends the text with "s.idSlowa >= 12".
  if (minIdSlowa > 0) sql += L" and s.idSlowa >= " + std::to_wstring(minIdSlowa);
  return sql;
}

UnicodeString MultimediaAuthors(int32_t minIdMultimedia) {
  UnicodeString sql = L"select * from TworcyMultimediow";
  if (minIdMultimedia > 0) sql += L" where idMultimedia >= " + std::to_wstring(minIdMultimedia);
  return sql;
}

}  // namespace db::sql

using namespace db::sql;

std::unique_ptr<THmSlowaExt> CDBFExtended::LoadWords(int32_t available) {
  if (!IsConnected()) return nullptr;
  // The count and the load share these bindings, so both apply the same filter.
  const db::Bindings availability = {db::Binding::Integer(L"dostepny", available)};
  // Counted first, so the word records take one block together and the map
  // is sized once.
  const int32_t count =
      db::Rows::Query(kCountWordsByAvailability, availability).Open(*Database())->FieldByName(L"liczba").AsInteger();
  // The clamp keeps a negative number from becoming a huge size_t.
  CSlowoExtended::ReserveRecords(static_cast<size_t>(std::max(count, 0)));
  return db::LoadRecords<CSlowoExtended, THmSlowaExt>(*this, db::Rows::Query(kSelectWordsByAvailability, availability),
                                                      [](const CSlowoExtended& s) { return s.idSlowa.AsInteger(); },
                                                      static_cast<size_t>(std::max(count, 0)));
}

std::unique_ptr<THmMultimediaExt> CDBFExtended::LoadMultimedia(int32_t priorityLimit, int32_t count,
                                                               int32_t available) {
  if (!IsConnected()) return nullptr;
  return LoadMultimedia(SelectFirstMedia(priorityLimit, count, available));
}

// Takes a choice already made, so a caller can load the items and link the words from the same
// FirstMedia. Without a connection the result is null, not an empty map.
std::unique_ptr<THmMultimediaExt> CDBFExtended::LoadMultimedia(const db::FirstMedia& first) {
  if (!IsConnected()) return nullptr;
  // The query's rivo_selected() consults this selection as the rows are read, so the object must
  // be named and outlive the load below.
  const TIdSelection chosen(*Database()->Connection(), first.items);
  // The chosen items are known: their records take one block together.
  CMultimediaExtended::ReserveRecords(first.items.size());
  return db::LoadRecords<CMultimediaExtended, THmMultimediaExt>(
      *this, db::Rows::Query(kSelectSelectedMultimedia),
      [](const CMultimediaExtended& m) { return m.idMultimedia.AsInteger(); }, first.items.size());
}

std::unique_ptr<THmGrupyExt> CDBFExtended::LoadGroups(int32_t available) {
  return db::LoadRecords<CGrupaExtended, THmGrupyExt>(
      *this, db::Rows::Query(kSelectGroupsByAvailability, {db::Binding::Integer(L"dostepny", available)}),
      [](const CGrupaExtended& g) { return g.idGrupy.AsInteger(); });
}

// Takes no availability argument: the statement itself fixes dostepny = 1.
std::unique_ptr<THmTypyMultimediowExt> CDBFExtended::LoadMediaTypes() {
  return db::LoadRecords<CTypMultimediaExtended, THmTypyMultimediowExt>(
      *this, db::Rows::Query(kSelectAvailableMediaTypes),
      [](const CTypMultimediaExtended& t) { return t.idTypu.AsInteger(); });
}
