// Whole caption runs in the window, started as the host starts them, on a
// real database: the end-of-run question answered No, Cancel or Yes, and
// the no-save-question flag; closing a test, which swaps the legends and the
// marks; a summary longer than the small screen's page, which scrolls; the
// boxes of a run holding its advance; and the drawer's "nothing to draw"
// (ENoFound) reaching the host's error handler with the run not started.
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/AppErrorHandler.h"
#include "platform/window/WindowSystem.h"
#include "plugins/caption/PodpisBitmaps.h"
#include "plugins/common/KeyChain.h"
#include "plugins/common/MediaFileCheck.h"
#include "shared/model/Pacjent.h"
#include "shared/model/SelectionIndex.h"
#include "shared/model/ZadaniePacjenta.h"
#include "shared/params/ControlValues.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicListRow.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/ShowMessages.h"
#include "shared/ui/SkanGraphicObject.h"
#include "tests/plugins/ScanRestart.h"
#include "tests/plugins/caption/screen/WindowFixture.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/BoxLook.h"
#include "tests/support/ListScrollsToItsEnd.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PngFile.h"
#include "tests/support/ScreenShot.h"

namespace rivo::test {
namespace {

class RunWindow : public CaptionWindowTest {
 protected:
  static constexpr int32_t kPatient = 1;

  void SetUp() override {
    // The database's folder first: the window's program folder is entered
    // after it and left before it.
    database_ = std::make_unique<DatabaseFixture>();
    dbf = database_->Open();
    SeedPatientAndWords(*dbf, kPatient, 19);  // the summary test takes 19
    CaptionWindowTest::SetUp();
    patient.idPacjenta.SetInteger(kPatient);
    settings = std::make_unique<CPodpisParams>(&main);
    controls = CaptionControls(rows);
    settings->Bind(&library->words, settings->screen, {1, 2, 13}, &library->types, controls, dbf.get(), kOptionsKey);
    settings->patient = &patient;
    settings->taskId = -1;
    settings->wordPosition = -1;
    for (CGraphicCheckRadio* on :
         {controls.captioning, controls.exercise, controls.printedLower, controls.keepOrder, controls.allWords})
      on->SetChecked(1);
    for (CGraphicComboBox* box : {controls.hintStart, controls.hintMiddle, controls.hintEnd}) box->SetItemIndex(0);
    params::SelectRowWithValue(controls.matchingCount, 1);
    params::SelectRowWithValue(rows[0], 2);
    for (size_t i = 1; i < rows.size(); ++i) rows[i]->SetEnabled(false);
    settings->praiseSounds = {L"brawo.+wav"};
    settings->errorSounds = {L"sprobuj.+wav"};
    settings->saveSelectionAsTemplate = {[](void*, const UnicodeString&, int32_t) { return 41; }, nullptr};
    settings->taskAdded = {
        [](void* self, CZadaniePacjenta* task) { static_cast<RunWindow*>(self)->added.emplace_back(task); }, this};
    caller = std::make_unique<TForm>(platform::WindowOptions{L"Rivo", {}, true});
    caller->Show();
    for (int32_t id = 1; id <= 3; ++id) AddWord(id, L"kot");
  }
  void TearDown() override {
    form.reset();
    caller.reset();
    added.clear();
    CaptionWindowTest::TearDown();
    dbf.reset();
    database_.reset();
  }

