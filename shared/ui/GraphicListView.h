// The toolkit's multi-column list: an optional header row above the body
// rows, both scrolled together sideways, the body also up and down, with up
// to two scroll bars sitting on the view's frame.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicComponent.h"
#include "shared/ui/GraphicListRow.h"

class CGraphicScrollBar;
class CTransBitmap;

class CGraphicListView : public CGraphicComponent {
 public:
  using TRowEvent = std::function<void(CGraphicListRow* row)>;
  using TCellEvent = std::function<void(CGraphicListCell* cell)>;
  using TCellIndexEvent = std::function<void(CGraphicListCell* cell, int index)>;
  using TRowMouseEvent = std::function<void(CGraphicListRow* row, int button, unsigned shift, int x, int y)>;

  explicit CGraphicListView(CGraphicComponent* parent);
  ~CGraphicListView() override;

  void SetBorderWidth(int width) override;
  // Scrolls 120 pixels per notch of 120.
  void MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos, bool& handled) override;
  void Paint(CGraphicCanvas& canvas) override;
  bool SetBounds(int left, int top, int width, int height) override;

  // --- Rows.
  CGraphicListRow* AddRow();
  void AppendRow(CGraphicListRow* row);
  void InsertRow(CGraphicListRow* row, int index, CGraphicListRow* anchor, bool before);
  void SetRowVisible(CGraphicListRow* row, bool shown);
  // Raises EArgumentOutOfRangeException "Index wiersza poza zakresem!".
  CGraphicListRow* GetRowChecked(int index) const;
  // function (row, index, value) from first to last; first < 0: every row.
  void ForEachRow(void* value, int first, const std::function<void(CGraphicListRow*, int, void*)>& function,
                  int last);
  // Stable: rows the comparator (a, b, order) does not tell apart keep their order.
  void SortRows(int order, const std::function<bool(CGraphicListRow*, CGraphicListRow*, int)>& comparator);
  // The row after the moved one in its new place, or null.
  CGraphicListRow* MoveRow(int offset, int index, CGraphicListRow* row);
  CGraphicListRow* GetRow(int index) const;
  int IndexOfRow(const CGraphicListRow* row) const;
  int RowCount() const { return static_cast<int>(rows.size()); }

  // --- Columns and header.
  void AddColumn(int width, const UnicodeString& caption);
  void SetHeaderHeight(int height);
  int ColumnAt(int x, int& left) const;
  int GetColumnWidth(int index) const;
  void SetColumnSpacing(int n);
  void SetRowSpacing(int n);
  void UpdateDefaultRowHeight();

  // --- Scrolling and geometry.
  // bitmaps in the order CGraphicScrollBar::SetBitmaps takes them.
  void SetVertScrollBar(int width, TColor colour, TColor secondColour, int borderWidth, CTransBitmap* const bitmaps[6]);
  void SetHorzScrollBar(int height, TColor colour, TColor secondColour, int borderWidth,
                        CTransBitmap* const bitmaps[6]);
  void VertScrolled(CGraphicScrollBar* bar, int position);
  void HorzScrolled(CGraphicScrollBar* bar, int position);
  int GetRowTop(const CGraphicListRow* row) const;
  int GetCellLeft(const CGraphicListRow* row, int index) const;
  void UpdateLayout();
  void UpdateVertScrollBar();
  void UpdateHorzScrollBar();
  // False when no column is visible.
  bool GetVisibleColumns(int& first, int& last, int& firstLeft, int& lastRight) const;

  // --- Repainting.
  void InvalidateRows();
  void InvalidateRowArea(const CGraphicListRow* row);

  CGraphicFont rowFont{L"def.listview.row"};
  CGraphicFont headerFont{L"def.listview.header"};
  std::vector<std::unique_ptr<CGraphicListRow>> rows;
  std::vector<std::unique_ptr<CGraphicListColumn>> columns;
  std::unique_ptr<CGraphicListRow> headerRow;
  int contentWidth = 0;
  int contentHeight = 0;
  int horizontalOffset = 0;
  int verticalOffset = 0;
  TRect rowsArea{};
  TRect headerArea{};
  int defaultRowHeight = 0;
  int rowPadding = 1;
  int columnSpacing = 1;
  int rowSpacing = 1;
  int headerLineThickness = 1;
  bool columnLinesOverRows = true;
  TColor rowsColor = clWhite;
  // The system's button face colour.
  TColor headerColor = 0xF0F0F0;
  TColor columnLineColor = clSilver;
  TColor headerColumnLineColor = clGray;
  TColor rowLineColor = -1;
  TColor headerLineColor = clGray;
  TColor selectedRowColor = 0xF0F4E5;
  TColor hoveredRowColor = 0xFDF9F3;
  CGraphicScrollBar* vertBar = nullptr;
  CGraphicScrollBar* horzBar = nullptr;
  int vertBarWidth = 0;
  int horzBarHeight = 0;
  CGraphicListRow* hoveredRow = nullptr;
  int hoveredCell = -1;
  int pressedCell = -1;
  int hoveredCellLeft = 0;
  bool buttonHeld = false;
  int selectedIndex = -1;
  CGraphicListRow* selectedRow = nullptr;

  TCellEvent OnCellDeleted;
  TRowEvent OnRowDeleted;
  TCellIndexEvent OnCellEnter;
  TCellIndexEvent OnCellLeave;
  TCellIndexEvent OnCellClick;
  TCellIndexEvent OnHeaderCellEnter;
  TCellIndexEvent OnHeaderCellLeave;
  TCellIndexEvent OnHeaderCellClick;
  TRowMouseEvent OnRowMouseDown;
  TRowMouseEvent OnRowMouseUp;

 private:
  void PaintRows(CGraphicCanvas& canvas, CListPaintContext& context);
  void PaintHeader(CGraphicCanvas& canvas, CListPaintContext& context);
  void DrawColumnLines(CGraphicCanvas& canvas, const CListPaintContext& context, int top, TColor colour, int bottom);
  void Mark(CGraphicCanvas& canvas, const TRect& rect, TColor colour);
  void InvalidateArea(const TRect& area, TColor background);
  CGraphicScrollBar* MakeBar(uint8_t orientation);
  void PrepareRow(CGraphicListRow* row);
};
