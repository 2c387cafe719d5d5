// The caption settings: the store, the word lists of a launch and a
// continued caption task's options.
#include <gtest/gtest.h>

#include "platform/Exception.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/LiczbaWystapienExtended.h"
#include "shared/params/PodpisParams.h"
#include "tests/params/ParamsFixture.h"
#include "tests/support/DatabaseFixture.h"

namespace {

using rivo::test::StoredValues;

// Checks the caption settings in three ways: stored and loaded again, turned into word lists for a
// launch, and overwritten by the options of a stored task. Make builds a panel with known
// defaults, keeps it in the fixture's members c and rows, and binds a new object to it. Radios
// reads eleven radio states in one fixed order, which the expected lists follow. The task tests
// add a database, whose connection must exist before Make passes it to Bind.
const std::vector<std::string> kNames = {"ps",  "pa",  "dopa", "ldop", "lSl",  "wsz",  "nwsz",
                                         "pok", "los", "pod",  "ukl",  "cwi",  "tes",  "pocz",
                                         "srod", "koni", "drdu", "drma", "pima"};

class PodpisParamsTest : public rivo::test::ParamsTest {
 protected:
  std::unique_ptr<CPodpisParams> Make() {
    NewPanel();
    // Replaces all the controls and refills rows, which c.matchingRows points to. After a second
    // Make the assertions read the new panel, not the one that was saved.
    c = CaptionControls(rows);
    // The panel's defaults.
    c.keepOrder->SetChecked(1);
    c.allWords->SetChecked(1);
    c.printedCapitals->SetChecked(1);
    c.arranging->SetChecked(1);
    auto p = std::make_unique<CPodpisParams>(&mainParams);
    p->Bind(nullptr, screen, {1, 2, 4}, nullptr, c, database, rivo::test::kOptionsKey);
    return p;
  }
  // The order is keep, random, all, given, captioning, arranging, exercise, test, then the three
  // letter styles. Changing it means changing each expected list in this file.
  std::vector<int> Radios() {
    return States({c.keepOrder, c.randomOrder, c.allWords, c.givenNumber, c.captioning, c.arranging, c.exercise,
                   c.test, c.printedCapitals, c.printedLower, c.handwrittenLower});
  }

  CScreen screen;
  CDBFExtended* database = nullptr;
  CPodpisParams::Controls c;
  std::vector<CGraphicComboBox*> rows;
};

TEST_F(PodpisParamsTest, FirstRunDefaultsSaveAndRoundTrip) {
  auto p = Make();
  EXPECT_EQ(p->taskId, 0);
  EXPECT_EQ(p->mediaTypes, (std::vector<int32_t>{1, 2, 4}));
  p->Load();
  EXPECT_TRUE(KeyExists("\\podpis"));
  // Kept: order and words; defaults: captioning and exercise, hints 0, no
  // letter style.
  EXPECT_EQ(Radios(), (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0}));
  // The hint boxes had no selection, so these zeros come from Load.
  EXPECT_EQ(Indexes({c.hintStart, c.hintMiddle, c.hintEnd}), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Indexes(rows), (std::vector<int>{2, 0, 0, 0}));
  EXPECT_EQ(c.matchingCount->ItemIndex(), -1);
  p->Save();
  // The radios are stored one by one, so a group with none on, such as drdu, drma and pima here,
  // is saved as three zeros.
  EXPECT_EQ(StoredUnder("\\podpis", kNames),
            (StoredValues{{"ps", 0},   {"pa", 0},   {"dopa", "2 0 0 0 "}, {"ldop", -1}, {"lSl", ""},
                          {"wsz", 1},  {"nwsz", 0}, {"pok", 1},  {"los", 0},  {"pod", 1},  {"ukl", 0},
                          {"cwi", 1},  {"tes", 0},  {"pocz", 0}, {"srod", 0}, {"koni", 0}, {"drdu", 0},
                          {"drma", 0}, {"pima", 0}}));

