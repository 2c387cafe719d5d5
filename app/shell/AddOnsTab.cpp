// The add-ons list, its rows and the panel switching.
#include "app/shell/AddOnsTab.h"

#include "app/shell/StandardListLook.h"
#include "shared/model/Zadanie.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicListRow.h"
#include "shared/ui/GraphicListView.h"

namespace shell {

namespace {

// The task kind that names each slot's row.
constexpr int32_t kTaskKindOfSlot[kPluginSlotCount] = {2, 3, 4, 1, 5, 6};

// Drops the fraction: 30 units at a scale of 0.75 are 22.5 and become 22.
int Cut(double value) { return static_cast<int>(value); }

}  // namespace

// The page and the screen are kept by reference, not copied, so both must outlive the tab; the
// scales are read again whenever the list is placed.
AddOnsTab::AddOnsTab(CGraphicGroup* page, CAppBitmaps& skin, const CScreen& screen, Hooks hooks)
    : page_(page), screen_(screen), hooks_(std::move(hooks)) {
  list_ = new CGraphicListView(page_);
  SetDumpName(list_, L"addons");
  list_->OnSelect = [this](CGraphicListView*, int, int) { OnAddOnSelect(); };
  ApplyStandardListLook(*list_, skin);
  list_->AddColumn(Cut(200 * screen.scaleX), L"");
  list_->AddColumn(Cut(300 * screen.scaleX), L"");
  list_->SetHeaderHeight(Cut(30 * screen.scaleY));
  list_->headerRow->AddTextCell(L"Nazwa dodatku");
  list_->headerRow->AddTextCell(L"Opis dodatku");
}

int AddOnsTab::HelpContextOfSlot(int slot) {
  // The caption panel (slot 4) has a section of its own: without one its
  // help would open on the panel shown before it.
  constexpr int kContexts[kPluginSlotCount] = {5, 4, 3, 2, 14, 13};
  return slot >= 0 && slot < kPluginSlotCount ? kContexts[slot] : 0;
}

// `slot` indexes the tables unchecked and must lie between 0 and kPluginSlotCount - 1. The panel
// is stored twice: in the row for the selection, and by slot for refreshing and placing.
void AddOnsTab::AddRow(int slot, CGraphicGroup* panel, bool initialised, bool ready, const THmZadania* tasks) {
  CGraphicListRow* row = list_->AddRow();
  const bool linked = initialised && ready && panel;
  row->data = linked ? panel : nullptr;
  if (linked) linked_[static_cast<size_t>(slot)] = panel;
  const CZadanie* kind = tasks ? Find(*tasks, kTaskKindOfSlot[slot]) : nullptr;
  if (!kind) {
    row->AddTextCell(L"");
    // The row stays in the list, and stays linked if it was, even though it has no name to show.
    return;
  }
  UnicodeString name = kind->nazwaWyswietlana.AsString();
  // A plug-in that is not initialised keeps its plain name, although its row opens nothing either.
  if (initialised && !ready) name += kNotReadySuffix;
  row->AddTextCell(name);
  row->AddTextCell(kind->opis.AsString())->SetAlignment(kAlignLeft | kAlignMiddle);
}

void AddOnsTab::SetPanelRefresh(int slot, std::function<void()> refresh) {
  refresh_[static_cast<size_t>(slot)] = std::move(refresh);
}

void AddOnsTab::SetPanelLayout(int slot, std::function<void()> layout) {
  layout_[static_cast<size_t>(slot)] = std::move(layout);
}

void AddOnsTab::OnAddOnSelect() {
  // Comes before the check for a panel, so choosing a row without one still hides the panel shown
  // before.
  if (shown_) shown_->SetVisible(false);
  CGraphicListRow* row = list_->selectedRow;
  auto* panel = row ? static_cast<CGraphicGroup*>(row->data) : nullptr;
  // A row that opens nothing leaves the saved row number and the help page as they were.
  if (!panel) return;
  if (int32_t* d = hooks_.selectedRow ? hooks_.selectedRow() : nullptr) *d = list_->selectedIndex;
  for (int slot = 0; slot < kPluginSlotCount; ++slot) {
    // The slot is found by its panel because row numbers count loaded slots only: with just slots
    // 0 and 2 loaded, row 1 belongs to slot 2.
    if (linked_[static_cast<size_t>(slot)] != panel) continue;
    // Runs before the panel becomes visible, so it appears with its numbers already up to date.
    if (const auto& refresh = refresh_[static_cast<size_t>(slot)]) refresh();
    if (const int context = HelpContextOfSlot(slot); context != 0 && hooks_.setHelpContext)
      hooks_.setHelpContext(context);
    break;
  }
  shown_ = panel;
  panel->SetVisible(true);
}

void AddOnsTab::RestoreSelection() {
  int32_t* d = hooks_.selectedRow ? hooks_.selectedRow() : nullptr;
  int index = d ? *d : 0;
  // A saved 4 in a list of three rows fails, as 3 < 5, and falls back to row 0; so does a negative
  // number.
  if (index < 0 || list_->RowCount() < index + 1) {
    index = 0;
    if (d) *d = 0;
  }
  try {
    list_->SetSelectedIndex(index);
  } catch (...) {
    // The start goes on without a panel shown.
  }
}

void AddOnsTab::PlaceList() {
  // Twenty units stay free above the list and, through the 40 taken from the page's height, twenty
  // below it.
  list_->SetBounds(Cut(20 * screen_.scaleX), Cut(20 * screen_.scaleY), Cut(500 * screen_.scaleX),
                   page_->Height() - Cut(40 * screen_.scaleY));
}

void AddOnsTab::PlacePanels() {
  // Read from the list's present bounds, so PlaceList has to run first.
  const int left = list_->Left() + list_->Width();
  for (int slot = 0; slot < kPluginSlotCount; ++slot) {
    CGraphicGroup* panel = linked_[static_cast<size_t>(slot)];
    if (!panel) continue;
    panel->SetBounds(left, 0, page_->Width() - left, page_->Height());
    // Called after SetBounds because a layout may depend on the panel's new size.
    if (const auto& layout = layout_[static_cast<size_t>(slot)]) layout();
  }
}

void AddOnsTab::Reselect() {
  // Remembered first, since clearing the selection would lose it.
  const int index = list_->selectedIndex;
  list_->SetSelectedIndex(-1);
  list_->SetSelectedIndex(index);
}

}  // namespace shell
