// A caption run stored and taken up again on a real database: the task row
// and its counts, the word rows, the working state by kind, the options,
// the working time's cap, the replacement of a continued task's rows, the
// resume that rebuilds every state, and the stored numbers that no longer
// fit their run.
#include <map>

#include "platform/Exception.h"
#include "tests/plugins/caption/CaptionFixture.h"

namespace rivo::test {
namespace {

using Table = std::vector<std::vector<std::string>>;

// These tests play a caption run of three words, store it with StoreResults and check the rows, or
// rebuild it with ResumeTask in a new CPoRun. ThreeWordRun comes first in each test, and the
// expected numbers follow from the states it leaves. The settings outlive the run object, so a
// test that resumes clears settings->shownItems and sets settings->taskId before it calls
// ResumeTask. The misfit tests change stored rows between the save and the resume and expect only
// the word concerned to lose its state.
class RunStorage : public CaptionRunTest {
 protected:
  // Three words, the first solved at once, the second after a wrong row,
  // the third untouched.
  void ThreeWordRun() {
    // The captions have 3, 4 and 3 letters, so the run has 10 letter slots in all, a number the
    // row counts below rely on.
    AddWord(1, L"kot", {2});
    AddWord(2, L"pies", {2});
    AddWord(3, L"dom", {2});
    Launch();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(run->DrawNextWord());
    Fill(ShowNew(0), true);
    CPoRun::CZadanieState& second = ShowNew(1);
    Fill(second, false);
    // The letters are put right by hand after the wrong row, so the word ends solved while its
    // error count stays at 1.
    for (auto& s : second.slots) {
      s->current = s->expected;
      s->shown = 1;
    }
    second.solved = true;
    // The third word is shown but gets no letter. Showing it builds its slots and board, so it is
    // stored as a started word and comes back as not new.
    ShowNew(2).cursor = 0;
    // Dates count in days, so 1/24 is one hour, which the task row must hold as 3600000
    // milliseconds.
    now += 1.0 / 24;
    run->StampEndTime();
  }
  int64_t Count(const std::string& sql) { return QueryInt(*dbf, platform::Utf8ToWide(sql)); }
  // The states of the run in a comparable form.
  static std::vector<std::string> Describe(const CPoRun& r) {
    std::vector<std::string> out;
    for (const auto& s : r.wordStates) {
      std::string d = std::to_string(s->errors) + "/" + std::to_string(s->solved) + std::to_string(s->completed) +
                      "/" + std::to_string(s->cursor) + "/" + std::to_string(s->openSlots) + ":";
      for (const auto& slot : s->slots)
        d += std::to_string(slot->shown) + "," + std::to_string(slot->expected) + "," +
             std::to_string(slot->current) + "," + std::to_string(slot->tileIndex) + ";";
      // Only the size of letterOrder goes into the text, so a board restored with its tiles in
      // another order would still compare equal.
      d += "|" + std::to_string(s->letterOrder.size());
      out.push_back(d);
    }
    return out;
  }
};

TEST_F(RunStorage, ThreeWordsStoreTheirCountsWordRowsStatesAndOptions) {
  ThreeWordRun();
  run->StoreResults();
  ASSERT_EQ(added.size(), 1u);
  const int32_t id = added[0]->idZadaniaPacjenta.AsInteger();
  // One word each is counted in poprawne, col1 and niewykonane and none in bledy, which adds up to
  // the three words in col4.
  EXPECT_EQ(Query(*dbf, L"select idZadania, idPacjenta, idSzablonu, poprawne, col1, bledy, niewykonane, col2, col3, "
                        L"col4, col5, col16, czasWykonania from ZadaniePacjenta"),
            (Table{{"5", "1", "41", "1", "1", "0", "1", "0", "0", "3", "1", "2", "3600000"}}));
  EXPECT_EQ(templateFlag, 4);
  EXPECT_EQ(Query(*dbf, L"select idSlowa, idMultimedia, krok, kolejnosc, stan from ZasobyZadania order by krok"),
            (Table{{"1", "10", "0", "1", "NULL"}, {"2", "20", "1", "1", "NULL"}, {"3", "30", "2", "1", "NULL"}}));
  // Kind 0 once per word, kind 1 once per letter, kind 2 once per board tile.
  EXPECT_EQ(Query(*dbf, L"select col7, col1, count(*) from DodatkoweZasobyZadania group by col7, col1"),
            (Table{{"0", "0", "1"}, {"0", "1", "3"}, {"0", "2", "33"}, {"1", "0", "1"}, {"1", "1", "4"},
                   {"1", "2", "33"}, {"2", "0", "1"}, {"2", "1", "3"}, {"2", "2", "33"}}));
  // In the word rows col8 holds the errors, 1 for "pies" alone, and col12 the slots still open,
  // which is 3 for the untouched "dom".
  EXPECT_EQ(Query(*dbf, L"select col7, col8, col9, col10, col11, col12, col2, col6 from DodatkoweZasobyZadania "
                        L"where col1 = 0 order by col7"),
            (Table{{"0", "0", "1", "1", "0", "0", "NULL", "NULL"},
                   {"1", "1", "1", "1", "0", "0", "NULL", "NULL"},
                   {"2", "0", "0", "0", "0", "3", "NULL", "NULL"}}));
  // The codes 100, 111 and 109 spell "dom" in col3, the expected letters. In col4, the current
  // letter, an untouched slot holds 45, a hyphen. The slot's own index is in col6.
  EXPECT_EQ(Query(*dbf, L"select col2, col3, col4, col5, col6 from DodatkoweZasobyZadania where col1 = 1 and col7 = 2"),
            (Table{{"0", "100", "45", "0", "0"}, {"0", "111", "45", "1", "1"}, {"0", "109", "45", "2", "2"}}));
  EXPECT_EQ(Query(*dbf, L"select idOpcjiZadania, wartosc from OpcjeZadaniaPacjenta where idZadaniaPacjenta = " +
                            std::to_wstring(id) + L" order by idOpcjiZadania"),
            (Table{{"28", "2"},  {"29", "0"},  {"30", "0"}, {"31", "0"},    {"32", "1"},
                   {"33", "P"},  {"34", "ALL"}, {"35", "N"}, {"36", "N"},   {"37", "cucu"},
                   {"38", "ucuu"}, {"39", "0"}, {"40", "0"}, {"41", "0"}}));
}

TEST_F(RunStorage, StoredOptionsPutBackEveryControl) {
  ThreeWordRun();
  // The controls change after the run was played and before the save, so the options stored are
  // those the controls show at the time of saving.
  controls.praise->SetChecked(1);
  controls.autoAdvance->SetChecked(1);
  controls.randomOrder->SetChecked(1);
  controls.givenNumber->SetChecked(1);
  controls.wordCount->SetText(L"3");
  controls.arranging->SetChecked(1);
  controls.test->SetChecked(1);
  controls.handwrittenLower->SetChecked(1);
  controls.hintStart->SetItemIndex(1);
  controls.hintMiddle->SetItemIndex(2);
  controls.hintEnd->SetItemIndex(3);
  run->StoreResults();
  const int32_t id = added[0]->idZadaniaPacjenta.AsInteger();
  EXPECT_EQ(Count("select col5 from ZadaniePacjenta"), CPoRun::kTestMark);
  // The choices are now moved to their counterparts, so that the checks after ApplyTaskOptions can
  // pass only if the stored values were really put back.
  controls.keepOrder->SetChecked(1);
  controls.allWords->SetChecked(1);
  controls.captioning->SetChecked(1);
  controls.exercise->SetChecked(1);
  controls.printedCapitals->SetChecked(1);
  controls.praise->SetChecked(0);
  controls.autoAdvance->SetChecked(0);
  for (CGraphicComboBox* box : {controls.hintStart, controls.hintMiddle, controls.hintEnd}) box->SetItemIndex(0);
  settings->ApplyTaskOptions(id);
  EXPECT_EQ(controls.praise->Checked(), 1);
  EXPECT_EQ(controls.autoAdvance->Checked(), 1);
  EXPECT_EQ(controls.randomOrder->Checked(), 1);
  EXPECT_EQ(controls.givenNumber->Checked(), 1);
  EXPECT_EQ(controls.wordCount->GetText(), L"3");
  EXPECT_EQ(controls.arranging->Checked(), 1);
  EXPECT_EQ(controls.test->Checked(), 1);
  EXPECT_EQ(controls.handwrittenLower->Checked(), 1);
  EXPECT_EQ(controls.hintStart->ItemIndex(), 1);
  EXPECT_EQ(controls.hintMiddle->ItemIndex(), 2);
  EXPECT_EQ(controls.hintEnd->ItemIndex(), 3);
  EXPECT_EQ(params::SelectedValue(rows[0]), 2);
}

TEST_F(RunStorage, WorkingTimeIsCappedAtADay) {
  ThreeWordRun();
  run->StoreResults();
  const int32_t id = added[0]->idZadaniaPacjenta.AsInteger();
  // With 23 hours stored and a further run of 2 hours the sum would be 90000000 ms; the cap holds
  // it at 24 hours, 86400000 ms.
  Exec(*dbf, L"update ZadaniePacjenta set czasWykonania = " + std::to_wstring(23 * 3'600'000));
  // A task id in the settings makes the save continue that task: its row is updated, and the count
  // below stays at 1.
  settings->taskId = id;
  run->startTime = std::make_unique<TDateTime>(now);
  run->endTime = std::make_unique<TDateTime>(now + 2.0 / 24);
  run->StoreResults();
  EXPECT_EQ(Count("select czasWykonania from ZadaniePacjenta"), 86'400'000);
  EXPECT_EQ(Count("select count(*) from ZadaniePacjenta"), 1);
}

TEST_F(RunStorage, AResumeRebuildsEveryStateAndASecondSaveLeavesOneSetOfRows) {
  ThreeWordRun();
  run->summaryShown = true;
  run->StoreResults();
  const int32_t id = added[0]->idZadaniaPacjenta.AsInteger();
  const std::vector<std::string> before = Describe(*run);

  // The resume fills the shown items itself, so those of the first run must go first. The word
  // position is set to -1 to prove that the resume sets it, to 2, the index of the last of the
  // three words.
  settings->shownItems.clear();
  settings->taskId = id;
  settings->wordPosition = -1;
  run = std::make_unique<CPoRun>(module);
  run->params = settings.get();
  run->startTime = std::make_unique<TDateTime>(now);
  EXPECT_EQ(run->ResumeTask(), 3);
  EXPECT_EQ(Describe(*run), before);
  EXPECT_TRUE(run->summaryShown);
  EXPECT_FALSE(run->closed);
  EXPECT_EQ(settings->wordPosition, 2);
  // The restored words are the drawer's own: it never hands them out again.
  EXPECT_TRUE(run->Drawer().IsWordUsed(run->WordAt(0)));

  // Saving twice after the resume shows that a continued task's rows are replaced and not added
  // to. The total stays at 3 word rows, 10 letter rows and 99 tile rows, and the template is not
  // stored again.
  run->StoreResults();
  run->StoreResults();
  EXPECT_EQ(Count("select count(*) from ZadaniePacjenta"), 1);
  EXPECT_EQ(Count("select count(*) from ZasobyZadania"), 3);
  EXPECT_EQ(Count("select count(*) from DodatkoweZasobyZadania"), 3 + 10 + 99);
  EXPECT_EQ(Count("select count(*) from OpcjeZadaniaPacjenta"), 14);
  EXPECT_EQ(templatesSaved, 1);
}

// Stored rows that no longer fit the run: the word is started afresh, and
// nothing is allocated by a stored number.
struct MisfitCase {
  const char* name;
  // The change made to the stored rows between the save and the resume.
  const char* sql;
  // Index of the one word that must come back new; the other two must keep their states.
  size_t freshWord;
};

class RunStorageMisfit : public RunStorage, public ::testing::WithParamInterface<MisfitCase> {};

TEST_P(RunStorageMisfit, TheWordStartsAfresh) {
  ThreeWordRun();
  run->StoreResults();
  const int32_t id = added[0]->idZadaniaPacjenta.AsInteger();
  Exec(*dbf, platform::Utf8ToWide(GetParam().sql));
  settings->shownItems.clear();
  settings->taskId = id;
  run = std::make_unique<CPoRun>(module);
  run->params = settings.get();
  ASSERT_EQ(run->ResumeTask(), 3);
  ASSERT_EQ(run->wordStates.size(), 3u);
  // Checking all three words matters: a resume that threw away every state because of one bad row
  // would fail here.
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(run->wordStates[i]->IsNew(), i == GetParam().freshWord) << "word " << i;
  // This tells most for "pies", which was stored with one error: a fresh start must drop the count
  // along with the letters.
  EXPECT_EQ(run->wordStates[GetParam().freshWord]->errors, 0);
}

// The slots of "pies" run from 0 to 3, so moving slot 3 to 7 puts it past the caption and also
// leaves a gap. Deleting slot 1 leaves three rows for four letters. In "kot" slot 1 expects "o",
// code 111, and 120 is "x". The two huge indexes must be refused before anything is sized by them.
INSTANTIATE_TEST_SUITE_P(
    Rows, RunStorageMisfit,
    ::testing::Values(
        MisfitCase{"SlotPastTheCaption", "update DodatkoweZasobyZadania set col6 = 7 where col1 = 1 and col7 = 1 "
                                         "and col6 = 3", 1},
        MisfitCase{"HugeSlotIndex", "update DodatkoweZasobyZadania set col6 = 1000000000 where col1 = 1 and col7 = 0 "
                                    "and col6 = 0", 0},
        MisfitCase{"HugeBoardIndex", "update DodatkoweZasobyZadania set col6 = 1000000000 where col1 = 2 and col7 = 2 "
                                     "and col6 = 5", 2},
        MisfitCase{"MissingSlot", "delete from DodatkoweZasobyZadania where col1 = 1 and col7 = 1 and col6 = 1", 1},
        MisfitCase{"WrongLetter", "update DodatkoweZasobyZadania set col3 = 120 where col1 = 1 and col7 = 0 "
                                  "and col6 = 1", 0}),
    [](const ::testing::TestParamInfo<MisfitCase>& c) { return std::string(c.param.name); });

TEST_F(RunStorage, RowsOfAWordIndexBeyondTheRunAreIgnored) {
  ThreeWordRun();
  run->StoreResults();
  const int32_t id = added[0]->idZadaniaPacjenta.AsInteger();
  // The word row of "pies" now names an index far beyond the three words, while its letter and
  // tile rows keep index 1. The list of states must stay at three entries and not grow to reach
  // the stored number.
  Exec(*dbf, L"update DodatkoweZasobyZadania set col7 = 1000000000 where col1 = 0 and col7 = 1");
  settings->shownItems.clear();
  settings->taskId = id;
  run = std::make_unique<CPoRun>(module);
  run->params = settings.get();
  ASSERT_EQ(run->ResumeTask(), 3);
  EXPECT_EQ(run->wordStates.size(), 3u);
  EXPECT_EQ(run->wordStates[1]->errors, 0);  // its word row went astray
}

TEST_F(RunStorage, AnEditedCaptionStartsItsWordAfresh) {
  ThreeWordRun();
  run->StoreResults();
  const int32_t id = added[0]->idZadaniaPacjenta.AsInteger();
  // Only the word in memory is changed. The stored state has four slots and "piesek" needs six, so
  // it cannot be laid over the new caption.
  library->words.at(2)->napis.SetString(L"piesek");
  settings->shownItems.clear();
  settings->taskId = id;
  run = std::make_unique<CPoRun>(module);
  run->params = settings.get();
  ASSERT_EQ(run->ResumeTask(), 3);
  EXPECT_FALSE(run->wordStates[0]->IsNew());
  EXPECT_TRUE(run->wordStates[1]->IsNew());
}

TEST_F(RunStorage, AWordOrItemGoneSinceTheSaveStopsTheResumeWithNothingRestored) {
  ThreeWordRun();
  run->StoreResults();
  const int32_t id = added[0]->idZadaniaPacjenta.AsInteger();
  // Both cases work on the same rows in turn, so the second must set idSlowa back to 2; otherwise
  // the missing word 99 would be reported again before the missing item.
  const std::pair<const char*, const wchar_t*> cases[] = {
      {"update ZasobyZadania set idSlowa = 99 where krok = 1", L"Brak słowa użytego w zadaniu"},
      {"update ZasobyZadania set idSlowa = 2, idMultimedia = 999 where krok = 1",
       L"Brak multimedium użytego w zadaniu"}};
  for (const auto& [sql, message] : cases) {
    Exec(*dbf, platform::Utf8ToWide(sql));
    settings->shownItems.clear();
    settings->taskId = id;
    run = std::make_unique<CPoRun>(module);
    run->params = settings.get();
    try {
      run->ResumeTask();
      ADD_FAILURE() << sql;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), message);
    }
    // The words before the bad one could be restored, but a resume that stops must leave neither
    // shown items nor states behind, and no open transaction.
    EXPECT_TRUE(settings->shownItems.empty());
    EXPECT_TRUE(run->wordStates.empty());
    EXPECT_FALSE(dbf->InTransaction());
  }
}

