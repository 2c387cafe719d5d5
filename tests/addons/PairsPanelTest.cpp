// The show and pairs panels on the main window: their defaults and layouts
// at two screen sizes, the matching-type rows with their entries, layout,
// picks and reload, the board's requirements, and the two launches with what
// they hand the recording plug-in.
#include "tests/addons/AddOnsFixture.h"

namespace {

namespace fs = std::filesystem;
using rivo::test::AddOns;
using shell::kSlotMemory;
using shell::kSlotPokaz;

TRect Bounds(const CGraphicComponent* c) {
  return {c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()};
}

std::vector<std::string> Entries(const CGraphicComboBox* box) {
  std::vector<std::string> texts;
  for (int i = 0; i < box->ItemCount(); ++i)
    texts.push_back(platform::WideToUtf8(CGraphicComboBox::GetRowText(box->GetItem(i))));
  return texts;
}

struct Size {
  TRect monitor;
  // The panel beside the list: page width less the list's right edge, and
  // the page height.
  int panelWidth, panelHeight;
  // The scale against the 1280 × 1024 design: 1024 / 1280 = 0.8 and 768 / 1024 = 0.75.
  double sx, sy;
};

// Three words offering a picture with a narrator, one row of "wszystkie"
// on both sides, and the board of that radio.
class Launches : public AddOns {
 protected:
  // Gives the pairs game three words with one combination each: just enough for board 0, which
  // needs 3, and far short of the 128 of board 5. The handler is called by hand so that the
  // required numbers follow the board, and Refresh() comes last because setting a box's index
  // recounts nothing. SelectionIndex outlives the call, so the tests clear it at their end.
  void ThreePairs(shell::PairsPanel& pairs, size_t board) {
    pairs.BoardRadios()[board]->SetChecked(1);
    pairs.OnBoardSizeMouseUp();
    for (int32_t id : {1, 2, 3}) SelectionIndex[4][1][Word(id)] = 1;
    STypyDopasowan& matching = pairs.Matching();
    matching.rowCountBox->SetItemIndex(0);
    matching.leftBoxes[0]->SetItemIndex(0);
    matching.rightBoxes[0]->SetItemIndex(0);
    pairs.Refresh();
  }
};

void PrintTo(const Size& size, std::ostream* out) { *out << size.monitor.Right << "x" << size.monitor.Bottom; }

class Panels : public AddOns, public ::testing::WithParamInterface<Size> {};

TEST_P(Panels, DefaultsAndLayout) {
  const Size& size = GetParam();
  Plugins({"recording_pokaz.so", "recording_memory.so"});
  Start(size.monitor);
  // Each length is scaled and truncated by itself, then added: at 0.75 a height of 47 becomes
  // 35.25 and so 35. Scaling a sum instead can be a pixel off.
  auto X = [&](double n) { return static_cast<int>(n * size.sx); };
  auto Y = [&](double n) { return static_cast<int>(n * size.sy); };
  EXPECT_EQ(Bounds(Tab().List()),
            (TRect{X(20), Y(20), X(20) + X(500), Y(20) + window->Frame()->Page(0)->Height() - Y(40)}));

  CGraphicGroup* showPanel = window->SettingsPanel(kSlotPokaz);
  EXPECT_EQ(showPanel->Width(), size.panelWidth);
  EXPECT_EQ(showPanel->Height(), size.panelHeight);
  EXPECT_EQ(showPanel->Left(), X(20) + X(500));
  shell::ShowPanel& show = *window->PokazPanel();
  CGraphicButton* start = show.StartButton();
  EXPECT_EQ(start->Left(), (size.panelWidth - start->Width()) / 2);
  // This gap takes the vertical scale a second time and is truncated with the whole sum: 15 pixels
  // at full size, and at 0.75 it is 22 × 0.75 / 2 = 8.25, so 9. The pairs panel's start button has
  // 15 and 11.
  EXPECT_EQ(start->Top(), static_cast<int>(size.panelHeight - start->Height() - Y(30) * size.sy * 0.5));
  EXPECT_EQ(Bounds(show.Seconds().edit), (TRect{X(247), Y(20), X(247) + X(70), Y(20) + Y(47)}));
  EXPECT_EQ(show.ManualRadio()->Left(), X(15));
  EXPECT_EQ(show.AutomaticRadio()->Top(), Y(45));
  EXPECT_EQ(show.ManualRadio()->Width(), X(166));
  // Both halves are truncated before the subtraction. In a panel of 582 a group 101 wide would
  // start at 291 - 50 = 241, where the start button's formula gives 240.
  EXPECT_EQ(show.ShowGroup()->Left(), size.panelWidth / 2 - show.ShowGroup()->Width() / 2);
  EXPECT_EQ(show.ShowGroup()->Top(), Y(10));
  EXPECT_EQ(show.Seconds().minus->Left() + show.Seconds().minus->Width(), show.Seconds().edit->Left());

  shell::PairsPanel& pairs = *window->MemoryPanel();
  // No stored values: 4 × 4, sound off, eight pairs needed.
  EXPECT_EQ(pairs.BoardRadios()[1]->Checked(), 1);
  EXPECT_EQ(pairs.SoundBox()->Checked(), 0);
  EXPECT_EQ(pairs.Matching().GetRequiredCombinations(), 8);
  EXPECT_EQ(pairs.Matching().GetRequiredWords(), 8);
  // The size radios keep the toolkit's 40 × 40 at every scale, rows 40 apart.
  const auto& radios = pairs.BoardRadios();
  EXPECT_EQ(radios[0]->Height(), 40);
  EXPECT_EQ(radios[0]->Left(), X(100));
  EXPECT_EQ(radios[1]->Left(), X(300));
  EXPECT_EQ(radios[2]->Top() - radios[0]->Top(), 40);
  EXPECT_EQ(radios[0]->Child(0)->Left(), 40);
  CGraphicGroup* matching = pairs.MatchingGroup();
  EXPECT_EQ(matching->Width(), X(580));
  EXPECT_EQ(matching->Left(), size.panelWidth / 2 - matching->Width() / 2);
  EXPECT_EQ(pairs.SoundGroup()->Left(), matching->Left());
  EXPECT_EQ(matching->Top(), pairs.SoundGroup()->Top() + pairs.SoundGroup()->Height() + Y(10));
  EXPECT_EQ(pairs.SizeGroup()->Width(), matching->Width());
  EXPECT_EQ(pairs.SizeGroup()->Top(), matching->Top() + matching->Height() + Y(10));
  CGraphicButton* pairsStart = pairs.StartButton();
  EXPECT_EQ(pairsStart->Top(), size.panelHeight - pairsStart->Height() - Y(30) / 2);
  // Everything fits the panel.
  EXPECT_LE(pairs.SizeGroup()->Top() + pairs.SizeGroup()->Height(), pairsStart->Top());
}

// At 1280 the list ends at 20 + 500 = 520, at 1024 at 16 + 400 = 416, and the panel takes the rest
// of the page. The monitor width names the test, so a further size needs a width of its own.
INSTANTIATE_TEST_SUITE_P(Screens, Panels,
                         ::testing::Values(Size{{0, 0, 1280, 1024}, 1248 - 520, 864, 1.0, 1.0},
                                           Size{{0, 0, 1024, 768}, 998 - 416, 634, 0.8, 0.75}),
                         [](const auto& p) { return std::to_string(p.param.monitor.Right); });

TEST_F(AddOns, TheMatchingRowsListTheirTypesAndLieOnTheDesign) {
  rivo::test::ExecOnDataFile(Root() / "rivo.od", "update TypyMultimediow set dostepny = 0 where idTypu = 13;");
  Plugins({"recording_memory.so"});
  Start();
  STypyDopasowan& pairs = window->MemoryPanel()->Matching();
  const std::vector<std::string> pairsEntries = {"wszystkie", "Obrazek",     "Lektor",
                                                 "Zdjęcie",   "Onomatopeja", "Otoczenie"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Entries(pairs.leftBoxes[i]), pairsEntries);
    EXPECT_EQ(Entries(pairs.rightBoxes[i]), pairsEntries);
    EXPECT_EQ(pairs.leftBoxes[i]->DropDownRows, 6);
    // A row is 300 wide, two boxes of 140 with 5 on either side of each, centred in the group's
    // 580: (580 - 300) / 2 = 140.
    EXPECT_EQ(Bounds(pairs.rows[i]), (TRect{140, pairs.rows[0]->Top() + 40 * static_cast<int>(i), 440,
                                            pairs.rows[0]->Top() + 40 * static_cast<int>(i) + 40}));
    EXPECT_EQ(Bounds(pairs.leftBoxes[i]), (TRect{5, 5, 145, 35}));
    EXPECT_EQ(Bounds(pairs.rightBoxes[i]), (TRect{155, 5, 295, 35}));
  }
  EXPECT_EQ(pairs.labelParent->Width(), 580);
  EXPECT_EQ(pairs.rowCountBox->Top(), 20);
  EXPECT_EQ(Entries(pairs.rowCountBox), (std::vector<std::string>{"  1", "  2", "  3", "  4"}));

