// The main window's side of the word templates: the closure through which
// the plug-ins store the material of their tasks as a template, and the
// main tabs while the template panel of the "Zasoby" tab is open.
#include "app/shell/MainForm.h"
#include "shared/db/DBFExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/Szablon.h"
#include "shared/ui/GraphicTabControl.h"

namespace shell {

int32_t TMainForm::SaveSelectionAsTemplate(const UnicodeString& name, int32_t kind) noexcept {
  try {
    // The name belongs to the plug-in that passed it.
    const UnicodeString copy = name;
    if (!startup_.database) return -1;
    CSzablon record;
    if (copy.empty())
      record.nazwa.SetNull();
    else
      record.nazwa.SetString(copy);
    record.typ.SetInteger(kind);
    record.opis.SetNull();
    record.wpisano.SetInteger(3);
    startup_.database->SaveTemplate(record, CSlowoExtended::selectionHead, kind != 0);
    return record.idSzablonu.IsNull() ? -1 : record.idSzablonu.AsInteger();
  } catch (...) {
    return -1;
  }
}

void TMainForm::DisableMainTabs() {
  CGraphicTabControl* tabs = frame_ ? frame_->Tabs() : nullptr;
  if (!tabs) return;
  for (int tab : {kTabPacjent, kTabWyniki, kTabZasoby, kTabDodatki}) tabs->Tab(tab)->SetEnabled(false);
}

void TMainForm::EnableMainTabs() {
  CGraphicTabControl* tabs = frame_ ? frame_->Tabs() : nullptr;
  if (!tabs) return;
  for (int tab : {kTabPacjent, kTabWyniki, kTabZasoby, kTabDodatki}) tabs->Tab(tab)->SetEnabled(true);
  if (!patientsTab_ || !patientsTab_->SelectedPatient())
    for (int tab : {kTabWyniki, kTabDodatki}) tabs->Tab(tab)->SetEnabled(false);
}

}  // namespace shell
