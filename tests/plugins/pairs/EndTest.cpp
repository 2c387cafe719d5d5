// The end of a game and the window around it: results and the stored
// patient task on a real database, the save question's answers, a failing
// save, the hand-over with the host's window, the scan list, the keys, the
// turn held under the end question, the results panel's size and its
// components over several launches.
#include "plugins/common/KeyChain.h"
#include "shared/db/DBFExtended.h"
#include "shared/model/ZadaniePacjenta.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/SkanGraphicObject.h"
#include "tests/plugins/ScanRestart.h"
#include "tests/plugins/pairs/PairsFixture.h"
#include "tests/support/DatabaseFixture.h"

namespace rivo::test {
namespace {

using Table = std::vector<std::vector<std::string>>;

class End : public PairsTest {
 protected:
  void SetUp() override {
    PairsTest::SetUp();
    SeedPatientAndWords(*db, 5, 3);
    settings->database = db.get();
    Words(3);
    host->Show();
  }
  void TearDown() override {
    PairsTest::TearDown();
    db.reset();
  }
  std::wstring Label(TMForm::Result r) const { return form->ResultLabels()[r]->Text; }
  Table Stored() {
    return Query(*db, L"select idZadania, idPacjenta, czasWykonania, poprawne, bledy, idSzablonu, dataWznowienia, "
                      L"liczbaZatrzyman, czasWznowienia, niewykonane, col1, col20, "
                      L"dataRozpoczecia is not null and dataZakonczenia is not null from ZadaniePacjenta");
  }

  DatabaseFixture fixture;
  std::unique_ptr<CDBFExtended> db = fixture.Open();
};

TEST_F(End, AGameEndedAfter75Point4SecondsShowsOneAndFifteenAndStoresTheTask) {
  TMForm& f = Launch();
  CCard* a = PairCard(0);
  Press(a);
  Press(a->partner);
  Run(75400);
  answers = {kMsgResultYes};
  f.EndTask();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, L"Zakończenie.");
  EXPECT_EQ(asked[0].text, L"Czy zakończyć wykonywanie zadania ?\r\n(Brak możliwości powrotu do przerwanego zadania)");
  EXPECT_TRUE(f.ResultsGroup()->Visible());
  EXPECT_EQ(Label(TMForm::kMinutes), L"1");
  EXPECT_EQ(Label(TMForm::kSeconds), L"15");
  EXPECT_EQ(Label(TMForm::kPoints), L"2");
  EXPECT_EQ(Label(TMForm::kErrors), L"2");  // the two pairs not found
  ASSERT_TRUE(f.ResultTask());
  EXPECT_EQ(f.ResultTask()->czasWykonania.AsInteger(), 75400);

  answers = {kMsgResultYes};
  f.EndTask();
  EXPECT_EQ(asked.back().caption, L"Zapisanie wyników.");
  EXPECT_EQ(asked.back().text, L"Czy chcesz zapisać wyniki ?");
  EXPECT_EQ(f.ResultTask(), nullptr);  // saved and freed: nobody took it over
  EXPECT_EQ(Stored(), (Table{{"1", "5", "75400", "2", "2", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL",
                              "1"}}));
  EXPECT_EQ(QueryInt(*db, L"select count(*) from LiczbaWystapien where idPacjenta = 5"), 3);
  // The host comes back at once, the game window goes 500 ms later.
  EXPECT_TRUE(host->Visible());
  EXPECT_TRUE(f.Visible());
  Run(501);
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(host->Visible());
}

TEST_F(End, NoStoresNothingAndTheHostsCallbackGetsASavedTask) {
  TMForm& f = Launch();
  Press(PairCard(0));
  answers = {kMsgResultYes, kMsgResultNo};
  f.EndTask();
  f.EndTask();
  EXPECT_EQ(f.ResultTask(), nullptr);
  EXPECT_EQ(QueryInt(*db, L"select count(*) from ZadaniePacjenta"), 0);

  static CZadaniePacjenta* handed = nullptr;
  settings->taskAdded.code = [](void*, CZadaniePacjenta* task) { handed = task; };
  Launch(2);
  Press(PairCard(0));
  answers = {kMsgResultYes, kMsgResultYes};
  f.EndTask();
  f.EndTask();
  ASSERT_TRUE(handed);
  EXPECT_FALSE(handed->idZadaniaPacjenta.IsNull());
  delete handed;
}

TEST_F(End, AFailingSaveKeepsTheResultsAndAsksAgain) {
  TMForm& f = Launch();
  Press(PairCard(0));
  answers = {kMsgResultYes};
  f.EndTask();
  db->Database()->Close();
  answers = {kMsgResultYes};
  EXPECT_ANY_THROW(f.EndTask());
  ASSERT_TRUE(f.ResultTask());
  EXPECT_TRUE(f.ResultsGroup()->Visible());
  answers = {kMsgResultNo};
  f.EndTask();
  EXPECT_EQ(asked.back().caption, L"Zapisanie wyników.");
  EXPECT_EQ(f.ResultTask(), nullptr);
}

TEST_F(End, TheEndButtonBeforeAnyPressGoesBackAtOnceAskingNothing) {
  TMForm& f = Launch();
  f.EndTask();
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(QueryInt(*db, L"select count(*) from ZadaniePacjenta"), 0);
  EXPECT_EQ(f.Board()[0][0], nullptr);
  Run(501);
  EXPECT_FALSE(f.Visible());
}

TEST_F(End, ALaunchShowsTheGameBeforeTheHostGoesAndTheHostGoesOnce) {
  TMForm& f = Launch();
  EXPECT_TRUE(f.Visible());
  EXPECT_TRUE(host->Visible());
  Run(499);
  EXPECT_TRUE(host->Visible());
  Run(2);
  EXPECT_FALSE(host->Visible());
  EXPECT_EQ(f.HandOver().FormToHide(), nullptr);
}

TEST_F(End, TheScanListHoldsTheButtonsFirstOnlyWithZss) {
  mainParams.scanning->SetChecked(1);
  mainParams.scanningMode2->SetChecked(1);
  TMForm& f = Launch();
  EXPECT_EQ(f.Scanner()->Count(), 6);
  f.EndTask();
  mainParams.scanVariantB->SetChecked(1);
  Launch();
  ASSERT_EQ(f.Scanner()->Count(), 8);
  EXPECT_EQ(f.Scanner()->Item(0), reinterpret_cast<CGraphicComponent*>(f.EndButton()));
  EXPECT_EQ(f.Scanner()->Item(1), reinterpret_cast<CGraphicComponent*>(f.HelpButton()));
}

TEST_F(End, EscInAScannedGameAsksToEndAndTheScannersKeysStillWork) {
  mainParams.scanning->SetChecked(1);
  mainParams.scanningMode2->SetChecked(1);
  TMForm& f = Launch();
  ASSERT_EQ(f.Scanner()->HookedForm(), f.GraphicForm());
  Press(PairCard(0));
  wchar_t key = L'e';
  f.GraphicForm()->OnKeyPreview(f.GraphicForm(), key);  // the scanner steps
  EXPECT_EQ(f.Scanner()->CurrentIndex(), 0);
  answers = {kMsgResultNo};
  key = 27;
  f.GraphicForm()->OnKeyPreview(f.GraphicForm(), key);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, L"Zakończenie.");
  EXPECT_FALSE(f.ResultsGroup()->Visible());
}

