// Reporting the toolkit's forms to the dump writer.
#include "shared/ui/DumpForms.h"

#include <cxxabi.h>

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
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicListView.h"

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

// The shown rows' cells, one level below the list, named after the list.
void ReportCells(const CGraphicListView& list, int depth, platform::UiDumpSink& sink) {
  const TRect view = list.GetScreenRect();
  const UnicodeString name = DumpName(&list);
  for (const auto& row : list.rows) {
    if (!row->shown) continue;
    const int top = list.GetRowTop(row.get());
    if (top + row->height <= list.rowsArea.Top || top >= list.rowsArea.Bottom) continue;
    for (int i = 0; i < row->CellCount(); ++i) {
      const CGraphicListCell* cell = row->Cell(i);
      const int left = list.GetCellLeft(row.get(), i);
      const TRect screen{view.Left + left, view.Top + top, view.Left + left + cell->GetWidth(),
                         view.Top + top + row->height};
      const bool selected = row.get() == list.selectedRow;
      sink.Component(depth, L"CGraphicListCell", name, cell->GetText(), list.Enabled(), selected ? 1 : 0,
                     Colour(selected ? list.selectedRowColor : list.rowsColor), screen);
    }
  }
}

void Report(const CGraphicComponent& c, int depth, platform::UiDumpSink& sink) {
  if (!c.Visible()) return;
  sink.Component(depth, ClassName(c), DumpName(&c), TextOf(c), c.Enabled(), CheckedOf(c), Colour(c.BackgroundColor()),
                 c.GetScreenRect());
  if (auto* list = dynamic_cast<const CGraphicListView*>(&c)) ReportCells(*list, depth + 1, sink);
  for (int i = 0; i < c.ChildCount(); ++i) Report(*c.Child(i), depth + 1, sink);
}

struct Forms {
  std::vector<CGraphicForm*> live;
  int collector = 0;

  ~Forms() {
    // A plug-in's toolkit goes with its module: its collector goes first.
    platform::RemoveUiDumpCollector(collector);
  }

  void Collect(platform::UiDumpSink& sink) const {
    for (CGraphicForm* form : live) {
      TForm* host = form->Host();
      if (!host || !host->Visible()) continue;
      sink.Window(host->Handle(), host->Window().Title(), host->Window().Bounds());
      Report(*form, 0, sink);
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

// Whether or not the dump is on now: it may have been on at the start.
void UnregisterDumpForm(CGraphicForm* form) { std::erase(TheForms().live, form); }
