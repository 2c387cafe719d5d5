// The plug-in object of the question-and-answer exercise and the module's
// state: its one window, the settings object of the current run and its
// random generator, seeded when the module is loaded. Only the two exports
// leave the module.
#include "plugins/exercise/Cwiczenia.h"

#include <memory>

#include "platform/forms/Form.h"
#include "plugins/common/PluginExports.h"
#include "plugins/common/PluginRandom.h"
#include "plugins/exercise/CwRun.h"
#include "plugins/exercise/CwWindow.h"
#include "shared/db/DBFExtended.h"
#include "shared/model/TaskKindIds.h"
#include "shared/model/Zadanie.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/skin/Screen.h"

namespace {

// The module's window (CwForm in the exercise build, TestForm in the test
// build); it stays inside the module. The host's main window frees it with
// its other components when the program ends, so the module keeps only a
// pointer, cleared as the window goes; a window made without an owner is
// the module's own and goes at DestroyForm or when the module is unloaded.
ICwWindow* form = nullptr;
bool moduleOwnsForm = false;

void ForgetWindow() {
  form = nullptr;
  moduleOwnsForm = false;
}

struct CUnloadGuard {
  ~CUnloadGuard() {
    if (moduleOwnsForm) delete form;
  }
} unloadGuard;
// The settings object of the current run: the program's, never freed here.
CCwiczeniaParams* currentParams = nullptr;
TRandomGenerator& Generator() {
  static TRandomGenerator generator = plugin::MakeModuleGenerator();
  return generator;
}
// Made when the module is loaded, so the seed is taken then.
[[maybe_unused]] const bool seeded = (Generator(), true);

}  // namespace

bool Cwiczenia::Init() { return initialised_ = true; }

int Cwiczenia::CreateForm(TComponent* owner, const CScreen* screen) {
  DestroyForm();
  std::unique_ptr<ICwWindow> made = CreateCwWindow(owner, cw::WindowName(), screen, cw::kVersionCtl,
                                                   [](int32_t n) { return Generator().Below(n); });
  made->onDestroyed = ForgetWindow;
  form = made.get();
  moduleOwnsForm = owner == nullptr;
  made.release();
  return 1;
}

int Cwiczenia::RegisterTask(CDBFExtended* db) {
  try {
    if (!db) throw Exception(L"Brak bazy danych.");
    std::unique_ptr<CZadanie> kind = db->FindTask(kTaskExercise);
    if (!kind) {
      kind = std::make_unique<CZadanie>();
      kind->idZadania.SetInteger(kTaskExercise);
      kind->nazwa.SetString(L"Cwiczenia");
      kind->nazwaWyswietlana.SetString(L"Cwiczenia");
      kind->opis.SetString(L"Cwiczenia");
      kind->uwagi.SetString(L"");
      kind->typ.SetInteger(3);
      db->InsertTask(kind.get(), true);
    }
    // The test stores its runs under a kind it does not register itself:
    // without it the test cannot save, so it is not ready.
    if (cw::kVersionCtl == 1 && !db->FindTask(kTaskTest)) throw Exception(L"Brak rodzaju zadania 4.");
    databaseReady_ = true;
    return 1;
  } catch (...) {
    databaseReady_ = false;
    return -1;
  }
}

int Cwiczenia::DestroyForm() {
  delete form;  // clears form through ForgetWindow
  return 1;
}

int Cwiczenia::Start(TComponent* caller, IParams* params) {
  if (!form) return -1;
  currentParams = static_cast<CCwiczeniaParams*>(params);
  currentParams->caller = static_cast<TForm*>(caller);
  if (currentParams->mode != cw::kVersionCtl)
    form->Message(L"Błąd wersji VERSION_CTL", L"Błąd wersji VERSION_CTL lub VERSION_CT", TCwButtons::kOk);
  form->Run().PrepareRun(currentParams);
  form->SwitchToExercise();
  return 1;
}

int Cwiczenia::Stop() {
  if (form) form->Stop();
  return 1;
}

RIVO_PLUGIN_EXPORTS(cw::Identifier(), Cwiczenia)
