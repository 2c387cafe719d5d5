// The draw of a word's media items and the filing of the words that share
// a drawn item.
#include "shared/model/MultimediaExtended.h"
#include "tests/drawing/DrawerFixture.h"

namespace rivo::test {
namespace {

using DrawMediaTest = DrawerFixture;

// Checks how media items are drawn for one word, for a given pair of types or for whichever
// candidate pair fits, on words and items linked by hand. A draw that finds both items can raise
// the word's count and file the words sharing an item as used, while a draw that fails leaves
// counts and used words alone. The filing also reaches DrawWord and DrawOtherWord, which then pass
// over those words.
TEST_F(DrawMediaTest, OneItemOfEachTypeOrNone) {
  auto words = Pair(2, 1, {0});
  CSlowoExtended* w = words[0];
  CMultimediaExtended* picture = library.Media(1, 1);
  library.Link(w, picture);
  auto drawer = Drawer({{1, 2}});
  // No item of type 2: nothing drawn, nothing counted or filed.
  EXPECT_EQ(drawer->DrawMedia(w, 1, 2, false, true, false, true), (CRandomSlowa::TMediaPair{nullptr, nullptr}));
  EXPECT_EQ(OccurrenceCount(w), 0);
  EXPECT_TRUE(drawer->usedWords.empty());
  // The same type twice with one item gives that item twice; 0 gives none.
  EXPECT_EQ(drawer->DrawMedia(w, 1, 1, false, true, false, false), (CRandomSlowa::TMediaPair{picture, picture}));
  EXPECT_EQ(OccurrenceCount(w), 1);
  EXPECT_EQ(drawer->DrawMedia(w, 0, 1, false, false, false, false).first, nullptr);
}

TEST_F(DrawMediaTest, SelectedOnlyTriesEveryItemOnce) {
  CSlowoExtended* w = Pair(1, 1, {0})[0];
  for (int i = 1; i <= 3; ++i) library.Link(w, library.Media(i, 1));
  auto drawer = Drawer({{1, 1}});
  EXPECT_EQ(drawer->DrawMedia(w, 1, 1, true, false, false, false).first, nullptr);
  library.media[2]->checkState = 1;
  // Ten draws, because the pick is random: a search that gave up at an unchecked item would return
  // null in some of them.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(drawer->DrawMedia(w, 1, 1, true, false, false, false).first, library.media[2].get());
}

TEST_F(DrawMediaTest, SharingWordsCannotBeDrawnAnyMore) {
  auto words = Pair(1, 1, {0, 0});
  CSlowoExtended* other = Word(0);
  module.wordIndex[2][1][other] = 1;
  CMultimediaExtended* picture = library.Media(1, 1);
  library.Link(words[0], picture).Link(other, picture);
  auto drawer = Drawer({{1, 1}, {2, 1}});
  drawer->DrawMedia(words[0], 1, 1, false, false, false, true);
  EXPECT_TRUE(drawer->IsWordUsed(other));
  // The fixture files words with the value 1, so the 0 marks an entry added by the draw; before
  // it, `other` was listed under [2][1] only.
  EXPECT_EQ(module.wordIndex[1][1].find(other)->second, 0);
  // [2][1] still lists `other`, but it is never handed out.
  int32_t a = 0, b = 0;
  std::vector<CSlowoExtended*> drawn;
  while (CSlowoExtended* w = drawer->DrawWord(&a, &b, 1, false, false)) drawn.push_back(w);
  // words[0] is missing as well, since drawing its picture filed it as used.
  EXPECT_EQ(drawn, std::vector<CSlowoExtended*>{words[1]});
  EXPECT_EQ(drawer->DrawOtherWord(2, 1, false, false), nullptr);
}

TEST_F(DrawMediaTest, AnyPairTriesEachCandidateOnce) {
  CSlowoExtended* w = Pair(3, 1, {0})[0];
  CMultimediaExtended* sound = library.Media(1, 3);
  CMultimediaExtended* picture = library.Media(2, 1);
  library.Link(w, sound).Link(w, picture);
  sound->checkState = picture->checkState = 1;
  const uint64_t before = module.random.Draws();
  EXPECT_EQ(Drawer({})->DrawMediaForAnyPair(w, true, false, false).first, nullptr);
  // Without candidate pairs the call ends before taking a random number.
  EXPECT_EQ(module.random.Draws(), before);
  EXPECT_EQ(Drawer({{0, 3}, {2, 0}})->DrawMediaForAnyPair(w, true, false, false).first, nullptr);
  EXPECT_EQ(OccurrenceCount(w), 0);
  // Only {3, 1} can succeed, as the word has no item of type 2, so the result is the same
  // whichever candidate is tried first.
  auto result = Drawer({{0, 3}, {3, 1}, {2, 2}})->DrawMediaForAnyPair(w, true, false, false);
  EXPECT_EQ(result, (CRandomSlowa::TMediaPair{sound, picture}));
  EXPECT_EQ(OccurrenceCount(w), 1);
}

}  // namespace
}  // namespace rivo::test
