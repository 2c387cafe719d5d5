// The main window's import over the small demo, the package chosen by the
// test: a plain package ends without a message, one whose words name groups
// it lacks ends with a message that names them; the chooser opens where a
// package was last opened, without hidden entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/MainForm.h"
#include "app/shell/MainFormUnit.h"
#include "app/shell/MainWindowData.h"
#include "platform/Paths.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/OpenDialog.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace rivo::test;

class MainWindowImport : public ::testing::Test {
 protected:
  void SetUp() override {
    const CachedInstallation demo = CachedAdminInstallation("demo-small", "demo --small");
    ASSERT_EQ(demo.outcome.status, 0) << demo.outcome.output;
    ASSERT_TRUE(CopyInstallation(demo, dir_.Path() / "Rivo"));
    ::setenv("RIVO_HOME", (dir_.Path() / "Rivo").c_str(), 1);
    previous_ = fs::current_path();
    fs::current_path(dir_.Path() / "Rivo");
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    platform::headless::SetMonitors({TRect{0, 0, 1280, 1024}});
    InitialiseMainFormUnit();
    screen_ = std::make_unique<CScreen>();
    database_ = std::make_unique<InstallationDatabase>(dir_.Path() / "Rivo");
    window_ = std::make_unique<shell::TMainForm>(std::make_unique<shell::MainWindowData>(&**database_), Startup());
    window_->Show();
    platform::ProcessMessages();
    window_->importFreeSpace = [](const fs::path&) { return std::optional<uint64_t>(uint64_t{1} << 40); };
  }
  void TearDown() override {
    window_.reset();
    database_.reset();
    FinaliseMainFormUnit();
    fs::current_path(previous_);
    ::unsetenv("RIVO_HOME");
  }

  shell::TMainForm::Startup Startup() {
    shell::TMainForm::Startup startup;
    startup.screen = screen_.get();
    startup.database = &**database_;
    return startup;
  }
  // Imports the package as if it had been chosen in the file chooser.
  void Import(const PackageBuilder& package) {
    const UnicodeString xml = platform::PathToWide(package.Write(dir_.Path() / ("p" + std::to_string(++count_))));
    window_->choosePackageFile = [xml](UnicodeString& fileName) {
      fileName = xml;
      return true;
    };
    window_->ImportResources(nullptr);
  }

  TempDir dir_;
  fs::path previous_;
  MessageRecorder messages_;
  std::unique_ptr<CScreen> screen_;
  std::unique_ptr<InstallationDatabase> database_;
  std::unique_ptr<shell::TMainForm> window_;
  int count_ = 0;
};

TEST_F(MainWindowImport, WordsLeftOutOfTheirGroupsAreNamedWhenTheImportEnds) {
  const size_t before = messages_.Messages().size();  // the start's own, if any
  Import(PackageBuilder::Sample());
  EXPECT_EQ(messages_.Messages().size(), before);

  PackageBuilder p = PackageBuilder::Sample();
  PackageNode* wiewiorka = p.root.Find("slowo", "napis", "wiewiórka");
  wiewiorka->Find("grupa", "idG", "11")->Set("idG", "78");
  wiewiorka->Find("grupa", "idG", "12")->Set("idG", "77");
  Import(p);
  ASSERT_EQ(messages_.Messages().size(), before + 1);
  EXPECT_EQ(platform::WideToUtf8(messages_.Messages().back().caption), "Importowanie zakończone");
  const std::string text = platform::WideToUtf8(messages_.Messages().back().text);
  EXPECT_TRUE(text.starts_with("Importowanie zasobów przebiegło pomyślnie. ")) << text;
  EXPECT_NE(text.find("\n\"wiewiórka\" (grupy 78, 77)"), std::string::npos) << text;
  EXPECT_EQ(text.find("jeż"), std::string::npos) << text;
}

// What a chooser of the import shows as it opens: its folder, its entries
// and its folder line (it is cancelled then).
struct Opened {
  fs::path folder;
  std::vector<UnicodeString> entries;
  UnicodeString shown;
};

TEST_F(MainWindowImport, TheChooserOpensWhereAPackageWasLastOpenedAndHidesHiddenEntries) {
  auto openChooser = [this] {
    std::unique_ptr<TOpenDialog> chooser = window_->PackageChooser();
    Opened seen;
    platform::PostCall(0, {}, [&] {
      seen = {chooser->Folder(), chooser->Entries(), chooser->FolderLabel()->Text};
      chooser->Cancel();
    });
    EXPECT_FALSE(chooser->Execute());
    return seen;
  };
  const fs::path installation = fs::weakly_canonical(dir_.Path() / "Rivo");
  // No package opened yet: the installation's folder.
  EXPECT_EQ(openChooser().folder, installation);

  PackageBuilder package = PackageBuilder::Sample();
  Import(package);
  const fs::path packages = fs::weakly_canonical(dir_.Path() / "p1");
  fs::create_directories(packages / ".config");
  fs::create_directories(packages / "starsze");
  std::ofstream(packages / ".ukryty.xml") << "<root/>";
  const Opened again = openChooser();
  EXPECT_EQ(again.folder, packages);
  EXPECT_EQ(again.shown, platform::ShownPath(platform::PathToWide(packages)));
  for (const UnicodeString& entry : again.entries)
    EXPECT_TRUE(entry == L".." || entry[0] != L'.') << platform::WideToUtf8(entry);
  EXPECT_NE(std::find(again.entries.begin(), again.entries.end(), L"starsze/"), again.entries.end());

  // Kept with the settings: a main window made again opens there too; once
  // the folder is gone, in the installation's folder.
  window_.reset();
  window_ = std::make_unique<shell::TMainForm>(std::make_unique<shell::MainWindowData>(&**database_), Startup());
  window_->Show();
  platform::ProcessMessages();
  EXPECT_EQ(openChooser().folder, packages);
  fs::remove_all(packages);
  EXPECT_EQ(openChooser().folder, installation);
}

}  // namespace
