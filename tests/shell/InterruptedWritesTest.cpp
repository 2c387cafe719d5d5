// What a run killed at chosen points leaves in the installation, and what
// the next start leaves of it: the backup copy's temporary, a word save's
// or an import's media files and their temporaries, a template save's file
// and its temporary go; a finished backup, the files of committed rows and a
// running writer's temporary stay.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/manager/MediaJournal.h"
#include "app/shell/StartupDatabase.h"
#include "app/shell/VersionInfo.h"
#include "platform/ReplacementFile.h"
#include "shared/db/DatabaseSettings.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/LibraryBuilder.h"
#include "tests/support/MessageRecorder.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

void WriteBytes(const fs::path& file, size_t size) {
  std::ofstream(file, std::ios::binary) << std::string(size, 'x');
}

// Everything below Data/, relative to it, sorted.
Names Left(const fs::path& home) {
  Names names;
  for (const auto& entry : fs::recursive_directory_iterator(home / "Data"))
    if (!entry.is_directory()) names.push_back(fs::relative(entry.path(), home / "Data").string());
  std::sort(names.begin(), names.end());
  return names;
}

// The kill point: nothing after it runs, no destructor either.
void KillHere() { ::raise(SIGKILL); }

struct KillPoint {
  const char* what;
  // Runs in a child process and ends in KillHere.
  std::function<void(const fs::path& home)> run;
  Names left;  // besides what every case keeps
};

TEST(InterruptedWrites, TheNextStartRemovesWhatAKilledRunLeftAndNothingElse) {
  const std::string running = ".rivo-" + std::to_string(::getpid()) + "-abcdef";
  const KillPoint points[] = {
      {"a backup copy midway",
       [](const fs::path& home) {
         platform::TReplacementFile copy(home / "Data/backupDb/rivo.od.2026_12_17.06-00-00", 0600);
         const std::string block(1 << 20, 'd');
         copy.Write(block.data(), block.size());
         KillHere();
       },
       {}},
      {"a word save after its file, before the commit",
       [](const fs::path& home) {
         manager::MediaJournal journal(home);
         journal.AddFile(home / "Data/obr/__nowyplik.+jpg");
         WriteBytes(home / "Data/obr/__nowyplik.+jpg", 300);
         journal.Written(home / "Data/obr/__nowyplik.+jpg");
         KillHere();
       },
       {}},
      {"an import while it copies its third file",
       [](const fs::path& home) {
         manager::MediaJournal journal(home);
         for (const char* name : {"Data/obr/pies.+jpg", "Data/dzw/pies.+wav"}) {
           journal.AddFile(home / name);
           WriteBytes(home / name, 200);
           journal.Written(home / name);
         }
         journal.AddFile(home / "Data/sce/pies.mpg");
         platform::TReplacementFile copy(home / "Data/sce/pies.mpg");
         copy.Write("\x10partial", 8);
         KillHere();
       },
       {}},
      {"a template save after its file, before the commit",
       [](const fs::path& home) {
         WriteBytes(home / "Data/sh/2", 16);
         WriteBytes(home / "Data/sh/3.tmp", 8);
         WriteBytes(home / "Data/sh/1.tmp", 8);
         KillHere();
       },
       {}},
      {"an import after its commit, before its list went",
       [](const fs::path& home) {
         manager::MediaJournal journal(home);
         journal.AddFile(home / "Data/obr/__zapisany.+jpg");
         WriteBytes(home / "Data/obr/__zapisany.+jpg", 100);
         journal.Written(home / "Data/obr/__zapisany.+jpg");
         KillHere();
       },
       {"obr/__zapisany.+jpg"}},
  };
  for (const KillPoint& point : points) {
    SCOPED_TRACE(point.what);
    rivo::test::DatabaseFixture fixture;
    const fs::path home = fixture.Folder();
    for (const char* folder : {"Data/backupDb", "Data/obr", "Data/dzw", "Data/sce", "Data/sh"})
      fs::create_directories(home / folder);
    fixture.ExecFile("update DatabaseInfo set ver = " + std::to_string(TVersionInfo().GetVersionNumber(4)) +
                     "; insert into Szablony (idSzablonu, nazwa, typ, opis, wpisano) values (1, 'stary', 0, '', 3)");
    {
      // The committed rows: the stored word's file and the one of the
      // import whose list was left.
      std::unique_ptr<CDBFExtended> db = fixture.Open();
      rivo::test::LibraryBuilder build(*db);
      build.Media(1, L"kot.+jpg");
      build.Media(1, L"__zapisany.+jpg");
    }
    WriteBytes(home / "Data/obr/kot.+jpg", 50);
    WriteBytes(home / "Data/sh/1", 8);
    WriteBytes(home / "Data/backupDb/rivo.od.2026_01_05.10-00-00", 50);
    WriteBytes(home / "Data/backupDb" / running, 10);

    const pid_t child = ::fork();
    if (child == 0) {
      try {
        point.run(home);
      } catch (...) {
      }
      ::_exit(3);  // the kill point was never reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended " << status;
    ASSERT_GT(Left(home).size(), 3u);  // the kill left something

    ASSERT_TRUE(db::WriteDatabasePassword(rivo::test::kTestPassword));
    rivo::test::MessageRecorder recorder;
    std::unique_ptr<CDBFExtended> database;
    ASSERT_EQ(shell::OpenDatabaseAtStartup(database), 0);
    Names expected{"backupDb/" + running, "backupDb/rivo.od.2026_01_05.10-00-00", "obr/kot.+jpg", "sh/1"};
    expected.insert(expected.end(), point.left.begin(), point.left.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Left(home), expected);
    for (const auto& entry : fs::directory_iterator(home))
      EXPECT_NE(entry.path().extension(), ".journal") << "a media list stays: " << entry.path();
  }
}

}  // namespace
