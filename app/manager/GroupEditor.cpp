// The group editor: adding and editing a group (name, description,
// availability and its one parent, chosen in a check tree) and deleting a
// group from the browse screen.
#include <algorithm>
#include <optional>

#include "app/manager/ManagerLook.h"
#include "app/manager/ManagerMessages.h"
#include "app/manager/Zarzadzanie.h"
#include "app/shell/StandardListLook.h"
#include "platform/DateTime.h"
#include "shared/db/DBFExtended.h"
#include "shared/model/Grupa.h"
#include "shared/model/Tworca.h"
#include "shared/skin/ResourceManagerBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicTreeView.h"

namespace manager {

namespace {

// The five values a failed update puts back.
struct GroupValues {
  // These are the fields that SaveGroup's assign writes. A field added there must be added here as
  // well, or a failed update would leave its new value in the loaded record.
  CDBField nadGrupa, nazwaWyswietlana, opis, dostepny, dataEdycji;
  explicit GroupValues(const CGrupa& g)
      : nadGrupa(g.nadGrupa), nazwaWyswietlana(g.nazwaWyswietlana), opis(g.opis), dostepny(g.dostepny),
        dataEdycji(g.dataEdycji) {}
  void Restore(CGrupa& g) const {
    g.nadGrupa = nadGrupa;
    g.nazwaWyswietlana = nazwaWyswietlana;
    g.opis = opis;
    g.dostepny = dostepny;
    g.dataEdycji = dataEdycji;
  }
};

}  // namespace

// Needs browsePanel, so BuildBrowseScreen has to come first. The controls are laid out before the
// box has a size; the box is then framed around them and centred in the panel.
void TZarzadzanie::BuildGroupEditor() {
  CZarzadzanieZasobamiBitmaps& s = *skin;
  const float sx = screen_->scaleX;
  const float sy = screen_->scaleY;
  auto X = [sx](int v) { return static_cast<int>(static_cast<float>(v) * sx); };
  auto Y = [sy](int v) { return static_cast<int>(static_cast<float>(v) * sy); };
  groupEditorPanel = new CGraphicImage(backgroundGroup);
  groupEditorPanel->SetTransparent(true);
  groupEditorPanel->TakeBitmap(
      FramedPicture(browsePanel->Width(), browsePanel->Height(), s.tackab.get(), s.tackabCentre).release());
  groupEditorPanel->SetBounds(browsePanel->Left(), browsePanel->Top(), browsePanel->Width(), browsePanel->Height());
  groupEditorPanel->SetVisible(false);
  SetDumpName(groupEditorPanel, L"groupEditor");

  groupEditorBox = new CGraphicImage(groupEditorPanel);
  groupEditorBox->SetTransparent(true);
  groupEditTitle = new CGraphicImage(groupEditorBox);
  groupEditTitle->SetTransparent(true);
  groupEditTitle->SetBitmap(s.lGrupaEdit.get());
  groupAddTitle = new CGraphicImage(groupEditorBox);
  groupAddTitle->SetTransparent(true);
  groupAddTitle->SetBitmap(s.lGrupaAdd.get());
  // One of the two titles shows at a time, so the rows start below the taller one and don't move
  // between adding and editing.
  const int titleH = std::max(groupEditTitle->Height(), groupAddTitle->Height());

  // Each row's top is worked out from the label returned for the row above, so a change of one
  // height shifts the rows below it.
  auto label = [this, &X](const wchar_t* text, int top, int height) {
    auto* l = new CGraphicLabel(groupEditorBox);
    l->SetTransparent(true);
    l->Text = text;
    l->SetAlignment(kAlignRight | kAlignMiddle);
    l->SetBounds(marginX, top, X(100), height);
    return l;
  };
  CGraphicLabel* nameLabel = label(L"Nazwa: ", titleH + 2 * marginY, Y(30));
  groupNameEdit = new CGraphicEdit(groupEditorBox);
  groupNameEdit->SetBounds(nameLabel->Left() + nameLabel->Width() + marginX, nameLabel->Top(), X(300), Y(30));
  groupNameEdit->SetAlignment(kAlignLeft | kAlignMiddle);
  groupNameEdit->SetMaxLength(50);
  SetDumpName(groupNameEdit, L"groupName");

  CGraphicLabel* opisLabel = label(L"Opis: ", nameLabel->Top() + nameLabel->Height() + marginY, Y(240));
  groupOpisEdit = new CGraphicEdit(groupEditorBox);
  groupOpisEdit->SetBounds(groupNameEdit->Left(), opisLabel->Top(), X(300), opisLabel->Height());
  groupOpisEdit->SetAlignment(kAlignLeft | kAlignTop);
  groupOpisEdit->SetMultiLine(true);
  groupOpisEdit->SetWordWrap(true);
  groupOpisEdit->SetMaxLength(254);
  groupOpisEdit->SetVertScrollBar(shell::kListScrollBarWidth, static_cast<TColor>(shell::kListColor),
                                  static_cast<TColor>(shell::kListLineColor), 1, s.suwak1.get(), s.suwak1light.get(),
                                  s.suwak2.get(), s.suwak2light.get(), s.suwak3.get(), s.suwak3light.get());
  SetDumpName(groupOpisEdit, L"groupOpis");

  const TSize check = PictureSize(s.cbTickUpCheckedSmall.get());
  const int checkH = check.cy;
  CGraphicLabel* availableLabel = label(L"Dostępna: ", opisLabel->Top() + opisLabel->Height() + marginY, checkH);
  groupDostepnaCheck = new CGraphicCheckRadio(groupEditorBox, 0);
  groupDostepnaCheck->SetBitmaps(true, s.cbTickUpCheckedSmall.get(), s.cbTickUpUncheckedSmall.get(),
                                 s.cbTickEnterCheckedSmall.get(), s.cbTickEnterUncheckedSmall.get(),
                                 s.cbTickDisabledCheckedSmall.get(), s.cbTickDisabledUncheckedSmall.get(), nullptr,
                                 nullptr, nullptr);
  groupDostepnaCheck->SetBounds(availableLabel->Left() + availableLabel->Width() + marginX, availableLabel->Top(),
                                check.cx, check.cy);
  SetDumpName(groupDostepnaCheck, L"groupDostepna");

  parentChoiceTree = new CGraphicTreeView(groupEditorBox);
  SetDumpName(parentChoiceTree, L"parentChoiceTree");
  ApplyManagerListLook(*parentChoiceTree, s, sy);
  const int treeLeft = groupNameEdit->Left() + groupNameEdit->Width() + marginX;
  // The tree runs from the top of the name field to the bottom of the availability row. At scale 1
  // with marginY 10, a name top of 60 and a tick 20 high, the rows start at 60, 100 and 350, the
  // last ends at 370, and the tree is 310 high.
  parentChoiceTree->SetBounds(treeLeft, groupNameEdit->Top(),
                              static_cast<int>(100 * sx + 300 * sx + static_cast<float>(marginX)),
                              availableLabel->Top() + availableLabel->Height() - groupNameEdit->Top());
  AddHeaderColumn(*parentChoiceTree, X(250), L"Grupa nadrzędna:");

  CTransBitmap* const save[4] = {s.bSave_n.get(), s.bSave_o.get(), s.bSave_p.get(), s.bSave_d.get()};
  CTransBitmap* const cancel[4] = {s.bCancel_n.get(), s.bCancel_o.get(), s.bCancel_p.get(), s.bCancel_d.get()};
  groupSaveButton = SkinButton(groupEditorBox, save, L"groupSave");
  groupCancelButton = SkinButton(groupEditorBox, cancel, L"groupCancel");
  groupSaveButton->OnClick = [this](TObject*) { SaveGroup(); };
  groupCancelButton->OnClick = [this](TObject*) { CancelGroupClicked(); };

  const int boxW = parentChoiceTree->Left() + parentChoiceTree->Width() + marginX;
  const int treeBottom = parentChoiceTree->Top() + parentChoiceTree->Height();
  // The button row gets one marginY above and one below, which is why the buttons must exist
  // before the box can be measured.
  const int boxH = treeBottom + groupSaveButton->Height() + 2 * marginY;
  groupEditorBox->TakeBitmap(FramedPicture(boxW, boxH, s.borderlb.get(), s.borderlbCentre).release());
  groupEditorBox->SetBounds(groupEditorPanel->Width() / 2 - boxW / 2, groupEditorPanel->Height() / 2 - boxH / 2, boxW,
                            boxH);
  // Both titles take the same place; the add and edit handlers choose which one is visible.
  for (CGraphicImage* title : {groupEditTitle, groupAddTitle})
    title->SetBounds(boxW / 2 - title->Width() / 2, marginY, kKeepCoordinate, kKeepCoordinate);
  const int gap = 3 * marginX;
  const int rowW = groupSaveButton->Width() + gap + groupCancelButton->Width();
  groupSaveButton->SetBounds(boxW / 2 - rowW / 2, treeBottom + marginY, kKeepCoordinate, kKeepCoordinate);
  groupCancelButton->SetBounds(groupSaveButton->Left() + groupSaveButton->Width() + gap, treeBottom + marginY,
                               kKeepCoordinate, kKeepCoordinate);
}

void TZarzadzanie::EditGroupClicked() {
  auto* group = groupTree->selectedRow ? RecordOf<CGrupa>(groupTree->selectedRow->data) : nullptr;
  if (!group) {
    Notice(L"Brak grupy do edycji",
           L"Wybierz grupę, którą chcesz edytować a następnie kliknij na przycisk \"Edytuj\".");
    return;
  }
  // Drops a group left from an earlier add. currentGroup then points to a record owned by
  // groupMap, not by the editor.
  newGroup.reset();
  currentGroup = group;
  std::vector<int32_t> parent;
  if (!group->nadGrupa.IsNull()) parent.push_back(group->nadGrupa.AsInteger());
  // The group's own id is excluded, so neither it nor a group below it can be checked as its
  // parent, which would close a loop.
  FillGroupChoiceTree(parentChoiceTree, ChoiceRule::kParent, parent, group->idGrupy.AsInteger());
  groupNameEdit->SetText(group->nazwaWyswietlana.AsString());
  groupOpisEdit->SetText(group->opis.AsString());
  groupDostepnaCheck->SetChecked(group->dostepny.AsInteger() != 0 ? 1 : 0);
  HideHint();
  ShowBrowseScreen(false);
  // Closing stays off while the editor is open. CancelGroupClicked and a successful SaveGroup turn
  // it on again, and any new way out of the editor has to do so too.
  closeButton->SetEnabled(false);
  groupEditTitle->SetVisible(true);
  groupAddTitle->SetVisible(false);
}

void TZarzadzanie::AddGroupClicked() {
  // newGroup owns the record until SaveGroup moves it into groupMap; currentGroup only points to
  // it. The null idGrupy is what tells SaveGroup to insert instead of update.
  newGroup = std::make_unique<CGrupa>();
  currentGroup = newGroup.get();
  FillGroupChoiceTree(parentChoiceTree, ChoiceRule::kParent, {}, -1);
  groupNameEdit->SetText(L"");
  groupOpisEdit->SetText(L"");
  groupDostepnaCheck->SetChecked(1);
  HideHint();
  ShowBrowseScreen(false);
  closeButton->SetEnabled(false);
  groupEditTitle->SetVisible(false);
  groupAddTitle->SetVisible(true);
}

// Nothing needs to be put back in an edited group, because the entries live in the controls until
// SaveGroup copies them to the record. An unsaved new group is destroyed here.
void TZarzadzanie::CancelGroupClicked() {
  ShowBrowseScreen(true);
  closeButton->SetEnabled(true);
  newGroup.reset();
  currentGroup = nullptr;
}

// Works in order: find the parent, check the required data, look for a sibling of the same name,
// then write. Each failure leaves the editor open with its entries, so the user can correct them
// and save again.
void TZarzadzanie::SaveGroup() {
  // 1. The first checked node in tree order is the parent.
  int32_t parentId = 0;
  for (const auto& row : parentChoiceTree->rows) {
    auto* cell = row->CellCount() > 0 ? dynamic_cast<CGraphicListCellCheck*>(row->Cell(0)) : nullptr;
    auto* group = RecordOf<CGrupa>(row->data);
    // State 2 is passed over. With 8 chosen in a chain 3, 5, 8, the rows of 3 and 5 come first but
    // hold 2, so parentId becomes 8. If no row holds 1, it stays 0.
    if (cell && cell->state == 1 && group) {
      parentId = group->idGrupy.AsInteger();
      break;
    }
  }
  const UnicodeString name = groupNameEdit->GetText();
  if (name.empty() || parentId == 0) {
    Notice(L"Brak wymaganych danych",
           L"Grupa musi musi posiadać nazwę oraz mieć przypisaną grupę, do której ma należeć. Uzupełnij dane i "
           L"spróbuj zapisać ponownie.");
    return;
  }
  // Used for the message text only; a parent that isn't in groupMap just gives an empty name
  // there.
  auto parent = groupMap->find(parentId);
  const UnicodeString parentName = parent == groupMap->end() ? UnicodeString() : parent->second->nazwaWyswietlana.AsString();
  const bool isNew = currentGroup->idGrupy.IsNull();
  for (const auto& [id, g] : *groupMap) {
    // Only groups under the chosen parent count, so the same name may occur under different
    // parents.
    if (g->nadGrupa.IsNull() || g->nadGrupa.AsInteger() != parentId) continue;
    if (g->nazwaWyswietlana.AsString() != name) continue;
    // An edited group would otherwise find itself here, and saving it under an unchanged name
    // would be refused.
    if (!isNew && g->idGrupy.AsInteger() == currentGroup->idGrupy.AsInteger()) continue;
    Notice(kSaveErrorCaption, L"Grupa \"" + parentName + L"\" posiada już podgrupę o nazwie \"" + name + L"\".");
    return;
  }
  const UnicodeString opis = groupOpisEdit->GetText();
  // Taken once, so a new group gets exactly the same time as its creation and its last edit.
  const TDateTime now = platform::Now();
  // Writes to the record before the database is called, so both branches below have to undo what a
  // failed write leaves behind.
  auto assign = [&](CGrupa& g) {
    g.nadGrupa.SetInteger(parentId);
    g.nazwaWyswietlana.SetString(name);
    if (opis.empty()) g.opis.SetNull();
    else g.opis.SetString(opis);
    g.dostepny.SetInteger(groupDostepnaCheck->Checked() != 0 ? 1 : 0);
    g.dataEdycji.SetDateTime(now);
  };
  if (isNew) {
    CGrupa& g = *currentGroup;
    assign(g);
    g.dataDodania.SetDateTime(now);
    g.idTworcy = localAuthor->idTworcy;
    g.predefiniowana.SetInteger(0);
    try {
      database_->InsertGroup(&g, true, true);
    } catch (const Exception& error) {
      // A failed insert may have left an id in the record. With it set, the next attempt would
      // count as an edit and update a row that was never stored.
      g.idGrupy.SetNull();
      Notice(kSaveErrorCaption, SaveErrorText(kGroupSaveError, error.Message()));
      return;
    }
    // Nothing here assigns the id, so it is read back after the insert. Moving the pointer into
    // groupMap doesn't move the record, and currentGroup stays valid until it is cleared below.
    const int32_t id = g.idGrupy.AsInteger();
    (*groupMap)[id] = std::move(newGroup);
  } else {
    // Has to be copied before assign overwrites the fields; on failure the loaded record matches
    // the database again.
    const GroupValues kept(*currentGroup);
    assign(*currentGroup);
    try {
      database_->UpdateGroup(currentGroup, true);
    } catch (const Exception& error) {
      kept.Restore(*currentGroup);
      Notice(kSaveErrorCaption, SaveErrorText(kGroupSaveError, error.Message()));
      return;
    }
  }
  currentGroup = nullptr;
  // The whole tree is rebuilt because a new name changes the sort order and a new parent changes
  // the group's place.
  FillGroupTree(groupTree);
  ShowBrowseScreen(true);
  closeButton->SetEnabled(true);
}

void TZarzadzanie::DeleteGroupClicked() {
  auto* group = groupTree->selectedRow ? RecordOf<CGrupa>(groupTree->selectedRow->data) : nullptr;
  if (!group) {
    Notice(L"Brak grupy do usunięcia",
           L"Wybierz grupę, którą chcesz usunąć a następnie kliknij na przycisk \"Usuń\".");
    return;
  }
  HideHint();
  if (!Asked(L"Usuwanie grupy", L"Czy usunąć wybraną grupę?")) return;
  // Kept as a copy because the record is destroyed by the erase below.
  const int32_t id = group->idGrupy.AsInteger();
  // The rows count too: words and groups that are not loaded here (the
  // predefined ones) would otherwise lose their group unseen.
  std::optional<int32_t> words, subgroups;
  // A count that fails ends the deletion: an unknown number of words or subgroups must not pass
  // for zero.
  try {
    words = database_->CountGroupWords(id);
    subgroups = database_->CountSubgroups(id);
  } catch (const Exception&) {
    Notice(L"Nie można usunąć grupy", L"Wystąpił błąd podczas próby usunięcia grupy z bazy danych.");
    return;
  }
  if (!group->slowa.empty() || *words > 0) {
    Notice(L"Nie można usunąć grupy",
           L"Usuwana grupa nie może mieć przypisanych słów. Najpierw usuń słowa z grupy albo przenieś je do innej "
           L"grupy.");
    return;
  }
  // Either source is enough to refuse: a row counted in the database or a loaded group that names
  // this one as its parent.
  bool hasChildren = *subgroups > 0;
  for (const auto& [childId, g] : *groupMap)
    if (!g->nadGrupa.IsNull() && g->nadGrupa.AsInteger() == id) hasChildren = true;
  if (hasChildren) {
    Notice(L"Nie można usunąć grupy",
           L"Usuwana grupa nie może mieć przypisanych grup. Najpierw usuń podgrupy albo przenieś je do innej grupy.");
    return;
  }
  // The database goes first. If it throws, the tree and groupMap haven't been touched and still
  // show the group.
  try {
    database_->DeleteGroup(id, true);
  } catch (const Exception&) {
    Notice(L"Nie można usunąć grupy", L"Wystąpił błąd podczas próby usunięcia grupy z bazy danych.");
    return;
  }
  // The nodes hold bare pointers to the groups, so they go before the erase frees the record.
  // FillGroupTree then also replaces the pointer left in children_.
  groupTree->DeleteAllNodes();
  groupMap->erase(id);
  FillGroupTree(groupTree);
}

}  // namespace manager