TEST_F(RunStorage, AFailureInMidSaveLeavesNothingAndTheNextTryStoresItsOwnTemplate) {
  ThreeWordRun();
  // The trigger refuses only the extra rows of the third word, index 2, so the save fails after
  // its template has already been stored.
  Exec(*dbf, L"create trigger refuse before insert on DodatkoweZasobyZadania when new.col7 = 2 "
             L"begin select raise(abort, 'refused'); end");
  EXPECT_ANY_THROW(run->StoreResults());
  EXPECT_FALSE(dbf->InTransaction());
  EXPECT_TRUE(added.empty());
  // The template belongs to the same transaction as the task, so Szablony must be empty as well.
  for (const char* table :
       {"ZadaniePacjenta", "ZasobyZadania", "DodatkoweZasobyZadania", "OpcjeZadaniaPacjenta", "Szablony"})
    EXPECT_EQ(Count(std::string("select count(*) from ") + table), 0) << table;
  Exec(*dbf, L"drop trigger refuse");
  run->StoreResults();
  // The rolled-back template is gone: the task names the one this try stored.
  EXPECT_EQ(templatesSaved, 2);
  // The first try used the template id 41, which was rolled back with it. The second try must
  // store its own, 42, and the join below proves that the id in the task row names a template that
  // exists.
  EXPECT_EQ(Count("select idSzablonu from ZadaniePacjenta"), 42);
  EXPECT_EQ(Count("select count(*) from ZadaniePacjenta join Szablony using (idSzablonu)"), 1);
}

TEST_F(RunStorage, ATemplateThatCannotBeStoredFailsTheSave) {
  ThreeWordRun();
  // A template result of -1 has to end the save with an exception, so that no task row is written
  // without a template to point to.
  templateResult = -1;
  EXPECT_ANY_THROW(run->StoreResults());
  EXPECT_EQ(Count("select count(*) from ZadaniePacjenta"), 0);
}

}  // namespace
}  // namespace rivo::test
