// The six settings objects, filled as the launches fill them, handed
// through the real plug-in host to the recording fixture plug-ins: what a
// module reads in place equals what the program set, both builds have one
// layout, the module's writes reach the program, and the callbacks cross
// as the program bound them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/shell/PluginHost.h"
#include "platform/Exception.h"
#include "platform/window/Headless.h"
#include "platform/window/Messages.h"
#include "shared/model/Pacjent.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/LiczbaWystapienExtended.h"
#include "shared/model/ZadaniePacjenta.h"
#include "shared/params/ChooseParams.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/params/FillNumberComboBox.h"
#include "shared/params/MemoryParams.h"
#include "shared/params/PodpisParams.h"
#include "shared/params/PokazParams.h"
#include "shared/params/ZadaniePacjentaCw.h"
#include "tests/fixtureplugin/ParamsReport.h"
#include "tests/params/ParamsFixture.h"
#include "tests/support/DatabaseFixture.h"

namespace {

using namespace shell;

// The main window's side of the callbacks, bound with the trampolines.
struct MainWindowStandIn {
  // The id is copied out before the record is deleted. The delete runs inside the plug-in's Start
  // and reaches the plug-in's own destructor, which appends "task freed through its virtual
  // destructor" to the report, so Launch finds that line when it reads the file afterwards.
  void TaskAdded(CZadaniePacjenta* task) {
    added.push_back(task->idZadaniaPacjenta.AsInteger());
    delete task;  // the program owns the record from now on
  }
  // The name is stored before the throw, so a failing call still leaves it in names. The result
  // encodes the kind: the fixture plug-in passes 1, which gives 40 + 1 = 41 in its report.
  int32_t SaveSelectionAsTemplate(const UnicodeString& name, int32_t kind) {
    names.push_back(name);
    if (failing) throw Exception(L"Nie można zapisać szablonu");
    return 40 + kind;
  }
  void Refresh() { ++refreshes; }

  std::vector<int32_t> added;
  std::vector<UnicodeString> names;
  bool failing = false;
  int refreshes = 0;
};

// SetUp loads the recording plug-ins and lets them create their hidden windows under a main
// window. A test then fills one settings object and passes it to Launch, which compares both
// sides' reports. The test checks what is left: the callback lines, the module's size line and the
// fields the module wrote.
class RoundTripTest : public rivo::test::ParamsTest {
 protected:
  void SetUp() override {
    ParamsTest::SetUp();
    report = dir.Path() / "report.txt";
    // The plug-in looks the variable up each time it reports and writes nothing when it is unset,
    // so it must be set before the first Start.
    setenv(rivo::test::kReportVariable, report.c_str(), 1);
    db = fixture.Open();
    mainForm = std::make_unique<TForm>(platform::WindowOptions{L"Rivo", {0, 0, 640, 480}, false, true});
    mainForm->Show();
    scan = LoadPlugins(RECORDING_FOLDER, db.get(), {});
    // The windows must exist before Start, which shows a window only if CreateForm made one. Going
    // through the slots in order also fixes the order of the main window's components, which the
    // show test uses to find a window by its slot number.
    for (IExternTab* tab : scan.slots)
      if (tab) tab->CreateForm(mainForm.get(), &screen);
    // The material: three selected words, one with an occurrence record,
    // and an index entry for two of them.
    occurrence = std::make_unique<CLiczbaWystapienExtended>(1, 2, 5);
    words[1].occurrence = occurrence.get();
    // Appending by reference puts the fixture's own objects into the selection, with words[0]
    // first. The caption test relies on both: it expects the address of words[0] back.
    for (auto& w : words) w.AppendToSelection();
    // The innermost key is the address of a word, so these entries make sense only while the words
    // array lives; TearDown clears them.
    SelectionIndex[4][2][&words[0]] = 1;
    SelectionIndex[1][1][&words[2]] = 2;
    mainParams.scanning = Check();
    mainParams.scanning->SetChecked(1);
    mainParams.scanningStep = 2;
  }
  // The selection is reached through static functions and is not tied to one fixture, so it is
  // emptied here, while the words still exist. Resetting the main window also destroys the plug-in
  // windows it owns.
  void TearDown() override {
    CSlowoExtended::ClearSelection();
    SelectionIndex.clear();
    unsetenv(rivo::test::kReportVariable);
    mainForm.reset();
    db.reset();
    ParamsTest::TearDown();
  }