// A press still waiting when the game's window comes up (the second click
// of a double click on the host's start button) turns no card.
TEST_F(End, APressWaitingBeforeTheLaunchTurnsNoCard) {
  TMForm& f = Launch();
  const TRect card = f.Board()[0][0]->AbsoluteRect();
  const int x = (card.Left + card.Right) / 2, y = (card.Top + card.Bottom) / 2;
  f.EndTask();
  Run(600);
  ASSERT_FALSE(f.Visible());
  platform::headless::MouseDown(f.Handle(), x, y);
  platform::headless::MouseUp(f.Handle(), x, y);
  Launch();
  Run(50);
  ASSERT_TRUE(f.Visible());
  EXPECT_EQ(f.FirstCard(), nullptr);
  platform::headless::MouseDown(f.Handle(), x, y);
  platform::headless::MouseUp(f.Handle(), x, y);
  Run(50);
  EXPECT_NE(f.FirstCard(), nullptr);
}

// Scanning stopped by the pointer and started again with its button: each
// key does what it did before the stop, Esc among them.
TEST_F(End, TheKeysWorkAfterScanningIsStartedAgainByItsButton) {
  mainParams.scanning->SetChecked(1);
  mainParams.scanningMode2->SetChecked(1);
  TMForm& f = Launch();
  ASSERT_NO_FATAL_FAILURE(RestartScanningByItsButton(*f.Scanner(), f.StartScanButton(), f.GraphicForm()));
  EXPECT_TRUE(plugin::HasKeyChain(f.GraphicForm()));
  Press(PairCard(0));  // a game begun: its end asks
  wchar_t key = L'e';
  f.GraphicForm()->OnKeyPreview(f.GraphicForm(), key);  // steps
  EXPECT_EQ(f.Scanner()->CurrentIndex(), 0);
  answers = {kMsgResultNo};
  key = 27;
  f.GraphicForm()->OnKeyPreview(f.GraphicForm(), key);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, L"Zakończenie.");
}

// The end question comes while a wrong pair is still up: the turn's timer
// is held under the box, so "Nie" finds the pair as it was, and its budget
// goes on once the box has closed.
TEST_F(End, AWrongPairWaitsUnderTheEndQuestionAndTurnsBackAfterIt) {
  TMForm& f = Launch();
  CCard* a = PairCard(0);
  CCard* b = PairCard(1);
  Press(a);
  Press(b);
  bool timerUnderBox = true;
  f.Ask = [&](const UnicodeString& caption, const UnicodeString&, int) {
    asked.push_back({caption, L""});
    timerUnderBox = f.StepTimer().Enabled();
    Run(5000);  // the box stays up for 5 s
    return static_cast<int>(kMsgResultNo);
  };
  f.EndTask();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(timerUnderBox);
  EXPECT_EQ(b->state, CCard::kFaceShown) << "not turned back behind the box";
  EXPECT_EQ(f.CurrentCard(), b);
  EXPECT_TRUE(f.StepTimer().Enabled());
  Run(4100);
  EXPECT_EQ(b->state, CCard::kBackShown);
  EXPECT_EQ(f.CurrentCard(), nullptr);
}

TEST_F(End, TheResultsPanelKeepsItsComponentsOverFiveLaunchesAndItsSizes) {
  size_t children = 0;
  for (int launch = 0; launch < 5; ++launch) {
    TMForm& f = Launch(static_cast<uint32_t>(launch + 1));
    if (launch == 0) children = static_cast<size_t>(f.ResultsPanel()->ChildCount());
    EXPECT_EQ(static_cast<size_t>(f.ResultsPanel()->ChildCount()), children);
    EXPECT_EQ(f.ResultsPanel()->Width(), 893);
    EXPECT_EQ(f.ResultsPanel()->Height(), 398);
    EXPECT_EQ(f.ValueBoxes()[TMForm::kPoints]->Width(), 117);
    EXPECT_EQ(f.ValueBoxes()[TMForm::kPoints]->Height(), 75);
    f.EndTask();
  }
  EXPECT_EQ(children, 10u);  // four boxes and six captions
}

}  // namespace
}  // namespace rivo::test
