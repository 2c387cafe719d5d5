// The availability boxes of the browse screen: each click is handled after
// the mouse event is over, asks, and writes the change; a group's change
// cascades up (made available) or down (made unavailable) the tree, and a
// word that templates use detaches those templates when it is hidden.
#include <vector>

#include "app/manager/ManagerLook.h"
#include "app/manager/ManagerMessages.h"
#include "app/manager/TwoStoreChange.h"
#include "app/manager/Zarzadzanie.h"
#include "shared/db/DBFExtended.h"
#include "shared/db/DBFSQLite.h"
#include "shared/db/SharedTransaction.h"
#include "shared/model/Grupa.h"
#include "shared/model/Slowo.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicTreeView.h"

namespace manager {

namespace {

CGrupa* GroupOf(const CGraphicTreeNode* node) { return node ? RecordOf<CGrupa>(node->data) : nullptr; }

// The node's availability box (its second cell).
CGraphicListCellCheck* BoxOf(const CGraphicTreeNode* node) {
  return node && node->CellCount() > 1 ? dynamic_cast<CGraphicListCellCheck*>(node->Cell(1)) : nullptr;
}

// The box shows the state without calling its closure again.
void ShowState(CGraphicListCellCheck* box, bool available) {
  if (!box) return;
  box->state = available ? 1 : 0;
  box->InvalidateRow();
}

void SetGroupAvailable(CGraphicTreeNode* node, bool available) {
  GroupOf(node)->dostepny.SetInteger(available ? 1 : 0);
  ShowState(BoxOf(node), available);
}

}  // namespace

void TZarzadzanie::GroupAvailabilityClicked(CGraphicListCellCheck* cell) {
  pendingAvailabilityCell = cell;
  graphicForm->PostCall([this](TObject*) { ChangeGroupAvailability(); });
}

void TZarzadzanie::WordAvailabilityClicked(CGraphicListCellCheck* cell) {
  pendingAvailabilityCell = cell;
  graphicForm->PostCall([this](TObject*) { ChangeWordAvailability(); });
}

void TZarzadzanie::ChangeGroupAvailability() {
  CGraphicListCellCheck* box = pendingAvailabilityCell;
  auto* node = box ? dynamic_cast<CGraphicTreeNode*>(box->row) : nullptr;
  CGrupa* group = GroupOf(node);
  if (!group) return;
  const bool wasAvailable = group->dostepny.AsInteger() != 0;
  graphicForm->ReleaseMouse();
  // The row's hint goes: it would stay behind the question.
  HideHint();
  const bool yes =
      wasAvailable
          ? Asked(L"Dostępność grupy",
                  L"Czy chcesz aby grupa była niedostępna? Jeżeli klikniesz \"TAK\" to grupa wraz z grupami "
                  L"podrzędnymi będzie niewidoczne w programie.")
          : Asked(L"Dostępność grupy",
                  L"Czy chcesz aby grupa była dostępne? Jeżeli klikniesz \"TAK\" to grupa wraz z grupami nadrzędnymi "
                  L"będzie widoczna w programie.");
  if (!yes) {
    ShowState(box, wasAvailable);
    return;
  }
  std::vector<CGraphicTreeNode*> changed;
  bool done = false;
  UnicodeString reason;
  try {
    db::TSharedTransaction transaction(*database_);
    done = wasAvailable ? MakeGroupUnavailableDown(node, changed) : MakeGroupAvailableUp(node, changed);
    if (done) transaction.Commit();
  } catch (const Exception& error) {
    done = false;
    reason = error.Message();
  }
  if (done) return;
  // Every group of the cascade goes back, not only the last one written.
  for (CGraphicTreeNode* n : changed) SetGroupAvailable(n, wasAvailable);
  ShowState(box, wasAvailable);
  Notice(kSaveErrorCaption, SaveErrorText(kGroupSaveError, reason));
}

bool TZarzadzanie::MakeGroupAvailableUp(CGraphicTreeNode* node, std::vector<CGraphicTreeNode*>& changed) {
  CGrupa* group = GroupOf(node);
  if (!group || node == groupTree->Root()) return true;
  if (group->dostepny.AsInteger() != 0) return true;
  SetGroupAvailable(node, true);
  changed.push_back(node);
  try {
    database_->UpdateGroup(group, false);
  } catch (const Exception&) {
    return false;
  }
  return MakeGroupAvailableUp(node->parent, changed);
}

bool TZarzadzanie::MakeGroupUnavailableDown(CGraphicTreeNode* node, std::vector<CGraphicTreeNode*>& changed) {
  CGrupa* group = GroupOf(node);
  if (!group || group->dostepny.AsInteger() == 0) return true;
  SetGroupAvailable(node, false);
  changed.push_back(node);
  try {
    database_->UpdateGroup(group, false);
  } catch (const Exception&) {
    return false;
  }
  for (CGraphicTreeNode* child : node->children)
    if (!MakeGroupUnavailableDown(child, changed)) return false;
  return true;
}

void TZarzadzanie::ChangeWordAvailability() {
  CGraphicListCellCheck* box = pendingAvailabilityCell;
  CSlowo* word = box ? dynamic_cast<CSlowo*>(static_cast<TObject*>(box->data)) : nullptr;
  if (!word) return;
  const bool wasAvailable = word->dostepny.AsInteger() != 0;
  graphicForm->ReleaseMouse();
  // The row's hint goes: it would stay behind the question.
  HideHint();
  const bool yes = wasAvailable
                       ? Asked(L"Dostępność słowa",
                               L"Czy chcesz aby słowo było niedostępne? Jeżeli klikniesz \"TAK\" to słowo będzie "
                               L"niewidoczne w programie.")
                       : Asked(L"Dostępność słowa",
                               L"Czy chcesz aby słowo było dostępne? Jeżeli klikniesz \"TAK\" to słowo będzie "
                               L"widoczne w programie.");
  if (!yes) {
    ShowState(box, wasAvailable);
    return;
  }
  TwoStoreChange::Outcome outcome = TwoStoreChange::Outcome::kCommitted;
  try {
    TwoStoreChange change(*database_);
    std::vector<int32_t> templates;
    if (wasAvailable) {
      const int32_t status = change.Mirror().GetWordTemplateIds(word->idSlowa.AsInteger(), templates);
      // A query that failed never reads as "no template uses it".
      if (status != 0) throw Exception(L"Nie można odczytać szablonów słowa.");
    }
    if (!templates.empty() &&
        !Asked(L"Dostępność słowa",
               L"Słowo, dla którego chesz zmienić dostępność wykorzystano w zadaniach. Jeżeli klikniesz \"TAK\" to "
               L"słowo będzie niewidoczne w programie oraz nie będzie możliwości przeglądania wyników zadań "
               L"związanych z tym słowem.")) {
      ShowState(box, true);
      return;  // both transactions end without changes
    }
    word->dostepny.SetInteger(wasAvailable ? 0 : 1);
    ShowState(box, !wasAvailable);
    database_->UpdateWord(word, false);
    if (!templates.empty()) database_->DetachTemplate(templates, false, true, &change.Mirror());
    outcome = change.Commit();
  } catch (const Exception& error) {
    word->dostepny.SetInteger(wasAvailable ? 1 : 0);
    ShowState(box, wasAvailable);
    Notice(kSaveErrorCaption, SaveErrorText(kWordSaveError, error.Message()));
    return;
  }
  // The main database holds the change; the record follows it.
  if (outcome == TwoStoreChange::Outcome::kMirrorFailed) Notice(kSaveErrorCaption, kMirrorFailedText);
}

}  // namespace manager
