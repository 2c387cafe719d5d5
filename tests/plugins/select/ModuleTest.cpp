// The module SelectDrill as the host loads it: found in slot 5, initialised
// and database-ready with its task kind 6 in place.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/shell/PluginHost.h"
#include "platform/window/WindowSystem.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TempDir.h"

namespace {

// Loads the built module through the plugin host from a temporary program folder, with a real
// database, and checks both the slot it lands in and the task row it writes. The row is deleted
// before loading, so finding it afterwards shows that the load put it there.
TEST(SelectModule, TheHostFindsItInSlot5AndItsTaskKindIsRegistered) {
  platform::StartWindowSystem(platform::WindowBackend::Headless);
  rivo::test::DatabaseFixture fixture;
  std::unique_ptr<CDBFExtended> db = fixture.Open();
  rivo::test::Exec(*db, L"delete from Zadania where idZadania = 6");
  rivo::test::TempDir program;
  std::filesystem::create_directories(program.Path() / "Plugins");
  // The host is given the program folder and looks for modules under Plugins, so a link there
  // stands in for an installed module.
  std::filesystem::create_symlink(SELECT_MODULE, program.Path() / "Plugins" / "SelectDrill.so");
  const shell::PluginScan scan = shell::LoadPlugins(program.Path(), db.get(), {});
  EXPECT_TRUE(scan.errors.empty());
  // Checks both directions: the drill's slot is filled and every other slot stays empty.
  for (int slot = 0; slot < shell::kPluginSlotCount; ++slot)
    EXPECT_EQ(scan.slots[static_cast<size_t>(slot)] != nullptr, slot == shell::kSlotChoose) << slot;
  IExternTab* choose = scan.slots[shell::kSlotChoose];
  ASSERT_TRUE(choose);
  EXPECT_TRUE(choose->IsInitialized());
  EXPECT_TRUE(choose->IsDatabaseReady());
  EXPECT_EQ(rivo::test::Query(*db, L"select nazwa, nazwaWyswietlana, opis, uwagi, typ from Zadania where idZadania = 6"),
            (std::vector<std::vector<std::string>>{
                {"Wybieranie", "Wybieranie", "Wybieranie niepasującego elementu.", "NULL", "6"}}));
}

}  // namespace
