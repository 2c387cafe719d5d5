// The main settings: defaults, saving and loading through the settings file,
// the reading rules of stored values, the bound controls, and a damaged file
// that never stops the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "platform/Exception.h"
#include "platform/Registry.h"
#include "shared/db/SystemUtilities.h"
#include "shared/model/MainParams.h"
#include "shared/model/Pacjent.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicListRow.h"
#include "shared/ui/GraphicListView.h"
#include "tests/support/TempDir.h"
#include "tests/ui/ControlsFixture.h"

namespace {

using Values = std::map<std::string, int32_t>;

// The table is compared with both Shown() and Stored(). Map equality needs the same keys on both
// sides, so a value added to one of them has to be added here too.
const Values kDefaults = {{"gState", 1}, {"sState", 1}, {"ssek", 1}, {"ss", 0},  {"p1s", 1},  {"p2s", 0},
                          {"wss", 0},    {"zss", 1},    {"d", 0},    {"sm", 1},  {"guzy", 0}, {"pdzw", 1},
                          {"pwiz", 0}};

// Each test gets its own settings file, and the controls of the options
// panel and the resources tab on a headless form.
class MainParamsTest : public rivo::test::ControlsTest {
 protected:
  // RIVO_REGISTRY belongs to the whole process. Its value is copied into a string before UseStore
  // changes it, because the pointer from getenv may not survive setenv.
  void SetUp() override {
    ControlsTest::SetUp();
    const char* before = std::getenv("RIVO_REGISTRY");
    savedStore = before ? before : "";
    UseStore(dir.Path() / "registry.ini");
  }
  void TearDown() override {
    setenv("RIVO_REGISTRY", savedStore.c_str(), 1);
    for (auto& c : cells) c.reset();
    ControlsTest::TearDown();
  }
  // Takes effect for the settings calls that follow, so a test can load from one file and save
  // into another.
  void UseStore(const std::filesystem::path& file) { setenv("RIVO_REGISTRY", file.c_str(), 1); }

