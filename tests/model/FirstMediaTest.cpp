// The choice of the words' first media items against the correlated
// statement that defines it, on seeded libraries full of ties: equal
// priorities, file names that differ only by Polish letters or case, equal
// file names under different ids, repeated links, unavailable items and
// media types, priorities above the limit or missing. Every count, limit,
// availability and lower bound must give exactly the reference's links, in
// its order, and its items.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "shared/db/DBFExtended.h"
#include "shared/db/Statement.h"
#include "shared/model/Library.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/LibraryBuilder.h"

namespace {

using rivo::test::DatabaseFixture;
using rivo::test::Exec;
using rivo::test::LibraryBuilder;

using Links = std::vector<std::pair<int32_t, int32_t>>;

// The defining statement: for the outer link's word and its item's media
// type, the first `count` items (all for 0) by priority, file name in
// Polish order and id, correlated once per link.
UnicodeString ReferenceStatement(const wchar_t* columns, int32_t count, int32_t minIdSlowa, int32_t minIdMultimedia) {
  UnicodeString sql = L"select distinct ";
  sql += columns;
  sql +=
      L" from Multimedia m2,TypyMultimediow t2,MultimediaSlowa ms2  where t2.idTypu = m2.idTypu and "
      L"ms2.idMultimedia = m2.idMultimedia ";
  if (minIdSlowa > 0) sql += L" and ms2.idSlowa >= " + std::to_wstring(minIdSlowa) + L" ";
  if (minIdMultimedia > 0) sql += L"and m2.idMultimedia >= " + std::to_wstring(minIdMultimedia) + L" ";
  sql +=
      L"and m2.idMultimedia in (  select m.idMultimedia from Multimedia m,TypyMultimediow t,MultimediaSlowa ms "
      L"\twhere t.idTypu = m.idTypu and t.dostepny = 1 and ms.idMultimedia = m.idMultimedia and \tms.piorytet <= "
      L":piorytet and ms.idSlowa = ms2.idSlowa and t.idTypu = m2.idTypu and   m.dostepny = :dostepny \torder by "
      L"ms.piorytet,m.uri COLLATE POLISH,m.idMultimedia";
  if (count > 0) sql += L" limit " + std::to_wstring(count);
  return sql + L"  )";
}

std::unique_ptr<TADODataSet> OpenReference(CDBFExtended& dbf, const wchar_t* columns, int32_t limit, int32_t count,
                                           int32_t available, int32_t minIdSlowa, int32_t minIdMultimedia) {
  return db::Rows::Query(ReferenceStatement(columns, count, minIdSlowa, minIdMultimedia),
                         {db::Binding::Integer(L"piorytet", limit), db::Binding::Integer(L"dostepny", available)})
      .Open(*dbf.Database());
}

Links ReferenceLinks(CDBFExtended& dbf, int32_t limit, int32_t count, int32_t available, int32_t minIdSlowa,
                     int32_t minIdMultimedia) {
  auto rows = OpenReference(dbf, L"ms2.*", limit, count, available, minIdSlowa, minIdMultimedia);
  Links links;
  for (; !rows->Eof(); rows->Next())
    links.emplace_back(rows->FieldByName(L"idSlowa").AsInteger(), rows->FieldByName(L"idMultimedia").AsInteger());
  return links;
}

std::set<int32_t> ReferenceItems(CDBFExtended& dbf, int32_t limit, int32_t count, int32_t available) {
  auto rows = OpenReference(dbf, L"m2.*", limit, count, available, 0, 0);
  std::set<int32_t> items;
  for (; !rows->Eof(); rows->Next()) items.insert(rows->FieldByName(L"idMultimedia").AsInteger());
  return items;
}

// File names that tie or differ only by Polish letters, by case, or by
// nothing at all.
const std::vector<std::wstring> kUris = {L"ala.+bmp", L"Ala.+bmp", L"ąla.+bmp", L"Ąla.+bmp", L"ala.+bmp",
                                         L"żaba.+bmp", L"zaba.+bmp", L"źaba.+bmp", L"Żaba.+bmp", L"ćma.+bmp",
                                         L"cma.+bmp", L"dom.+bmp", L"łódź.+bmp", L"lodz.+bmp", L""};

// A library of `words` words, each with a handful of links drawn from a
// small pool of items so that words share items and the items tie.
struct TieLibrary {
  DatabaseFixture fixture;
  std::unique_ptr<CDBFExtended> dbf = fixture.Open();
  int32_t firstWord = 0;
  int32_t middleWord = 0;
  int32_t middleItem = 0;

