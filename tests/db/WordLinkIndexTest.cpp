// The word-media link index: made with every new file, added once to a file
// made before it, and never a cause of another choice of first media items.
#include <gtest/gtest.h>

#include "shared/db/FirstMedia.h"
#include "shared/db/WordLinkIndex.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/LibraryBuilder.h"

namespace {

using rivo::test::DatabaseFixture;
using Table = std::vector<std::vector<std::string>>;

// Checks that a new database file already has the combined word-media index, and that a file with
// the earlier index is upgraded in place. The upgrade case swaps the index by hand, records the
// media choice, runs AddWordLinkIndex twice and compares choice and index list again. The first
// call must report a change and the second none.
const char kLinkIndexes[] =
    "select name, sql from sqlite_master where type = 'index' and tbl_name = 'MultimediaSlowa' order by name";

std::vector<std::pair<int32_t, int32_t>> FirstLinks(CDBFExtended& dbf) {
  std::vector<std::pair<int32_t, int32_t>> links;
  for (const db::MediaLink& link : dbf.SelectFirstMedia(10, 1, 1).links)
    links.emplace_back(link.idSlowa, link.idMultimedia);
  return links;
}

TEST(WordLinkIndex, ANewFileHasIt) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  EXPECT_FALSE(db::AddWordLinkIndex(*dbf));
  EXPECT_EQ(rivo::test::Query(*dbf,
                              L"select count(*) from sqlite_master where name = "
                              L"'IX_MultimediaSlowa_idSlowa_piorytet_idMultimedia'"),
            (Table{{"1"}}));
}

TEST(WordLinkIndex, AnOlderFileGetsItOnceInPlaceOfTheWordIndexAndChoosesAlike) {
  DatabaseFixture reference;
  // The index list of an untouched new file is the expected result; the upgraded file must match
  // it in names and SQL text.
  const Table indexes = reference.QueryFile(kLinkIndexes);
  DatabaseFixture fixture;
  fixture.ExecFile(
      "drop index IX_MultimediaSlowa_idSlowa_piorytet_idMultimedia; "
      "create index IX_MultimediaSlowa_idSlowa on MultimediaSlowa (idSlowa, piorytet);");
  auto dbf = fixture.Open();
  // Items written in an order other than their ids' and ties on priority.
  rivo::test::LibraryBuilder b(*dbf);
  const int32_t word = b.Word(L"kot"), other = b.Word(L"pies");
  const int32_t photo = b.Media(2, L"b.+bmp"), picture = b.Media(1, L"a.+bmp"), second = b.Media(1, L"a.+bmp");
  b.Link(word, second, 1).Link(word, photo, 1).Link(word, picture, 1).Link(other, picture, 2).Link(other, photo, 1);
  const auto before = FirstLinks(*dbf);
  EXPECT_TRUE(db::AddWordLinkIndex(*dbf));
  EXPECT_FALSE(db::AddWordLinkIndex(*dbf));
  EXPECT_EQ(FirstLinks(*dbf), before);
  // All three links of "kot" tie on priority 1 and were written as second, photo, picture, yet
  // photo comes first and second, of picture's kind, is left out. For "pies", photo with priority
  // 1 goes before picture with 2, though picture was linked first.
  EXPECT_EQ(before, (std::vector<std::pair<int32_t, int32_t>>{
                        {word, photo}, {word, picture}, {other, photo}, {other, picture}}));
  dbf.reset();
  EXPECT_EQ(fixture.QueryFile(kLinkIndexes), indexes);
}

}  // namespace