  // The exercise's list without type 13 (not available), and the caption's
  // with its right side hidden.
  shell::MatchingRows& rows = *window->Matching();
  // The order given is the order shown, not that of the ids. Ten types less the unavailable 13,
  // plus "wszystkie", make ten entries.
  const std::vector<int32_t> exerciseTypes = {13, 1, 2, 4, 5, 6, 10, 3, 12, 9};
  STypyDopasowan exercise;
  exercise.SetLabelParent(new CGraphicGroup(window->GraphicForm()));
  rows.BuildSymmetricMatchingRows(exercise, true, exerciseTypes);
  EXPECT_EQ(Entries(exercise.leftBoxes[0]),
            (std::vector<std::string>{"wszystkie", "Obrazek", "Zdjęcie", "Lektor", "Otoczenie", "Onomatopeja",
                                      "Fonogest", "J. migowy", "Scenka", "Litery"}));
  EXPECT_EQ(exercise.rightBoxes[3]->DropDownRows, 10);
  STypyDopasowan caption;
  caption.SetLabelParent(new CGraphicGroup(window->GraphicForm()));
  caption.rightSideShown = false;
  rows.BuildMatchingRows(caption, true, exerciseTypes, exerciseTypes, false);
  rows.LayoutMatchingTypes(caption, 0);
  EXPECT_FALSE(caption.rightBoxes[0]->Visible());
  EXPECT_EQ(Entries(caption.rightBoxes[0]).front(), "Obrazek");
  EXPECT_EQ(caption.rightBoxes[0]->ItemIndex(), 0);
  EXPECT_EQ(Bounds(caption.rows[0]).Left, 140);
  EXPECT_EQ(Bounds(caption.rows[1]).Left, 290);
  EXPECT_EQ(caption.rows[1]->Top(), caption.rows[0]->Top());
  EXPECT_EQ(caption.rows[2]->Top(), caption.rows[0]->Top() + 40);
  EXPECT_EQ(caption.rows[0]->Width(), 150);
  EXPECT_EQ(rows.Settings().size(), 3u);
}

