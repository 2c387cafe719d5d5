// The templates tree's check boxes: checking a template puts its pairs into
// the selection, the first checked template replacing it and further ones
// adding to it; unchecking takes the template's pairs out again.
//
// The whole file is read before anything changes: a template whose file is
// missing or cut short would otherwise empty the selection and stay checked,
// so that the next checks only added to a selection that was lost.
#include <functional>
#include <string>
#include <unordered_map>

#include "app/setup/CellRecord.h"
#include "app/setup/ResourcesTab.h"
#include "app/shell/AppErrorHandler.h"
#include "platform/Collation.h"
#include "shared/db/DBFExtended.h"
#include "shared/db/TemplateStore.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/SzablonExtended.h"
#include "shared/params/EReadSzablon.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicTreeView.h"

namespace setup {

namespace {

bool FileReadsWhole(int32_t idSzablonu) {
  try {
    db::TTemplateFileReader reader(idSzablonu);
    db::TTemplatePair pair;
    while (reader.Next(pair)) {
    }
    return true;
  } catch (const Exception&) {
    return false;
  }
}

}  // namespace

void ResourcesTab::OnTemplateCheckClick(CGraphicListCellCheck* cell) {
  CSzablonExtended* t = cell ? CellRecord<CSzablonExtended>(cell->data) : nullptr;
  const bool stored = t && s_.database && !t->idSzablonu.IsNull();
  if (t && t->checkState == 0) {
    if (stored && !FileReadsWhole(t->idSzablonu.AsInteger())) {
      shell::OnAppException(EReadSzablon());
    } else {
      t->SetCheckState(1);
      HideHintPanel();
      ApplyTemplateToSelection(t);
    }
  } else if (t && t->checkState == 1) {
    t->SetCheckState(0);
    if (stored) {
      if (FileReadsWhole(t->idSzablonu.AsInteger())) {
        s_.database->RemoveTemplate(t->idSzablonu.AsInteger(), *s_.words, *s_.media, *s_.excluded);
        RefreshSelectionLists();
      } else {
        shell::OnAppException(EReadSzablon());
      }
    }
  }
  // State 2 is never set here, and a click on it changes nothing.
  templateTree_->SetSelectedIndex(-1);
  if (wordList_->RowCount() > 0) wordList_->SetSelectedIndex(0);
}

void ResourcesTab::ApplyTemplateToSelection(CSzablonExtended* t) {
  if (!t || !s_.database || t->idSzablonu.IsNull()) return;
  const int32_t id = t->idSzablonu.AsInteger();
  AddTemplateToLists(id, CSzablonExtended::checkedTemplates <= 1);
  lastAppliedTemplate_ = id;
}

// The header is set again on every way out: a replaced selection that the
// template leaves empty, or whose file fails once it was cleared, shows
// the emptied list's counts, not those of the words it held before.
void ResourcesTab::AddTemplateToLists(int32_t id, bool replace) {
  if (!s_.database) return;
  if (replace) {
    groupTree_->SetSelectedIndex(-1);
    ClearChosenWords();
  }
  CSlowoExtended* appended = nullptr;
  try {
    appended = s_.database->ApplyTemplate(id, *s_.words, *s_.media, *s_.excluded, replace, false);
  } catch (...) {
    FillChosenWordsList();
    throw;
  }
  for (CSlowoExtended* word = appended; word; word = word->next) AddWordRows(word);
  FillChosenWordsList();
}

void ResourcesTab::HideHintPanel() {
  if (!hintPanel_ || !hintPanel_->Visible()) return;
  hintPanel_->SetVisible(false);
  s_.page->Invalidate();
}

void ResourcesTab::SortTemplateViews() {
  if (!s_.templates) return;
  std::unordered_map<const CSzablonExtended*, std::string> keys;
  for (auto& [id, t] : *s_.templates) keys.emplace(t.get(), platform::UserSortKeyIgnoreCase(t->nazwa.AsString()));
  auto before = [&keys](const void* a, const void* b) {
    const auto* ta = CellRecord<CSzablonExtended>(a);
    const auto* tb = CellRecord<CSzablonExtended>(b);
    if (!ta || !tb) return false;
    const auto ka = keys.find(ta);
    const auto kb = keys.find(tb);
    if (ka == keys.end() || kb == keys.end()) return false;
    if (ka->second != kb->second) return ka->second < kb->second;
    return std::less<const CSzablonExtended*>()(ta, tb);
  };
  templateTree_->SortNodes(0, [&](CGraphicTreeNode* a, CGraphicTreeNode* b, int) { return before(a->data, b->data); });
  templateList_->SortRows(0, [&](CGraphicListRow* a, CGraphicListRow* b, int) { return before(a->data, b->data); });
}

}  // namespace setup
