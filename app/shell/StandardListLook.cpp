// The main window's list look.
#include "app/shell/StandardListLook.h"

#include "shared/skin/AppBitmaps.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicListView.h"

namespace shell {

// Gives a list its colours, one-pixel lines and spacing, and a scroll bar drawn from six pictures.
// This overload gathers the skin's slider pictures, each plain one followed by its light one, and
// passes them to the array overload, which does all the setting. ApplyStandardScrollBar puts the
// same bar on an edit, with the pictures in the same order.
void ApplyStandardListLook(CGraphicListView& list, CAppBitmaps& skin) {
  CTransBitmap* const bars[6] = {skin.suwak1.get(), skin.suwak1light.get(), skin.suwak2.get(),
                                 skin.suwak2light.get(), skin.suwak3.get(), skin.suwak3light.get()};
  ApplyStandardListLook(list, bars);
}

// The parameter is really a pointer, so the compiler does not check the count: bars must hold six
// entries in the order built above.
void ApplyStandardListLook(CGraphicListView& list, CTransBitmap* const bars[6]) {
  const auto line = static_cast<TColor>(kListLineColor);
  list.SetBackgroundColor(static_cast<TColor>(kListColor));
  list.SetBorderWidth(1);
  list.SetFrameColor(line);
  list.rowsColor = clWhite;
  list.columnLinesOverRows = true;
  list.columnLineColor = line;
  list.rowLineColor = line;
  // Colours have blue in the high byte: 0x8C6100 is blue 0x8C, green 0x61 and red 0.
  list.headerColor = static_cast<TColor>(0x8C6100);
  list.headerColumnLineColor = line;
  list.headerLineThickness = 1;
  list.headerLineColor = line;
  list.selectedRowColor = static_cast<TColor>(0xFFEBC6);
  list.hoveredRowColor = static_cast<TColor>(0xBBFFFF);
  list.SetRowSpacing(1);
  list.SetColumnSpacing(1);
  list.emptyClickClears = false;
  list.SetVertScrollBar(kListScrollBarWidth, static_cast<TColor>(kListColor), line, 1, bars);
}

void ApplyStandardScrollBar(CGraphicEdit& edit, CAppBitmaps& skin) {
  edit.SetVertScrollBar(kListScrollBarWidth, static_cast<TColor>(kListColor), static_cast<TColor>(kListLineColor), 1,
                        skin.suwak1.get(), skin.suwak1light.get(), skin.suwak2.get(), skin.suwak2light.get(),
                        skin.suwak3.get(), skin.suwak3light.get());
}

}  // namespace shell
