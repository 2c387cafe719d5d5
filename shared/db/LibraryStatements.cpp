// The loaders of the main program's word library (words, groups, media types
// and the media items that words use) and the statement texts that depend on
// their arguments.
#include <string>

#include "shared/db/DBFExtended.h"
#include "shared/db/LibrarySql.h"
#include "shared/db/Statement.h"
#include "shared/model/GrupaExtended.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/TypMultimediaExtended.h"

namespace db::sql {

UnicodeString FirstMediaOfWords(const wchar_t* columns, int32_t count, int32_t minIdSlowa, int32_t minIdMultimedia) {
  UnicodeString sql = L"select distinct ";
  sql += columns;
  sql +=
      L" from Multimedia m2,TypyMultimediow t2,MultimediaSlowa ms2  where t2.idTypu = m2.idTypu and "
      L"ms2.idMultimedia = m2.idMultimedia ";
  if (minIdSlowa > 0) sql += L" and ms2.idSlowa >= " + std::to_wstring(minIdSlowa) + L" ";
  if (minIdMultimedia > 0) sql += L"and m2.idMultimedia >= " + std::to_wstring(minIdMultimedia) + L" ";
  // Correlated with the outer link: its word and its item's media type. The
  // order ends with the id, so two items never tie for the last place.
  sql +=
      L"and m2.idMultimedia in (  select m.idMultimedia from Multimedia m,TypyMultimediow t,MultimediaSlowa ms "
      L"\twhere t.idTypu = m.idTypu and t.dostepny = 1 and ms.idMultimedia = m.idMultimedia and \tms.piorytet <= "
      L":piorytet and ms.idSlowa = ms2.idSlowa and t.idTypu = m2.idTypu and   m.dostepny = :dostepny \torder by "
      L"ms.piorytet,m.uri COLLATE POLISH,m.idMultimedia";
  if (count > 0) sql += L" limit " + std::to_wstring(count);
  sql += L"  )";
  return sql;
}

UnicodeString GroupMemberships(int32_t minIdSlowa) {
  UnicodeString sql =
      L"select pg.idSlowa,pg.idGrupy from PrzynaleznosciDoGrupy pg, Slowa s where pg.idSlowa = s.idSlowa ";
  if (minIdSlowa > 0) sql += L" and s.idSlowa >= " + std::to_wstring(minIdSlowa) + L" ";
  return sql + L"order by s.napis";
}

UnicodeString MultimediaAuthors(int32_t minIdMultimedia) {
  UnicodeString sql = L"select * from TworcyMultimediow";
  if (minIdMultimedia > 0) sql += L" where idMultimedia >= " + std::to_wstring(minIdMultimedia);
  return sql;
}

}  // namespace db::sql

using namespace db::sql;

std::unique_ptr<THmSlowaExt> CDBFExtended::LoadWords(int32_t available) {
  return db::LoadRecords<CSlowoExtended, THmSlowaExt>(
      *this, db::Rows::Query(kSelectWordsByAvailability, {db::Binding::Integer(L"dostepny", available)}),
      [](const CSlowoExtended& s) { return s.idSlowa.AsInteger(); });
}

std::unique_ptr<THmMultimediaExt> CDBFExtended::LoadMultimedia(int32_t priorityLimit, int32_t count,
                                                               int32_t available) {
  return db::LoadRecords<CMultimediaExtended, THmMultimediaExt>(
      *this,
      db::Rows::Query(FirstMediaOfWords(kFirstMediaItems, count),
                      {db::Binding::Integer(L"piorytet", priorityLimit), db::Binding::Integer(L"dostepny", available)}),
      [](const CMultimediaExtended& m) { return m.idMultimedia.AsInteger(); });
}

std::unique_ptr<THmGrupyExt> CDBFExtended::LoadGroups(int32_t available) {
  return db::LoadRecords<CGrupaExtended, THmGrupyExt>(
      *this, db::Rows::Query(kSelectGroupsByAvailability, {db::Binding::Integer(L"dostepny", available)}),
      [](const CGrupaExtended& g) { return g.idGrupy.AsInteger(); });
}

std::unique_ptr<THmTypyMultimediowExt> CDBFExtended::LoadMediaTypes() {
  return db::LoadRecords<CTypMultimediaExtended, THmTypyMultimediowExt>(
      *this, db::Rows::Query(kSelectAvailableMediaTypes),
      [](const CTypMultimediaExtended& t) { return t.idTypu.AsInteger(); });
}
