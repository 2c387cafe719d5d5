// The entry point and the order of the start-up.
#include "app/shell/WinMain.h"

#include <cstdlib>
#include <ctime>
#include <functional>

#include "app/shell/CommandLine.h"
#include "app/shell/InstanceGuard.h"
#include "app/shell/ProgramModule.h"
#include "app/shell/Splash.h"
#include "app/shell/StandInWindows.h"
#include "app/shell/StartupDatabase.h"
#include "platform/EndRequest.h"
#include "platform/Exception.h"
#include "platform/PlainMessage.h"
#include "platform/graphics/FontEngine.h"
#include "platform/window/WindowSystem.h"

namespace {

constexpr int kExitFailure = -1;

// Closing the main form ends the message loop, as the class library's
// application ends when its main form closes.
void EndLoopWhenClosed(TForm& mainForm) {
  TWndMethod previous = mainForm.WindowProc;
  mainForm.WindowProc = [previous](TMessage& m) {
    if (m.Msg == platform::WM_CLOSE) {
      platform::PostQuitMessage(0);
      return;
    }
    previous(m);
  };
}

// Every text of a face without a font file would be drawn as boxes: the
// program does not start so.
void RequireTextFaces() {
  UnicodeString names;
  for (const UnicodeString& face : platform::MissingFaces()) names += (names.empty() ? L"" : L", ") + face;
  if (names.empty()) return;
  throw Exception(L"Brak czcionek programu: " + names +
                  L".\n\nZainstaluj czcionki (pakiety fonts-wine, fonts-liberation i fonts-comic-neue) i uruchom "
                  L"program ponownie.");
}

// Shows the splash, keeps a second copy from starting, opens the database,
// makes the main form (or the resource manager's with the manage switch)
// and runs the message loop until it closes; whatever this raises reaches
// win_main.
int RunProgram(std::span<const char* const> arguments) {
  const bool manage = shell::HasManageSwitch(arguments);
  // Asked from outside to end (log-off, kill, Ctrl+C, the display gone): the
  // loop ends and the program finishes as after closing its main form.
  platform::WatchEndRequests([] { platform::PostQuitMessage(0); });
  RequireTextFaces();
  shell::ShowSplash();
  // Held until the process ends; later copies ask it for our window.
  const shell::InstanceHold instance = shell::GuardSingleInstance();
  if (!instance) return 0;
  // The skin and the plug-in modules are read while the password is checked:
  // nothing of the main window is made before it has passed.
  if (shell::OpenDatabaseAtStartup(MainDatabase, manage ? std::function<void()>() : shell::PrepareMainWindowsAhead) < 0)
    return kExitFailure;
  TForm* mainForm = manage ? shell::CreateResourceManagerForm() : shell::CreateMainWindows();
  EndLoopWhenClosed(*mainForm);
  platform::RunMessageLoop();
  // Without its display the program ends as at log-off, but not as a
  // success: whoever started it learns that it was cut off.
  return platform::DisplayLost() ? kExitFailure : 0;
}

void ShowStartupError(const UnicodeString& message) {
  platform::ShowPlainMessage(L"Rivo", message, platform::kMbOk | platform::kMbIconError);
}

}  // namespace

int win_main(std::span<const char* const> arguments) {
  // The program has no generator of its own yet; the C library's is seeded
  // with the time in seconds.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  if (MainScreen->initFailed) return kExitFailure;
  int code = kExitFailure;
  try {
    code = RunProgram(arguments);
  } catch (const Exception& e) {
    ShowStartupError(e.Message());
  } catch (...) {
    // Not one of the system's exceptions: shown without a text of its own.
    ShowStartupError(L"");
  }
  platform::WatchEndRequests(nullptr);
  shell::FreeStandInWindows();
  shell::FreeSplash();
  return code;
}
