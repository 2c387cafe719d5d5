// The main window unit's shared objects and their initialisation counter.
#include "app/shell/MainFormUnit.h"

#include <memory>

#include "app/shell/ProgressBox.h"
#include "platform/Exception.h"
#include "shared/skin/Screen.h"

shell::TMainForm* MainForm = nullptr;
CDBFExtended* MainDatabase = nullptr;

namespace {

int g_initialisations = 0;
// Built at initialisation, not at load time: measuring the screen needs the
// window system, which is not there while static objects are made.
std::unique_ptr<CScreen> g_screen;
std::unique_ptr<ProgressBox> g_progressBox;

}  // namespace

void InitializeMainFormUnit() {
  if (g_initialisations++ > 0) return;
  g_screen = std::make_unique<CScreen>();
  g_progressBox = std::make_unique<ProgressBox>();
}

void FinalizeMainFormUnit() {
  if (g_initialisations == 0 || --g_initialisations > 0) return;
  g_progressBox.reset();
  g_screen.reset();
}

CScreen& MainScreen() {
  if (!g_screen) throw Exception(L"MainScreen: moduł okna głównego nie został zainicjowany.");
  return *g_screen;
}

ProgressBox& MainProgressBox() {
  if (!g_progressBox) throw Exception(L"MainProgressBox: moduł okna głównego nie został zainicjowany.");
  return *g_progressBox;
}