  // Checking one radio turns off the others of its group, so the expected list below has exactly
  // one 1 in each of the five groups.
  c.praise->SetChecked(1);
  c.randomOrder->SetChecked(1);
  c.givenNumber->SetChecked(1);
  c.wordCount->SetText(L"8");
  c.arranging->SetChecked(1);
  c.test->SetChecked(1);
  c.handwrittenLower->SetChecked(1);
  c.hintMiddle->SetItemIndex(2);
  c.matchingCount->SetItemIndex(3);
  rows[3]->SetItemIndex(5);
  p->Save();
  // The new panel starts with arranging and printed capitals on. Load has to turn the capitals off
  // for the stored handwritten style to show.
  auto q = Make();
  q->Load();
  EXPECT_EQ(c.praise->Checked(), 1);
  EXPECT_EQ(c.wordCount->GetText(), L"8");
  EXPECT_EQ(Radios(), (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 1}));
  EXPECT_EQ(Indexes({c.hintStart, c.hintMiddle, c.hintEnd}), (std::vector<int>{0, 2, 0}));
  EXPECT_EQ(c.matchingCount->ItemIndex(), 3);
  EXPECT_EQ(Indexes(rows), (std::vector<int>{2, 0, 0, 5}));
}

TEST_F(PodpisParamsTest, PrepareWordsBuildsTheListsOfTheCheckedOrder) {
  // The 2 passed last is the count under which a is filed in wordsByCount below. The other two
  // words have no such record and count as 0.
  CLiczbaWystapienExtended shownTwice(1, 10, 2);
  CSlowoExtended a, b, noRecord;
  a.occurrence = &shownTwice;
  // Added in the order b, a, noRecord, unlike their declaration, to show that orderedWords follows
  // the selection.
  b.AppendToSelection();
  a.AppendToSelection();
  noRecord.AppendToSelection();

  auto p = Make();
  // Indexes 1 to 4 carry the values 1, 2, 4 and 5. The last row is disabled next, so 5 does not
  // appear among the pairs; each remaining value fills both halves of its point.
  for (int i = 0; i < 4; ++i) rows[static_cast<size_t>(i)]->SetItemIndex(i + 1);
  rows[3]->SetEnabled(false);  // beyond the matching count
  // Leftovers of an earlier launch, which PrepareWords(true) must clear: the position goes back to
  // -1 and the shown items are emptied.
  p->wordPosition = 5;
  p->shownItems.push_back({nullptr, &a});
  p->PrepareWords(true);
  EXPECT_EQ(p->wordPosition, -1);
  EXPECT_TRUE(p->shownItems.empty());
  EXPECT_EQ(p->matchingPairs, (std::vector<TPoint>{{1, 1}, {2, 2}, {4, 4}}));
  EXPECT_EQ(p->orderedWords, (std::vector<CSlowoExtended*>{&b, &a, &noRecord}));
  EXPECT_TRUE(p->wordsByCount.empty());

  c.randomOrder->SetChecked(1);
  // With false the position is kept, so a launch can go on where it stopped.
  p->wordPosition = 3;
  p->PrepareWords(false);
  EXPECT_EQ(p->wordPosition, 3);
  EXPECT_EQ(p->orderedWords.size(), 3u);  // the other order's list stays
  // Words with equal counts stay in the order they were added, b before noRecord, and comparing
  // multimaps checks that order too.
  const std::multimap<int32_t, CSlowoExtended*> expected = {{0, &b}, {0, &noRecord}, {2, &a}};
  EXPECT_EQ(p->wordsByCount, expected);
  // The selection is shared by the whole class and points to locals of this test, so it must be
  // emptied before they are destroyed.
  CSlowoExtended::ClearSelection();
}

class PodpisTaskOptionsTest : public PodpisParamsTest {
 protected:
  void SetUp() override {
    PodpisParamsTest::SetUp();
    // The connection has to be open before Make, which passes database on to Bind.
    db = fixture.Open();
    database = db.get();
  }
  void TearDown() override {
    db.reset();
    PodpisParamsTest::TearDown();
  }
  void Options(const std::vector<std::pair<int, std::wstring>>& options) {
    // Each case starts without the options of the one before, while the patient and the task are
    // kept.
    rivo::test::Exec(*db, L"delete from OpcjeZadaniaPacjenta");
    // Options belong to a stored task.
    rivo::test::Exec(*db, L"insert or ignore into Pacjenci (idPacjenta, imie) values (1, 'Ala')");
    rivo::test::Exec(*db, L"insert or ignore into ZadaniePacjenta (idZadaniaPacjenta, idZadania, idPacjenta) values (3, 5, 1)");
    for (const auto& [id, value] : options)
      rivo::test::Exec(*db, L"insert into OpcjeZadaniaPacjenta (idZadaniaPacjenta, idOpcjiZadania, wartosc) values (3, " +
                                std::to_wstring(id) + L", '" + value + L"')");
  }