  // Starts the slot's plug-in with the object as a launch does; returns
  // what the module reported, checking that it begins with the program's
  // own report of the object.
  std::string Launch(int slot, IParams* params, const wchar_t* identifier) {
    // The plug-in opens the file for appending. Without the removal, the second launch in a test
    // would read the first launch's text at the front and the comparison would fail.
    std::filesystem::remove(report);
    // The expected text is built before Start because the module then writes into the same object,
    // for example caller or wordPosition. Built afterwards, it would describe the changed object
    // and not the one the module read.
    const std::string expected =
        "[" + platform::WideToUtf8(identifier) + "]\n" + rivo::test::ParamsReport(slot, params);
    EXPECT_NE(scan.slots[static_cast<size_t>(slot)], nullptr);
    // The expectation above does not stop the function, and the fatal ASSERT macros cannot be used
    // where a value is returned, so this check keeps a missing plug-in from being called through
    // null.
    if (!scan.slots[static_cast<size_t>(slot)]) return {};
    EXPECT_EQ(scan.slots[static_cast<size_t>(slot)]->Start(mainForm.get(), params), 1);
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    const std::string got = text.str();
    EXPECT_EQ(got.substr(0, expected.size()), expected);
    moduleReport = got.substr(0, std::min(expected.size(), got.size()));
    // What follows the compared part is the output of the callbacks. The minimum matters when the
    // report is too short: with 300 characters expected and 120 read, substr(300) would throw,
    // while substr(120) gives an empty string.
    return got.substr(std::min(expected.size(), got.size()));
  }
  // Skips the seven characters of "sizeof=" and lets stoul read up to the first non-digit. A
  // report without the line gives 0, which no class size equals, so the caller's comparison fails.
  static size_t SizeofLine(const std::string& report) {
    const size_t at = report.find("sizeof=");
    return at == std::string::npos ? 0 : std::stoul(report.substr(at + 7));
  }
  // The indexes are positions in the list, not numbers shown: the list has no 3, so index 3 picks
  // the fourth entry, 4.
  std::vector<CGraphicComboBox*> RowBoxes(std::vector<int> indexes) {
    std::vector<CGraphicComboBox*> boxes;
    for (int i : indexes) {
      boxes.push_back(Combo({0, 1, 2, 4, 5, 6}));
      boxes.back()->SetItemIndex(i);
    }
    return boxes;
  }

  rivo::test::DatabaseFixture fixture;
  std::unique_ptr<CDBFExtended> db;
  std::unique_ptr<TForm> mainForm;
  std::string moduleReport;  // what the module read, the part Launch compared
  PluginScan scan;
  CScreen screen;
  std::filesystem::path report;
  CSlowoExtended words[3];
  std::unique_ptr<CLiczbaWystapienExtended> occurrence;
  CPacjent patientRecord;
  CPacjent* patient = &patientRecord;
  MainWindowStandIn window;
};

TEST_F(RoundTripTest, EverySlotIsFilledAndARegistrationThatFailsLeavesItsDatabaseUnready) {
  EXPECT_TRUE(scan.errors.empty());
  for (IExternTab* tab : scan.slots) {
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->IsInitialized());
    EXPECT_TRUE(tab->IsDatabaseReady());
  }
  // Here RegisterTask marks the database unready although it is given the same open database,
  // while Init still succeeds. The two flags must therefore be told apart: a plug-in can be loaded
  // and initialised and yet not ready.
  PluginScan failing = LoadPlugins(FAILING_FOLDER, db.get(), {});
  ASSERT_NE(failing.slots[kSlotMemory], nullptr);
  EXPECT_TRUE(failing.slots[kSlotMemory]->IsInitialized());
  EXPECT_FALSE(failing.slots[kSlotMemory]->IsDatabaseReady());
}

TEST_F(RoundTripTest, ShowReadsInPlaceWritesTheCallerAndEscShowsTheCallerAgain) {
  CPokazParams p(&mainParams);
  p.Bind(Radio(1), Radio(1), nullptr, &screen, nullptr, rivo::test::kOptionsKey);
  p.Load();
  p.seconds = 7;
  p.automaticRadio->SetChecked(1);
  p.pictureFolder = L"data\\obr\\";
  p.sceneFolder = L"data\\sce\\";
  p.CollectSelectedWords();
  const std::string rest = Launch(kSlotPokaz, &p, L"pokaz.1");
  // For this slot the module stores the caller and calls no callback, so nothing may follow the
  // compared report.
  EXPECT_EQ(rest, "");
  EXPECT_EQ(SizeofLine(moduleReport), sizeof(CPokazParams));
  EXPECT_EQ(p.caller, mainForm.get());

  // The plug-ins' windows are the main window's components, in slot order.
  ASSERT_EQ(mainForm->ComponentCount(), kPluginSlotCount);
  auto* exercise = static_cast<TForm*>(mainForm->Components(kSlotPokaz));
  platform::ProcessMessages();
  EXPECT_TRUE(exercise->Visible());
  EXPECT_FALSE(mainForm->Visible());
  // Esc goes to the exercise window, whose key handler hides it and shows the caller it kept from
  // Start. The checks below therefore also prove that the right main window crossed over.
  platform::headless::PressKey(exercise->Handle(), platform::VK_ESCAPE);
  platform::ProcessMessages();
  EXPECT_FALSE(exercise->Visible());
  EXPECT_TRUE(mainForm->Visible());
}

