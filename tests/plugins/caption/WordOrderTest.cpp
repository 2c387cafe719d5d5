// The order of a caption run's words on a real database: at random with a
// given number, in list order past words without an item, a "wszystkie"
// row, the patient's counts raised and set back once every one is above 5.
#include <set>

#include "platform/Exception.h"
#include "shared/params/LiczbaWystapienExtended.h"
#include "tests/plugins/caption/CaptionFixture.h"

namespace rivo::test {
namespace {

class WordOrder : public CaptionRunTest {
 protected:
  void SixWords() {
    for (int32_t i = 1; i <= 6; ++i) AddWord(i, L"w" + std::to_wstring(i), {2});
  }
  // Every word shown `n` times to the patient, in the database and in memory.
  void Shown(int32_t n) {
    for (int32_t i = 1; i <= 6; ++i) {
      Exec(*dbf, L"insert into LiczbaWystapien (idSlowa, idPacjenta, liczba) values (" + std::to_wstring(i) +
                     L", 1, " + std::to_wstring(n) + L")");
      counts.push_back(std::make_unique<CLiczbaWystapienExtended>(kPatient, i, n));
      counts.back()->slowo = library->words.at(i).get();
      library->words.at(i)->occurrence = counts.back().get();
    }
  }
  int64_t Count(const std::wstring& sql) { return QueryInt(*dbf, sql); }
  std::vector<std::unique_ptr<CLiczbaWystapienExtended>> counts;
};

TEST_F(WordOrder, RandomOrderWithAGivenNumberStopsAfterIt) {
  SixWords();
  Shown(1);
  controls.randomOrder->SetChecked(1);
  controls.givenNumber->SetChecked(1);
  controls.wordCount->SetText(L"3");
  CPoRun& r = Launch();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(r.DrawNextWord());
  EXPECT_FALSE(r.DrawNextWord());
  std::set<CSlowoExtended*> distinct;
  for (size_t i = 0; i < r.WordCount(); ++i) distinct.insert(r.WordAt(i));
  EXPECT_EQ(distinct.size(), 3u);
  // A word drawn at random is counted twice: by the draw and by its item.
  EXPECT_EQ(Count(L"select count(*) from LiczbaWystapien where liczba = 3"), 3);
  EXPECT_EQ(Count(L"select count(*) from LiczbaWystapien where liczba = 1"), 3);
}

TEST_F(WordOrder, ListOrderSkipsAWordWithoutAnItemAndCountsOnce) {
  AddWord(1, L"a", {2});
  AddWord(2, L"b", {1});  // its only item is of a type the row does not ask
  AddWord(3, L"c", {2});
  CPoRun& r = Launch();
  ASSERT_TRUE(r.DrawNextWord());
  ASSERT_TRUE(r.DrawNextWord());
  EXPECT_FALSE(r.DrawNextWord());
  ASSERT_EQ(r.WordCount(), 2u);
  EXPECT_EQ(r.WordAt(0)->idSlowa.AsInteger(), 1);
  EXPECT_EQ(r.WordAt(1)->idSlowa.AsInteger(), 3);
  EXPECT_EQ(settings->wordPosition, 3);
  EXPECT_EQ(Count(L"select sum(liczba) from LiczbaWystapien"), 2);
}

TEST_F(WordOrder, ListOrderWithAGivenNumberTakesTheWholeList) {
  SixWords();
  controls.givenNumber->SetChecked(1);
  controls.wordCount->SetText(L"2");
  CPoRun& r = Launch();
  int n = 0;
  while (r.DrawNextWord()) ++n;
  EXPECT_EQ(n, 6);
  EXPECT_EQ(settings->GetPlannedWordCount(), 6);
}

TEST_F(WordOrder, NeitherOrderAddsNoWord) {
  SixWords();
  controls.keepOrder->SetChecked(0);
  CPoRun& r = Launch();
  EXPECT_FALSE(r.DrawNextWord());
  EXPECT_EQ(r.WordCount(), 0u);
}

TEST_F(WordOrder, AnAnyTypeRowGivesAnItemOfAnAllowedType) {
  AddWord(1, L"a", {2});
  AddWord(2, L"b", {1, -2});
  AddWord(3, L"c", {5});  // type 5 is not among the run's media types
  Rows({0});
  for (bool random : {false, true}) {
    controls.randomOrder->SetChecked(random ? 1 : 0);
    controls.keepOrder->SetChecked(random ? 0 : 1);
    CPoRun& r = Launch();
    while (r.DrawNextWord()) {}
    ASSERT_EQ(r.WordCount(), 2u) << random;
    for (size_t i = 0; i < r.WordCount(); ++i) {
      const int32_t type = r.ItemAt(i)->idTypu.AsInteger();
      EXPECT_TRUE(type == 1 || type == 2) << type;
      EXPECT_EQ(r.ItemAt(i)->checkState, 1);
    }
  }
}

TEST_F(WordOrder, CountsAboveFiveAreSetBackToOneTogether) {
  SixWords();
  Shown(6);
  controls.randomOrder->SetChecked(1);
  controls.givenNumber->SetChecked(1);
  controls.wordCount->SetText(L"1");
  CPoRun& r = Launch();
  ASSERT_TRUE(r.DrawNextWord());
  const int32_t drawn = r.WordAt(0)->idSlowa.AsInteger();
  EXPECT_EQ(Count(L"select liczba from LiczbaWystapien where idSlowa = " + std::to_wstring(drawn)), 3);
  EXPECT_EQ(Count(L"select count(*) from LiczbaWystapien where liczba = 1"), 5);
}

// A word whose item's file is missing is never shown: the list and the
// least-shown draw go on with the next word, and the box says so once.
TEST_F(WordOrder, InListOrderAWordWhoseFileIsMissingIsPassedOverWithOneBox) {
  SixWords();
  missingMedia = {20, 30};  // words 2 and 3
  CPoRun& r = Launch();
  ASSERT_TRUE(r.DrawNextWord());
  EXPECT_EQ(missingBoxes, 0);
  ASSERT_TRUE(r.DrawNextWord());
  EXPECT_EQ(missingBoxes, 1) << "one box for the draw that passed over two words";
  while (r.DrawNextWord()) {}
  std::vector<int32_t> shown;
  for (size_t i = 0; i < r.WordCount(); ++i) shown.push_back(r.WordAt(i)->idSlowa.AsInteger());
  EXPECT_EQ(shown, (std::vector<int32_t>{1, 4, 5, 6}));
}

TEST_F(WordOrder, AtRandomTheLeastShownWordWithItsFileComesNext) {
  SixWords();
  Shown(4);
  // Words 2 and 3 are the least shown, but their files are missing.
  for (int32_t id : {2, 3}) {
    Exec(*dbf, L"update LiczbaWystapien set liczba = 1 where idSlowa = " + std::to_wstring(id));
    counts[static_cast<size_t>(id - 1)] = std::make_unique<CLiczbaWystapienExtended>(kPatient, id, 1);
    counts[static_cast<size_t>(id - 1)]->slowo = library->words.at(id).get();
    library->words.at(id)->occurrence = counts[static_cast<size_t>(id - 1)].get();
  }
  Exec(*dbf, L"update LiczbaWystapien set liczba = 2 where idSlowa = 5");
  counts[4] = std::make_unique<CLiczbaWystapienExtended>(kPatient, 5, 2);
  counts[4]->slowo = library->words.at(5).get();
  library->words.at(5)->occurrence = counts[4].get();
  missingMedia = {20, 30};
  controls.randomOrder->SetChecked(1);
  controls.givenNumber->SetChecked(1);
  controls.wordCount->SetText(L"1");
  CPoRun& r = Launch();
  ASSERT_TRUE(r.DrawNextWord());
  EXPECT_EQ(r.WordAt(0)->idSlowa.AsInteger(), 5);
  EXPECT_EQ(missingBoxes, 1);
}

TEST_F(WordOrder, ListOrderWithoutAWordCountChoiceIsRefused) {
  SixWords();
  controls.allWords->SetChecked(0);
  CPoRun& r = Launch();
  EXPECT_THROW(r.DrawNextWord(), Exception);
}

}  // namespace
}  // namespace rivo::test
