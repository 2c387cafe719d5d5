// The linking passes on their own: the group tree run again with and
// without clearing, memberships in Polish order and the refused selected
// word, authors and media types that are not loaded, and the lower bounds
// of the refresh after an import.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Exception.h"
#include "shared/model/GrupaExtended.h"
#include "tests/support/MessageRecorder.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/Tworca.h"
#include "shared/model/TypMultimediaExtended.h"
#include "tests/support/OpenDatabaseTest.h"

namespace {

using rivo::test::Exec;
using LinkingPasses = rivo::test::OpenDatabaseTest;

// Reads the words in the order of the vector, so comparing its result checks the linking order as
// well as the membership.
std::vector<std::wstring> Napisy(const std::vector<CSlowoExtended*>& words) {
  std::vector<std::wstring> napisy;
  for (const CSlowoExtended* word : words) napisy.push_back(word->napis.AsString());
  return napisy;
}

// The chain is top, mid, low. Nothing loads hidden, so orphan names a parent that the map does not
// hold and keeps a null parentGroup.
TEST_F(LinkingPasses, GroupTreeAgainAddsTwiceUnlessCleared) {
  const int32_t top = build.Group(L"Zwierzęta");
  const int32_t mid = build.Group(L"Ssaki", top);
  const int32_t low = build.Group(L"Koty", mid);
  const int32_t hidden = build.Group(L"Ukryta", 0, 0);
  const int32_t orphan = build.Group(L"Sierota", hidden);
  auto groups = dbf->LoadGroups(1);
  // at() throws for an id that was not loaded, so g may be asked for orphan but not for hidden.
  auto g = [&](int32_t id) { return groups->at(id).get(); };

  CDBFExtended::LinkGroupTree(*groups, false);
  EXPECT_EQ(g(orphan)->parentGroup, nullptr);  // its parent is not loaded
  EXPECT_EQ(g(low)->parentGroup, g(mid));
  EXPECT_EQ(g(top)->subgroups, std::vector<CGrupaExtended*>{g(mid)});
  // descendants holds the whole subtree, here mid and low, while subgroups holds only the direct
  // child mid.
  EXPECT_EQ(g(top)->descendants.size(), 2u);
  EXPECT_EQ(g(mid)->descendants, std::vector<CGrupaExtended*>{g(low)});

  // Without clearing, the pass appends to what the first one left: mid stands twice under top, and
  // the descendants go from 2 to 4.
  CDBFExtended::LinkGroupTree(*groups, false);
  EXPECT_EQ(g(top)->subgroups, (std::vector<CGrupaExtended*>{g(mid), g(mid)}));
  EXPECT_EQ(g(top)->descendants.size(), 4u);

  // With clearing, the lists are emptied before they are filled, so the counts return to those of
  // a single pass however often it ran before.
  CDBFExtended::LinkGroupTree(*groups, true);
  EXPECT_EQ(g(top)->subgroups, std::vector<CGrupaExtended*>{g(mid)});
  EXPECT_EQ(g(top)->descendants.size(), 2u);
  EXPECT_EQ(g(mid)->descendants, std::vector<CGrupaExtended*>{g(low)});
}

TEST_F(LinkingPasses, WordsJoinTheirGroupsInPolishOrder) {
  const int32_t top = build.Group(L"Zwierzęta");
  const int32_t group = build.Group(L"Ssaki", top);
  int32_t first = 0;
  // The words are created out of alphabetical order, so neither the ids nor the membership rows
  // can give the expected order by chance. first keeps the id of "żaba", which has to end up last.
  for (const wchar_t* napis : {L"żaba", L"mak", L"łoś", L"ala", L"lis"}) {
    const int32_t word = build.Word(napis);
    if (!first) first = word;
    build.Member(word, group);
  }
  const int32_t later = build.Word(L"bąk");
  build.Member(later, group);
  auto words = dbf->LoadWords(1);
  auto groups = dbf->LoadGroups(1);
  CDBFExtended::LinkGroupTree(*groups, false);

  // The last argument is an inclusive lower bound on the word id. "bąk" was created last, so it is
  // the only word linked.
  dbf->LinkWordsToGroups(*words, *groups, later);
  EXPECT_EQ(Napisy(groups->at(group)->directWords), std::vector<std::wstring>{L"bąk"});
  // Both sides of the links are emptied by hand, so that the lists checked below come from the
  // full pass alone.
  for (auto& [id, word] : *words) word->groups.clear();
  for (auto& [id, g] : *groups) {
    g->directWords.clear();
    g->allWords.clear();
    g->wordIndex.clear();
  }

  dbf->LinkWordsToGroups(*words, *groups, 0);
  // In Polish, ł is a letter of its own between l and m, so "łoś" stands before "mak". A
  // comparison by character code would put it after "mak", because ł has a higher code than every
  // plain Latin letter.
  const std::vector<std::wstring> polish = {L"ala", L"bąk", L"lis", L"łoś", L"mak", L"żaba"};
  EXPECT_EQ(Napisy(groups->at(group)->directWords), polish);
  // The parent group gets the words of its subgroup in allWords, in the same sorted order, but not
  // in directWords.
  EXPECT_EQ(Napisy(groups->at(top)->allWords), polish);
  EXPECT_TRUE(groups->at(top)->directWords.empty());
  EXPECT_EQ(words->at(first)->groups, std::vector<CGrupaExtended*>{groups->at(group).get()});
}

// Words without a written word come first, and equal written words keep
// the order of the membership table, as the engine's sort would give them.
TEST_F(LinkingPasses, MembershipsWithoutOrWithEqualWordsKeepTheEnginesOrder) {
  const int32_t group = build.Group(L"Ssaki");
  const int32_t firstLis = build.Word(L"lis");
  const int32_t secondLis = build.Word(L"lis");
  const int32_t blank = build.Word(L"bez napisu");
  const int32_t ala = build.Word(L"ala");
  // The word is built with a text and set to NULL in the table, which has to happen before
  // LoadWords reads it.
  Exec(*dbf, L"update Slowa set napis = NULL where idSlowa = " + std::to_wstring(blank));
  // secondLis joins before firstLis although its id is higher. A tie broken by id, or a sort that
  // is not stable, would swap them in the result below.
  build.Member(secondLis, group).Member(ala, group).Member(firstLis, group).Member(blank, group);
  auto words = dbf->LoadWords(1);
  auto groups = dbf->LoadGroups(1);
  CDBFExtended::LinkGroupTree(*groups, false);

  dbf->LinkWordsToGroups(*words, *groups, 0);
  std::vector<int32_t> order;
  for (const CSlowoExtended* word : groups->at(group)->directWords) order.push_back(word->idSlowa.AsInteger());
  EXPECT_EQ(order, (std::vector<int32_t>{blank, ala, secondLis, firstLis}));
}

TEST_F(LinkingPasses, ASelectedWordEndsTheMembershipPass) {
  const int32_t group = build.Group(L"Ssaki");
  const int32_t ala = build.Word(L"ala");
  const int32_t bak = build.Word(L"bąk");
  const int32_t cyk = build.Word(L"cyk");
  build.Member(ala, group).Member(bak, group).Member(cyk, group);
  auto words = dbf->LoadWords(1);
  auto groups = dbf->LoadGroups(1);
  CDBFExtended::LinkGroupTree(*groups, false);
  // The state is set on the loaded word, between loading and linking, because the pass looks at
  // the object in memory.
  words->at(bak)->SetCheckState(2);
  rivo::test::MessageRecorder told;

  EXPECT_THROW(dbf->LinkWordsToGroups(*words, *groups, 0), Exception);
  EXPECT_EQ(told.Texts(), std::vector<UnicodeString>{L"Można dodawać tylko słowa z stanem odznaczonym"});
  // The pass runs in word order and does not roll back: "ala" was linked before the refusal and
  // stays linked.
  EXPECT_EQ(Napisy(groups->at(group)->directWords), std::vector<std::wstring>{L"ala"});
  // The refused word already has the group in its own list although the group lacks the word, so
  // after the exception the two sides do not match. "cyk" comes later in the order and is not
  // reached.
  EXPECT_EQ(words->at(bak)->groups.size(), 1u);
  EXPECT_TRUE(words->at(cyk)->groups.empty());
}

TEST_F(LinkingPasses, AuthorsAndTypesThatAreNotLoadedLinkNothing) {
  const int32_t author = build.Author(L"Jan", L"Kowalski");
  const int32_t kot = build.Word(L"kot");
  const int32_t picture = build.Media(1, L"kot.+bmp");
  const int32_t photo = build.Media(2, L"kot.+jpg");
  // Only one author exists, so author + 1 is an id that the loaded authors cannot contain.
  build.Link(kot, picture).Link(kot, photo).MediaAuthor(picture, author).MediaAuthor(photo, author + 1);
  const int32_t known = build.Group(L"Ssaki", 0, 1, 0, author);
  const int32_t unknown = build.Group(L"Ptaki", 0, 1, 0, author + 1);
  auto media = dbf->LoadMultimedia(10, 1, 1);
  // The media are read before type 2 is switched off and the types after it, so photo is loaded
  // while its type is not.
  Exec(*dbf, L"update TypyMultimediow set dostepny = 0 where idTypu = 2");
  auto types = dbf->LoadMediaTypes();
  auto authors = dbf->LoadAuthors();
  auto groups = dbf->LoadGroups(1);

  // A pointer set beforehand tells "left untouched" from "set to null": for an unknown author the
  // pass does not write tworca at all.
  CTworca earlier;
  groups->at(unknown)->tworca = &earlier;
  CDBFExtended::LinkGroupsToAuthors(*authors, *groups);
  EXPECT_EQ(groups->at(known)->tworca, authors->at(author).get());
  EXPECT_EQ(groups->at(unknown)->tworca, &earlier);

  dbf->LinkMultimediaToAuthors(*media, *authors, 0);
  EXPECT_EQ(media->at(picture)->tworcy, std::vector<CTworca*>{authors->at(author).get()});
  EXPECT_TRUE(media->at(photo)->tworcy.empty());
  EXPECT_EQ(authors->at(author)->multimedia, std::vector<CMultimedia*>{media->at(picture).get()});

  CDBFExtended::LinkMultimediaToTypes(*media, *types);
  // The pass also points the global CurrentMediaTypes at the map it was given, without taking
  // ownership.
  EXPECT_EQ(CurrentMediaTypes, types.get());
  EXPECT_EQ(media->at(picture)->typMultimedia, types->at(1).get());
  EXPECT_EQ(media->at(photo)->typMultimedia, nullptr);
  EXPECT_EQ(types->at(1)->mediaItems, std::vector<CMultimediaExtended*>{media->at(picture).get()});
  // The map dies with this test, so the global is reset to keep later tests from following a
  // dangling pointer.
  CurrentMediaTypes = nullptr;
}

TEST_F(LinkingPasses, LowerBoundsLinkOnlyTheNewRecords) {
  const int32_t oldWord = build.Word(L"kot");
  const int32_t oldItem = build.Media(1, L"kot.+bmp");
  const int32_t newWord = build.Word(L"pies");
  const int32_t newItem = build.Media(2, L"pies.+jpg");
  const int32_t author = build.Author(L"Jan", L"Kowalski");
  // All four pairings of old and new are stored, so each bound has a link that it alone must keep
  // out.
  build.Link(oldWord, oldItem).Link(oldWord, newItem).Link(newWord, oldItem).Link(newWord, newItem);
  build.MediaAuthor(oldItem, author).MediaAuthor(newItem, author);
  auto media = dbf->LoadMultimedia(10, 1, 1);
  auto words = dbf->LoadWords(1);
  auto authors = dbf->LoadAuthors();

  // A link counts only when both ids reach their bounds. The old word with the new item fails on
  // the word, the new word with the old item fails on the item, and one pair remains.
  dbf->LinkWordsToMultimedia(*words, *media, {}, 10, 1, 1, newWord, newItem);
  EXPECT_TRUE(words->at(oldWord)->mediaItems.empty());
  EXPECT_EQ(words->at(newWord)->mediaItems, std::vector<CMultimediaExtended*>{media->at(newItem).get()});
  EXPECT_EQ(media->at(newItem)->words, std::vector<CSlowoExtended*>{words->at(newWord).get()});
  EXPECT_TRUE(media->at(oldItem)->words.empty());

  // This pass has a single bound, on the media id, so the author is linked to the new item only.
  dbf->LinkMultimediaToAuthors(*media, *authors, newItem);
  EXPECT_TRUE(media->at(oldItem)->tworcy.empty());
  EXPECT_EQ(media->at(newItem)->tworcy.size(), 1u);
}

}  // namespace