TEST_F(RoundTripTest, ExerciseAndTestContinueAndFreePractice) {
  CZadaniePacjenta stored;
  stored.idZadania.SetInteger(3);
  stored.col3.SetInteger(1);
  stored.poprawne.SetInteger(8);
  stored.col1.SetInteger(2);
  stored.col4.SetInteger(10);
  // Mode 0 launches the exercise and mode 1 the test. Both use the same settings class but
  // different slots and plug-ins, and window keeps its counts across the two rounds.
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    NewPanel();
    std::vector<CGraphicComboBox*> left = RowBoxes({2, 1, 0, 0}), right = RowBoxes({3, 0, 0, 0});
    CGraphicComboBox* count = Combo({1, 2, 3, 4});
    CGraphicEdit* choices = Edit();
    CGraphicEdit* wordCount = Edit();
    CGraphicCheckRadio *all = Radio(1), *given = Radio(1), *keep = Radio(2), *random = Radio(2);
    CGraphicCheckRadio* praise = mode == 0 ? Check() : nullptr;
    CGraphicCheckRadio* advance = Check();
    CCwiczeniaParams p(&mainParams);
    p.mode = mode;
    p.Bind(screen, nullptr, db.get(), count, &left, &right, choices, all, given, wordCount, keep, random, praise,
           advance, rivo::test::kOptionsKey);
    p.saveSelectionAsTemplate = params::BindSaveTemplate<&MainWindowStandIn::SaveSelectionAsTemplate>(&window);
    p.panelRefresh = params::BindCallback<&MainWindowStandIn::Refresh>(&window);
    p.taskAdded = params::BindCallback<&MainWindowStandIn::TaskAdded>(&window);
    p.mediaFolders.picture = L"data\\obr\\";
    if (mode == 0) p.praiseSounds = {L"data\\pPop\\brawo.wav"};
    count->SetItemIndex(1);
    choices->SetText(L"4");
    given->SetChecked(1);
    wordCount->SetText(L"2");
    random->SetChecked(1);
    advance->SetChecked(1);
    // The launch: free practice in the exercise, a continued task in the test.
    p.selectedWords = CSlowoExtended::GetSelectedWords();
    p.SetWordMap(SelectionIndex);
    p.patient = patient;
    p.chosenWordCount = 3;
    p.continueFlag = mode == 1 ? 1 : 0;
    p.taskId = mode == 1 ? 12 : -1;
    p.SetTaskView(mode == 1 ? new CZadaniePacjentaCw(&stored) : nullptr);
    // In the second round the save callback throws, which shows that the error stays on the
    // program's side and the module still goes on to the refresh and task callbacks.
    window.failing = mode == 1;
    const std::string rest = Launch(mode == 0 ? kSlotCwiczenia : kSlotTest, &p, mode == 0 ? L"cwiczenia.1" : L"test.1");
    // The trampoline turns the failing target's exception into -1.
    EXPECT_EQ(rest, std::string(mode == 0 ? "saveSelectionAsTemplate=41\n" : "saveSelectionAsTemplate=-1\n") +
                        "task freed through its virtual destructor\n");
    EXPECT_EQ(SizeofLine(moduleReport), sizeof(CCwiczeniaParams));
    EXPECT_EQ(p.caller, mainForm.get());
    // The plug-in numbers its record slot + 100, so the exercise leaves 101 and the test 102.
    EXPECT_EQ(window.added.back(), 100 + (mode == 0 ? kSlotCwiczenia : kSlotTest));
    EXPECT_EQ(window.names.back(), L"szablon z ćwiczenia");
    // One refresh per round, never reset: 1 after mode 0 and 2 after mode 1, the round with the
    // failed save included.
    EXPECT_EQ(window.refreshes, mode + 1);
  }
  EXPECT_EQ(window.added.size(), 2u);
}

