// The main window unit's shared objects and their initialisation counter.
#include "app/shell/MainFormUnit.h"

#include <memory>

#include "app/shell/ProgressBox.h"
#include "platform/Exception.h"

shell::TMainForm* MainForm = nullptr;

namespace {

int g_initialisations = 0;
std::unique_ptr<ProgressBox> g_progressBox;

}  // namespace

void InitialiseMainFormUnit() {
  if (g_initialisations++ > 0) return;
  g_progressBox = std::make_unique<ProgressBox>();
}

void FinaliseMainFormUnit() {
  if (g_initialisations == 0 || --g_initialisations > 0) return;
  g_progressBox.reset();
}

ProgressBox& MainProgressBox() {
  if (!g_progressBox) throw Exception(L"MainProgressBox: moduł okna głównego nie został zainicjowany.");
  return *g_progressBox;
}
