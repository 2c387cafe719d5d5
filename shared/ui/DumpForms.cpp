// Reporting the toolkit's forms to the dump writer. Dump names are kept
// beside the components (DumpName.cpp), not among their members, which the
// plug-ins read in place. A list reports its header cells under
// "<name>.header" and its shown rows' cells under its name; check cells come
// as CGraphicListCellCheck with their state (0/1/2), a tree node's first cell
// stands after its indent, and cells are cut at the view's edge; a video
// player's text is the frame it shows. The switch
// scanner's highlighted item follows its form as CSkanGraphicObject "scan",
// its text the item's dump name.
#include "shared/ui/DumpForms.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/UiDump.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicHtmlView.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicTabControl.h"
#include "shared/ui/GraphicTreeNode.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/SkanGraphicObject.h"

namespace {

UnicodeString ClassName(const CGraphicComponent& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return platform::Utf8ToWide(status == 0 && plain ? plain.get() : mangled);
}

UnicodeString TextOf(const CGraphicComponent& c) {
  if (auto* label = dynamic_cast<const CGraphicLabel*>(&c)) return label->Text;
  if (auto* edit = dynamic_cast<const CGraphicEdit*>(&c)) return edit->GetText();
  if (auto* box = dynamic_cast<const CGraphicCheckRadio*>(&c)) return box->Caption;
  if (auto* button = dynamic_cast<const CGraphicButton*>(&c)) return button->Caption;
  // A help view names its page and the first anchor in view: "help.html#pacjent".
  if (auto* view = dynamic_cast<const CGraphicHtmlView*>(&c))
    return view->PageName() + L"#" + platform::Utf8ToWide(view->FirstVisibleAnchor());
  // A video player the frame it shows ("frame 12"), which no look tells a
  // script reliably: a short clip may be over before a screen is grabbed.
  if (auto* player = dynamic_cast<const CGraphicVideoPlayer*>(&c))
    return player->State() == 0 ? UnicodeString() : L"frame " + std::to_wstring(player->Position());
  // A combo box shows its selected entry; its open list is reported where
  // the form shows it, as a list.
  if (auto* box = dynamic_cast<const CGraphicComboBox*>(&c))
    return box->ItemIndex() < 0 ? UnicodeString() : CGraphicComboBox::GetRowText(box->GetItem(box->ItemIndex()));
  return {};
}

int CheckedOf(const CGraphicComponent& c) {
  auto* box = dynamic_cast<const CGraphicCheckRadio*>(&c);
  return box ? box->Checked() : -1;
}

uint32_t Colour(TColor colour) { return static_cast<uint32_t>(colour); }

// A check cell reports its state (0, 1 or 2) and its class; another cell
// whether its row is selected (-1 in the header).
int CellChecked(const CGraphicListCell& cell, int selected) {
  auto* check = dynamic_cast<const CGraphicListCellCheck*>(&cell);
  return check ? check->state : selected;
}

// The header's cells, named after the list with ".header", then the shown
// rows' cells, named after the list, one level below the list.
void ReportCells(const CGraphicListView& list, int depth, platform::UiDumpSink& sink) {
  const TRect view = list.GetScreenRect();
  const UnicodeString name = DumpName(&list);
  auto report = [&](const CGraphicListRow& row, int top, const UnicodeString& rowName, int selected, TColor colour) {
    for (int i = 0; i < row.CellCount(); ++i) {
      const CGraphicListCell* cell = row.Cell(i);
      int left = list.GetCellLeft(&row, i);
      int width = cell->GetWidth();
      // A tree node's first cell stands after its indent and toggle.
      if (auto* node = dynamic_cast<const CGraphicTreeNode*>(&row); node && i == 0) {
        left += node->GetIndentWidth();
        width -= node->GetIndentWidth();
      }
      // Cut at the view's right edge; a cell beyond it is not shown.
      const int right = std::min(view.Left + left + width, view.Right);
      if (view.Left + left >= right) continue;
      const TRect screen{view.Left + left, view.Top + top, right, view.Top + top + row.height};
      sink.Component(depth, cell->ClassName(), rowName, cell->GetText(), list.Enabled(), CellChecked(*cell, selected),
                     Colour(colour), screen);
    }
  };
  if (list.headerRow && list.headerArea.Bottom > list.headerArea.Top)
    report(*list.headerRow, list.headerArea.Top, name + L".header", -1, list.headerColor);
  for (const auto& row : list.rows) {
    if (!row->shown) continue;
    const int top = list.GetRowTop(row.get());
    if (top + row->height <= list.rowsArea.Top || top >= list.rowsArea.Bottom) continue;
    const bool selected = row.get() == list.selectedRow;
    report(*row, top, name, selected ? 1 : 0, selected ? list.selectedRowColor : list.rowsColor);
  }
}

// The shown tabs of a strip, one level below it, each named by its caption
// and checked while selected, so that a scenario can click a tab by name.
void ReportTabs(const CGraphicTabControl& strip, int depth, platform::UiDumpSink& sink) {
  const TRect screen = strip.GetScreenRect();
  for (int i = 0; i < strip.TabCount(); ++i) {
    const CGraphicTabControl::CTab& tab = *strip.Tab(i);
    if (!tab.Visible()) continue;
    const int left = screen.Left + strip.TabX(i);
    sink.Component(depth, L"CGraphicTabControl::CTab", tab.Caption(), tab.Caption(), strip.Enabled() && tab.Enabled(),
                   strip.TabIndex() == i ? 1 : 0, Colour(strip.BackgroundColor()),
                   TRect{left, screen.Top, left + tab.Width(), screen.Bottom});
  }
}

void Report(const CGraphicComponent& c, int depth, platform::UiDumpSink& sink) {
  if (!c.Visible()) return;
  sink.Component(depth, ClassName(c), DumpName(&c), TextOf(c), c.Enabled(), CheckedOf(c), Colour(c.BackgroundColor()),
                 c.GetScreenRect());
  if (auto* list = dynamic_cast<const CGraphicListView*>(&c)) ReportCells(*list, depth + 1, sink);
  if (auto* strip = dynamic_cast<const CGraphicTabControl*>(&c)) ReportTabs(*strip, depth + 1, sink);
  for (int i = 0; i < c.ChildCount(); ++i) Report(*c.Child(i), depth + 1, sink);
}

// Shown when it and every parent up to its form are visible.
bool Shown(const CGraphicComponent& c) {
  for (const CGraphicComponent* p = &c; p; p = p->Parent())
    if (!p->Visible()) return false;
  return true;
}

struct Forms {
  std::vector<CGraphicForm*> live;
  std::vector<const CSkanGraphicObject*> scanners;
  int collector = 0;

