// The plug-in host: the identifier table, loading a folder of fixture modules
// into their slots, its errors in order and one by one, the skin step and the
// identifier cut to the caller's buffer.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>

#include "app/shell/PluginHost.h"
#include "platform/Exception.h"
#include "platform/window/WindowSystem.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TempDir.h"

using namespace shell;

namespace {

// The fixtures only check that the host hands over a database object; they
// never use it, so any address stands for one.
alignas(8) unsigned char databaseStandIn[8];
CDBFExtended* const kDb = reinterpret_cast<CDBFExtended*>(databaseStandIn);

struct Scan {
  PluginScan result;
  std::vector<UnicodeString> statuses;
  std::vector<int> skins;
};

Scan ScanFixtures() {
  Scan scan;
  PluginHostHooks hooks;
  hooks.status = [&](const UnicodeString& text) { scan.statuses.push_back(text); };
  hooks.loadSkin = [&](int slot) { scan.skins.push_back(slot); };
  scan.result = LoadPlugins(SHELL_FIXTURE_FOLDER, kDb, hooks);
  return scan;
}

TEST(PluginHost, IdentifierTable) {
  const std::pair<const wchar_t*, int> cases[] = {
      {L"pokaz.1", 0}, {L"cwiczenia.1", 1}, {L"test.1", 2}, {L"memory.1", 3}, {L"podpisywanie.1", 4},
      {L"choose.1", 5}, {L"MEMORY.1", -1}, {L"memory.2", -1}, {L"", -1}, {L"memory.1 ", -1},
  };
  for (const auto& [identifier, slot] : cases) EXPECT_EQ(SlotOfIdentifier(identifier), slot) << identifier;
}

TEST(PluginHost, FixtureFolderFillsItsSlotsAndCollectsTheErrorsInOrder) {
  Scan scan = ScanFixtures();
  const auto& slots = scan.result.slots;

  // The good ones, the mixed-case identifier and the one whose task
  // registration fails all sit in their slots, initialised.
  for (int slot : {kSlotChoose, kSlotCwiczenia, kSlotMemory, kSlotPodpisywanie}) {
    ASSERT_NE(slots[slot], nullptr) << slot;
    EXPECT_TRUE(slots[slot]->IsInitialized()) << slot;
  }
  EXPECT_TRUE(slots[kSlotChoose]->IsDatabaseReady());
  EXPECT_TRUE(slots[kSlotCwiczenia]->IsDatabaseReady());
  EXPECT_TRUE(slots[kSlotMemory]->IsDatabaseReady());
  EXPECT_FALSE(slots[kSlotPodpisywanie]->IsDatabaseReady());
  // No interface, or a null one: the slots stay empty.
  EXPECT_EQ(slots[kSlotTest], nullptr);
  EXPECT_EQ(slots[kSlotPokaz], nullptr);

  // Of the two exercise modules the later one holds the slot; each object
  // has had Init and RegisterTask once (the fixtures count them).
  EXPECT_EQ(slots[kSlotCwiczenia]->DestroyForm(), 1);
  EXPECT_EQ(slots[kSlotCwiczenia]->Stop(), 1);

  EXPECT_EQ(scan.result.errors, (std::vector<UnicodeString>{
                                    L"Nieobsługiwana wersja pluginu d_unknown.so",
                                    L"Nie można załadować interfejsu obsługującego plugin e_no_interface.so",
                                    L"Nie można załadować interfejsu obsługującego plugin f_null_interface.so",
                                    L"Nie można sprawdzić wersji pluginu h_no_version.so",
                                    L"Nieobsługiwana wersja pluginu i_empty_identifier.so",
                                    L"Nie można załadować Pluginu k_not_a_library.so",
                                }));

  // One status per module file, in name order; folders and other names are
  // passed by.
  ASSERT_EQ(scan.statuses.size(), 11u);
  EXPECT_EQ(scan.statuses.front(), L"Ładowanie plugin'ów. a_good_choose.so");
  EXPECT_EQ(scan.statuses.back(), L"Ładowanie plugin'ów. k_not_a_library.so");

  // The skin step runs for every known identifier, before the interface is
  // looked up (so also for the modules that then fail), twice for the two
  // exercise modules, never for unknown ones.
  EXPECT_EQ(scan.skins, (std::vector<int>{kSlotChoose, kSlotCwiczenia, kSlotMemory, kSlotTest, kSlotPokaz,
                                          kSlotPodpisywanie, kSlotCwiczenia}));
}

TEST(PluginHost, NoPluginsFolderLoadsNothingAndSaysNothing) {
  rivo::test::TempDir empty;
  bool called = false;
  PluginHostHooks hooks;
  hooks.status = [&](const UnicodeString&) { called = true; };
  PluginScan scan = LoadPlugins(empty.Path(), kDb, hooks);
  EXPECT_FALSE(called);
  EXPECT_TRUE(scan.errors.empty());
  for (auto* slot : scan.slots) EXPECT_EQ(slot, nullptr);
}

TEST(PluginHost, ErrorsAreShownOneByOneUnderPluginError) {
  rivo::test::MessageRecorder recorder;
  ShowPluginErrors({L"pierwszy", L"drugi"});
  ASSERT_EQ(recorder.Messages().size(), 2u);
  EXPECT_EQ(recorder.Messages()[0].caption, L"Plugin Error");
  EXPECT_EQ(recorder.Messages()[0].text, L"pierwszy");
  EXPECT_EQ(recorder.Messages()[1].text, L"drugi");
}

TEST(PluginHost, SkinStepOfEachSlotLoadsItsExercisesSet) {
  // Without a skin there is nothing to load into.
  for (int slot = 0; slot < kPluginSlotCount; ++slot) EXPECT_NO_THROW(LoadPluginSkin(slot));
  // Over an installation without skin files each step stops at the first
  // picture of its own set, which shows which set it loads.
  platform::StartWindowSystem(platform::WindowBackend::Headless);
  rivo::test::TempDir empty;
  setenv("RIVO_HOME", empty.Path().c_str(), 1);
  CScreen screen;
  auto skin = std::make_unique<CAppBitmaps>(&screen);
  AppBit = skin.get();
  const std::pair<int, const wchar_t*> cases[] = {
      {kSlotPokaz, L"bStart_n"},    {kSlotCwiczenia, L"lSkanowanie"}, {kSlotTest, L"lAutoPrz"},
      {kSlotMemory, L"bStart_n"},   {kSlotPodpisywanie, L"lRodzZad"}, {kSlotChoose, L"bStart_n"},
  };
  for (const auto& [slot, firstPicture] : cases) {
    try {
      LoadPluginSkin(slot);
      ADD_FAILURE() << "slot " << slot << " loaded without files";
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find(firstPicture), UnicodeString::npos) << slot << ": " << platform::WideToUtf8(e.Message());
    }
  }
  AppBit = nullptr;
  unsetenv("RIVO_HOME");
}

TEST(PluginHost, IdentifierIsCutToTheCallersCapacity) {
  void* module = dlopen(GOOD_PLUGIN, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  auto getDllVersion = reinterpret_cast<TGetDllVersion>(dlsym(module, kGetDllVersionName));
  ASSERT_NE(getDllVersion, nullptr);
  wchar_t buffer[5];
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  EXPECT_EQ(getDllVersion(buffer, 5), buffer);
  EXPECT_EQ(std::wstring(buffer), L"CHOO");
  wchar_t untouched = L'#';
  getDllVersion(&untouched, 0);
  EXPECT_EQ(untouched, L'#');
}

}  // namespace
