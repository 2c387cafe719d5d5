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

// What one paint of the view hands to its rows.
struct CListPaintContext {
  int xOrigin = 0;
  int top = 0;
  int columnSpacing = 0;
  int firstColumn = 0;
  int firstColumnLeft = 0;
  int lastColumn = -1;
  const std::vector<std::unique_ptr<CGraphicListColumn>>* columns = nullptr;
};

class CGraphicListRow {
 public:
  enum TKind { rkBody, rkHeader };

  CGraphicListRow() = default;
  // Tells the view first, then about each cell as it goes.
  virtual ~CGraphicListRow();
  CGraphicListRow(const CGraphicListRow&) = delete;
  CGraphicListRow& operator=(const CGraphicListRow&) = delete;

  // x in content coordinates; left receives the cell's left edge.
  virtual int CellAt(int x, int& left) const;
  virtual void DrawBackground(CGraphicCanvas& canvas, const CListPaintContext& context);
  virtual void DrawCells(CGraphicCanvas& canvas, const CListPaintContext& context);
  // Where the row's shown area ends, in the coordinates cells are drawn in
  // (a scroll bar stands right of it).
  int ShownRight() const;
  // Points in row coordinates; button 0 is the left one.
  virtual bool MouseDown(int button, unsigned shift, int x, int y);
  virtual void MouseMove(unsigned shift, int x, int y);
  virtual bool MouseUp(int button, unsigned shift, int x, int y);
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual void AddCell(CGraphicListCell* cell);
  // The hovered cell is one for the whole view.
  void SetHoveredCell(int index);
  void Draw(CGraphicCanvas& canvas, const CListPaintContext& context);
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

 private:
  bool HoverColourApplies() const;
};