  // A word of the caption with a selected picture.
  void AddWord(int32_t id, const UnicodeString& napis) {
    CSlowoExtended* w = library->Word(id, napis);
    w->napis.SetString(napis);
    w->napisBezOgonkow.SetString(napis);
    CMultimediaExtended* item = library->Media(id * 10, 2, L"kot.+jpg");
    library->Link(w, item);
    item->SetChecked(1, w);
  }
  // The host's launch and its IExternTab::Start: the run's word lists from
  // the selection, then the window switch, the caller hidden 500 ms later.
  // Each end-of-run question is answered with `answer`.
  TPoForm& Begin(int32_t answer = kMsgResultNo, int width = 1280, int height = 1024) {
    settings->wordPosition = -1;
    settings->PrepareWords(true);
    settings->selectionIndex = SelectionIndex;
    Make(width, height);
    form->Ask = [this, answer](const UnicodeString&, const UnicodeString& text, int32_t) {
      asked.push_back(text);
      return answer;
    };
    form->Start(caller.get(), settings.get());
    Run(600);
    return *form;
  }
  // The letters of the word on screen entered right, the last one wrong
  // when asked.
  void Answer(bool right) {
    CPoRun::CZadanieState& s = State();
    for (size_t i = 0; i < s.slots.size(); ++i) {
      const wchar_t letter = static_cast<wchar_t>(s.slots[i]->expected);
      Click(Tile(!right && i + 1 == s.slots.size() ? (letter == L'a' ? L'b' : L'a') : letter));
    }
  }
  int64_t Tasks() { return QueryInt(*dbf, L"select count(*) from ZadaniePacjenta"); }
  void TwoSwitchScanning() {
    main.scanning = Check();
    main.scanning->SetChecked(1);
    main.scanningMode2 = Check();
    main.scanningMode2->SetChecked(1);
  }
  void Key(wchar_t key) {
    wchar_t k = key;
    form->GraphicForm()->OnKeyPreview(form->GraphicForm(), k);
  }
  // The mark each row of the summary shows.
  std::vector<CPodpisBitmaps::Mark> Marks() {
    std::vector<CPodpisBitmaps::Mark> marks;
    for (int r = 0; r < form->Parts().resultsList->RowCount(); ++r) {
      auto* check = dynamic_cast<CGraphicListCellCheck*>(form->Parts().resultsList->GetRow(r)->Cell(1));
      for (size_t m = 0; check && m < form->Skin()->markSets.size(); ++m)
        if (check->bitmaps == &form->Skin()->markSets[m]) marks.push_back(static_cast<CPodpisBitmaps::Mark>(m));
    }
    return marks;
  }

  std::unique_ptr<CDBFExtended> dbf;
  CPacjent patient;
  std::vector<CGraphicComboBox*> rows;
  CPodpisParams::Controls controls;
  std::unique_ptr<TForm> caller;
  std::vector<UnicodeString> asked;
  std::vector<std::unique_ptr<CZadaniePacjenta>> added;

