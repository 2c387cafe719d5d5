// rivo-admin against damaged settings, databases and names, interrupted and
// concurrent runs: each refusal says in Polish which file is at fault and
// leaves every byte as it was.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "tests/support/RunCommand.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using rivo::test::CommandOutcome;
using rivo::test::ReadWholeFile;
using rivo::test::RunAdmin;
using rivo::test::ShellQuote;

// Settings and HOME of the case's own, inside its folder.
std::string Environment(const fs::path& dir) {
  return "RIVO_REGISTRY=" + ShellQuote(dir / "settings.ini") + " HOME=" + ShellQuote(dir);
}

CommandOutcome Admin(const fs::path& dir, const std::string& arguments) {
  return RunAdmin(arguments, Environment(dir));
}

// Every entry below the folder with its kind, mode and bytes (a link's target); the store's
// lock file (made by whoever waits for the store, empty) aside.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> entries;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.path().filename() == "settings.ini.lock") continue;
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    std::string& entry = entries[fs::relative(e.path(), dir).string()];
    entry = std::to_string(st.st_mode) + ":";
    // A linked plug-in module is judged by where it points, not by reading
    // the build's module through the link.
    if (e.is_symlink()) {
      entry += "-> " + fs::read_symlink(e.path()).string();
    } else if (e.is_regular_file()) {
      entry += ReadWholeFile(e.path());
    }
  }
  return entries;
}

void MustInit(const fs::path& dir, const fs::path& home) {
  const CommandOutcome init = Admin(dir, "init --no-skin " + ShellQuote(home));
  ASSERT_EQ(init.status, 0) << init.output;
}

