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
  // mode 0 a row became selected (its index), 1 one row became unselected
  // (its index), 2 all rows became selected, 3 several became unselected (-1).
  using TSelectEvent = std::function<void(CGraphicListView* view, int index, int mode)>;
  // Asked before a selection is taken away; cancel is false on entry.
  using TSelectingEvent = std::function<void(CGraphicListView* view, bool& cancel)>;
  using TViewEvent = std::function<void(CGraphicListView* view)>;

  // Where a point of the view falls (HitTest).
  enum THitArea { haNone, haRows, haHeader };
  struct CHit {
    THitArea area = haNone;
    CGraphicListRow* row = nullptr;
    int index = -1;
    // In row coordinates when a row was hit.
    int x = 0;
    int y = 0;
  };

  explicit CGraphicListView(CGraphicComponent* parent);
  ~CGraphicListView() override;

  void SetBorderWidth(int width) override;
  // Presses, moves and releases go to the rows and their cells; a left
  // press in the rows area selects.
  CGraphicComponent* MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  CGraphicComponent* MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y, int forced) override;
  // Scrolls 120 pixels per notch of 120.
  void MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos, bool& handled) override;
  // Swallowed during a double click when OnDblClick is set.
  void Click() override;
  void MouseLeave(int reason) override;
  // Up and Down move the selection, Left and Right the horizontal bar.
  void KeyDown(uint16_t& key, TShiftState shift) override;
  // Ctrl+A (character 1) selects all with multi-selection on.
  void KeyPress(wchar_t& key) override;
  void Paint(CGraphicCanvas& canvas) override;
  bool SetBounds(int left, int top, int width, int height) override;
  // The row given, or the one at index. Fires the selection's events when
  // the current selected row goes, and forgets the row as hovered, pressed
  // or last clicked. The tree view replaces it.
  virtual void DeleteRow(int index, CGraphicListRow* row);

  // --- Rows.
  CGraphicListRow* AddRow();
  void AppendRow(CGraphicListRow* row);
  void InsertRow(CGraphicListRow* row, int index, CGraphicListRow* anchor, bool before);
  void SetRowVisible(CGraphicListRow* row, bool shown);
  // A body row's own height (a row whose text takes two lines).
  void SetRowHeight(CGraphicListRow* row, int height);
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

  // Clears the selection as SelectRow does (OnSelecting may refuse, the rows
  // go anyway), then deletes every row in order.
  void DeleteAllRows();
  // Rows, columns and header go; no row or cell stays hovered.
  void ClearAll();

  // --- Selection.
  // The one selection rule: a row (index -1: looked up) or an index (row
  // null: looked up); null with -1 clears. The old row's unselection (mode 1)
  // fires before the new row's selection (mode 0); a cancelled OnSelecting
  // leaves everything as it was.
  void SelectRow(CGraphicListRow* row, int index, TShiftState shift);
  // Out of range clears the selection.
  void SetSelectedIndex(int index);
  // Without asking OnSelecting.
  void ClearSelection();
  void SelectAll();
  // No events.
  void UnselectRow(CGraphicListRow* row);
  // mode 1 the row near the top, 3 near the bottom, 2 centred, 4 whichever
  // side it lies beyond.
  void EnsureSelectedVisible(int mode, bool onlyWhenHidden);
  void ScrollTo(int y);
  // The sum of height + row spacing over the shown rows before the selected row.
  int GetSelectedRowOffset() const;
  void SelectNext();
  void SelectPrevious();

  // --- Hit testing and hover.
  // x, y in view coordinates.
  CHit HitTest(int x, int y) const;
  // y in the rows area; a row owns the gap below it. Index and top (in the
  // rows area) of the row found, or null.
  CGraphicListRow* RowAtY(int y, int& index, int& top) const;
  void SetHoveredRow(CGraphicListRow* row);
  // Called from OnRowMouseDown: the press stops holding its row; later moves
  // hover the rows under the pointer.
  void EndRowDrag();

  // --- Columns and header.
  void AddColumn(int width, const UnicodeString& caption);
  void SetHeaderHeight(int height);
  int ColumnAt(int x, int& left) const;
  int GetColumnWidth(int index) const;
  // A column's new width; the content and the bars follow.
  void SetColumnWidth(int index, int width);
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
  // The row (body or header) under the pointer.
  CGraphicListRow* hoveredRow = nullptr;
  // A left press inside the view is being tracked.
  bool buttonHeld = false;
  // View position of the pressed row's origin: later points made row-relative.
  int pressOffsetX = 0;
  int pressOffsetY = 0;
  // Takes the moves and the release of the tracked press.
  CGraphicListRow* pressedRow = nullptr;
  // The row of the last press and release it did not handle (double clicks).
  CGraphicListRow* lastClickedRow = nullptr;
  bool captureReleased = false;
  int hoveredCell = -1;
  int pressedCell = -1;
  int hoveredCellLeft = 0;
  // The current selected row and its index; read in place by the screens.
  int selectedIndex = -1;
  CGraphicListRow* selectedRow = nullptr;
  int selectedCount = 0;
  // Ctrl toggles rows in and out of the selection; Ctrl+A selects all.
  bool multiSelection = false;
  // A left press in the rows area below the last row clears the selection.
  bool emptyClickClears = true;

  TSelectEvent OnSelect;
  TSelectingEvent OnSelecting;
  TViewEvent OnDblClick;
  TCellIndexEvent OnCellEnter;
  TCellIndexEvent OnCellLeave;
  TCellIndexEvent OnCellClick;
  TCellIndexEvent OnHeaderCellEnter;
  TCellIndexEvent OnHeaderCellLeave;
  TCellIndexEvent OnHeaderCellClick;
  TRowEvent OnRowEnter;
  TRowEvent OnRowLeave;
  TCellEvent OnCellDeleted;
  TRowEvent OnRowDeleted;
  TRowMouseEvent OnRowMouseDown;
  TRowMouseEvent OnRowMouseUp;

 private:
  void PaintRows(CGraphicCanvas& canvas, CListPaintContext& context);
  void PaintHeader(CGraphicCanvas& canvas, CListPaintContext& context);
  void DrawColumnLines(CGraphicCanvas& canvas, const CListPaintContext& context, int top, TColor colour, int bottom);
  void Mark(CGraphicCanvas& canvas, const TRect& rect, TColor colour);
  void InvalidateArea(const TRect& area, TColor background);
  CGraphicScrollBar* MakeBar(uint8_t orientation);
  // Both scroll-bar setters: orientation 1 the vertical bar, 0 the horizontal.
  void SetScrollBar(uint8_t orientation, int thickness, TColor colour, TColor secondColour, int borderWidth,
                    CTransBitmap* const bitmaps[6]);
  void PrepareRow(CGraphicListRow* row);
  // No reference to the row stays in the view's hover and press state.
  void ForgetRow(const CGraphicListRow* row);
  // False when the closure deleted the view or took the row out of it; the
  // index then follows the row.
  bool StillHolds(const platform::LifeWatch& self, CGraphicListRow* row, int& index) const;
  void FireSelect(int index, int mode);
  // False when OnSelecting cancelled.
  bool AskSelecting();
  // First row from index in the direction step that is shown, or -1.
  int NextShown(int index, int step) const;
};
