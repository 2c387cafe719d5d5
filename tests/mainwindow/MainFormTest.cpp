// The main window's lifetime on a generated installation: the start steps in
// order on the start-up window's status line, the plug-ins found, the frame
// and the progress box built, the first show closing the start-up window, and
// the exit steps in their order, each running even when an earlier one fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/MainForm.h"
#include "app/shell/MainFormUnit.h"
#include "app/shell/ProgressBox.h"
#include "platform/Mixer.h"
#include "platform/window/Headless.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "shared/params/IParams.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicTabControl.h"
#include "shared/ui/ShowMessagesExtended.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/MainBoxAnswers.h"
#include "tests/support/RunCommand.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TempDir.h"

namespace {

using Log = std::vector<std::string>;
using shell::TMainForm;

class RecordingData final : public shell::IMainFormData {
 public:
  explicit RecordingData(Log* log) : log_(log) {}
  void LoadMainSettings(CAppBitmaps* skin) override {
    log_->push_back(skin == AppBit && skin != nullptr ? "load settings with the skin" : "load settings");
  }
  void LoadAllData(const shell::StatusText& status) override {
    log_->push_back("load data");
    if (failLoad) throw Exception(L"Connection have to be open !");
    status(L"Ładowanie zasobów z bazy. Multimedia.");
  }
  void FillDisplays() override { log_->push_back("fill displays"); }
  void ApplyPreviousSelection() override {
    log_->push_back("apply selection");
    if (failApply) throw Exception(L"uszkodzony szablon");
  }
  void SaveMainSettings() override { log_->push_back("save settings"); }
  void StoreSelection() override {
    log_->push_back("store selection");
    if (failStore) throw EWriteError(L"Nie można zapisać pliku \"data/sh/3.tmp\": Brak miejsca na dysku.");
  }
  void ReleaseAllData() override {
    // The screen that shows the data is gone before the data.
    log_->push_back(MainForm && MainForm->GraphicForm() == nullptr ? "release data after the screen" : "release data");
  }
  bool failLoad = false;
  bool failApply = false;
  bool failStore = false;

 private:
  Log* log_;
};

class RecordingParams final : public IParams {
 public:
  RecordingParams(Log* log, int slot) : log_(log), slot_(slot) {}
  void Save() override { log_->push_back("save params " + std::to_string(slot_)); }
  void Load() override {}

 private:
  Log* log_;
  int slot_;
};

class MainFormTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    installation = new rivo::test::TempDir;
    const std::filesystem::path root = installation->Path() / "Rivo";
    // `init` once per build (ctest runs each case in a process of its own).
    const rivo::test::CachedInstallation init = rivo::test::CachedAdminInstallation("init", "init");
    ASSERT_EQ(init.outcome.status, 0) << init.outcome.output;
    ASSERT_TRUE(rivo::test::CopyInstallation(init, root));
    // The window fixture alone, in place of the built modules init linked.
    std::filesystem::remove_all(root / "Plugins");
    std::filesystem::create_directories(root / "Plugins");
    std::filesystem::copy_file(WINDOW_PLUGIN, root / "Plugins" / "window_choose.so");
  }
  static void TearDownTestSuite() {
    delete installation;
    installation = nullptr;
  }
  void SetUp() override {
    ::setenv("RIVO_HOME", (installation->Path() / "Rivo").c_str(), 1);
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    InitialiseMainFormUnit();
    screen = std::make_unique<CScreen>();
  }
  void TearDown() override {
    window.reset();
    platform::SetLoopExceptionHook({});
    FinaliseMainFormUnit();
    ::unsetenv("RIVO_HOME");
  }
  void Start(bool failApply = false, bool failStore = false, bool failLoad = false) {
    auto data = std::make_unique<RecordingData>(&log);
    data->failLoad = failLoad;
    data->failApply = failApply;
    data->failStore = failStore;
    TMainForm::Startup startup;
    startup.screen = screen.get();
    startup.status = [this](const UnicodeString& text) { log.push_back(platform::WideToUtf8(text)); };
    startup.closeSplash = [this] { log.push_back("close splash"); };
    window = std::make_unique<TMainForm>(std::move(data), std::move(startup));
  }
  static platform::Window* ExerciseWindow() {
    for (platform::Window* w : platform::Window::All())
      if (w->Title() == L"okno ćwiczenia") return w;
    return nullptr;
  }
  static uint32_t Volume() {
    uint32_t word = 0;
    platform::MixerGetVolume(word);
    return word;
  }

  static inline rivo::test::TempDir* installation = nullptr;
  std::unique_ptr<CScreen> screen;
  Log log;
  std::unique_ptr<TMainForm> window;
  rivo::test::MessageRecorder messages;
  rivo::test::MainBoxAnswers mainBox;  // once the main screen is built, its messages come in this box
};

