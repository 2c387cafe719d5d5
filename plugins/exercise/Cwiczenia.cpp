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
#include "shared/model/Zadanie.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/skin/Screen.h"

namespace {

constexpr int32_t kExerciseKind = 3;
constexpr int32_t kTestKind = 4;

// The module's window (CwForm in the exercise build, TestForm in the test
// build); it stays inside the module.
std::unique_ptr<ICwWindow> form;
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
  form = CreateCwWindow(owner, cw::WindowName(), cw::kVersionCtl, [](int32_t n) { return Generator().Below(n); });
  (void)screen;  // the window lays itself out from each run's copy of the screen record
  return 1;
}

int Cwiczenia::RegisterTask(CDBFExtended* db) {
  try {
    if (!db) throw Exception(L"Brak bazy danych.");
    std::unique_ptr<CZadanie> kind = db->FindTask(kExerciseKind);
    if (!kind) {
      kind = std::make_unique<CZadanie>();
      kind->idZadania.SetInteger(kExerciseKind);
      kind->nazwa.SetString(L"Cwiczenia");
      kind->nazwaWyswietlana.SetString(L"Cwiczenia");
      kind->opis.SetString(L"Cwiczenia");
      kind->uwagi.SetString(L"");
      kind->typ.SetInteger(3);
      db->InsertTask(kind.get(), true);
    }
    // The test stores its runs under a kind it does not register itself:
    // without it the test cannot save, so it is not ready.
    if (cw::kVersionCtl == 1 && !db->FindTask(kTestKind)) throw Exception(L"Brak rodzaju zadania 4.");
    databaseReady_ = true;
    return 1;
  } catch (...) {
    databaseReady_ = false;
    return -1;
  }
}

int Cwiczenia::DestroyForm() {
  form.reset();
  return 1;
}

int Cwiczenia::Start(TComponent* caller, IParams* params) {
  currentParams = static_cast<CCwiczeniaParams*>(params);
  currentParams->caller = static_cast<TForm*>(caller);
  if (currentParams->mode != cw::kVersionCtl)
    form->Message(L"Błąd wersji VERSION_CTL", L"Błąd wersji VERSION_CTL lub VERSION_CT", TCwButtons::kOk);
  form->Run().PrepareRun(currentParams);
  form->SwitchToExercise();
  return 1;
}

int Cwiczenia::Stop() {
  form->Stop();
  return 1;
}

RIVO_PLUGIN_EXPORTS(cw::Identifier(), Cwiczenia)