TEST_F(RoundTripTest, PairsAndChooseCarryTheSelectionAndTheBoard) {
  NewPanel();
  std::vector<CGraphicComboBox*> left = RowBoxes({1, 3, 0, 0}), right = RowBoxes({1, 0, 0, 0});
  CGraphicComboBox* count = Combo({1, 2, 3, 4});
  count->SetItemIndex(1);
  CMemoryParams m(&mainParams);
  m.Bind(nullptr, screen, count, &left, &right, {1, 4, 2, 6, 5}, Check(), nullptr, db.get(), mainForm.get(),
         nullptr, BoardRadios(1), rivo::test::kOptionsKey);
  m.taskAdded = params::BindCallback<&MainWindowStandIn::TaskAdded>(&window);
  m.Load();
  m.SetGridRadios(6, 6);
  m.praiseSounds = {L"data\\pPop\\a.wav"};
  m.errorSounds = {L"data\\pBla\\b.wav", L"data\\pBla\\c.wav"};
  m.BeforeStart();
  m.selectionIndex = SelectionIndex;
  m.patient = patient;
  // The pairs slot hands over a task but does not use the template callback, so the freed record
  // is the sole line left.
  EXPECT_EQ(Launch(kSlotMemory, &m, L"memory.1"), "task freed through its virtual destructor\n");
  EXPECT_EQ(SizeofLine(moduleReport), sizeof(CMemoryParams));

  NewPanel();
  CGraphicComboBox* oddTiles = new CGraphicComboBox(Panel());
  CChooseParams c(&mainParams);
  c.Bind(nullptr, screen, count, &left, &right, {1, 2}, Check(), nullptr, db.get(), mainForm.get(), nullptr,
         BoardRadios(1), oddTiles, rivo::test::kOptionsKey);
  c.Load();
  c.SetGridRadios(10, 10);
  // The choices are asked of the settings object after the board size has been set, and one is
  // picked before BeforeStart runs.
  FillNumberComboBox(oddTiles, c.OddTilesOffered());
  oddTiles->SetItemIndex(4);
  c.BeforeStart();
  c.selectionIndex = SelectionIndex;
  c.patient = patient;
  // No task-added callback set: the module calls none.
  EXPECT_EQ(Launch(kSlotChoose, &c, L"choose.1"), "");
  EXPECT_EQ(SizeofLine(moduleReport), sizeof(CChooseParams));
  // The list still holds just 103 from the pairs launch, so the choose launch added no record.
  EXPECT_EQ(window.added, (std::vector<int32_t>{100 + kSlotMemory}));
}

TEST_F(RoundTripTest, CaptionTakesItsWordsAndTheModulesWritesReachTheProgram) {
  NewPanel();
  std::vector<CGraphicComboBox*> rows;
  const CPodpisParams::Controls k = CaptionControls(rows);
  CPodpisParams p(&mainParams);
  p.Bind(nullptr, screen, {1, 2, 4}, nullptr, k, db.get(), rivo::test::kOptionsKey);
  p.caller = mainForm.get();
  p.taskAdded = params::BindCallback<&MainWindowStandIn::TaskAdded>(&window);
  p.saveSelectionAsTemplate = params::BindSaveTemplate<&MainWindowStandIn::SaveSelectionAsTemplate>(&window);
  k.keepOrder->SetChecked(1);
  p.Load();
  k.wordCount->SetText(L"3");
  k.hintEnd->SetItemIndex(2);
  // Two rows counted: the matching count disables the others.
  rows[0]->SetItemIndex(1);
  rows[1]->SetItemIndex(2);
  rows[2]->SetEnabled(false);
  rows[3]->SetEnabled(false);
  p.selectionIndex = SelectionIndex;
  p.patient = patient;
  p.PrepareWords(true);
  p.taskId = -1;
  p.noSaveQuestion = false;
  const std::string rest = Launch(kSlotPodpisywanie, &p, L"podpisywanie.1");
  EXPECT_EQ(rest, "saveSelectionAsTemplate=41\ntask freed through its virtual destructor\n");
  EXPECT_EQ(SizeofLine(moduleReport), sizeof(CPodpisParams));
  // The module increments the position once, so 0 here means that it stood at -1 when the module
  // was started.
  EXPECT_EQ(p.wordPosition, 0);
  ASSERT_EQ(p.shownItems.size(), 1u);
  // The module appended this pair to the program's own vector, taking the front of orderedWords.
  // The same address on both sides shows that the words were passed by pointer. Storage grown in
  // the module is later released by the program, so both must share one heap.
  EXPECT_EQ(p.shownItems[0].second, &words[0]);
  // The two enabled rows count: index 1 in the first gives {1, 1} and index 2 in the second gives
  // {2, 2}. The disabled rows add nothing.
  EXPECT_EQ(p.matchingPairs, (std::vector<TPoint>{{1, 1}, {2, 2}}));
  p.PrepareWords(true);  // the program may clear what the module appended
  EXPECT_TRUE(p.shownItems.empty());
}

}  // namespace
