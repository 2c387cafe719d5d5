// The small drills' plug-in object and their task-kind registration.
#include "plugins/common/SmallPlugin.h"

#include <memory>

#include "platform/Exception.h"
#include "shared/db/DBFExtended.h"
#include "shared/model/Zadanie.h"
#include "shared/skin/Screen.h"

namespace plugin {

int RegisterTaskKind(CDBFExtended* db, const TTaskKind& kind) {
  try {
    if (!db) throw Exception(L"Brak bazy danych.");
    // A kind already stored is left as it is, so changed texts in a TTaskKind do not reach a
    // database that has its id.
    if (db->FindTask(kind.idZadania)) return 1;
    auto record = std::make_unique<CZadanie>();
    record->idZadania.SetInteger(kind.idZadania);
    record->nazwa.SetString(kind.nazwa);
    record->nazwaWyswietlana.SetString(kind.nazwaWyswietlana);
    record->opis.SetString(kind.opis);
    record->uwagi.SetString(kind.uwagi);
    record->typ.SetInteger(kind.typ);
    db->InsertTask(record.get(), false);
    return 1;
  } catch (...) {
    return -1;
  }
}

bool CSmallPlugin::Init() { return initialised_ = true; }

int CSmallPlugin::CreateForm(TComponent* owner, const CScreen* screen) {
  // screen_ refers to the module's own copy, so this assignment changes it for all code in the
  // module that reads it.
  if (screen) screen_ = *screen;
  // A second call replaces the window rather than leaving the first behind.
  delete window_;
  window_ = MakeWindow(owner, screen_);
  return 1;
}

// RegisterMore runs only once the kind is there, and its result decides too. The ready flag is set
// anew on each call, so a later failure clears it.
int CSmallPlugin::RegisterTask(CDBFExtended* db) {
  int result = kind_ ? RegisterTaskKind(db, *kind_) : 1;
  if (result == 1) result = RegisterMore(db);
  databaseReady_ = result == 1;
  return result;
}

int CSmallPlugin::RegisterMore(CDBFExtended*) { return 1; }

int CSmallPlugin::DestroyForm() {
  delete window_;
  // Reset so that a second DestroyForm, or the delete in CreateForm, does not free the window
  // twice.
  window_ = nullptr;
  return 1;
}

// CreateForm must have made the window, with no DestroyForm since: window_ is used without a null
// test here and in Stop.
int CSmallPlugin::Start(TComponent* caller, IParams* params) {
  window_->Start(caller, params);
  return 1;
}

int CSmallPlugin::Stop() {
  window_->Stop();
  return 1;
}

}  // namespace plugin
