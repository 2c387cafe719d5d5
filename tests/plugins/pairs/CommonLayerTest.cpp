// The small drills' plug-in object on a real database: the task kind
// registered where it lacks and left alone where it exists, a closed
// connection, the screen copy of CreateForm; and the memory game's module
// as the host loads it.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/shell/PluginHost.h"
#include "platform/window/WindowSystem.h"
#include "plugins/common/SmallPlugin.h"
#include "shared/skin/Screen.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TempDir.h"

namespace {

using rivo::test::DatabaseFixture;
using rivo::test::Query;
using Table = std::vector<std::vector<std::string>>;

// Lets CreateForm run to its end without a real drill window: starting and stopping have no
// effect.
struct NoWindow : plugin::ISmallDrillWindow {
  void Start(TComponent*, IParams*) override {}
  void Stop() override {}
};

// A drill with the memory game's kind and a window that does nothing.
class TestDrill final : public plugin::CSmallPlugin {
 public:
  TestDrill(const plugin::TTaskKind* kind, CScreen& copy) : CSmallPlugin(kind, copy) {}
  // Called here and not left to the base: once this destructor is done, virtual calls no longer
  // reach TestDrill.
  ~TestDrill() { DestroyForm(); }
  int made = 0;

 private:
  plugin::ISmallDrillWindow* MakeWindow(TComponent*, CScreen&) override {
    // Counts the windows asked for, so a test can tell whether a call of CreateForm made a new
    // one.
    ++made;
    // The caller gets the only pointer; nothing in this class keeps or deletes it.
    return new NoWindow;
  }
};

class CommonLayer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { platform::StartWindowSystem(platform::WindowBackend::Headless); }
  // The order of these members matters: db is opened from fixture, and since members die in
  // reverse order, it goes before fixture does.
  DatabaseFixture fixture;
  std::unique_ptr<CDBFExtended> db = fixture.Open();
  CScreen copy;
};

const char* const kMemoryRow = "select * from Zadania where idZadania = 1";

TEST_F(CommonLayer, RegisterTaskInsertsTheKindWhereItLacksAndNothingWhereItExists) {
  const Table memory{{"1", "Memory", "Memory", "Gra memory", "NULL", "1"}};
  EXPECT_EQ(Query(*db, platform::Utf8ToWide(kMemoryRow)), memory);  // the schema's own row
  // Sorted by id, so the later comparison of the whole table doesn't depend on row order; an
  // added, lost or altered row would show.
  const Table before = Query(*db, L"select * from Zadania order by idZadania");
  TestDrill drill(&plugin::kMemoryTaskKind, copy);
  EXPECT_FALSE(drill.IsDatabaseReady());
  EXPECT_EQ(drill.RegisterTask(db.get()), 1);
  EXPECT_TRUE(drill.IsDatabaseReady());
  EXPECT_EQ(Query(*db, L"select * from Zadania order by idZadania"), before);

  rivo::test::Exec(*db, L"delete from Zadania where idZadania = 1");
  // A new object, because drill is already ready and could not show that the insert sets the flag.
  TestDrill fresh(&plugin::kMemoryTaskKind, copy);
  EXPECT_EQ(fresh.RegisterTask(db.get()), 1);
  EXPECT_TRUE(fresh.IsDatabaseReady());
  EXPECT_EQ(Query(*db, platform::Utf8ToWide(kMemoryRow)), memory);

  // A second kind shows that the inserted row follows the kind given to the constructor.
  rivo::test::Exec(*db, L"delete from Zadania where idZadania = 6");
  TestDrill choose(&plugin::kChooseTaskKind, copy);
  EXPECT_EQ(choose.RegisterTask(db.get()), 1);
  EXPECT_EQ(Query(*db, L"select * from Zadania where idZadania = 6"),
            (Table{{"6", "Wybieranie", "Wybieranie", "Wybieranie niepasującego elementu.", "NULL", "6"}}));
}

TEST_F(CommonLayer, AClosedConnectionGivesMinusOneAndNotReady) {
  TestDrill drill(&plugin::kMemoryTaskKind, copy);
  ASSERT_EQ(drill.RegisterTask(db.get()), 1);
  // Closed only after one success, so the ready flag has to fall from true back to false.
  db->Database()->Close();
  EXPECT_EQ(drill.RegisterTask(db.get()), -1);
  EXPECT_FALSE(drill.IsDatabaseReady());
  EXPECT_EQ(drill.RegisterTask(nullptr), -1);
  // A drill without a kind touches no database.
  TestDrill show(nullptr, copy);
  // The connection is still closed here, so a result of 1 means that it wasn't needed.
  EXPECT_EQ(show.RegisterTask(db.get()), 1);
  EXPECT_TRUE(show.IsDatabaseReady());
}

TEST_F(CommonLayer, CreateFormCopiesTheScreenRecordAndNullKeepsTheCopy) {
  TestDrill drill(&plugin::kMemoryTaskKind, copy);
  EXPECT_FALSE(drill.IsInitialized());
  EXPECT_TRUE(drill.Init());
  EXPECT_TRUE(drill.IsInitialized());
  CScreen given;
  given.scaleX = 0.8f;
  given.screenLeft = 1280;
  given.resolutionClass = 1;
  EXPECT_EQ(drill.CreateForm(nullptr, &given), 1);
  EXPECT_EQ(copy.scaleX, 0.8f);
  EXPECT_EQ(copy.screenLeft, 1280);
  // The copy still holds 0.8 and class 1 from the call before; a null record must not reset them.
  EXPECT_EQ(drill.CreateForm(nullptr, nullptr), 1);
  EXPECT_EQ(copy.scaleX, 0.8f);
  EXPECT_EQ(copy.resolutionClass, 1);
  // Both calls made a window, the one with the null record too.
  EXPECT_EQ(drill.made, 2);
}

TEST_F(CommonLayer, TheHostFindsTheMemoryGameInSlot3) {
  rivo::test::TempDir program;
  std::filesystem::create_directories(program.Path() / "Plugins");
  // The built module is linked into an otherwise empty folder, so just one slot may be filled.
  std::filesystem::create_symlink(PAIRS_MODULE, program.Path() / "Plugins" / "PairsDrill.so");
  const shell::PluginScan scan = shell::LoadPlugins(program.Path(), db.get(), {});
  EXPECT_TRUE(scan.errors.empty());
  for (int slot = 0; slot < shell::kPluginSlotCount; ++slot)
    EXPECT_EQ(scan.slots[static_cast<size_t>(slot)] != nullptr, slot == shell::kSlotMemory) << slot;
  IExternTab* memory = scan.slots[shell::kSlotMemory];
  ASSERT_TRUE(memory);
  // The test itself calls neither Init nor RegisterTask, so LoadPlugins must have seen to both.
  EXPECT_TRUE(memory->IsInitialized());
  EXPECT_TRUE(memory->IsDatabaseReady());
}

}  // namespace