  TieLibrary(uint32_t seed, int32_t words) {
    std::mt19937 random(seed);
    auto below = [&random](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    LibraryBuilder b(*dbf);
    dbf->BeginTransaction();
    // Types 4 and 11 are unavailable; 99 does not exist.
    Exec(*dbf, L"update TypyMultimediow set dostepny = 0 where idTypu in (4, 11)");
    const std::vector<int32_t> types = {1, 1, 1, 2, 2, 4, 11, 99};
    std::vector<int32_t> items;
    for (int32_t i = 0; i < 60; ++i) {
      const int32_t item = b.Media(types[below(types.size())], kUris[below(kUris.size())], below(8) == 0 ? 0 : 1);
      items.push_back(item);
      if (i == 30) middleItem = item;
    }
    // One item without a type, one without a name.
    Exec(*dbf, L"update Multimedia set idTypu = NULL where idMultimedia = " + std::to_wstring(items[3]));
    Exec(*dbf, L"update Multimedia set uri = NULL where idMultimedia = " + std::to_wstring(items[5]));
    const std::vector<int32_t> priorities = {1, 1, 1, 2, 2, 3, 10, 11};
    for (int32_t w = 0; w < words; ++w) {
      const int32_t word = b.Word(L"słowo " + std::to_wstring(w), below(10) == 0 ? 0 : 1);
      if (w == 0) firstWord = word;
      if (w == words / 2) middleWord = word;
      const size_t links = below(7);
      for (size_t l = 0; l < links; ++l) {
        const int32_t item = items[below(items.size())];
        const int32_t priority = priorities[below(priorities.size())];
        b.Link(word, item, priority);
        // The same link again, or the same item with another priority.
        if (below(12) == 0) b.Link(word, item, priority);
        if (below(12) == 0) b.Link(word, item, priorities[below(priorities.size())]);
      }
    }
    // Links without a priority or without a word.
    Exec(*dbf, L"insert into MultimediaSlowa (idSlowa, idMultimedia, piorytet) values (" +
                   std::to_wstring(firstWord) + L", " + std::to_wstring(items[0]) + L", NULL)");
    Exec(*dbf, L"insert into MultimediaSlowa (idSlowa, idMultimedia, piorytet) values (NULL, " +
                   std::to_wstring(items[1]) + L", 1)");
    // Priorities and availabilities the engine holds as a text or a real:
    // a text is never within the limit nor equal to a number.
    const std::wstring middle = std::to_wstring(middleWord);
    for (const wchar_t* priority : {L"'pierwszy'", L"2.5", L"10.5"})
      Exec(*dbf, L"insert into MultimediaSlowa (idSlowa, idMultimedia, piorytet) values (" + middle + L", " +
                     std::to_wstring(items[below(items.size())]) + L", " + priority + L")");
    for (const wchar_t* availability : {L"'tak'", L"1.5", L"1.0"}) {
      const int32_t item = b.Media(1, L"ala.+bmp", 1);
      Exec(*dbf, L"update Multimedia set dostepny = " + std::wstring(availability) +
                     L" where idMultimedia = " + std::to_wstring(item));
      b.Link(middleWord, item, 1);
    }
    dbf->CommitTransaction();
  }
};

struct Case {
  int32_t limit;
  int32_t count;
  int32_t available;
};

// The choice and the media load with these arguments give the reference's
// links in its order, and its items.
void ExpectReferenceChoice(CDBFExtended& dbf, const Case& c, int32_t minIdSlowa, int32_t minIdMultimedia) {
  SCOPED_TRACE(testing::Message() << "limit " << c.limit << ", count " << c.count << ", available " << c.available
                                  << ", bounds " << minIdSlowa << "/" << minIdMultimedia);
  const db::FirstMedia first = dbf.SelectFirstMedia(c.limit, c.count, c.available, minIdSlowa, minIdMultimedia);
  Links links;
  for (const db::MediaLink& link : first.links) links.emplace_back(link.idSlowa, link.idMultimedia);
  Links expected = ReferenceLinks(dbf, c.limit, c.count, c.available, minIdSlowa, minIdMultimedia);
  // The reference leaves the order to the engine's plan. With a lower
  // bound on the items alone (never passed by the program: the
  // refresh after an import passes both bounds) the plan walks the
  // items first, so there only the rows are compared, not their order.
  if (minIdSlowa == 0 && minIdMultimedia > 0) {
    std::sort(links.begin(), links.end());
    std::sort(expected.begin(), expected.end());
  }
  EXPECT_EQ(links, expected);
  std::set<int32_t> items;
  for (const auto& [word, item] : expected) items.insert(item);
  EXPECT_EQ(std::set<int32_t>(first.items.begin(), first.items.end()), items);
}

void ExpectReferenceItems(CDBFExtended& dbf, const Case& c) {
  const std::set<int32_t> items = ReferenceItems(dbf, c.limit, c.count, c.available);
  std::set<int32_t> loaded;
  const std::unique_ptr<THmMultimediaExt> media = dbf.LoadMultimedia(c.limit, c.count, c.available);
  for (const auto& [id, item] : *media) {
    EXPECT_EQ(item->idMultimedia.AsInteger(), id);
    loaded.insert(id);
  }
  EXPECT_EQ(loaded, items) << "count " << c.count;
}

const std::vector<Case> kCases = {{10, 1, 1}, {10, 0, 1}, {10, 3, 1}, {1, 1, 1}, {2, 3, 1}, {10, 1, 0}, {10, 0, 0}};

TEST(FirstMedia, GivesTheReferenceLinksInItsOrderAndItsItems) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    TieLibrary lib(seed, 120);
    CDBFExtended& dbf = *lib.dbf;
    const std::vector<std::pair<int32_t, int32_t>> bounds = {
        {0, 0}, {lib.middleWord, 0}, {0, lib.middleItem}, {lib.middleWord, lib.middleItem}};
    for (const Case& c : kCases) {
      for (const auto& [minIdSlowa, minIdMultimedia] : bounds) ExpectReferenceChoice(dbf, c, minIdSlowa, minIdMultimedia);
      ExpectReferenceItems(dbf, c);
    }
  }
}