  void ReportScanMarks(const CGraphicForm& form, platform::UiDumpSink& sink) const {
    for (const CSkanGraphicObject* scanner : scanners) {
      const CGraphicComponent* item = scanner->HighlightedItem();
      if (!item || item->Form() != &form || !Shown(*item)) continue;
      sink.Component(1, L"CSkanGraphicObject", L"scan", DumpName(item), item->Enabled(), -1,
                     Colour(item->BackgroundColor()), item->GetScreenRect());
    }
  }

  ~Forms() {
    // A plug-in's toolkit goes with its module: its collector goes first.
    platform::RemoveUiDumpCollector(collector);
  }

  void Collect(platform::UiDumpSink& sink) const {
    for (CGraphicForm* form : live) {
      TForm* host = form->Host();
      // A window not yet painted since it was shown is not on the screen
      // yet: a test that acts on what the dump lists would act on black.
      if (!host || !host->Visible()) continue;
      if (!host->Window().Presented()) {
        sink.Withhold(host->Handle());
        continue;
      }
      sink.Window(host->Handle(), host->Window().Title(), host->Window().Bounds());
      Report(*form, 0, sink);
      ReportScanMarks(*form, sink);
    }
  }
};

Forms& TheForms() {
  static Forms forms;
  return forms;
}

}  // namespace

void RegisterDumpForm(CGraphicForm* form) {
  if (!platform::UiDumpEnabled()) return;
  Forms& forms = TheForms();
  if (forms.collector == 0)
    forms.collector = platform::AddUiDumpCollector([&forms](platform::UiDumpSink& sink) { forms.Collect(sink); });
  forms.live.push_back(form);
}

// Kept whether or not the dump is on: a scanner may be made before the
// first form, and it costs one pointer.
void RegisterDumpScanner(const CSkanGraphicObject* scanner) { TheForms().scanners.push_back(scanner); }

void UnregisterDumpScanner(const CSkanGraphicObject* scanner) { std::erase(TheForms().scanners, scanner); }

// Whether or not the dump is on now: it may have been on at the start.
void UnregisterDumpForm(CGraphicForm* form) { std::erase(TheForms().live, form); }
