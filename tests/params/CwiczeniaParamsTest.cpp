// The exercise and test settings: the store in both modes, the readers the
// plug-in calls, the stored-task view and a continued task's options.
#include <gtest/gtest.h>

#include "shared/model/ZadaniePacjenta.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/params/ZadaniePacjentaCw.h"
#include "tests/params/ParamsFixture.h"
#include "tests/support/DatabaseFixture.h"

namespace {

using rivo::test::StoredValues;

// Checks one settings class in its two modes, 0 for the exercise and 1 for the test, which keep
// their values under separate keys. Make builds a panel with known defaults, stores its controls
// in the fixture's members and binds a new object to them. Tests then drive the object through
// Load and Save, through its readers, or through ApplyTaskOptions, which takes a stored task's
// options from a database. Since each Make replaces the members, the assertions after it look at
// the newest panel.
const std::vector<std::string> kNames = {"aPrz", "poch", "lWyb", "lSl", "wsz", "nwsz",
                                         "pok",  "los",  "dopa", "dopb", "ldop"};

class CwiczeniaParamsTest : public rivo::test::ParamsTest {
 protected:
  // The panel's controls with its defaults, and the object bound to them.
  std::unique_ptr<CCwiczeniaParams> Make(int mode, bool praiseBox = true) {
    NewPanel();
    count = Combo({1, 2, 3, 4});
    // Each Make binds the same two vectors, now refilled with boxes of the new panel. An object
    // from an earlier Make should therefore not be used any more: its other controls are still
    // those of the old panel.
    left.clear();
    right.clear();
    for (int i = 0; i < 4; ++i) {
      left.push_back(Combo({0, 1, 2, 4, 5, 6}));
      right.push_back(Combo({0, 1, 2, 4, 5, 6}));
    }
    choices = Edit();
    allWords = Radio(1);
    givenNumber = Radio(1);
    wordCount = Edit();
    keepOrder = Radio(2);
    randomOrder = Radio(2);
    // Without the box Bind gets a null pointer, the case in which IsPraiseOn must answer false.
    praise = praiseBox ? Check() : nullptr;
    advance = Check();
    choices->SetText(L"3");
    allWords->SetChecked(1);
    keepOrder->SetChecked(1);
    if (praise) praise->SetChecked(1);
    auto p = std::make_unique<CCwiczeniaParams>(&mainParams);
    // The mode chooses the key: 0 loads and saves under \\cw, 1 under \\test.
    p->mode = mode;
    p->Bind(screen, nullptr, database, count, &left, &right, choices, allWords, givenNumber, wordCount, keepOrder,
            randomOrder, praise, advance, rivo::test::kOptionsKey);
    return p;
  }

  CScreen screen;
  // Null in the plain tests. The task-option tests set it in SetUp, before Make hands it to Bind.
  CDBFExtended* database = nullptr;
  CGraphicComboBox* count = nullptr;
  std::vector<CGraphicComboBox*> left, right;
  CGraphicEdit *choices = nullptr, *wordCount = nullptr;
  CGraphicCheckRadio *allWords = nullptr, *givenNumber = nullptr, *keepOrder = nullptr, *randomOrder = nullptr,
                     *praise = nullptr, *advance = nullptr;
};

TEST_F(CwiczeniaParamsTest, FirstRunKeepsThePanelsDefaultsAndSaveWritesEveryValue) {
  // Both modes use one settings file, yet the second pass is a first run as well, because its key
  // does not exist yet.
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    const char* subkey = mode == 0 ? "\\cw" : "\\test";
    auto p = Make(mode);
    p->Load();
    EXPECT_TRUE(KeyExists(subkey));
    EXPECT_EQ(choices->GetText(), L"3");
    EXPECT_EQ(States({allWords, givenNumber, keepOrder, randomOrder, praise, advance}),
              (std::vector<int>{1, 0, 1, 0, 1, 0}));
    // Unlike the radios and the edit, the rows do get defaults from Load. Index 4 is the value 5
    // and index 2 the value 2, since the boxes hold 0, 1, 2, 4, 5, 6.
    EXPECT_EQ(Indexes(left), (std::vector<int>{4, 0, 0, 0}));
    EXPECT_EQ(Indexes(right), (std::vector<int>{2, 0, 0, 0}));
    p->Save();
    StoredValues expected = {{"aPrz", 0}, {"poch", 1}, {"lWyb", "3"}, {"lSl", ""}, {"wsz", 1}, {"nwsz", 0},
                             {"pok", 1},  {"los", 0},  {"dopa", "4 0 0 0 "}, {"dopb", "2 0 0 0 "}, {"ldop", -1}};
    // The test mode saves no praise value, so poch must be absent rather than 0.
    if (mode == 1) expected.erase("poch");
    EXPECT_EQ(StoredUnder(subkey, kNames), expected);
  }
}

