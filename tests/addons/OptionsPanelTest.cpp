// The main window's options panel over an installation rivo-admin makes:
// the scanning box and radios switching the step controls, the step edit
// and buttons on the show exercise's settings, the display mode rebuilding
// the media lists and the displays once, the stored values shown at start
// and written back at exit.
#include "tests/addons/AddOnsFixture.h"

#include "app/setup/ResourcesTab.h"
#include "app/shell/CaptionPanel.h"
#include "app/shell/ChoosePanel.h"
#include "app/shell/ExercisePanel.h"
#include "app/shell/MainScreenFrame.h"
#include "app/shell/OptionsPanel.h"
#include "shared/params/ControlValues.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/GraphicImage.h"
#include "tests/support/PngFile.h"

namespace rivo::test {
namespace {

class Options : public AddOns {
 protected:
  shell::OptionsPanel& Panel() { return *window->Options(); }
  void ClickAt(int x, int y) {
    platform::headless::Click(window->Handle(), x, y);
    platform::ProcessMessages();
  }
  void ClickOn(const CGraphicComponent* c) {
    const TRect r = c->AbsoluteRect();
    ClickAt(r.Left + r.Width() / 2, r.Top + r.Height() / 2);
  }
  void OpenPanel() {
    ClickOn(window->Frame()->OptionsButton());
    ASSERT_TRUE(Panel().Panel()->Visible());
  }
  void Shot(const std::string& name) {
    platform::headless::RunFor(200);
    window->GraphicForm()->RepaintNow();
    SavePng(*window->GraphicForm()->DisplayManager()->BackBuffer(), ReviewFolder() / ("options-" + name + ".png"));
  }
  std::string StepText() { return platform::WideToUtf8(Panel().Step().edit->GetText()); }
};

TEST_F(Options, ThePanelTakesTheTabsPlaceAndItsBackButtonGivesItBack) {
  Plugins({"recording_pokaz.so"});
  Start();
  ASSERT_NE(window->Options(), nullptr);
  EXPECT_FALSE(Panel().Panel()->Visible());
  OpenPanel();
  EXPECT_FALSE(window->Frame()->Tabs()->Visible());
  const CGraphicGroup* panel = Panel().Panel();
  EXPECT_EQ(panel->Left(), window->Frame()->Tabs()->Left());
  EXPECT_EQ(panel->Width(), window->Frame()->Tabs()->Width());
  EXPECT_EQ(panel->Top(), 76);
  EXPECT_EQ(panel->Height(), 930);
  Shot("panel");
  // The main window hands in the import; the remove-imported button does
  // nothing.
  EXPECT_TRUE(Panel().ImportButton()->Enabled());
  const int32_t step = MainParams->scanningStep;
  const uint8_t mode = MainParams->MediaTypeMode();
  ClickOn(Panel().RemoveImportedButton());
  EXPECT_TRUE(Panel().Panel()->Visible());
  EXPECT_EQ(MainParams->scanningStep, step);
  EXPECT_EQ(MainParams->MediaTypeMode(), mode);
  ClickOn(Panel().BackButton());
  EXPECT_FALSE(Panel().Panel()->Visible());
  EXPECT_TRUE(window->Frame()->Tabs()->Visible());
}

TEST_F(Options, ScanningOffHidesTheStepWhateverTheRadiosSay) {
  Plugins({"recording_pokaz.so"});
  Start();
  OpenPanel();
  shell::OptionsPanel& p = Panel();
  CAppBitmaps& skin = *window->Skin();
  CGraphicButton* scanningButton = window->Patients()->ScanningButton();
  // The start: scanning off (the default), the one-switch radio checked.
  EXPECT_EQ(p.ScanningBox()->Checked(), 0);
  EXPECT_EQ(p.OneSwitch()->Checked(), 1);
  EXPECT_FALSE(p.Step().edit->Visible());
  EXPECT_EQ(scanningButton->NormalBitmap(), skin.bSkanNotTick_n.get());
  // No empty field stands where the hidden edit would be: the panel's own
  // paper shows there, not the field's.
  window->GraphicForm()->RepaintNow();
  const TRect at = p.Step().edit->AbsoluteRect();
  const TColor field = skin.tloSekundy->Color()->GetPixel(skin.tloSekundy->Color()->Width() / 2,
                                                          skin.tloSekundy->Color()->Height() / 2);
  EXPECT_NE(window->GraphicForm()->DisplayManager()->BackBuffer()->GetPixel(at.Left + at.Width() / 2,
                                                                             at.Top + at.Height() / 2),
            field);

  struct Case {
    const char* what;
    CGraphicCheckRadio* radio;  // checked before the box is set
    int ss;
    bool step;
  };
  const Case cases[] = {{"on, one switch", p.OneSwitch(), 1, true},
                        {"on, two switches", p.TwoSwitches(), 1, false},
                        {"off, one switch", p.OneSwitch(), 0, false},
                        {"off, two switches", p.TwoSwitches(), 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p.ScanningBox()->SetChecked(c.ss);
    ClickOn(c.radio);
    if (c.ss == 1) {
      EXPECT_EQ(c.radio->Checked(), 1);
    }
    EXPECT_EQ(p.Step().edit->Visible(), c.step);
    EXPECT_EQ(p.Step().field->Visible(), c.step);
    EXPECT_EQ(p.Step().plus->Enabled(), c.step);
    EXPECT_EQ(p.Step().minus->Enabled(), c.step);
    for (CGraphicCheckRadio* radio : {p.OneSwitch(), p.TwoSwitches(), p.Internal(), p.External()})
      EXPECT_EQ(radio->Enabled(), c.ss == 1);
    EXPECT_EQ(scanningButton->NormalBitmap(), c.ss == 1 ? skin.bSkanTick_n.get() : skin.bSkanNotTick_n.get());
  }
  // The patients tab's scanning button toggles the box.
  ClickOn(p.BackButton());
  ClickOn(scanningButton);
  EXPECT_EQ(p.ScanningBox()->Checked(), 1);
  EXPECT_EQ(scanningButton->NormalBitmap(), skin.bSkanTick_n.get());
}

TEST_F(Options, TheStepEditAndButtonsKeepTheStepWithinOneTo999) {
  MainSetting("ssek", 1500);
  Plugins({"recording_pokaz.so"});
  Start();
  ASSERT_NE(window->PokazPanel(), nullptr);
  shell::OptionsPanel& p = Panel();
  // A stored step the three-digit edit cannot show is kept as 999.
  EXPECT_EQ(StepText(), "999");
  EXPECT_EQ(MainParams->scanningStep, 999);
  p.Step().plus->OnClick(p.Step().plus);
  EXPECT_EQ(MainParams->scanningStep, 999);
  p.Step().minus->OnClick(p.Step().minus);
  EXPECT_EQ(StepText(), "998");

  CGraphicEdit* edit = p.Step().edit;
  edit->SetText(L"");
  for (const wchar_t* refused : {L"0", L"a"}) {
    Type(edit, refused);
    EXPECT_EQ(StepText(), "") << platform::WideToUtf8(refused);
  }
  Type(edit, L"5");
  Type(edit, L"0");
  EXPECT_EQ(StepText(), "50");
  EXPECT_EQ(MainParams->scanningStep, 50);
  edit->SetText(L"");
  edit->OnExit(edit);
  EXPECT_EQ(StepText(), "1");
  EXPECT_EQ(MainParams->scanningStep, 1);
  p.Step().minus->OnClick(p.Step().minus);
  EXPECT_EQ(MainParams->scanningStep, 1);
  p.Step().plus->OnClick(p.Step().plus);
  Stop();
  EXPECT_EQ(Stored("\\main", "ssek"), 2);
}

TEST_F(Options, WithoutTheShowExerciseTheStepControlsChangeNoSetting) {
  Plugins({});
  Start();
  shell::OptionsPanel& p = Panel();
  EXPECT_EQ(StepText(), "1");
  p.Step().plus->OnClick(p.Step().plus);
  EXPECT_EQ(MainParams->scanningStep, 1);
}

TEST_F(Options, TheLimitedModeRebuildsTheMediaListsAndDisplaysOnce) {
  Plugins({"recording_pokaz.so"});
  Start();
  ASSERT_NE(window->Resources(), nullptr);
  int reloads = 0;
  window->Resources()->AddMatchingRows({[&reloads] { ++reloads; }, nullptr, nullptr});
  OpenPanel();
  shell::OptionsPanel& p = Panel();
  EXPECT_EQ(p.FullMode()->Checked(), 1);
  // A click on the radio's label counts as a click on the radio.
  const CGraphicComponent* label = p.LimitedMode()->Children()->Item(0);
  ClickOn(label);
  EXPECT_EQ(p.LimitedMode()->Checked(), 1);
  EXPECT_EQ(p.FullMode()->Checked(), 0);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(MainParams->mediaTypeMode, 0);
  EXPECT_EQ(data->LoadedLibrary()->excludedMediaTypes, (TExcludedMediaTypes{3, 9, 10}));
  // A click on the radio already checked changes nothing.
  ClickOn(p.LimitedMode());
  EXPECT_EQ(reloads, 1);
  ClickOn(p.FullMode());
  EXPECT_EQ(reloads, 2);
  EXPECT_TRUE(data->LoadedLibrary()->excludedMediaTypes.empty());
  ClickOn(p.LimitedMode());
  Stop();
  EXPECT_EQ(Stored("\\main", "sm"), 0);
}

TEST_F(Options, TheStoredOptionsAreShownAtStartAndWrittenAtExit) {
  for (auto [name, value] : {std::pair{"ss", 1}, {"p1s", 0}, {"p2s", 1}, {"sm", 0}, {"pwiz", 1}, {"pdzw", 0}})
    MainSetting(name, value);
  Plugins({"recording_pokaz.so"});
  Start();
  shell::OptionsPanel& p = Panel();
  EXPECT_EQ(p.ScanningBox()->Checked(), 1);
  EXPECT_EQ(p.OneSwitch()->Checked(), 0);
  EXPECT_EQ(p.TwoSwitches()->Checked(), 1);
  EXPECT_EQ(p.LimitedMode()->Checked(), 1);
  EXPECT_EQ(p.PraisePicture()->Checked(), 1);
  EXPECT_EQ(p.PraiseSound()->Checked(), 0);
  // Two switches: the step edit is hidden though scanning is on.
  EXPECT_FALSE(p.Step().edit->Visible());
  EXPECT_EQ(window->Patients()->ScanningButton()->NormalBitmap(), window->Skin()->bSkanTick_n.get());
  OpenPanel();
  Shot("stored");
  ClickOn(p.External());
  ClickOn(p.PraiseSound());
  Stop();
  for (auto [name, value] : {std::pair{"ss", 1}, {"p1s", 0}, {"p2s", 1}, {"sm", 0}, {"pdzw", 1}, {"zss", 1}})
    EXPECT_EQ(Stored("\\main", name), value) << name;
}

// The therapist's media types outlive a change of display mode, both ways,
// in every panel that has matching rows; the limited mode offers only the
// types it shows, and a box whose type it hides falls back to its first
// entry. What the exit saves is what the boxes show.
TEST_F(Options, ADisplayModeChangeKeepsEveryPanelsMatchingTypes) {
  Plugins(kAllSix);
  Start();
  ASSERT_TRUE(window->MemoryPanel() && window->CwiczeniaPanel() && window->TestPanel() && window->PodpisPanel() &&
              window->SelectPanel());
  struct Block {
    const char* name;
    STypyDopasowan& setting;
    bool offersLetters;
  };
  const std::vector<Block> panels = {{"pairs", window->MemoryPanel()->Matching(), false},
                                     {"exercise", window->CwiczeniaPanel()->Matching(), true},
                                     {"test", window->TestPanel()->Matching(), true},
                                     {"caption", window->PodpisPanel()->Matching(), true},
                                     {"choose", window->SelectPanel()->Matching(), false}};
  constexpr int32_t kPhoto = 2, kNarrator = 4, kLetters = 9;
  for (const Block& p : panels) {
    ASSERT_TRUE(params::SelectRowWithValue(p.setting.leftBoxes[0], kPhoto)) << p.name;
    ASSERT_TRUE(params::SelectRowWithValue(p.setting.leftBoxes[1], kNarrator)) << p.name;
    ASSERT_TRUE(params::SelectRowWithValue(p.setting.rightBoxes[1], kPhoto)) << p.name;
    ASSERT_EQ(params::SelectRowWithValue(p.setting.leftBoxes[2], kLetters), p.offersLetters) << p.name;
  }
  auto offers = [](const CGraphicComboBox* box, int32_t type) {
    for (int i = 0; i < box->ItemCount(); ++i)
      if (box->DropDownList->GetRow(i)->dataValue == type) return true;
    return false;
  };
  auto expectKept = [&](const char* mode) {
    for (const Block& p : panels) {
      const STypyDopasowan& s = p.setting;
      EXPECT_EQ(params::SelectedValue(s.leftBoxes[0]), kPhoto) << p.name << " " << mode;
      EXPECT_EQ(params::SelectedValue(s.leftBoxes[1]), kNarrator) << p.name << " " << mode;
      EXPECT_EQ(params::SelectedValue(s.rightBoxes[1]), kPhoto) << p.name << " " << mode;
      // Letters went with the limited mode and do not come back by themselves.
      EXPECT_EQ(s.leftBoxes[2]->ItemIndex(), 0) << p.name << " " << mode;
    }
  };
  OpenPanel();
  ClickOn(Panel().LimitedMode());
  ASSERT_EQ(Panel().LimitedMode()->Checked(), 1);
  expectKept("limited");
  for (const Block& p : panels)
    for (const auto* list : {&p.setting.leftBoxes, &p.setting.rightBoxes})
      for (const CGraphicComboBox* box : *list)
        for (int32_t hidden : {3, 9, 10}) EXPECT_FALSE(offers(box, hidden)) << p.name << " offers " << hidden;
  ClickOn(Panel().FullMode());
  ASSERT_EQ(Panel().FullMode()->Checked(), 1);
  expectKept("full");
  for (const Block& p : panels) EXPECT_EQ(offers(p.setting.leftBoxes[3], kLetters), p.offersLetters) << p.name;
  // The caption's saved rows are the places of what its boxes show.
  std::wstring shown;
  for (const CGraphicComboBox* box : window->PodpisPanel()->Matching().leftBoxes)
    shown += std::to_wstring(box->ItemIndex()) + L" ";
  Stop();
  EXPECT_EQ(params::CSettingsKey(shell::kOptionsKey, "\\podpis").Text("dopa"), UnicodeString(shown));
}

}  // namespace
}  // namespace rivo::test