  // Writes the values under the main key, a number each.
  void Store(const Values& values) {
    // The key is created before its values are written. A failed ASSERT leaves only this helper,
    // not the test that called it.
    ASSERT_TRUE(RegistryCreateKey(HKEY_LOCAL_MACHINE, CMainParams::kRegistryKey));
    for (const auto& [name, value] : values)
      ASSERT_TRUE(RegistryWriteBool(HKEY_LOCAL_MACHINE, CMainParams::kRegistryKey, name, value));
  }
  // Every number stored under the main key, found through the platform
  // store under the local-machine hive.
  Values Stored() {
    // A value that is missing or not a number is left out instead of being reported as 0, so a
    // name that Save forgot makes the comparison fail.
    Values v;
    for (const char* name : {"gState", "sState", "selPac", "ssek", "ss", "p1s", "p2s", "wss", "zss", "d", "sm",
                             "guzy", "pdzw", "pwiz"}) {
      // The key is spelled out here instead of using kRegistryKey, so a changed constant shows up
      // as missing values.
      auto value = platform::RegQuery(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vantrel\\Rivo.Zenara\\Options\\main", name);
      if (value && value->type == platform::kRegDword) v[name] = static_cast<int32_t>(value->number);
    }
    return v;
  }

  // radio is 1 for a radio button and 0 for a check box. Buttons with the same group index switch
  // each other off. Each change is logged as name=state, in the order in which the closures fire.
  CGraphicCheckRadio* Control(int radio, int group, const std::string& name) {
    auto* c = new CGraphicCheckRadio(panel, radio);
    c->GroupIndex = group;
    c->OnChange = [this, name, c](TObject*) { changes.push_back(name + "=" + std::to_string(c->Checked())); };
    return c;
  }
  // A fresh set each time, on its own panel, so radio groups never mix.
  void BuildControls() {
    // On the first call panel is null and the delete does nothing. Later calls replace all the
    // controls, so a CMainParams has to be bound after this call, not before it.
    delete panel;
    panel = new CGraphicGroup(form.get());
    changes.clear();
    for (auto& c : cells) c = std::make_unique<CGraphicListCellCheck>();
    patients = new CGraphicListView(panel);
    scanning = Control(0, 0, "ss");
    mode1 = Control(1, 1, "p1s");
    mode2 = Control(1, 1, "p2s");
    variantA = Control(1, 2, "wss");
    variantB = Control(1, 2, "zss");
    allTypes = Control(1, 3, "all");
    restrictedTypes = Control(1, 3, "restricted");
    sound = Control(0, 0, "pdzw");
    picture = Control(0, 0, "pwiz");
  }
  // The tests call this between LoadMenuOptions and LoadOptions: the first reads the media-type
  // mode that binding shows on the radio pair, and the second puts the other stored states into
  // the bound controls.
  void Bind(CMainParams& p) {
    p.SetStateCells(cells[0].get(), cells[1].get());
    p.BindControls(patients, scanning, mode1, mode2, variantA, variantB, allTypes, restrictedTypes, sound, picture);
  }
  // The states the controls show, under the names of their values.
  Values Shown(const CMainParams& p) {
    // The step, the exercise row and guzy have no control among the bound ones and come from the
    // members. selPac is not included, so tests check selectedPatient separately.
    return {{"gState", cells[0]->state}, {"sState", cells[1]->state},   {"ssek", p.scanningStep},
            {"ss", scanning->Checked()}, {"p1s", mode1->Checked()},     {"p2s", mode2->Checked()},
            {"wss", variantA->Checked()}, {"zss", variantB->Checked()}, {"d", p.exerciseRow},
            {"sm", p.MediaTypeMode()},   {"guzy", p.reservedGroupShown}, {"pdzw", sound->Checked()},
            {"pwiz", picture->Checked()}};
  }

  rivo::test::TempDir dir;
  // The value of RIVO_REGISTRY from before the test, which TearDown puts back.
  std::string savedStore;
  // The fixture owns the two state cells itself, apart from the panel, and replaces them in
  // BuildControls.
  std::unique_ptr<CGraphicListCellCheck> cells[2];
  CGraphicGroup* panel = nullptr;
  CGraphicListView* patients = nullptr;
  CGraphicCheckRadio *scanning = nullptr, *mode1 = nullptr, *mode2 = nullptr, *variantA = nullptr,
                     *variantB = nullptr, *allTypes = nullptr, *restrictedTypes = nullptr, *sound = nullptr,
                     *picture = nullptr;
  // The log of the OnChange closures, emptied whenever the controls are rebuilt.
  std::vector<std::string> changes;
};

TEST_F(MainParamsTest, ConstructionIsEmptyAndTheVirtualLoadIsRefused) {
  CMainParams p;
  EXPECT_EQ(p.skin, nullptr);
  EXPECT_EQ(p.groupsHeaderCell, nullptr);
  // 0 is the value before any load. A LoadOptions that finds no stored patient turns it into -1.
  EXPECT_EQ(p.selectedPatient, 0);
  EXPECT_EQ(p.scanningStep, 0);
  EXPECT_EQ(p.mediaTypeMode, 0);
  EXPECT_TRUE(p.currentFolder.empty());
  // The call goes through the base reference to reach the virtual Load. The settings are loaded by
  // LoadMenuOptions and LoadOptions instead.
  IParams& base = p;
  try {
    base.Load();
    FAIL() << "the virtual load must be refused";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), L"Don't use this function.");
  }
}

TEST_F(MainParamsTest, AnEmptyKeyGivesTheDefaultsAndSaveWritesEveryValueWithOrWithoutControls) {
  for (bool bound : {true, false}) {
    SCOPED_TRACE(bound ? "controls bound" : "no control bound");
    rivo::test::TempDir store;
    // Each round needs an empty file of its own, otherwise the second would read what the first
    // one saved instead of the defaults.
    UseStore(store.Path() / "registry.ini");
    BuildControls();
    CMainParams p;
    p.LoadMenuOptions();
    if (bound) Bind(p);
    p.LoadOptions();
    EXPECT_EQ(p.selectedPatient, -1);
    EXPECT_EQ(p.scanningStep, 1);
    EXPECT_EQ(p.exerciseRow, 0);
    EXPECT_EQ(p.mediaTypeMode, 1);
    EXPECT_TRUE(p.ExcludedMediaTypes().empty());
    EXPECT_FALSE(p.currentFolder.empty());
    // Without a binding nothing carries the settings into the controls, so only the members and
    // the saved file can be checked.
    if (bound) {
      EXPECT_EQ(Shown(p), kDefaults);
    }
    p.Save();
    EXPECT_EQ(Stored(), kDefaults);  // no patient selected: "selPac" is not written
  }
}