// Items whose ids lie far apart (kept from another installation, say) are
// found by their ids as well as the dense run of ids the program hands out.
TEST(FirstMedia, ItemsFarApartGiveTheReferenceToo) {
  TieLibrary lib(5, 120);
  CDBFExtended& dbf = *lib.dbf;
  for (const auto& [from, to] : {std::pair{lib.middleItem, 3000000}, std::pair{lib.middleItem + 1, 9000000}}) {
    Exec(dbf, L"update Multimedia set idMultimedia = " + std::to_wstring(to) + L" where idMultimedia = " +
                  std::to_wstring(from));
    Exec(dbf, L"update MultimediaSlowa set idMultimedia = " + std::to_wstring(to) + L" where idMultimedia = " +
                  std::to_wstring(from));
  }
  for (const Case& c : kCases) {
    ExpectReferenceChoice(dbf, c, 0, 0);
    ExpectReferenceChoice(dbf, c, lib.middleWord, 3000000);
    ExpectReferenceItems(dbf, c);
  }
}

// With no items left (the table read empty, its highest id NULL) the links
// find nothing to choose.
TEST(FirstMedia, AnEmptyItemTableChoosesNothing) {
  TieLibrary lib(6, 20);
  Exec(*lib.dbf, L"delete from Multimedia");
  const db::FirstMedia first = lib.dbf->SelectFirstMedia(10, 0, 1);
  EXPECT_TRUE(first.links.empty());
  EXPECT_TRUE(first.items.empty());
  EXPECT_TRUE(lib.dbf->LoadMultimedia(first)->empty());
}

// The start-up loads the reference's items and gives each word the
// reference's links, in their order.
TEST(FirstMedia, TheStartUpLinksTheReferenceLinks) {
  TieLibrary lib(4, 200);
  CDBFExtended& dbf = *lib.dbf;
  const int32_t limit = model::Library::kPriorityLimit;
  const int32_t count = model::Library::kMediaPerType;
  const int32_t available = model::Library::kAvailable;
  auto library = model::LoadLibrary(dbf, {}, nullptr);

  std::map<int32_t, std::vector<int32_t>> expected;
  for (const auto& [word, item] : ReferenceLinks(dbf, limit, count, available, 0, 0)) {
    if (library->words->contains(word)) expected[word].push_back(item);
  }
  std::map<int32_t, std::vector<int32_t>> linked;
  for (const auto& [id, word] : *library->words) {
    for (const CMultimediaExtended* item : word->mediaItems) linked[id].push_back(item->idMultimedia.AsInteger());
  }
  EXPECT_EQ(linked, expected);
  std::set<int32_t> loaded;
  for (const auto& [id, item] : *library->media) loaded.insert(id);
  EXPECT_EQ(loaded, ReferenceItems(dbf, limit, count, available));
}

}  // namespace
