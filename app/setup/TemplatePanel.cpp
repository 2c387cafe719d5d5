// The template panel, shown in place of the resources page: the templates
// list, the name and notes fields and the save, delete and back buttons.
// The therapist saves the selection under a new name, replaces the template
// of a name (case ignored), edits a template's name and notes, and deletes
// a template. The main tabs stay disabled while the panel is open.
//
// Every store goes through the database first and only then into memory and
// the views, so a store that fails leaves the record, its cells, the list
// and the files as they were, and its message is shown.
#include <memory>
#include <vector>

#include "app/setup/CellRecord.h"
#include "app/setup/ResourcesTab.h"
#include "app/shell/AppErrorHandler.h"
#include "app/shell/MainMessages.h"
#include "platform/Collation.h"
#include "platform/forms/Timer.h"
#include "shared/db/DBFExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/SzablonExtended.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicTreeView.h"

namespace setup {

namespace {

// The help contexts of the panel and of the resources page.
constexpr int kHelpTemplates = 12;
constexpr int kHelpResources = 7;

void SetTextColumn(CDBField& field, const UnicodeString& text) {
  if (text.empty()) {
    field.SetNull();
  } else {
    field.SetString(text);
  }
}

void ShowCurrentError() { shell::OnAppException(*Exception::CaptureCurrent()); }

// A save that failed (a full disk, a file that cannot be replaced) is no
// fault of the program: the therapist learns that the template was not
// saved and why, and works on.
void ShowNotSaved() {
  shell::ShowNotDone(L"Błąd zapisu szablonu", L"Szablon nie został zapisany.", Exception::CaptureCurrent()->Message());
}

// The template takes the name and notes (an empty one NULL) and is stored;
// a store that fails gives the record its old texts back and shows its
// message. True when stored.
template <class Store>
bool StoreWithTexts(CSzablonExtended& t, const UnicodeString& name, const UnicodeString& notes, Store store) {
  const CDBField oldName = t.nazwa;
  const CDBField oldNotes = t.opis;
  try {
    SetTextColumn(t.nazwa, name);
    SetTextColumn(t.opis, notes);
    store();
    return true;
  } catch (...) {
    t.nazwa = oldName;
    t.opis = oldNotes;
    ShowNotSaved();
    return false;
  }
}

bool AskYes(const wchar_t* caption, const wchar_t* text) {
  return shell::ShowMainMessage(caption, text, platform::kMbYesNo) == platform::kIdYes;
}

}  // namespace

void ResourcesTab::BindTemplatePanel() {
  templatesButton_->OnClick = [this](TObject*) { OpenTemplatePanel(); };
  saveTemplateButton_->OnClick = [this](TObject*) { OpenNewTemplatePanel(); };
  templateList_->OnSelect = [this](CGraphicListView*, int index, int kind) { OnTemplateRowSelected(index, kind); };
  templateList_->OnSelecting = [this](CGraphicListView*, bool& cancel) { cancel = !ConfirmTemplateRowChange(); };
  templateName_->OnChange = [this](TObject*) { OnTemplateNameChanged(); };
  templateNotes_->OnChange = [this](TObject*) { OnTemplateNotesChanged(); };
  templateSaveButton_->OnClick = [this](TObject*) { OnTemplateSaveClick(); };
  templateDeleteButton_->OnClick = [this](TObject*) { DeleteSelectedTemplate(); };
  templateBackButton_->OnClick = [this](TObject*) { CloseTemplatePanel(); };
  templateTree_->OnRowEnter = [this](CGraphicListRow* row) { OnTemplateRowEnter(row); };
  templateTree_->OnRowLeave = [this](CGraphicListRow* row) { OnTemplateRowLeave(row); };
  // The description timer never fires on a row that is gone.
  templateTree_->OnRowDeleted = [this](CGraphicListRow* row) {
    if (row != descriptionRow_) return;
    descriptionRow_ = nullptr;
    if (descriptionTimer_) descriptionTimer_->SetEnabled(false);
  };
  wordList_->OnHeaderCellEnter = [this](CGraphicListCell* cell, int index) { ShowHeaderCellCounts(cell, index); };
  wordList_->OnHeaderCellLeave = [this](CGraphicListCell*, int) { OnHeaderCellLeave(); };
}

void ResourcesTab::ShowTemplatePanel(bool withList) {
  StopOtherVideoPlayers(nullptr);
  if (s_.disableMainTabs) s_.disableMainTabs();
  if (s_.setHelpContext) s_.setHelpContext(kHelpTemplates);
  templatesPanel_->SetVisible(true);
  templatesPanel_->BringToFront();
  s_.page->SetVisible(false);
  templateList_->SetVisible(withList);
  templateSaveButton_->SetVisible(true);
  templateBackButton_->SetVisible(true);
  templateDeleteButton_->SetVisible(withList);
}

void ResourcesTab::OpenTemplatePanel() {
  ShowTemplatePanel(true);
  notesUnsaved_ = false;
  CSzablonExtended* t = s_.templates ? Find(*s_.templates, lastAppliedTemplate_) : nullptr;
  CGraphicListRow* row = t && t->cells.size() > 1 ? t->cells[1]->row : nullptr;
  if (!row) {
    templateList_->ClearSelection();
    templateName_->SetText(L"");
    templateNotes_->SetTextUnfiltered(L"");
    templateDeleteButton_->SetEnabled(false);
    templateSaveButton_->SetEnabled(false);
  } else {
    // A row still selected from the last opening gets its fields back from
    // the template, as a row newly selected does.
    if (row->selected)
      LoadTemplateFields(t);
    else
      templateList_->SelectRow(row, -1, {});
    templateSaveButton_->SetEnabled(true);
    templateDeleteButton_->SetEnabled(true);
  }
  notesUnsaved_ = false;
}

void ResourcesTab::OpenNewTemplatePanel() {
  ShowTemplatePanel(false);
  templateList_->ClearSelection();
  templateName_->SetText(L"");
  templateNotes_->SetTextUnfiltered(L"");
  templateSaveButton_->SetEnabled(false);
  notesUnsaved_ = false;
}

void ResourcesTab::CloseTemplatePanel() {
  if (!ConfirmTemplateRowChange()) return;
  if (s_.enableMainTabs) s_.enableMainTabs();
  if (s_.setHelpContext) s_.setHelpContext(kHelpResources);
  templatesPanel_->SetVisible(false);
  s_.page->SetVisible(true);
  notesUnsaved_ = false;
}

void ResourcesTab::LoadTemplateFields(const CSzablonExtended* t) {
  // The name's change closure sets save by the name.
  templateName_->SetText(t->nazwa.IsNull() ? UnicodeString() : t->nazwa.AsString());
  notesUnsaved_ = false;
  templateNotes_->SetTextUnfiltered(t->opis.IsNull() ? UnicodeString() : t->opis.AsString());
}

void ResourcesTab::OnTemplateRowSelected(int index, int kind) {
  if (kind != 0) return;
  const CGraphicListRow* row = templateList_->GetRow(index);
  const CSzablonExtended* t = row ? CellRecord<CSzablonExtended>(row->data) : nullptr;
  if (!t) return;
  LoadTemplateFields(t);
  templateSaveButton_->SetEnabled(true);
  templateDeleteButton_->SetEnabled(true);
}

bool ResourcesTab::ConfirmTemplateRowChange() {
  if (!notesUnsaved_) return true;
  return AskYes(L"Niezapisano zmian.",
                L"Nie zapisano zmian w polu 'Uwagi', zmiana szablonu spowoduje utracenie zmian. Kontynuować?");
}

void ResourcesTab::OnTemplateNotesChanged() { notesUnsaved_ = true; }

void ResourcesTab::OnTemplateNameChanged() { templateSaveButton_->SetEnabled(!templateName_->GetText().empty()); }

void ResourcesTab::SetTemplateTexts(CSzablonExtended* t, const UnicodeString& name) {
  for (CGraphicListCell* cell : t->cells) {
    cell->text = name;
    if (cell->row) cell->row->Invalidate();
  }
}

// The template's own node, bound first: the tree and the list need not break
// ties between equal names alike.
void ResourcesTab::SelectTemplateNode(const CSzablonExtended* t) {
  if (t->cells.empty() || !t->cells[0]->row) return;
  CGraphicListRow* node = t->cells[0]->row;
  if (!node->selected) templateTree_->SelectRow(node, -1, {});
}

void ResourcesTab::OnTemplateSaveClick() {
  if (!s_.database || !s_.templates) return;
  const UnicodeString name = templateName_->GetText();
  const UnicodeString notes = templateNotes_->GetText();
  if (name.empty()) return;
  if (const CGraphicListRow* selected = templateList_->selectedRow) {
    // Editing the selected template: its row only, the file as it was.
    CSzablonExtended* t = CellRecord<CSzablonExtended>(selected->data);
    if (!t) return;
    if (!StoreWithTexts(*t, name, notes, [&] { s_.database->UpdateTemplateRow(*t); })) return;
    SetTemplateTexts(t, name);
    SelectTemplateNode(t);
    SortTemplateViews();
    notesUnsaved_ = false;
    return;
  }
  const int found = FindTemplateRow(name, *templateList_, 0);
  if (found < 0) {
    try {
      SaveNewTemplate();
    } catch (...) {
      ShowNotSaved();
      return;
    }
    CloseTemplatePanel();
    return;
  }
  if (!AskYes(L"Zastąpienie szablonu.", L"Szablon o podanej nazwie istnieje.\r\nCzy chcesz zastąpić szablon ?")) return;
  CGraphicListRow* row = templateList_->GetRow(found);
  CSzablonExtended* t = CellRecord<CSzablonExtended>(row->data);
  if (!t) return;
  if (!StoreWithTexts(*t, name, notes, [&] { s_.database->SaveTemplate(*t, CSlowoExtended::selectionHead, false); }))
    return;
  // The notes are stored: selecting the row asks nothing.
  notesUnsaved_ = false;
  templateList_->SelectRow(row, -1, {});
  SetTemplateTexts(t, name);
  SelectTemplateNode(t);
  SortTemplateViews();
  CloseTemplatePanel();
}

int ResourcesTab::FindTemplateRow(const UnicodeString& name, const CGraphicListView& view, int column) {
  int lo = 0;
  int hi = view.RowCount() - 1;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    const CGraphicListCell* cell = view.GetRow(mid)->Cell(column);
    const int order = platform::CompareStringUser(cell ? cell->text : UnicodeString(), name, true);
    if (order == 2) return mid;
    if (order == 1)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return -1;
}

void ResourcesTab::SaveNewTemplate() {
  auto record = std::make_unique<CSzablonExtended>();
  SetTextColumn(record->nazwa, templateName_->GetText());
  record->typ.SetInteger(0);
  SetTextColumn(record->opis, templateNotes_->GetText());
  record->wpisano.SetInteger(3);
  s_.database->SaveTemplate(*record, CSlowoExtended::selectionHead, false);
  CSzablonExtended* t = record.get();
  (*s_.templates)[t->idSzablonu.AsInteger()] = std::move(record);
  AddTemplateRows(t);
  notesUnsaved_ = false;
  templateList_->SelectRow(t->cells[1]->row, -1, {});
  SelectTemplateNode(t);
  SortTemplateViews();
}

void ResourcesTab::DeleteSelectedTemplate() {
  const CGraphicListRow* selected = templateList_->selectedRow;
  CSzablonExtended* t = selected ? CellRecord<CSzablonExtended>(selected->data) : nullptr;
  if (!t || !s_.database || !s_.templates) return;
  if (!AskYes(L"Usunięcie szablonu.", L"Czy chcesz usunąć szablon ?")) return;
  try {
    s_.database->DeleteTemplate(*t, true);
  } catch (...) {
    ShowCurrentError();
    return;
  }
  t->SetCheckState(0);
  // The template is gone with its notes: losing its row asks nothing.
  notesUnsaved_ = false;
  // Deleting a row unbinds its cell from the template.
  const std::vector<CGraphicListCell*> cells = t->cells;
  for (CGraphicListCell* cell : cells) {
    CGraphicListView* view = cell->GetListView();
    if (view && cell->row) view->DeleteRow(-1, cell->row);
  }
  if (!t->idSzablonu.IsNull()) s_.templates->erase(t->idSzablonu.AsInteger());
  templateName_->SetText(L"");
  templateNotes_->SetTextUnfiltered(L"");
  templateDeleteButton_->SetEnabled(false);
  notesUnsaved_ = false;
  if (templateList_->RowCount() == 0) templateSaveButton_->SetEnabled(false);
}

}  // namespace setup