TEST_F(AddOns, APickRecountsAndAProgramSelectionDoesNot) {
  Plugins({"recording_memory.so"});
  Start();
  STypyDopasowan& pairs = window->MemoryPanel()->Matching();
  shell::MatchingRows& rows = *window->Matching();
  SelectionIndex[1][1][Word(1)] = 1;
  SelectionIndex[4][1][Word(2)] = 2;

  // Picking "2" in the count box: rows 1 and 2 in use, and a recount.
  CGraphicComboBox* count = pairs.rowCountBox;
  // SetItemIndex() moves the selection and OnSelect plays the user's pick; the recount hangs on
  // the second. Both rows in use stand at "wszystkie", so they name the same pairs and give 1 + 2
  // = 3, not 6.
  count->SetItemIndex(1);
  count->OnSelect(count);
  std::vector<bool> enabled;
  for (size_t i = 0; i < 4; ++i) enabled.push_back(pairs.rows[i]->Enabled() && pairs.leftBoxes[i]->Enabled());
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(pairs.GetChosenCombinations(), 3);
  EXPECT_EQ(pairs.GetChosenWords(), 2);

  // The program's selection recounts nothing; a pick in a type box does.
  SelectionIndex[1][1][Word(3)] = 4;
  pairs.leftBoxes[0]->SetItemIndex(1);
  pairs.rightBoxes[0]->SetItemIndex(1);
  EXPECT_EQ(pairs.GetChosenCombinations(), 3);
  // Row 0 now names just 1/1, worth 1 + 4 = 5, but row 1 is still "wszystkie" and covers 1/1 and
  // 4/1. The shared pair counts once, so the total is 7, not 12.
  pairs.rightBoxes[0]->OnSelect(pairs.rightBoxes[0]);
  EXPECT_EQ(pairs.GetChosenCombinations(), 1 + 4 + 2);

  // An options change reloads the rows: the count and its enabled rows
  // stay, every type box keeps its media type, and the count follows.
  rows.FillMatchingTypeComboBoxes(pairs);
  rows.LayoutMatchingTypes(pairs, 0);
  rows.ShowMatchingRows(pairs.rowCountBox);
  EXPECT_EQ(pairs.rowCountBox->ItemIndex(), 1);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(pairs.leftBoxes[i]->ItemIndex(), i == 0 ? 1 : 0);
    EXPECT_EQ(pairs.rightBoxes[i]->ItemIndex(), i == 0 ? 1 : 0);
    EXPECT_EQ(pairs.rows[i]->Enabled(), i < 2);
  }
  EXPECT_EQ(pairs.GetChosenCombinations(), 1 + 4 + 2);
  EXPECT_EQ(pairs.rows.size(), 4u);
  EXPECT_EQ(Bounds(pairs.leftBoxes[0]), (TRect{5, 5, 145, 35}));
  SelectionIndex.clear();
}