TEST_F(MainFormTest, StartRunsItsStepsInOrderAndExitUndoesThemInOrder) {
  ASSERT_TRUE(platform::MixerSetVolume(0));
  Start();
  EXPECT_EQ(log, (Log{"Ładowanie grafik", "load settings with the skin", "Ładowanie plugin'ów.",
                      "Ładowanie plugin'ów. window_choose.so", "Ładowanie zasobów z bazy.", "load data",
                      "Ładowanie zasobów z bazy. Multimedia.", "Inicjalizacja grafik.",
                      "Inicjalizacja danych wyświetlanych.", "fill displays", "apply selection"}));
  EXPECT_EQ(Volume(), 0xFFFFFFFFu);  // a muted master volume is turned up on the way in
  EXPECT_EQ(MainForm, window.get());
  EXPECT_EQ(window->Window().Title(), L"Rivo");
  EXPECT_EQ((TRect{window->Left(), window->Top(), window->Width(), window->Height()}), (TRect{0, 0, 1280, 1024}));
  EXPECT_EQ(window->MarginX(), 10);
  EXPECT_EQ(window->MarginY(), 10);
  ASSERT_NE(window->Plugin(shell::kSlotChoose), nullptr);
  // The plug-in made its exercise window, owned by the main window, and got
  // a settings panel on the "Dodatki" page, shown as its row is the only one.
  EXPECT_NE(ExerciseWindow(), nullptr);
  EXPECT_EQ(window->ComponentCount(), 1);
  for (int slot = 0; slot < shell::kPluginSlotCount; ++slot)
    EXPECT_EQ(window->SettingsPanel(slot) != nullptr, slot == shell::kSlotChoose) << slot;
  EXPECT_EQ(window->SettingsPanel(shell::kSlotChoose)->Parent(), window->Frame()->Page(shell::kTabDodatki));
  EXPECT_TRUE(window->SettingsPanel(shell::kSlotChoose)->Visible());
  EXPECT_EQ(window->HelpContext(), 8);
  ASSERT_NE(window->Frame(), nullptr);
  EXPECT_EQ(window->Frame()->Tabs()->TabIndex(), shell::kTabPacjent);
  EXPECT_EQ(window->GraphicForm()->BackgroundBitmap(), AppBit->background.get());
  EXPECT_TRUE(messages.Messages().empty());

  // The progress box: 400 × 150, centred on the main window, updates at most once a second.
  ProgressBox& progress = MainProgressBox();
  ASSERT_NE(progress.BoxWindow(), nullptr);
  EXPECT_EQ((TRect{progress.BoxWindow()->Left(), progress.BoxWindow()->Top(), progress.BoxWindow()->Width(),
                   progress.BoxWindow()->Height()}),
            (TRect{440, 437, 400, 150}));
  EXPECT_EQ(progress.minimumInterval, 1000);
  EXPECT_EQ(progress.Brightness(), -60);

  // From now on an escaped exception is shown, and the loop goes on.
  ASSERT_TRUE(MainMessagesReady());
  platform::PostCall(0, {}, [] { throw EFOpenError(L"x"); });
  mainBox.Answer(kMsgResultOk);
  platform::ProcessMessages();
  EXPECT_EQ(mainBox.texts, (std::vector<UnicodeString>{L"Próba otwarcia pliku niepowiodła się, brak zasobu"}));
  EXPECT_TRUE(messages.Messages().empty());

  // The first show closes the start-up window, a later one does not.
  log.clear();
  window->Show();
  window->Hide();
  window->Show();
  platform::ProcessMessages();
  EXPECT_EQ(log, (Log{"close splash"}));

  log.clear();
  for (int slot : {5, 1, 3}) window->Params(slot) = std::make_unique<RecordingParams>(&log, slot);
  ASSERT_TRUE(platform::MixerSetVolume(0));
  window.reset();
  EXPECT_EQ(log, (Log{"save params 3", "save params 1", "save params 5", "save settings", "store selection",
                      "release data after the screen"}));
  EXPECT_EQ(Volume(), 0xFFFFFFFFu);  // and again on the way out
  EXPECT_EQ(ExerciseWindow(), nullptr);  // the exercise window went with the main window
  EXPECT_EQ(MainForm, nullptr);
  // With the screen gone, messages go to the plain box again.
  EXPECT_FALSE(MainMessagesReady());
}

TEST_F(MainFormTest, AFailingPreviousSelectionStillStartsTheProgram) {
  Start(true);
  EXPECT_EQ(log.back(), "apply selection");
  EXPECT_EQ(window->HelpContext(), 8);
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MainFormTest, AFailingLoadEndsTheStartWithNoMainWindowLeft) {
  EXPECT_THROW(Start(false, false, true), Exception);
  EXPECT_EQ(log.back(), "load data");
  EXPECT_EQ(MainForm, nullptr);
  EXPECT_TRUE(messages.Messages().empty());  // the start-up's own guard reports it
}

TEST_F(MainFormTest, AFailingExitStepIsShownAndTheNextStillRuns) {
  Start(false, true);
  log.clear();
  mainBox.Answer(kMsgResultOk);
  window.reset();
  EXPECT_EQ(log, (Log{"save settings", "store selection", "release data after the screen"}));
  // The selection is not kept, which the box says with the cause.
  EXPECT_EQ(mainBox.texts, (std::vector<UnicodeString>{L"Wybór zasobów z tej sesji nie został zapisany i nie będzie "
                                                       L"zaznaczony przy następnym uruchomieniu.\nNie można zapisać "
                                                       L"pliku \"data/sh/3.tmp\": Brak miejsca na dysku."}));
}

TEST_F(MainFormTest, QuitAnsweredYesHidesTheWindowAndEndsTheLoop) {
  Start();
  window->Show();
  platform::ProcessMessages();
  // The question (Esc and the quit button ask it, as the frame's tests
  // show) comes in the main window's own box: No keeps the program running,
  // Yes hides the window and ends the loop.
  platform::PostCall(0, {}, [this] { window->Frame()->AskQuit(); });
  mainBox.Answer(kMsgResultNo);
  platform::ProcessMessages();
  EXPECT_TRUE(window->Visible());
  platform::PostCall(0, {}, [this] { window->Frame()->AskQuit(); });
  mainBox.Answer(kMsgResultYes);
  EXPECT_EQ(platform::RunMessageLoop(), 0);
  EXPECT_EQ(mainBox.texts, (std::vector<UnicodeString>{L"Czy chcesz zamknąć program?", L"Czy chcesz zamknąć program?"}));
  EXPECT_TRUE(messages.Messages().empty());
  EXPECT_FALSE(window->Visible());
}

}  // namespace