TEST_F(MainParamsTest, ARoundTripThroughTheSettingsFileKeepsEveryValue) {
  // Each value differs from its default, so one that is lost on the way to or from the file shows
  // up as the default.
  const Values changed = {{"gState", 0}, {"sState", 0}, {"ssek", 7}, {"ss", 1},  {"p1s", 0},  {"p2s", 1},
                          {"wss", 1},    {"zss", 0},    {"d", 3},    {"sm", 0},  {"guzy", 1}, {"pdzw", 0},
                          {"pwiz", 1}};
  // The list row keeps only a pointer to the patient, so the patient is declared outside the block
  // that uses it.
  CPacjent patient;
  patient.idPacjenta.SetInteger(42);
  {
    BuildControls();
    CMainParams p;
    p.LoadMenuOptions();
    Bind(p);
    p.LoadOptions();
    cells[0]->SetChecked(0);
    cells[1]->SetChecked(0);
    scanning->SetChecked(1);
    // Checking one button of a pair clears the other: mode2 turns p1s to 0, variantA turns zss to
    // 0, and restrictedTypes clears allTypes, which makes sm 0.
    mode2->SetChecked(1);
    variantA->SetChecked(1);
    restrictedTypes->SetChecked(1);
    sound->SetChecked(0);
    picture->SetChecked(1);
    p.scanningStep = 7;
    p.exerciseRow = 3;
    p.reservedGroupShown = 1;
    patients->AddRow()->data = &patient;
    patients->selectedIndex = 0;
    p.Save();
    EXPECT_EQ(p.mediaTypeMode, 0);  // taken from the radio pair
    Values expected = changed;
    expected["selPac"] = 42;
    EXPECT_EQ(Stored(), expected);
  }
  // New controls and a new object share nothing with the first round, so what they show can only
  // come from the file.
  BuildControls();
  CMainParams again;
  again.LoadMenuOptions();
  // The mode and its excluded types are ready after LoadMenuOptions alone, before any control is
  // bound. Mode 0 excludes types 3, 9 and 10, and mode 1 excludes none.
  EXPECT_EQ(again.mediaTypeMode, 0);
  EXPECT_EQ(again.ExcludedMediaTypes(), (TExcludedMediaTypes{3, 9, 10}));
  Bind(again);
  again.LoadOptions();
  EXPECT_EQ(Shown(again), changed);
  EXPECT_EQ(again.selectedPatient, 42);
}