void Overwrite(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

struct Case {
  const char* what;
  // Damages what the case needs below its folder and returns the command.
  std::function<std::string(const fs::path& dir)> arrange;
  std::vector<std::string> messages;  // each in the output
};

TEST(RivoAdminDamage, EveryRefusalNamesTheFileAndChangesNothing) {
  const Case cases[] = {
      {"init: a store that cannot be read",
       [](const fs::path& d) {
         fs::create_directory(d / "settings.ini");
         return "init --no-skin " + ShellQuote(d / "Nowa");
       },
       {"Nie można odczytać ustawień", "settings.ini"}},
      {"init: the store names an installation that moved",
       [](const fs::path& d) {
         MustInit(d, d / "Stara");
         fs::rename(d / "Stara", d / "Przeniesiona");
         return "init --no-skin " + ShellQuote(d / "Nowa");
       },
       {"której tam nie ma", "Stara", "settings.ini"}},
      {"init: the store holds a password without a folder",
       [](const fs::path& d) {
         MustInit(d, d / "Stara");
         std::string store = ReadWholeFile(d / "settings.ini");
         const size_t line = store.find("\"AppPath\"");
         store.erase(line, store.find('\n', line) + 1 - line);
         Overwrite(d / "settings.ini", store);
         fs::remove_all(d / "Stara");
         return "init --no-skin " + ShellQuote(d / "Nowa");
       },
       {"bez ścieżki instalacji", "settings.ini"}},
      {"init: a backslash in the folder's name",
       [](const fs::path& d) { return "init --no-skin " + ShellQuote(d / "a\\b"); },
       {"zawiera znak \"\\\"", "a\\b"}},
      {"encode: a backslash in one name of the batch",
       [](const fs::path& d) {
         for (const char* name : {"kot.bmp", "a\\b.bmp", "pies.bmp"}) Overwrite(d / name, "BM0123456789");
         return "encode " + ShellQuote(d / "kot.bmp") + " " + ShellQuote(d / "a\\b.bmp") + " " +
                ShellQuote(d / "pies.bmp");
       },
       {"zawiera znak", "a\\b.bmp", "nic nie przetworzono"}},
      {"decode: the last name of the batch is missing",
       [](const fs::path& d) {
         Overwrite(d / "kot.+bmp", "BM0123456789");
         return "decode " + ShellQuote(d / "kot.+bmp") + " " + ShellQuote(d / "brak.+bmp");
       },
       {"brak.+bmp", "nie istnieje", "nic nie przetworzono"}},
      {"check: a settings file of random bytes",
       [](const fs::path& d) {
         MustInit(d, d / "Rivo");
         std::string bytes(4096, '\0');
         for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
         Overwrite(d / "settings.ini", bytes);
         return "check " + ShellQuote(d / "Rivo");
       },
       {"Brak hasła bazy danych w ustawieniach instalacji.", "settings.ini", "nie jest plikiem ustawień",
        "rivo-admin init"}},
      {"check: a database file of no bytes",
       [](const fs::path& d) {
         MustInit(d, d / "Rivo");
         Overwrite(d / "Rivo" / "rivo.od", "");
         return "check " + ShellQuote(d / "Rivo");
       },
       {"rivo.od jest uszkodzony", "backupDb"}},
      {"check: a database file that is no database",
       [](const fs::path& d) {
         MustInit(d, d / "Rivo");
         Overwrite(d / "Rivo" / "rivo.od", "to nie jest baza danych");
         return "check " + ShellQuote(d / "Rivo");
       },
       {"rivo.od jest uszkodzony", "backupDb"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rivo::test::TempDir dir;
    const fs::path d = fs::canonical(dir.Path());
    const std::string command = c.arrange(d);
    const auto before = Snapshot(d);
    const CommandOutcome outcome = Admin(d, command);
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    for (const std::string& m : c.messages) EXPECT_NE(outcome.output.find(m), std::string::npos) << m << "\n" << outcome.output;
    EXPECT_EQ(Snapshot(d), before);
  }
}

// An installation on a read-only file system (or, for a user other than
// root, in a folder without the right to write): the database cannot be
// opened, and `check`, which opens it as the program's start does, says that
// the folder cannot be written, naming it.
TEST(RivoAdminDamage, AReadOnlyInstallationFolderIsNamed) {
  rivo::test::TempDir dir;
  const fs::path d = fs::canonical(dir.Path());
  const fs::path home = d / "Rivo";
  MustInit(d, home);
  const std::string admin = Environment(d) + " " + ShellQuote(RIVO_ADMIN_PROGRAM) + " check " + ShellQuote(home);
  std::string command;
  if (::geteuid() == 0) {
    // Root writes whatever the modes say: a read-only view of the folder in a
    // mount namespace of the command's own.
    if (rivo::test::RunCommand("unshare -m true").status != 0) GTEST_SKIP() << "no mount namespace here";
    command = "unshare -m sh -c " +
              ShellQuote("mount --bind " + ShellQuote(home) + " " + ShellQuote(home) + " && mount -o remount,bind,ro " +
                         ShellQuote(home) + " && " + admin);
  } else {
    fs::permissions(home, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    command = admin;
  }
  const CommandOutcome outcome = rivo::test::RunCommand(command);
  fs::permissions(home, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(outcome.status, 1) << outcome.output;
  for (const std::string& m : {"Nie można otworzyć bazy danych \"" + (home / "rivo.od").string() + "\"",
                               "nie można zapisywać w folderze \"" + home.string() + "\""})
    EXPECT_NE(outcome.output.find(m), std::string::npos) << m << "\n" << outcome.output;
  EXPECT_EQ(outcome.output.find("disk I/O error"), std::string::npos) << outcome.output;
}

// An init killed half way leaves a database and a workgroup file; `check`
// names them a half-made installation, and the next init knows them for one
// and makes a whole one.
TEST(RivoAdminDamage, AnInitKilledHalfWayIsReplacedByTheNext) {
  for (const int signal : {SIGTERM, SIGHUP, SIGKILL}) {
    SCOPED_TRACE(signal);
    rivo::test::TempDir dir;
    const fs::path d = fs::canonical(dir.Path());
    const fs::path home = d / "Rivo";
    const pid_t child = ::fork();
    if (child == 0) {
      ::setenv("RIVO_REGISTRY", (d / "settings.ini").c_str(), 1);
      ::setenv("HOME", d.c_str(), 1);
      ::execl(RIVO_ADMIN_PROGRAM, RIVO_ADMIN_PROGRAM, "init", home.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Killed while it draws the skin: the files are there, the settings not.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(home / "data" / "obr") && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::kill(child, signal);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the init ended before it was killed";
    ASSERT_TRUE(fs::exists(home / "rivo.od"));
    // Named for what it is, with how to finish it, not a generic refusal.
    const CommandOutcome halfMade = Admin(d, "check " + ShellQuote(home));
    EXPECT_EQ(halfMade.status, 1);
    EXPECT_NE(halfMade.output.find("jest niedokończona instalacja"), std::string::npos) << halfMade.output;
    EXPECT_NE(halfMade.output.find("rivo-admin init " + home.string()), std::string::npos) << halfMade.output;

    const CommandOutcome again = Admin(d, "init --no-skin " + ShellQuote(home));
    EXPECT_EQ(again.status, 0) << again.output;
    const CommandOutcome check = Admin(d, "check " + ShellQuote(home));
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(Admin(d, "init --no-skin " + ShellQuote(home)).output.find("jest już instalacja"), std::string::npos);
  }
}

// Inits run at once into several folders with one store: one of them makes
// its installation, each other one refuses and leaves nothing, and the store
// holds the password of the one made.
TEST(RivoAdminDamage, ConcurrentInitsLeaveOneInstallationAndItsPassword) {
  rivo::test::TempDir dir;
  const fs::path d = fs::canonical(dir.Path());
  constexpr int kInits = 4;
  std::string script;
  for (int i = 0; i < kInits; ++i) {
    const std::string n = std::to_string(i);
    script += "( " + Environment(d) + " " + ShellQuote(RIVO_ADMIN_PROGRAM) + " init --no-skin " +
              ShellQuote(d / ("i" + n)) + " >" + ShellQuote(d / ("out" + n)) + " 2>&1; echo $? >" +
              ShellQuote(d / ("status" + n)) + " ) & ";
  }
  script += "wait";
  ASSERT_EQ(rivo::test::RunCommand(script).status, 0);

  int made = -1, refused = 0;
  for (int i = 0; i < kInits; ++i) {
    const std::string n = std::to_string(i);
    const std::string output = ReadWholeFile(d / ("out" + n));
    EXPECT_EQ(output.find("Nie można zapisać"), std::string::npos) << output;
    if (ReadWholeFile(d / ("status" + n)) == "0\n") {
      EXPECT_EQ(made, -1) << "two inits reported success";
      made = i;
    } else {
      EXPECT_NE(output.find("inną instalację"), std::string::npos) << output;
      EXPECT_FALSE(fs::exists(d / ("i" + n)));
      ++refused;
    }
  }
  ASSERT_NE(made, -1);
  EXPECT_EQ(refused, kInits - 1);
  const CommandOutcome check = Admin(d, "check " + ShellQuote(d / ("i" + std::to_string(made))));
  EXPECT_EQ(check.status, 0) << check.output;
}

// Under an umask of 000 the folders an init makes are 0755, not writable by
// everyone, and the settings' own folder is the user's alone.
TEST(RivoAdminDamage, FoldersHaveTheirModesUnderAnyUmask) {
  rivo::test::TempDir dir;
  const fs::path d = fs::canonical(dir.Path());
  const fs::path home = d / "Rivo";
  const CommandOutcome init = RunAdmin("init --no-skin " + ShellQuote(home),
                                       "umask 000; RIVO_REGISTRY=" + ShellQuote(d / "cfg" / "settings.ini"));
  ASSERT_EQ(init.status, 0) << init.output;
  struct stat st {};
  ASSERT_EQ(::stat((d / "cfg").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  ASSERT_EQ(::stat(home.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);
  int folders = 0;
  for (const auto& e : fs::recursive_directory_iterator(home)) {
    ASSERT_EQ(::lstat(e.path().c_str(), &st), 0);
    if (S_ISDIR(st.st_mode)) {
      EXPECT_EQ(st.st_mode & 07777, 0755u) << e.path();
      ++folders;
    } else if (!S_ISLNK(st.st_mode)) {
      // A link to a built plug-in module has no mode of its own.
      EXPECT_EQ(st.st_mode & 0022, 0u) << e.path();
    }
  }
  EXPECT_GT(folders, 5);
}

}  // namespace
