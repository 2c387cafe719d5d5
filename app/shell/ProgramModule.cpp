// Module initialisation and the program's process-wide state.
#include "app/shell/ProgramModule.h"

#include <filesystem>
#include <system_error>

#include "app/shell/MainFormUnit.h"
#include "platform/Paths.h"
#include "platform/PlainMessage.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/VideoManager.h"

// Sets up the process-wide objects in a fixed order: the screen record, the font table and video
// manager, then the main window's unit. MainDatabase stays null here until the start-up's database
// open.
std::unique_ptr<CScreen> MainScreen;
std::unique_ptr<CDBFExtended> MainDatabase;

namespace shell {

void InitialiseProgramModule() {
  MainScreen = std::make_unique<CScreen>();
  GetFontsContainer();
  GetVideoManager();
  InitialiseMainFormUnit();
}

void FinaliseProgramModule() { FinaliseMainFormUnit(); }

bool EnterProgramFolder() {
  const std::filesystem::path folder = platform::ProgramFolder();
  std::error_code error;
  // The overload with an error code throws nothing, so a failed change ends in the message box and
  // false.
  std::filesystem::current_path(folder, error);
  if (!error) return true;
  platform::ShowPlainMessage(L"Rivo", L"Nie można otworzyć folderu programu " + platform::PathToWide(folder) + L".",
                             platform::kMbOk | platform::kMbIconError);
  return false;
}

}  // namespace shell