  rivo::test::DatabaseFixture fixture;
  std::unique_ptr<CDBFExtended> db;
};

TEST_F(PodpisTaskOptionsTest, StoredOptionsReachTheirControls) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::wstring>> options;
    std::vector<int> rows;
    int count;
    std::wstring words;
    std::vector<int> radios;  // keep, random, all, given, pod, ukl, cwi, tes, drdu, drma, pima
  };
  // Options 28 and 30 fill the first two rows even though 29 is absent. Option 32 sets the count
  // by itself: 4 selects index 3 with just one row filled. For 34, ALL keeps all words, 7 selects
  // the given number, and x7 does the same but reads as 0.
  const Case cases[] = {
      {"none", {}, {-1, -1, -1, -1}, 1, L"", {1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0}},
      {"28 and 30 only", {{28, L"4"}, {30, L"2"}}, {3, 2, -1, -1}, 1, L"", {1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0}},
      {"liczbaWyb over the count", {{28, L"4"}, {32, L"4"}}, {3, -1, -1, -1}, 3, L"",
       {1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0}},
      {"ALL, L", {{34, L"ALL"}, {33, L"L"}}, {-1, -1, -1, -1}, 1, L"", {0, 1, 1, 0, 0, 1, 0, 0, 1, 0, 0}},
      {"7, P", {{34, L"7"}, {33, L"P"}}, {-1, -1, -1, -1}, 1, L"7", {1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0}},
      {"x7", {{34, L"x7"}}, {-1, -1, -1, -1}, 1, L"0", {1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0}},
      {"ucuc", {{37, L"ucuc"}, {38, L"uucc"}}, {-1, -1, -1, -1}, 1, L"", {1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1}},
      {"cu", {{37, L"cu"}, {38, L"cu"}}, {-1, -1, -1, -1}, 1, L"", {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Options(k.options);
    // A fresh panel for each case, with no Load, so controls that no option reaches show Make's
    // defaults or -1.
    auto p = Make();
    p->ApplyTaskOptions(3);
    EXPECT_EQ(Indexes(rows), k.rows);
    EXPECT_EQ(c.matchingCount->ItemIndex(), k.count);
    EXPECT_EQ(c.wordCount->GetText(), k.words);
    EXPECT_EQ(Radios(), k.radios);
  }

  Options({{35, L"Y"}, {36, L"N"}, {39, L"2"}, {40, L"1"}, {41, L"3"}});
  auto p = Make();
  // Turned on first, so that the N of option 36 has something to turn off. The hint boxes hold 0
  // to 3, which makes their indexes equal to the stored values.
  c.praise->SetChecked(1);
  p->ApplyTaskOptions(3);
  EXPECT_EQ(States({c.autoAdvance, c.praise}), (std::vector<int>{1, 0}));
  EXPECT_EQ(Indexes({c.hintStart, c.hintMiddle, c.hintEnd}), (std::vector<int>{2, 1, 3}));
}

TEST_F(PodpisTaskOptionsTest, ANonNumberRaisesTheConversionErrorAfterTheEarlierControlsChanged) {
  // Options 28, 33 and 37 are applied before 39 fails, and 41 is not reached. Nothing is rolled
  // back, so the panel stays partly changed. Unlike the x7 of option 34, a bad hint value raises
  // an error.
  Options({{28, L"4"}, {33, L"L"}, {37, L"ucuc"}, {39, L"x"}, {41, L"2"}});
  auto p = Make();
  EXPECT_THROW(p->ApplyTaskOptions(3), EConvertError);
  EXPECT_EQ(rows[0]->ItemIndex(), 3);
  EXPECT_EQ(c.randomOrder->Checked(), 1);
  EXPECT_EQ(c.test->Checked(), 1);
  EXPECT_EQ(c.hintEnd->ItemIndex(), -1);  // after the error: untouched

  // The numbers of the matching rows are converted just as strictly.
  Options({{29, L"x"}});
  auto q = Make();
  EXPECT_THROW(q->ApplyTaskOptions(3), EConvertError);
}

}  // namespace
