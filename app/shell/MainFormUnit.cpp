// The main window unit's shared objects and their initialisation counter.
#include "app/shell/MainFormUnit.h"

#include <memory>

#include "app/shell/ProgressBox.h"
#include "platform/Exception.h"
#include "shared/ui/ShowMessagesExtended.h"

shell::TMainForm* MainForm = nullptr;

namespace {

int g_initialisations = 0;
std::unique_ptr<ShowMessagesExtended> g_messages;
std::unique_ptr<ProgressBox> g_progressBox;

}  // namespace

void InitialiseMainFormUnit() {
  if (g_initialisations++ > 0) return;
  g_messages = std::make_unique<ShowMessagesExtended>();
  g_progressBox = std::make_unique<ProgressBox>();
}

void FinaliseMainFormUnit() {
  if (g_initialisations == 0 || --g_initialisations > 0) return;
  g_progressBox.reset();
  g_messages.reset();
}

ProgressBox& MainProgressBox() {
  if (!g_progressBox) throw Exception(L"MainProgressBox: moduł okna głównego nie został zainicjowany.");
  return *g_progressBox;
}

ShowMessagesExtended& MainMessages() {
  if (!g_messages) throw Exception(L"MainMessages: moduł okna głównego nie został zainicjowany.");
  return *g_messages;
}

void DetachMainMessages() {
  // A box that is not built on any screen is the plain box's fallback.
  if (g_messages) g_messages = std::make_unique<ShowMessagesExtended>();
}

bool MainMessagesReady() { return g_messages && !g_messages->Showing() && g_messages->GetInitLevel() == 3; }
