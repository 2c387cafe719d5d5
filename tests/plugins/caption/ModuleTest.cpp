// The module CaptionDrill as the host loads it: found in slot 4,
// initialised and database-ready with kind 5 and its option catalogue, even
// from a program folder without its skin files.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/shell/PluginHost.h"
#include "platform/window/WindowSystem.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TempDir.h"

namespace {

TEST(CaptionModule, TheHostFindsItInSlot4AndItsTaskKindIsRegistered) {
  platform::StartWindowSystem(platform::WindowBackend::Headless);
  rivo::test::DatabaseFixture fixture;
  std::unique_ptr<CDBFExtended> db = fixture.Open();
  rivo::test::Exec(*db, L"delete from OpcjeZadania where idZadania = 5");
  rivo::test::TempDir program;
  std::filesystem::create_directories(program.Path() / "Plugins");
  std::filesystem::create_symlink(CAPTION_MODULE, program.Path() / "Plugins" / "CaptionDrill.so");
  const shell::PluginScan scan = shell::LoadPlugins(program.Path(), db.get(), {});
  EXPECT_TRUE(scan.errors.empty());
  for (int slot = 0; slot < shell::kPluginSlotCount; ++slot)
    EXPECT_EQ(scan.slots[static_cast<size_t>(slot)] != nullptr, slot == shell::kSlotPodpisywanie) << slot;
  IExternTab* caption = scan.slots[shell::kSlotPodpisywanie];
  ASSERT_TRUE(caption);
  EXPECT_TRUE(caption->IsInitialized());
  EXPECT_TRUE(caption->IsDatabaseReady());
  EXPECT_EQ(rivo::test::QueryInt(*db, L"select count(*) from OpcjeZadania where idZadania = 5"), 14);
  EXPECT_EQ(rivo::test::QueryInt(*db, L"select count(*) from Zadania where idZadania = 5"), 1);
}

}  // namespace
