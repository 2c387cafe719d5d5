// The Rivo executable: module initialisation, the entry point, then module
// finalisation.
#include "app/shell/ProgramModule.h"
#include "app/shell/WinMain.h"
#include "platform/HugePageHeap.h"

int main(int argc, char* argv[]) {
  // Before anything is made: the first start goes no further than this.
  platform::RestartOnHugePageHeap(argv);
  if (!shell::EnterProgramFolder()) return -1;
  shell::InitialiseProgramModule();
  const int code =
      win_main(std::span<const char* const>(argv + 1, static_cast<size_t>(argc > 0 ? argc - 1 : 0)));
  shell::FinaliseProgramModule();
  return code;
}