TEST_F(AddOns, TheBoardSetsWhatTheStartRequires) {
  Plugins({"recording_memory.so"});
  Start();
  shell::PairsPanel& pairs = *window->MemoryPanel();
  std::vector<int> required;
  for (CGraphicCheckRadio* radio : pairs.BoardRadios()) {
    radio->SetChecked(1);
    // The requirement is set in the mouse-up handler, so the test calls it after checking the
    // radio. A board needs half its fields, each pair from a different word: 3 × 2 gives 3, 4 × 4
    // gives 8 and 16 × 16 gives 128.
    radio->OnMouseUp(radio, mbLeft, {}, 0, 0);
    required.push_back(pairs.Matching().GetRequiredCombinations());
    EXPECT_EQ(pairs.Matching().GetRequiredWords(), required.back());
  }
  EXPECT_EQ(required, (std::vector<int>{3, 8, 18, 32, 50, 128}));
  // With no board checked the handler falls back to 4, a value none of the boards gives.
  for (CGraphicCheckRadio* radio : pairs.BoardRadios()) radio->StoreChecked(0);
  pairs.OnBoardSizeMouseUp();
  EXPECT_EQ(pairs.Matching().GetRequiredCombinations(), 4);

  // A click on a label is the radio's.
  window->Frame()->Tabs()->SetTabIndex(shell::kTabDodatki);
  platform::ProcessMessages();
  CGraphicComponent* label = pairs.BoardRadios()[2]->Child(0);
  const TRect at = label->GetScreenRect();
  const platform::WindowId id = window->Handle();
  // The click is given in window coordinates, so the window's origin is taken off the label's
  // screen rectangle. Three pixels in lies on the label, not on the radio beside it.
  const int x = at.Left + 3 - window->Left();
  const int y = (at.Top + at.Bottom) / 2 - window->Top();
  platform::headless::MouseMove(id, x, y);
  platform::headless::MouseDown(id, x, y, platform::MouseButton::Left);
  platform::headless::MouseUp(id, x, y, platform::MouseButton::Left);
  platform::ProcessMessages();
  EXPECT_EQ(pairs.BoardRadios()[2]->Checked(), 1);
  EXPECT_EQ(pairs.Matching().GetRequiredCombinations(), 18);
}

TEST_F(AddOns, TheShowHandsOverTheWordsInOrderAndNoPatient) {
  Plugins({"recording_pokaz.so"});
  Start();
  // Selected out of id order, so the report shows whether the selection's own order is kept.
  // Reselect() makes the tab look at the words again, since they were chosen after Start() had
  // already shown the row.
  for (int32_t id : {3, 1, 4, 2}) Word(id)->AppendToSelection();
  Tab().Reselect();
  shell::ShowPanel& show = *window->PokazPanel();
  EXPECT_TRUE(show.StartButton()->Enabled());
  show.StartButton()->OnClick(show.StartButton());
  EXPECT_EQ(ReportValue("words"),
            Address(Word(3)) + ";" + Address(Word(1)) + ";" + Address(Word(4)) + ";" + Address(Word(2)) + ";");
  EXPECT_EQ(ReportValue("seconds"), "1");
  CSlowoExtended::ClearSelection();
}

