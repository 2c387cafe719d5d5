// The "Dodatki" tab: the rows and their suffix, the row kept in "d", the
// panels shown and their help contexts, the show panel with its seconds,
// and the switches of the options panel's scanning.
#include "tests/addons/AddOnsFixture.h"

namespace {

using rivo::test::AddOns;
using rivo::test::kAllSix;
using shell::kSlotMemory;
using shell::kSlotPokaz;

TEST_F(AddOns, OneRowPerPluginInSlotOrderTheNotReadyOneMarkedAndUnlinked) {
  // The memory game whose task registration fails takes slot 3 (its file
  // comes later in name order).
  Plugins(kAllSix, "recording_register_fails.so");
  Start();
  EXPECT_EQ(Cells(0),
            (std::vector<std::string>{"Pokaz", "Cwiczenia", "Test", "Memory( Błędna inicializacja bazy danych )",
                                      "Podpisywanie", "Wybieranie"}));
  EXPECT_EQ(Cells(1)[0], "Pokaz słów z ich multimediami.");
  EXPECT_EQ(List().GetRow(0)->Cell(1)->alignment, static_cast<unsigned>(kAlignLeft | kAlignMiddle));
  EXPECT_EQ(platform::WideToUtf8(List().headerRow->Cell(0)->GetText()), "Nazwa dodatku");
  EXPECT_EQ(platform::WideToUtf8(List().headerRow->Cell(1)->GetText()), "Opis dodatku");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(List().GetRow(i)->data != nullptr, i != 3) << i;
  // Not ready: its panel exists, filled, but is never placed or shown.
  EXPECT_NE(window->MemoryPanel(), nullptr);
  // Row 0 comes back ("d" 0), the show's panel beside the list.
  EXPECT_EQ(List().selectedIndex, 0);
  EXPECT_EQ(Tab().ShownPanel(), window->SettingsPanel(kSlotPokaz));
  EXPECT_TRUE(window->SettingsPanel(kSlotPokaz)->Visible());

  // A not-ready row hides the panel shown and keeps "d".
  MainParams->exerciseRow = 2;
  List().SetSelectedIndex(2);
  List().SetSelectedIndex(3);
  for (int slot = 0; slot < shell::kPluginSlotCount; ++slot) EXPECT_FALSE(window->SettingsPanel(slot)->Visible());
  EXPECT_EQ(MainParams->exerciseRow, 2);
}

TEST_F(AddOns, WithoutPluginsTheListHasOnlyItsHeader) {
  Plugins({});
  Start();
  EXPECT_EQ(List().RowCount(), 0);
  EXPECT_EQ(List().selectedIndex, -1);
  EXPECT_EQ(Tab().ShownPanel(), nullptr);
  EXPECT_EQ(List().headerRow->CellCount(), 2);
}

TEST_F(AddOns, TheKeptRowSelectsTheMemoryGameAmongTwo) {
  Plugins({"recording_cwiczenia.so", "recording_memory.so"});
  MainSetting("d", 1);
  Start();
  EXPECT_EQ(Cells(0), (std::vector<std::string>{"Cwiczenia", "Memory"}));
  EXPECT_EQ(List().selectedIndex, 1);
  EXPECT_EQ(Tab().ShownPanel(), window->SettingsPanel(kSlotMemory));
  EXPECT_EQ(window->HelpContext(), 8);  // the "Pacjent" tab is current at start
}

TEST_F(AddOns, AKeptRowBeyondTheListFallsBackToRowZeroAndIsSavedSo) {
  Plugins(kAllSix);
  MainSetting("d", 7);
  Start();
  EXPECT_EQ(List().selectedIndex, 0);
  EXPECT_EQ(MainParams->exerciseRow, 0);
  Stop();
  EXPECT_EQ(Stored("\\main", "d"), 0);
}

TEST_F(AddOns, EachPanelSetsItsHelpContextAndATabChangeSelectsTheRowAgain) {
  Plugins(kAllSix);
  Start();
  std::vector<int> contexts;
  List().SetSelectedIndex(-1);
  for (int i = 0; i < 6; ++i) {
    List().SetSelectedIndex(i);
    contexts.push_back(window->HelpContext());
  }
  EXPECT_EQ(contexts, (std::vector<int>{5, 4, 3, 2, 14, 13}));
  EXPECT_EQ(MainParams->exerciseRow, 5);

  List().SetSelectedIndex(3);
  // Another tab hides nothing of the list; coming back selects row 3 again,
  // so its rows are recounted over the selection as it is now.
  STypyDopasowan& pairs = window->MemoryPanel()->Matching();
  pairs.leftBoxes[0]->SetItemIndex(0);  // "wszystkie" on both sides
  pairs.rightBoxes[0]->SetItemIndex(0);
  SelectionIndex[4][1][Word(1)] = 2;
  window->Frame()->Tabs()->SetTabIndex(shell::kTabZasoby);
  EXPECT_EQ(window->HelpContext(), 7);
  window->Frame()->Tabs()->SetTabIndex(shell::kTabDodatki);
  EXPECT_EQ(window->HelpContext(), 2);
  EXPECT_EQ(List().selectedIndex, 3);
  EXPECT_TRUE(window->SettingsPanel(kSlotMemory)->Visible());
  EXPECT_EQ(pairs.GetChosenCombinations(), 2);
  EXPECT_EQ(pairs.GetChosenWords(), 1);
  SelectionIndex.clear();
}

TEST_F(AddOns, TheShowPanelStartsManualWithOneSecondAndSwitchesItsSecondsWithTheAutomaticRadio) {
  Plugins({"recording_pokaz.so"});
  Start();
  shell::ShowPanel& show = *window->PokazPanel();
  EXPECT_EQ(show.ManualRadio()->Checked(), 1);
  EXPECT_EQ(show.AutomaticRadio()->Checked(), 0);
  EXPECT_FALSE(show.Seconds().edit->Visible());
  EXPECT_FALSE(show.Seconds().minus->Enabled());
  EXPECT_FALSE(show.Seconds().plus->Enabled());
  EXPECT_EQ(platform::WideToUtf8(show.Seconds().edit->GetText()), "1");
  // No word selected: the start button is out of use.
  EXPECT_FALSE(show.StartButton()->Enabled());

  show.AutomaticRadio()->SetChecked(1);
  EXPECT_TRUE(show.Seconds().edit->Visible());
  EXPECT_TRUE(show.Seconds().minus->Enabled());
  EXPECT_TRUE(show.Seconds().plus->Enabled());
  show.ManualRadio()->SetChecked(1);
  EXPECT_FALSE(show.Seconds().edit->Visible());
  EXPECT_FALSE(show.Seconds().plus->Enabled());
}

TEST_F(AddOns, TypingAndSteppingTheSecondsKeepsThemWithinOneTo999) {
  Plugins({"recording_pokaz.so"});
  Start();
  shell::ShowPanel& show = *window->PokazPanel();
  auto* params = static_cast<CPokazParams*>(window->Params(kSlotPokaz).get());
  CGraphicEdit* edit = show.Seconds().edit;
  auto text = [&] { return platform::WideToUtf8(edit->GetText()); };
  edit->SetText(L"");
  EXPECT_EQ(text(), "");
  Type(edit, L"0");
  EXPECT_EQ(text(), "");  // no leading zero
  Type(edit, L"5");
  Type(edit, L"00");
  EXPECT_EQ(text(), "500");
  EXPECT_EQ(params->seconds, 500);
  Type(edit, L"1");
  EXPECT_EQ(text(), "500");  // three digits at most
  Type(edit, L"x");
  EXPECT_EQ(text(), "500");
  edit->SetText(L"");
  shell::OnSecondsEditExit(show.Seconds());
  EXPECT_EQ(text(), "1");
  EXPECT_EQ(params->seconds, 1);

  shell::StepSeconds(show.Seconds(), -1);
  EXPECT_EQ(params->seconds, 1);
  params->seconds = 998;
  show.Seconds().plus->OnClick(show.Seconds().plus);
  show.Seconds().plus->OnClick(show.Seconds().plus);
  EXPECT_EQ(params->seconds, 999);
  EXPECT_EQ(text(), "999");
  show.Seconds().minus->OnClick(show.Seconds().minus);
  EXPECT_EQ(text(), "998");
  Stop();
  EXPECT_EQ(Stored("\\pokaz", "psek"), 998);
}

TEST_F(AddOns, TheScanningCheckBoxSwitchesTheRadiosAndTheStepByP1s) {
  Plugins({});
  Start();
  CGraphicForm& form = *window->GraphicForm();
  CAppBitmaps& skin = *window->Skin();
  shell::ScanningOptions options;
  options.scanning = shell::MakeSmallCheck(&form, skin, 0, true, L"ss");
  options.mode1 = shell::MakeSmallCheck(&form, skin, 1, true, L"p1s");
  options.mode2 = shell::MakeSmallCheck(&form, skin, 1, true, L"p2s");
  options.variantA = shell::MakeSmallCheck(&form, skin, 2, true, L"wss");
  options.variantB = shell::MakeSmallCheck(&form, skin, 2, true, L"zss");
  options.step.edit = new CGraphicEdit(&form);
  options.step.minus = new CGraphicButton(&form);
  options.step.plus = new CGraphicButton(&form);
  options.step.value = [] { return &MainParams->scanningStep; };
  options.scanningButton = window->Patients()->ScanningButton();
  shell::BindSecondsControls(options.step);

  struct Expect {
    int ss, p1s;
    bool radios, step;
    CTransBitmap* picture;
  };
  const Expect table[] = {{1, 1, true, true, skin.bSkanTick_n.get()},
                          {1, 0, true, false, skin.bSkanTick_n.get()},
                          {0, 1, false, false, skin.bSkanNotTick_n.get()},
                          {0, 0, false, false, skin.bSkanNotTick_n.get()}};
  for (const Expect& e : table) {
    options.mode1->StoreChecked(e.p1s);
    options.scanning->StoreChecked(e.ss);
    shell::OnOptionsRadioClick(options, skin);
    SCOPED_TRACE("ss " + std::to_string(e.ss) + " p1s " + std::to_string(e.p1s));
    for (CGraphicCheckRadio* radio : {options.mode1, options.mode2, options.variantA, options.variantB})
      EXPECT_EQ(radio->Enabled(), e.radios);
    EXPECT_EQ(options.step.edit->Visible(), e.step);
    EXPECT_EQ(options.step.plus->Enabled(), e.step);
    EXPECT_EQ(options.step.minus->Enabled(), e.step);
    EXPECT_EQ(options.scanningButton->NormalBitmap(), e.picture);
  }
  // The step is kept in the main settings themselves, with no show panel.
  Type(options.step.edit, L"7");
  EXPECT_EQ(MainParams->scanningStep, 7);
}

}  // namespace
