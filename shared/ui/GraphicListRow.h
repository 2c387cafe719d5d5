// A list row: the cells of one line of a list, in column order, with the
// row's colours, its selection marks and the screen's record bound to it;
// and the column record a list's columns are kept in.
#pragma once

#include <memory>
#include <vector>

#include "shared/ui/GraphicListCell.h"

struct CGraphicListColumn {
  CGraphicListView* view = nullptr;
  int width = 0;
  UnicodeString caption;
};

class CGraphicListRow {
 public:
  enum TKind { rkBody, rkHeader };

  CGraphicListRow() = default;
  virtual ~CGraphicListRow() = default;
  CGraphicListRow(const CGraphicListRow&) = delete;
  CGraphicListRow& operator=(const CGraphicListRow&) = delete;

  virtual void AddCell(CGraphicListCell* cell);
  CGraphicListCell* AddTextCell(const UnicodeString& text);
  void SetCellsAlignment(unsigned flags);
  // Repaints the row once it has been shown in a view.
  void Invalidate();
  int CellCount() const { return static_cast<int>(cells.size()); }
  CGraphicListCell* Cell(int index) const { return cells[static_cast<size_t>(index)].get(); }

  CGraphicListView* view = nullptr;
  bool drawn = false;
  TKind kind = rkBody;
  int height = -1;
  bool shown = true;
  CGraphicFont* font = nullptr;
  std::vector<std::unique_ptr<CGraphicListCell>> cells;
  TColor backgroundColor = -1;
  TColor selectedColor = -2;
  TColor hoveredColor = -2;
  bool selected = false;
  bool selectable = true;
  void* data = nullptr;
  int dataValue = 0;
};