 private:
  std::unique_ptr<DatabaseFixture> database_;
};

const UnicodeString kQuestion = L"Czy chcesz zapisać wyniki ?";

// No and the no-save-question flag end the run without a write, Yes stores
// it; each way the caller comes back and this window goes 500 ms later.
TEST_F(RunWindow, NoAndTheNoQuestionFlagEndTheRunWithoutAWrite) {
  const struct {
    const char* name;
    int32_t answer;
    bool noQuestion;
    std::vector<UnicodeString> asked;
    int64_t tasks;
  } cases[] = {
      {"No", kMsgResultNo, false, {kQuestion}, 0},
      {"no question", kMsgResultYes, true, {}, 0},
      {"Yes", kMsgResultYes, false, {kQuestion}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Exec(*dbf, L"delete from ZadaniePacjenta");
    added.clear();
    asked.clear();
    settings->noSaveQuestion = c.noQuestion;
    TPoForm& f = Begin(c.answer);
    ASSERT_TRUE(f.Visible());
    ASSERT_FALSE(caller->Visible()) << "hidden after the hand-over";
    Answer(true);
    f.Parts().exitButton->OnClick(f.Parts().exitButton);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(Tasks(), c.tasks);
    EXPECT_EQ(added.size(), static_cast<size_t>(c.tasks));
    EXPECT_TRUE(caller->Visible());
    EXPECT_TRUE(f.Run().wordStates.empty());
    EXPECT_EQ(f.Tiles().mediaView, nullptr);
    EXPECT_TRUE(f.Visible()) << "the caller is shown first";
    Run(600);
    EXPECT_FALSE(f.Visible());
    form.reset();
    caller->Hide();
  }
}

// Cancel leaves the run as it was: the same word with its letters, nothing
// written; scanning runs again and Esc still reaches the window.
TEST_F(RunWindow, CancelGoesOnWithTheSameWordAndScanningAgain) {
  TwoSwitchScanning();
  TPoForm& f = Begin(kMsgResultCancel);
  ASSERT_TRUE(f.Scanner()->Running());
  Click(Tile(L'k'));
  const CGraphicComponent* view = f.Tiles().mediaView;
  Key(27);
  EXPECT_EQ(asked, std::vector<UnicodeString>{kQuestion});
  EXPECT_EQ(Tasks(), 0);
  EXPECT_TRUE(f.Visible());
  EXPECT_FALSE(caller->Visible());
  EXPECT_EQ(f.Run().currentWord, 0u);
  EXPECT_EQ(f.Tiles().mediaView, view);
  EXPECT_EQ(State().slots[0]->current, L'k');
  EXPECT_EQ(State().cursor, 1);
  EXPECT_TRUE(f.Scanner()->Running());
  EXPECT_TRUE(plugin::HasKeyChain(f.GraphicForm()));
  Key(27);
  EXPECT_EQ(asked.size(), 2u);
  // The run still ends and stores as usual.
  f.Ask = [](const UnicodeString&, const UnicodeString&, int32_t) { return kMsgResultYes; };
  Key(27);
  EXPECT_EQ(Tasks(), 1);
}

// Scanning stopped by the pointer and started again with its button: "w"
// still steps and "e" activates, as before the stop, and Esc asks to save.
TEST_F(RunWindow, TheKeysKeepTheirRolesAfterScanningIsStartedAgainByItsButton) {
  TwoSwitchScanning();
  TPoForm& f = Begin(kMsgResultCancel);
  CSkanGraphicObject& scan = *f.Scanner();
  ASSERT_NO_FATAL_FAILURE(RestartScanningByItsButton(scan, f.Parts().scanButton, f.GraphicForm()));
  EXPECT_TRUE(plugin::HasKeyChain(f.GraphicForm()));
  const int before = scan.CurrentIndex();
  Key(L'w');
  EXPECT_NE(scan.CurrentIndex(), before);
  EXPECT_TRUE(asked.empty());
  Key(27);
  EXPECT_EQ(asked, std::vector<UnicodeString>{kQuestion});
}

// An exercise's summary closes the run only once every word is solved: a
// word left open keeps it open, and solving it from the list closes it.
TEST_F(RunWindow, AnExerciseClosesExactlyWhenEveryWordIsSolved) {
  TPoForm& f = Begin();
  Answer(true);
  f.Parts().nextButton->OnClick(f.Parts().nextButton);
  Answer(false);
  f.Parts().nextButton->OnClick(f.Parts().nextButton);
  Answer(true);
  f.Parts().nextButton->OnClick(f.Parts().nextButton);
  ASSERT_TRUE(f.Parts().resultsGroup->Visible());
  EXPECT_FALSE(f.Run().closed);
  EXPECT_TRUE(f.Parts().exerciseLegend->Visible());
  using M = CPodpisBitmaps::Mark;
  EXPECT_EQ(Marks(), (std::vector<M>{M::kCorrect, M::kWrong, M::kCorrect}));
  // The wrong word put right from the list: corrected, and the run closed.
  f.Parts().resultsList->selectedIndex = 1;
  f.ResultsRowSelected();
  ASSERT_EQ(f.Run().currentWord, 1u);
  Click(f.Tiles().answers.back().image);  // a click on the full row empties it
  Answer(true);
  EXPECT_TRUE(State().solved);
  f.Parts().nextButton->OnClick(f.Parts().nextButton);
  f.Parts().nextButton->OnClick(f.Parts().nextButton);
  ASSERT_TRUE(f.Parts().resultsGroup->Visible());
  EXPECT_TRUE(f.Run().closed);
  EXPECT_EQ(Marks(), (std::vector<M>{M::kCorrect, M::kAlmostCorrect, M::kCorrect}));
}

// Nineteen words do not fit the small screen's summary: the list counts its
// rows at their marks' height and scrolls to the last one.
TEST_F(RunWindow, TheSummaryScrollsToItsLastWord) {
  for (int32_t id = 4; id <= 19; ++id) AddWord(id, L"kot");
  TPoForm& f = Begin(kMsgResultNo, 1024, 768);
  for (int i = 0; i < 40 && !f.Parts().resultsGroup->Visible(); ++i) f.Parts().nextButton->OnClick(f.Parts().nextButton);
  ASSERT_TRUE(f.Parts().resultsGroup->Visible());
  const CGraphicListView& list = *f.Parts().resultsList;
  ASSERT_EQ(list.RowCount(), 19);
  EXPECT_TRUE(ListScrollsToItsEnd(list));
  EXPECT_GT(list.contentHeight, list.rowsArea.Height()) << "nineteen rows fit the summary";
}

// A test's summary shows only the answered and no-answer marks under its
// own legend; closing the test swaps in the closed legend and right and
// wrong marks, and the button goes.
TEST_F(RunWindow, ClosingATestSwapsTheLegendsAndTheMarks) {
  controls.test->SetChecked(1);
  TPoForm& f = Begin();
  Answer(true);
  f.Parts().nextButton->OnClick(f.Parts().nextButton);
  Answer(false);
  f.Parts().nextButton->OnClick(f.Parts().nextButton);
  f.Parts().nextButton->OnClick(f.Parts().nextButton);  // the third left untouched: the summary
  ASSERT_TRUE(f.Parts().resultsGroup->Visible());
  EXPECT_TRUE(f.Parts().testLegendOpen->Visible());
  EXPECT_FALSE(f.Parts().testLegendClosed->Visible());
  EXPECT_FALSE(f.Parts().exerciseLegend->Visible());
  EXPECT_TRUE(f.Parts().endTestButton->Visible());
  using M = CPodpisBitmaps::Mark;
  EXPECT_EQ(Marks(), (std::vector<M>{M::kAlmostCorrect, M::kAlmostCorrect, M::kNoAnswer}));
  Shot("test-summary-open-1280");
  const int listBottom = f.Parts().resultsListFrame->Top() + f.Parts().resultsListFrame->Height();
  f.Parts().endTestButton->OnClick(f.Parts().endTestButton);
  EXPECT_TRUE(f.Run().closed);
  EXPECT_FALSE(f.Parts().testLegendOpen->Visible());
  EXPECT_TRUE(f.Parts().testLegendClosed->Visible());
  EXPECT_FALSE(f.Parts().endTestButton->Visible());
  EXPECT_EQ(Marks(), (std::vector<M>{M::kCorrect, M::kWrong, M::kNoAnswer}));
  // The list takes the button's place and starts under the closed legend.
  EXPECT_EQ(f.Parts().resultsListFrame->Top(),
            f.Parts().testLegendClosed->Top() + f.Parts().testLegendClosed->Height());
  EXPECT_GT(f.Parts().resultsListFrame->Top() + f.Parts().resultsListFrame->Height(), listBottom);
  EXPECT_LE(f.Parts().resultsListFrame->Top() + f.Parts().resultsListFrame->Height(), f.Parts().resultsGroup->Height());
  Shot("test-summary-closed-1280");
  // A closed word takes no letters.
  f.Parts().resultsList->selectedIndex = 2;
  f.ResultsRowSelected();
  Click(Tile(L'k'));
  EXPECT_EQ(State().slots[0]->current, L'-');
}

// A selection the drawer finds nothing in: its ENoFound leaves the host's
// Start for the host's error handler, and the run does not begin.
// A stored task continued after its words were made unavailable: they are
// neither among the program's words nor in the selection, so the word list
// is empty. The box says so, the window never comes up over the caller, and
// the stored task keeps every row.
TEST_F(RunWindow, AContinuedTaskWhoseWordsAreAllGoneEndsWithABoxAndChangesNothing) {
  TPoForm& first = Begin(kMsgResultYes);
  Answer(true);
  first.Parts().exitButton->OnClick(first.Parts().exitButton);
  ASSERT_EQ(added.size(), 1u);
  const int32_t id = added[0]->idZadaniaPacjenta.AsInteger();
  Run(600);
  form.reset();
  caller->Show();
  const std::vector<std::wstring> tables = {L"ZadaniePacjenta", L"ZasobyZadania", L"DodatkoweZasobyZadania",
                                            L"OpcjeZadaniaPacjenta"};
  std::vector<decltype(Query(*dbf, L""))> before;
  for (const std::wstring& t : tables) before.push_back(Query(*dbf, L"select * from " + t));

  std::vector<std::unique_ptr<CSlowoExtended>> unavailable;
  for (int32_t word = 1; word <= 3; ++word) {
    CSlowoExtended* w = library->words.at(word).get();
    for (CMultimediaExtended* item : w->mediaItems) item->SetChecked(0, w);
    unavailable.push_back(std::move(library->words.at(word)));
    library->words.erase(word);
  }
  asked.clear();
  settings->taskId = id;
  TPoForm& f = Begin(kMsgResultYes);
  EXPECT_TRUE(settings->orderedWords.empty());
  EXPECT_EQ(asked, std::vector<UnicodeString>{L"Brak słowa użytego w zadaniu"});
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(caller->Visible());
  // A late Esc finds no run to ask about.
  Key(27);
  EXPECT_EQ(asked.size(), 1u);
  for (size_t t = 0; t < tables.size(); ++t)
    EXPECT_EQ(Query(*dbf, L"select * from " + tables[t]), before[t]) << platform::WideToUtf8(tables[t]);
}

TEST_F(RunWindow, TheDrawersNothingToDrawReachesTheHostsErrorHandler) {
  controls.randomOrder->SetChecked(1);
  // A "wszystkie" row, but none of the run's media types has a word.
  params::SelectRowWithValue(rows[0], 0);
  shell::InstallAppExceptionHandler();
  MessageRecorder messages;
  settings->PrepareWords(true);
  settings->mediaTypes = {5};
  settings->selectionIndex = SelectionIndex;
  Make();
  platform::PostCall(0, {}, [this] { form->Start(caller.get(), settings.get()); });
  platform::ProcessMessages();
  platform::SetLoopExceptionHook({});
  EXPECT_EQ(messages.Texts(), std::vector<UnicodeString>{L"Brak zasobów. Wybierz więcej zasobów."});
  Run(600);
  EXPECT_TRUE(caller->Visible());
  EXPECT_FALSE(form->Visible());
}

}  // namespace
}  // namespace rivo::test

namespace rivo::test {
namespace {

class RunWindowBoxes : public RunWindow {
 protected:
  static uint32_t PixelAt(const TBitmap& picture, TPoint p) {
    uint32_t value = 0;
    std::memcpy(&value, picture.ScanLine(p.Y) + p.X * picture.BytesPerPixel(), 3);
    return value;
  }
};

// Help on the summary: no word is on screen, so nothing is judged and the
// stored counts are those of the answers given.
TEST_F(RunWindowBoxes, HelpOnTheSummaryChangesNoStoredResult) {
  TPoForm& f = Begin(kMsgResultYes);
  Answer(true);
  f.Parts().nextButton->OnClick(f.Parts().nextButton);
  f.Parts().nextButton->OnClick(f.Parts().nextButton);
  Click(Tile(L'k'));  // the last word begun, not finished
  f.Parts().nextButton->OnClick(f.Parts().nextButton);
  ASSERT_TRUE(f.Parts().resultsGroup->Visible());
  f.Parts().helpButton->OnClick(f.Parts().helpButton);
  EXPECT_EQ(State().errors, 0);
  EXPECT_FALSE(State().completed);
  Key(27);
  EXPECT_EQ(QueryInt(*dbf, L"select bledy from ZadaniePacjenta"), 0);
  EXPECT_EQ(QueryInt(*dbf, L"select poprawne from ZadaniePacjenta"), 1);
  EXPECT_EQ(QueryInt(*dbf, L"select niewykonane from ZadaniePacjenta"), 2);
}

// A box of the run holds its timers: the feedback sequence that ends in the
// automatic advance waits for the box and goes on after it, also after
// "Wróć" in the save question on the solved word.
TEST_F(RunWindowBoxes, NothingAdvancesUnderABoxAndTheAdvanceComesAfterIt) {
  controls.praise->SetChecked(1);
  controls.autoAdvance->SetChecked(1);
  const struct {
    const char* name;
    int32_t answer;
    std::function<void(TPoForm&)> raise;
  } cases[] = {{"a missing file", 1, [](TPoForm& f) { f.MissingMediaFile(); }},
               {"the save question, Wróć", kMsgResultCancel, [this](TPoForm&) { Key(27); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TPoForm& f = Begin();
    int boxes = 0;
    f.Ask = [&](const UnicodeString&, const UnicodeString&, int32_t) {
      ++boxes;
      Run(5000);  // the box is up for five seconds
      return c.answer;
    };
    Answer(true);
    ASSERT_TRUE(f.FeedbackPending());
    c.raise(f);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(f.Run().currentWord, 0u);
    EXPECT_TRUE(f.FeedbackPending());
    Run(3500);
    EXPECT_EQ(f.Run().currentWord, 1u);
  }
}

// The praise picture ended before the save question is not kept in the
// darkened picture the box lies on.
TEST_F(RunWindowBoxes, ThePraisePictureIsGoneFromUnderTheSaveQuestion) {
  controls.praise->SetChecked(1);
  main.praisePicture->SetChecked(1);
  TPoForm& f = Begin(kMsgResultCancel);
  ASSERT_NE(f.Parts().praiseImage, nullptr);
  CDisplayManager& shown = *f.GraphicForm()->DisplayManager();
  const TRect r = f.Parts().praiseImage->AbsoluteRect();
  const TPoint centre{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  Answer(true);
  ASSERT_TRUE(f.Parts().praiseImage->Visible());
  shown.RepaintWindow();
  const uint32_t withPraise = PixelAt(*shown.ShownBuffer(), centre);
  uint32_t underBox = 0;
  f.Ask = [&](const UnicodeString&, const UnicodeString&, int32_t) {
    underBox = PixelAt(*shown.ShownBuffer(), centre);
    return kMsgResultCancel;
  };
  Key(27);
  EXPECT_FALSE(f.Parts().praiseImage->Visible());
  shown.RepaintWindow();
  const uint32_t without = PixelAt(*shown.ShownBuffer(), centre);
  ASSERT_NE(withPraise, without) << "the praise picture covers the centre";
  EXPECT_EQ(underBox, without);
}

// The first word drawn has lost its file: the box that says so, raised while
// the run still starts, stands on the caption window, which comes up first
// with it, darkened behind the box and centred on it at both screen sizes,
// and the run goes on with the next word.
TEST_F(RunWindowBoxes, ABoxOfTheRunsStartStandsOnTheCaptionWindow) {
  for (const auto& [width, height] : {std::pair{1280, 1024}, std::pair{1024, 768}}) {
    SCOPED_TRACE(width);
    bool first = true;
    plugin::CMediaFileCheck::SetProbe([&first](const CMultimediaExtended&) { return !std::exchange(first, false); });
    settings->wordPosition = -1;
    settings->PrepareWords(true);
    settings->selectionIndex = SelectionIndex;
    caller->Show();
    Make(width, height);
    asked.clear();
    std::vector<bool> windowShown;
    form->Ask = [&, w = width, h = height](const UnicodeString& caption, const UnicodeString& text, int32_t) {
      asked.push_back(text);
      windowShown.push_back(form->Visible());
      ShowMessages& box = CaptionMessages();
      platform::PostCall(0, {}, [&, w, h] {
        platform::ProcessMessages();
        EXPECT_TRUE(BoxStandsOnItsWindow(box, form.get(), form->GraphicForm()));
        SavePng(*ScreenShot(w, h, {caller.get(), form.get(), box.BoxForm()}),
                ReviewFolder() / ("caption-start-box-" + std::to_string(w) + ".png"));
        box.CloseMessage(kMsgResultOk);
      });
      return box.ShowMessage(caption, text, kMsgButtonsOk, 0);
    };
    form->Start(caller.get(), settings.get());
    Run(600);
    plugin::CMediaFileCheck::SetProbe({});
    ASSERT_EQ(asked, std::vector<UnicodeString>{plugin::kMissingFileText});
    EXPECT_TRUE(windowShown[0]);
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(caller->Visible());
    form.reset();
  }
}

}  // namespace
}  // namespace rivo::test