TEST_F(CwiczeniaParamsTest, ChangedValuesComeBackAndTheTestNeverReadsPraise) {
  auto p = Make(0);
  p->Load();
  // The changes reverse all six check and radio states that Make sets up. Each state expected
  // after the second Load must therefore come from the file and not from the panel's defaults.
  advance->SetChecked(1);
  praise->SetChecked(0);
  choices->SetText(L"5");
  wordCount->SetText(L"12");
  givenNumber->SetChecked(1);
  randomOrder->SetChecked(1);
  left[1]->SetItemIndex(3);
  count->SetItemIndex(1);
  p->Save();
  auto q = Make(0);
  q->Load();
  EXPECT_EQ(States({allWords, givenNumber, keepOrder, randomOrder, praise, advance}),
            (std::vector<int>{0, 1, 0, 1, 0, 1}));
  EXPECT_EQ(choices->GetText(), L"5");
  EXPECT_EQ(wordCount->GetText(), L"12");
  EXPECT_EQ(Indexes(left), (std::vector<int>{4, 3, 0, 0}));
  EXPECT_EQ(count->ItemIndex(), 1);

  // poch is 0 here while the new panel has praise on. The box staying on shows that the test mode
  // ignores the value even when it is stored.
  Store("\\test", {{"poch", 0}, {"lSl", 9}});
  auto t = Make(1);
  t->Load();
  EXPECT_EQ(praise->Checked(), 1);
  EXPECT_EQ(wordCount->GetText(), L"");  // a number where a text belongs reads as empty
}

TEST_F(CwiczeniaParamsTest, Readers) {
  auto p = Make(0);
  // Null words are enough, because the question count depends on how many words are selected and
  // not on what they are.
  std::vector<CSlowoExtended*> twenty(20, nullptr);
  p->selectedWords = twenty;
  p->chosenWordCount = 12;
  struct Case {
    bool all;
    const wchar_t* edit;
    int32_t questions;
  };
  // The count is the smallest of the 20 selected words, the 12 chosen ones and, unless all words
  // are asked for, the number typed. So 30 gives 12, 5 gives 5, and a text that is no number
  // counts as 0.
  for (const Case& c : {Case{false, L"30", 12}, Case{false, L"5", 5}, Case{true, L"5", 12}, Case{false, L"x", 0}}) {
    (c.all ? allWords : givenNumber)->SetChecked(1);
    wordCount->SetText(c.edit);
    EXPECT_EQ(p->GetQuestionCount(), c.questions) << c.edit;
  }
  // Now the selection is the smallest limit: 4 words against 12.
  p->selectedWords.resize(4);
  allWords->SetChecked(1);
  EXPECT_EQ(p->GetQuestionCount(), 4);

  // Here a text that is no number gives 2 choices, not 0 as in the word count.
  choices->SetText(L"x");
  EXPECT_EQ(p->GetChoiceCount(), 2);
  choices->SetText(L"4");
  EXPECT_EQ(p->GetChoiceCount(), 4);
  // No row is selected yet, which reads as 0. Index 2 below is the row carrying 3.
  EXPECT_EQ(p->GetMatchingRowCount(), 0);
  count->SetItemIndex(2);
  EXPECT_EQ(p->GetMatchingRowCount(), 3);
  randomOrder->SetChecked(1);
  EXPECT_TRUE(p->IsRandomOrder());
  EXPECT_TRUE(p->IsAllWords());
  EXPECT_TRUE(p->IsPraiseOn());
  EXPECT_FALSE(p->IsAutoAdvance());
  advance->SetChecked(2);  // the third state is not on
  EXPECT_FALSE(p->IsAutoAdvance());
  EXPECT_FALSE(p->IsScanningOn());  // no scanning box bound

  auto t = Make(1, false);
  EXPECT_FALSE(t->IsPraiseOn());
}

TEST_F(CwiczeniaParamsTest, TheStoredTaskViewIsOwnedAndTheSelectionCopied) {
  CZadaniePacjenta first, second;
  auto p = Make(0);
  // The object takes over the view but not the task behind it, so the tasks stay plain locals,
  // declared before the object that refers to them.
  p->SetTaskView(new CZadaniePacjentaCw(&first));
  p->SetTaskView(new CZadaniePacjentaCw(&second));  // the first view is freed (LeakSanitizer)
  EXPECT_EQ(p->taskView->task, &second);
  THmParyTypowSlowa index;
  // Indexing alone creates the entry for 2, with an entry for 1 inside it.
  index[2][1];
  p->SetWordMap(index);
  EXPECT_EQ(p->wordsByMediaPair.count(2), 1u);
  // Passing the object its own map must not empty it, as clearing the target before copying would
  // do.
  p->SetWordMap(p->wordsByMediaPair);
  EXPECT_EQ(p->wordsByMediaPair.count(2), 1u);
}