TEST_F(Launches, ThePairsLaunchHandsOverACopyOfTheIndexThePatientAndTheBoard) {
  Plugins({"recording_memory.so"});
  Start();
  shell::PairsPanel& pairs = *window->MemoryPanel();
  ThreePairs(pairs, 0);
  CPacjent* patient = window->Patients()->SelectedPatient();
  ASSERT_NE(patient, nullptr);
  pairs.StartButton()->OnClick(pairs.StartButton());
  EXPECT_EQ(ReportValue("patient"), Address(patient));
  EXPECT_EQ(ReportValue("GetColumns"), "3");
  EXPECT_EQ(ReportValue("GetRows"), "2");
  // The recount's lookups left the other pairs as empty maps.
  const std::string handed = ReportValue("selectionIndex");
  // An entry reads larger type/smaller type, a colon, then each word's address with x and its
  // count. The leading semicolon closes the pair before it.
  EXPECT_NE(handed.find(";4/1:" + Address(Word(1)) + "x1," + Address(Word(2)) + "x1," + Address(Word(3)) + "x1,;"),
            std::string::npos)
      << handed;
  // The plug-in's copy stays as it was handed over.
  SelectionIndex[4][1][Word(4)] = 2;
  pairs.Refresh();
  EXPECT_EQ(pairs.Params()->selectionIndex[4][1].size(), 3u);
  EXPECT_TRUE(boxTexts.empty());
  SelectionIndex.clear();
}

TEST_F(Launches, ThePairsLaunchWithoutAPatientIsRefusedAndTheGameNotStarted) {
  Plugins({"recording_memory.so"});
  Start();
  shell::PairsPanel& pairs = *window->MemoryPanel();
  // The three words satisfy board 0, so the missing patient is the one cause of the refusal.
  ThreePairs(pairs, 0);
  window->Patients()->List()->SetSelectedIndex(-1);
  AnswerMainBox(kMsgResultOk);
  pairs.StartButton()->OnClick(pairs.StartButton());
  EXPECT_EQ(boxTexts, (std::vector<UnicodeString>{L"Brak pacjenta.|Należy wybrać pacjenta na zakładce Pacjent."}));
  EXPECT_EQ(Report(), "");
  EXPECT_EQ(platform::GetCursorShape(), platform::CursorShape::Arrow);
  SelectionIndex.clear();
}

TEST_F(Launches, SixteenBySixteenWithTooLittleMaterialIsRefused) {
  Plugins({"recording_memory.so"});
  Start();
  shell::PairsPanel& pairs = *window->MemoryPanel();
  ThreePairs(pairs, 5);
  AnswerMainBox(kMsgResultOk);
  pairs.StartButton()->OnClick(pairs.StartButton());
  ASSERT_EQ(boxTexts.size(), 1u);
  const std::string text = platform::WideToUtf8(boxTexts[0]);
  // Searching backwards from position 0 can match at the very start or nowhere, so this tests how
  // the text begins.
  EXPECT_EQ(text.rfind("Mało zasobów.|", 0), 0u) << text;
  EXPECT_NE(text.find("wymagane   128"), std::string::npos) << text;
  EXPECT_NE(text.find("wybrano   3"), std::string::npos) << text;
  EXPECT_EQ(Report(), "");
  SelectionIndex.clear();
}

TEST_F(AddOns, AnEmptyErrorSoundFolderStopsThePairsBuild) {
  Plugins({"recording_memory.so"});
  const fs::path sounds = Root() / "data" / "pBla";
  const fs::path kept = installation->Path() / "pBla";
  // The sounds are moved aside and an empty folder takes their place: the case is a folder that
  // exists with nothing in it, not a missing one.
  fs::rename(sounds, kept);
  fs::create_directories(sounds);
  try {
    Start();
    // This failure is non-fatal, so the restoring lines below still run; leaving the test here
    // would keep the folder empty.
    ADD_FAILURE() << "the main window was built";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), L"Błąd zasobów, przeinstaluj aplikacje");
  }
  fs::remove_all(sounds);
  fs::rename(kept, sounds);
}

}  // namespace
