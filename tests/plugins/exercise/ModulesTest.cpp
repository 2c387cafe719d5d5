// The two builds of the plug-in as modules, loaded through the program's
// plug-in host on copies of the small demo installation: their slots and
// identifiers, the registration of the task kinds in each state of the
// database, and the version message of a settings object of the other
// mode.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/shell/PluginHost.h"
#include "tests/plugins/exercise/ExerciseFixture.h"
#include "tests/support/InstallationCache.h"

namespace {

namespace fs = std::filesystem;
using rivo::test::Query;
using Table = std::vector<std::vector<std::string>>;

// Loads the two builds of the exercise plug-in as shared modules and checks what the program's
// host makes of them. Each test gets its own copy of one demo installation, deletes rows in its
// data file where a gap is wanted, and only then opens the database and scans a folder with
// shell::LoadPlugins, because the modules register their task kinds during that scan. The results
// are read by slot number. The recording builds also write their window calls to the file named in
// RIVO_CW_RECORD, which the last test compares as one text.
const fs::path kFolder = EXERCISE_FOLDER;

class ModulesTest : public rivo::test::ExerciseTest {
 protected:
  // The installation is made once for the suite and copied for each test, so deleting rows in one
  // test cannot change what the next one finds.
  static void SetUpTestSuite() {
    demo_ = new rivo::test::CachedInstallation(rivo::test::CachedAdminInstallation("demo-small", "demo --small"));
  }
  static void TearDownTestSuite() { delete demo_; }
  void SetUp() override {
    ExerciseTest::SetUp();
    // A fatal failure here makes googletest skip the test body but still run TearDown, so the
    // cleanup there must cope with a half-finished setup.
    ASSERT_EQ(demo_->outcome.status, 0) << demo_->outcome.output;
    ASSERT_TRUE(rivo::test::CopyInstallation(*demo_, Home()));
    // The environment belongs to the whole process, so TearDown removes the variable again and
    // later tests do not record into a folder of this one.
    setenv("RIVO_CW_RECORD", (dir.Path() / "calls.txt").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("RIVO_CW_RECORD");
    ExerciseTest::TearDown();
  }
  fs::path Home() const { return dir.Path() / "Demo"; }
  void Exec(const std::string& sql) { rivo::test::ExecOnDataFile(Home() / "rivo.od", sql); }
  // Gives everything recorded so far in this test, not just the last call; a file that was never
  // written reads as empty text.
  std::string Calls() {
    std::ifstream in(dir.Path() / "calls.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static rivo::test::CachedInstallation* demo_;
};

rivo::test::CachedInstallation* ModulesTest::demo_ = nullptr;

// getDllVersion and a fresh object of one module file, as the host binds them.
struct Module {
  // RTLD_NOW resolves the symbols at once, so an unresolved function shows up here as a null
  // handle and not in the middle of a test. RTLD_LOCAL keeps the equally named exports of the two
  // builds apart.
  explicit Module(const fs::path& file) : handle(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  ~Module() {
    if (handle) dlclose(handle);
  }
  std::wstring Identifier() const {
    // The buffer starts as "?", so an entry point that writes nothing is told apart from one that
    // gives an empty identifier.
    wchar_t buffer[32] = L"?";
    reinterpret_cast<TGetDllVersion>(dlsym(handle, kGetDllVersionName))(buffer, 32);
    return buffer;
  }
  IExternTab* NewObject() const { return reinterpret_cast<TGetInterface>(dlsym(handle, kGetInterfaceName))(); }
  void* handle;
};

TEST_F(ModulesTest, BothBuildsFillTheirSlotsWithTheirIdentifiers) {
  const Module exercise(kFolder / "Plugins/recording_exercise_cwiczenia.so");
  const Module test(kFolder / "Plugins/recording_exercise_test.so");
  ASSERT_TRUE(exercise.handle && test.handle) << dlerror();
  EXPECT_EQ(exercise.Identifier(), L"CWICZENIA.1");
  EXPECT_EQ(test.Identifier(), L"TEST.1");
  // Like the host, the test keeps the object for the process's life.
  static IExternTab* const fresh = exercise.NewObject();
  // This object was made outside a scan and has been given no database, so both flags are still
  // false; the host's own objects below have them set.
  EXPECT_FALSE(fresh->IsInitialized());
  EXPECT_FALSE(fresh->IsDatabaseReady());

  rivo::test::InstallationDatabase home(Home());
  // Taken before the scan, so that the comparison at the end shows any row the modules add or
  // change.
  const Table kinds = Query(*home, L"select * from Zadania order by idZadania");
  const shell::PluginScan scan = shell::LoadPlugins(kFolder, &*home, {});
  EXPECT_TRUE(scan.errors.empty());
  for (int slot = 0; slot < shell::kPluginSlotCount; ++slot) {
    const bool ours = slot == shell::kSlotCwiczenia || slot == shell::kSlotTest;
    // Checks both directions: our two slots must be filled and the others must stay null. It has
    // to be an ASSERT, since the lines below use the pointer.
    ASSERT_EQ(scan.slots[static_cast<size_t>(slot)] != nullptr, ours) << slot;
    if (!ours) continue;
    EXPECT_TRUE(scan.slots[static_cast<size_t>(slot)]->IsInitialized());
    EXPECT_TRUE(scan.slots[static_cast<size_t>(slot)]->IsDatabaseReady());
  }
  EXPECT_EQ(Query(*home, L"select * from Zadania order by idZadania"), kinds);  // nothing inserted
}

// What rivo-admin makes: a new demo links both built modules in its own
// "Plugins", and the host loading from there fills slots 1 and 2.
TEST_F(ModulesTest, ANewDemoLinksBothModulesAndTheHostFillsTheirSlots) {
  // symlink_status looks at the entry itself, where status would follow the link and describe the
  // module it points to.
  for (const char* name : {"ExerciseDrill.so", "ExerciseDrillTest.so"})
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Home() / "Plugins" / name))) << name;
  rivo::test::InstallationDatabase home(Home());
  const shell::PluginScan scan = shell::LoadPlugins(Home(), &*home, {});
  for (int slot : {shell::kSlotCwiczenia, shell::kSlotTest}) {
    ASSERT_NE(scan.slots[static_cast<size_t>(slot)], nullptr) << slot;
    EXPECT_TRUE(scan.slots[static_cast<size_t>(slot)]->IsDatabaseReady()) << slot;
  }
}

TEST_F(ModulesTest, WithoutKind3TheFirstBuildInsertsItAndTheOtherFindsIt) {
  Exec("delete from Zadania where idZadania = 3");
  rivo::test::InstallationDatabase home(Home());
  const shell::PluginScan scan = shell::LoadPlugins(kFolder, &*home, {});
  EXPECT_TRUE(scan.slots[shell::kSlotCwiczenia]->IsDatabaseReady());
  EXPECT_TRUE(scan.slots[shell::kSlotTest]->IsDatabaseReady());
  // Exactly one row must come back: the first build inserts kind 3, and the other build, scanned
  // on the same database, must not add a second.
  EXPECT_EQ(Query(*home, L"select * from Zadania where idZadania = 3"),
            (Table{{"3", "Cwiczenia", "Cwiczenia", "Cwiczenia", "NULL", "3"}}));
}

TEST_F(ModulesTest, AFailingDatabaseLeavesBothInitialisedButNotReady) {
  Exec("delete from Zadania where idZadania = 3");
  rivo::test::InstallationDatabase home(Home());
  // Only the connection is closed; the object stays, so the scan still receives a database to ask.
  // Initialisation does not depend on it, but readiness does.
  home->Database()->Close();
  const shell::PluginScan scan = shell::LoadPlugins(kFolder, &*home, {});
  for (int slot : {shell::kSlotCwiczenia, shell::kSlotTest}) {
    EXPECT_TRUE(scan.slots[static_cast<size_t>(slot)]->IsInitialized());
    EXPECT_FALSE(scan.slots[static_cast<size_t>(slot)]->IsDatabaseReady());
    EXPECT_EQ(scan.slots[static_cast<size_t>(slot)]->RegisterTask(&*home), -1);
  }
}

TEST_F(ModulesTest, TheTestBuildWithoutKind4IsNotReady) {
  Exec("delete from Zadania where idZadania = 4");
  rivo::test::InstallationDatabase home(Home());
  const shell::PluginScan scan = shell::LoadPlugins(kFolder, &*home, {});
  EXPECT_TRUE(scan.slots[shell::kSlotCwiczenia]->IsDatabaseReady());
  EXPECT_FALSE(scan.slots[shell::kSlotTest]->IsDatabaseReady());
  EXPECT_EQ(scan.slots[shell::kSlotTest]->RegisterTask(&*home), -1);
  // Unlike kind 3, a missing kind 4 is not inserted by the modules, so the count stays at 0.
  EXPECT_EQ(Query(*home, L"select count(*) from Zadania where idZadania = 4"), (Table{{"0"}}));
}

TEST_F(ModulesTest, AnExerciseSettingsObjectInTheTestBuildShowsTheVersionMessageOnEachStart) {
  rivo::test::InstallationDatabase home(Home());
  const shell::PluginScan scan = shell::LoadPlugins(kFolder, &*home, {});
  IExternTab* test = scan.slots[shell::kSlotTest];
  ASSERT_TRUE(test);
  // The window is named by the build and placed at the record's corner.
  screen.screenLeft = 40;
  screen.screenTop = 30;
  test->CreateForm(nullptr, &screen);
  Panel(0);
  Words(3);
  // The module checks the words' files on disk itself (the test's probe
  // is not the module's): each word's picture is there.
  fs::create_directories(Home() / "data" / "obr");
  std::ofstream(Home() / "data" / "obr" / "kot.+jpg") << "x";
  // One file name serves all the items, so the single file written above is enough for every word.
  for (auto& [id, item] : library->media) item->uri.SetString(L"kot.+jpg");
  const char* previousHome = std::getenv("RIVO_HOME");
  // The text is copied because the setenv below may invalidate the pointer from getenv.
  const std::string savedHome = previousHome ? previousHome : "";
  setenv("RIVO_HOME", Home().c_str(), 1);
  // The destructor puts the variable back even when the test leaves early. It keeps a reference,
  // so savedHome must be declared before it.
  struct HomeBack {
    const std::string& saved;
    ~HomeBack() {
      if (saved.empty()) unsetenv("RIVO_HOME");
      else setenv("RIVO_HOME", saved.c_str(), 1);
    }
  } homeBack{savedHome};
  Launch();
  settings->database = &*home;
  // The calls of one start, in order. The message comes first and does not stop the start: the
  // window still goes on to step 1.
  const std::string start =
      "Message Błąd wersji VERSION_CTL|Błąd wersji VERSION_CTL lub VERSION_CT\n"
      "SwitchToExercise\nHideScanButton\nArrangeTestResults open\nShowStep 1\n";
  EXPECT_EQ(test->Start(nullptr, settings.get()), 1);
  EXPECT_EQ(test->Start(nullptr, settings.get()), 1);
  EXPECT_EQ(Calls(), "CreateCwWindow Test at 40,30\n" + start + start);
  // With the mode changed to 1 the message line drops out. The record keeps growing, so the
  // expected text repeats both earlier starts before the new one.
  settings->mode = 1;
  EXPECT_EQ(test->Start(nullptr, settings.get()), 1);
  EXPECT_EQ(Calls(), "CreateCwWindow Test at 40,30\n" + start + start +
                         "SwitchToExercise\nHideScanButton\nArrangeTestResults open\nShowStep 1\n");
}

}  // namespace