TEST_F(MainParamsTest, StoredValuesAreReadByTheirRules) {
  // expected lists only the differences from kDefaults. A stored value that is corrected back to
  // its default therefore does not appear there, such as a step of -4 read as 1.
  struct Case {
    const char* what;
    Values stored;
    Values expected;  // the shown states that differ from the defaults
    int32_t selPac = -1;
  };
  // For the low-byte row, 0x101 keeps 0x01 and shows as 1, while 0x100 keeps 0x00, which is the
  // default of pwiz, so only ss is listed. The mode of 5 is missing from its row for the same
  // reason: it becomes 1, the default, while guzy goes from 9 to 1.
  const Case cases[] = {
      {"mode 2 alone", {{"p1s", 0}, {"p2s", 1}}, {{"p1s", 0}, {"p2s", 1}}},
      // Radios of one pair: the later value wins.
      {"both scanning modes", {{"p1s", 1}, {"p2s", 1}}, {{"p1s", 0}, {"p2s", 1}}},
      {"a media-type mode of 5 counts as 1", {{"sm", 5}, {"guzy", 9}}, {{"guzy", 1}}},
      {"a media-type mode of 0", {{"sm", 0}}, {{"sm", 0}}},
      {"a step of 0 is read as 1", {{"ssek", 0}}, {}},
      {"a negative step is read as 1", {{"ssek", -4}}, {}},
      // The options panel's edit shows three digits.
      {"a step above 999 is read as 999", {{"ssek", 1500}}, {{"ssek", 999}}},
      {"states take the low byte", {{"ss", 0x101}, {"pwiz", 0x100}}, {{"ss", 1}}},
      {"numbers are taken as they are", {{"d", 12}, {"selPac", 77}, {"ssek", 30}}, {{"d", 12}, {"ssek", 30}}, 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rivo::test::TempDir store;
    UseStore(store.Path() / "registry.ini");
    Store(c.stored);
    BuildControls();
    CMainParams p;
    p.LoadMenuOptions();
    Bind(p);
    p.LoadOptions();
    // The differences are laid over a copy of the defaults, so every row also checks that the
    // values it does not mention stay as they were.
    Values expected = kDefaults;
    for (const auto& [name, value] : c.expected) expected[name] = value;
    EXPECT_EQ(Shown(p), expected);
    EXPECT_EQ(p.selectedPatient, c.selPac);
  }
}

TEST_F(MainParamsTest, AValueOfAnotherTypeReadsAsZero) {
  ASSERT_TRUE(RegistryCreateKey(HKEY_LOCAL_MACHINE, CMainParams::kRegistryKey));
  // The text "5" is not parsed as a number. A value of the wrong type also differs from a missing
  // one: a missing zss gives 1 and a missing selPac gives -1, but here both give 0.
  for (const char* name : {"sm", "ssek", "d", "selPac", "zss", "pdzw"})
    ASSERT_TRUE(RegistryWriteString(HKEY_LOCAL_MACHINE, CMainParams::kRegistryKey, name, "5"));
  BuildControls();
  CMainParams p;
  p.LoadMenuOptions();
  EXPECT_EQ(p.mediaTypeMode, 0);
  Bind(p);
  p.LoadOptions();
  EXPECT_EQ(p.scanningStep, 1);  // 0, then at least 1
  EXPECT_EQ(p.exerciseRow, 0);
  EXPECT_EQ(p.selectedPatient, 0);
  EXPECT_EQ(variantB->Checked(), 0);
  EXPECT_EQ(sound->Checked(), 0);
}

TEST_F(MainParamsTest, UnboundControlsKeepTheirValuesAsReadAndSaveThemBack) {
  // These values would not all survive bound controls: with p1s and p2s both 1, the radio pair
  // would clear p1s. Unbound, both stay 1, and the 7 of pwiz is not cut down to 1.
  const Values stored = {{"gState", 0}, {"sState", 0}, {"ssek", 4}, {"ss", 1},  {"p1s", 1},  {"p2s", 1},
                         {"wss", 1},    {"zss", 0},    {"d", 2},    {"sm", 0},  {"guzy", 1}, {"pdzw", 0},
                         {"pwiz", 7},   {"selPac", 9}};
  Store(stored);
  {
    // The main window's start and end before any options screen exists.
    CMainParams p;
    p.LoadMenuOptions();
    p.LoadOptions();
    // Saved into an empty file, so every value comes from this save.
    UseStore(dir.Path() / "saved.ini");
    p.Save();
  }
  Values expected = stored;
  expected.erase("selPac");  // written only from a selected patient
  EXPECT_EQ(Stored(), expected);
  // Bound later, the controls take the stored states.
  BuildControls();
  // The store is still saved.ini, so this object reads what the unbound one wrote.
  CMainParams p;
  p.LoadMenuOptions();
  Bind(p);
  p.LoadOptions();
  EXPECT_EQ(cells[0]->state, 0);
  EXPECT_EQ(cells[1]->state, 0);
  // The check box takes the stored state as a number and keeps the 7.
  EXPECT_EQ(picture->Checked(), 7);
  EXPECT_EQ(restrictedTypes->Checked(), 1);
}

TEST_F(MainParamsTest, BindingShowsTheModeWithoutFiringTheChangeClosures) {
  for (int32_t sm : {0, 1}) {
    SCOPED_TRACE("sm " + std::to_string(sm));
    rivo::test::TempDir store;
    UseStore(store.Path() / "registry.ini");
    Store({{"sm", sm}});
    BuildControls();
    CMainParams p;
    p.LoadMenuOptions();
    Bind(p);
    EXPECT_EQ(allTypes->Checked(), sm);
    EXPECT_EQ(restrictedTypes->Checked(), 1 - sm);
    // Showing the mode sets the radio buttons, which would normally fire OnChange. An empty log
    // shows that the closures were held back while binding.
    EXPECT_EQ(changes, std::vector<std::string>{});
    // The closures are back in place.
    (sm ? restrictedTypes : allTypes)->SetChecked(1);
    // The button that loses its check reports first, then the one that was clicked. With sm 1,
    // clicking restrictedTypes logs all=0 and then restricted=1.
    EXPECT_EQ(changes, sm ? (std::vector<std::string>{"all=0", "restricted=1"})
                          : (std::vector<std::string>{"restricted=0", "all=1"}));
    // MediaTypeMode() follows the bound radio pair at once. The member mediaTypeMode is checked
    // only after Save, which copies the state of the pair into it.
    EXPECT_EQ(p.MediaTypeMode(), 1 - sm);
    EXPECT_EQ(p.ExcludedMediaTypes(), sm ? (TExcludedMediaTypes{3, 9, 10}) : TExcludedMediaTypes{});
    // A second binding takes the mode from the radio pair bound so far, not
    // from the member read at start, and Save stores it.
    changes.clear();
    p.BindControls(patients, scanning, mode1, mode2, variantA, variantB, allTypes, restrictedTypes, sound, picture);
    EXPECT_EQ(allTypes->Checked(), 1 - sm);
    EXPECT_EQ(changes, std::vector<std::string>{});
    p.Save();
    EXPECT_EQ(p.mediaTypeMode, 1 - sm);
    EXPECT_EQ(Stored()["sm"], 1 - sm);
  }
}

TEST_F(MainParamsTest, SelPacIsLeftAsStoredWithoutASelectedPatient) {
  Store({{"selPac", 5}});
  BuildControls();
  CMainParams p;
  p.LoadMenuOptions();
  Bind(p);
  p.LoadOptions();
  // The row is selected but its data is not set, so there is no patient id to write, and Save must
  // leave the stored 5 alone.
  patients->AddRow();  // a row without a patient
  patients->selectedIndex = 0;
  p.Save();
  EXPECT_EQ(Stored()["selPac"], 5);
  // The list has one row, so index 3 points at nothing. Save has to treat this like no selection
  // instead of reading past the rows.
  patients->selectedIndex = 3;  // out of range
  p.Save();
  EXPECT_EQ(Stored()["selPac"], 5);
}

TEST_F(MainParamsTest, ADamagedOrUnusableSettingsFileNeverStopsTheProgram) {
  {
    // The stream lives in its own block so that the file is flushed and closed before the settings
    // are read. Binary mode keeps the bytes exactly as written.
    std::ofstream damaged(dir.Path() / "registry.ini", std::ios::binary);
    // The first header lacks its closing bracket, and the values after it have no digits, wrong
    // digits or an unfinished name. The later header is well formed, so the reader does reach the
    // key, but the values there are unusable too.
    damaged << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\Rivo.Zenara\\Options\\main\n"
            << "\"ssek\"=dword:\n\"d\"=dword:zz\n\"sm\n\xff\xfe";
    // The zero byte is put separately because writing a string literal with << stops at the first
    // zero.
    damaged.put('\0');
    damaged << "garbage\n[\n\"=\"\n"
            << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\Rivo.Zenara\\Options\\main]\n\"ssek\"=dword:\n\"p2s\"=\"x\n";
  }
  for (bool directory : {false, true}) {
    SCOPED_TRACE(directory ? "the settings file is a folder" : "a damaged settings file");
    if (directory) {
      // A folder at the path of the settings file cannot be read or written as a file, so this
      // round covers a Save that cannot store anything and still must not throw.
      std::filesystem::create_directories(dir.Path() / "folder");
      UseStore(dir.Path() / "folder");
    }
    BuildControls();
    CMainParams p;
    EXPECT_NO_THROW(p.LoadMenuOptions());
    Bind(p);
    EXPECT_NO_THROW(p.LoadOptions());
    // Unusable values end up as the defaults: a step of 1, media-type mode 1 and the first
    // scanning mode checked.
    EXPECT_EQ(p.scanningStep, 1);
    EXPECT_EQ(p.mediaTypeMode, 1);
    EXPECT_EQ(mode1->Checked(), 1);
    EXPECT_NO_THROW(p.Save());
  }
}

}  // namespace