// A continued task's options, from rows of a real database file.
class CwiczeniaTaskOptionsTest : public CwiczeniaParamsTest {
 protected:
  void SetUp() override {
    CwiczeniaParamsTest::SetUp();
    db = fixture.Open();
    database = db.get();
  }
  void TearDown() override {
    db.reset();
    CwiczeniaParamsTest::TearDown();
  }
  // Rows (option id, value) of task 7.
  void Options(const std::vector<std::pair<int, std::wstring>>& rows) {
    // Options runs once per case, so the rows of the case before have to go first. The patient and
    // the task may stay, hence the "insert or ignore" below.
    rivo::test::Exec(*db, L"delete from OpcjeZadaniaPacjenta");
    // Options belong to a stored task.
    rivo::test::Exec(*db, L"insert or ignore into Pacjenci (idPacjenta, imie) values (1, 'Ala')");
    rivo::test::Exec(*db, L"insert or ignore into ZadaniePacjenta (idZadaniaPacjenta, idZadania, idPacjenta) values (7, 3, 1)");
    for (const auto& [id, value] : rows)
      rivo::test::Exec(*db, L"insert into OpcjeZadaniaPacjenta (idZadaniaPacjenta, idOpcjiZadania, wartosc) values (7, " +
                                std::to_wstring(id) + L", '" + value + L"')");
  }

  rivo::test::DatabaseFixture fixture;
  std::unique_ptr<CDBFExtended> db;
};

TEST_F(CwiczeniaTaskOptionsTest, MatchingRowsFillThePanelFromTheTop) {
  struct Case {
    int mode;
    std::vector<std::pair<int, std::wstring>> rows;
    std::vector<int> left, right;
    int count;
  };
  // In mode 0 the ids go in pairs, left then right: 1 and 2, then 3 and 4, up to 7 and 8. Mode 1
  // starts at 15 and ignores the exercise's ids. The number of complete pairs selects the count,
  // so one pair gives index 0; with no pair the row of 2 is selected.
  const Case cases[] = {
      // Rows 1 and 3 fill panel rows 0 and 1; the count box selects the row of 2.
      {0, {{1, L"4"}, {2, L"2"}, {5, L"5"}, {6, L"6"}}, {3, 4, -1, -1}, {2, 5, -1, -1}, 1},
      // A row with one side only is skipped; a value no row carries keeps the box.
      {0, {{1, L"4"}, {4, L"2"}, {7, L"9"}, {8, L"1"}}, {-1, -1, -1, -1}, {1, -1, -1, -1}, 0},
      {1, {{15, L"1"}, {16, L"0"}, {1, L"4"}, {2, L"4"}}, {1, -1, -1, -1}, {0, -1, -1, -1}, 0},
      {0, {}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, 1},
      {5, {{1, L"4"}, {2, L"2"}}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, 1},  // no mode: nothing found
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Options(c.rows);
    // Load is not called, so boxes that no option reaches keep index -1.
    auto p = Make(c.mode);
    p->ApplyTaskOptions(7);
    EXPECT_EQ(Indexes(left), c.left);
    EXPECT_EQ(Indexes(right), c.right);
    EXPECT_EQ(count->ItemIndex(), c.count);
  }
}

TEST_F(CwiczeniaTaskOptionsTest, OptionValuesReachTheirControlsAndThePanelIsRefreshed) {
  struct Case {
    int mode;
    std::vector<std::pair<int, std::wstring>> rows;
    std::wstring choices, words;
    std::vector<int> states;  // all, given, keep, random, praise, advance
  };
  // For the exercise 12 is the word count, 11 the order, 9 the choices, 13 the advance and 14 the
  // praise. ALL selects all words, while any other text selects the given number, with x7 read as
  // 0. An order other than L or P changes nothing.
  const Case cases[] = {
      {0, {{12, L"ALL"}}, L"3", L"", {1, 0, 1, 0, 1, 0}},
      {0, {{12, L"7"}, {11, L"L"}, {9, L"6"}, {13, L"Y"}, {14, L"N"}}, L"6", L"7", {0, 1, 0, 1, 0, 1}},
      {0, {{12, L"x7"}, {11, L"P"}, {13, L"N"}}, L"3", L"0", {0, 1, 1, 0, 1, 0}},
      {0, {{11, L"Q"}}, L"3", L"", {1, 0, 1, 0, 1, 0}},
      // The test's own ids; 14 stands for nothing there.
      {1, {{26, L"7"}, {25, L"L"}, {23, L"5"}, {27, L"Y"}, {14, L"N"}, {12, L"ALL"}}, L"5", L"7",
       {0, 1, 0, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Options(c.rows);
    auto p = Make(c.mode);
    int refreshes = 0;
    struct Panel {
      int* count;
      void Refresh() { ++*count; }
    } panel{&refreshes};
    p->panelRefresh = params::BindCallback<&Panel::Refresh>(&panel);
    wordCount->SetText(L"");
    p->ApplyTaskOptions(7);
    EXPECT_EQ(choices->GetText(), c.choices);
    EXPECT_EQ(wordCount->GetText(), c.words);
    EXPECT_EQ(States({allWords, givenNumber, keepOrder, randomOrder, praise, advance}), c.states);
    // One refresh per call, however many options were applied, and also when the only option had
    // no effect.
    EXPECT_EQ(refreshes, 1);
  }
}

}  // namespace
