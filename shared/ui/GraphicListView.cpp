// Layout, scroll ranges and painting of the list view, and the row bookkeeping
// that keeps the content size in step with the rows.
#include "shared/ui/GraphicListView.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Exception.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/GraphicCanvas.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicScrollBar.h"
#include "shared/ui/Reentrancy.h"

CGraphicListView::CGraphicListView(CGraphicComponent* parent) : CGraphicComponent(parent) {
  headerColumnLineColor = frameColor_;
  headerLineColor = frameColor_;
  SetFocusable(true);
  borderWidth_ = 1;
  // Later font changes reach the default height through this closure; the line after it sets the
  // first value. A font height of -11 with a padding of 1 gives 13.
  rowFont.OnChange = [this](CGraphicFont*) { UpdateDefaultRowHeight(); };
  defaultRowHeight = std::abs(rowFont.Font().Height) + 2 * rowPadding;
  UpdateLayout();
}

CGraphicListView::~CGraphicListView() {
  // Rows tell their view about their deletion: keep the list whole meanwhile.
  for (auto& row : rows) row.reset();
  rows.clear();
  // Columns go after the body rows, so closures run by the rows' deletion can still measure them.
  columns.clear();
  headerRow.reset();
}

void CGraphicListView::SetBorderWidth(int width) {
  // The frame is either absent or one pixel wide: 5 becomes 1, and on a view that already has a
  // frame the call then ends at the next line.
  width = width != 0 ? 1 : 0;
  if (width == borderWidth_) return;
  borderWidth_ = width;
  UpdateLayout();
  Invalidate();
}

void CGraphicListView::MouseWheel(TShiftState, int wheelDelta, TPoint, bool& handled) {
  handled = true;
  // Only a view with an enabled bar scrolls; the bar clamps the position.
  if (!vertBar || !vertBar->Enabled()) return;
  // The furthest offset puts the content's end at the area's bottom: content 500 in an area of 200
  // gives 300. From 250, a wheel step of -120 asks for 370 and gets 300. The offset itself is
  // stored in VertScrolled, not here.
  const int maximum = std::max(0, contentHeight - rowsArea.Height());
  const int target = std::clamp(verticalOffset - wheelDelta, 0, maximum);
  if (target != verticalOffset) vertBar->SetPosition(target);
}

bool CGraphicListView::SetBounds(int left, int top, int width, int height) {
  if (!CGraphicComponent::SetBounds(left, top, width, height)) return false;
  // The layout comes first because both bars' ranges are worked out from the rows area it sets.
  UpdateLayout();
  UpdateVertScrollBar();
  UpdateHorzScrollBar();
  return true;
}

// --- Rows.

CGraphicListRow* CGraphicListView::AddRow() {
  auto* row = new CGraphicListRow;
  AppendRow(row);
  return row;
}

// Must run before the row enters the list: an empty list is how it knows that no gap is due. Three
// shown rows of 15 with a spacing of 1 add 15, 16 and 16, so 47. A negative height means none was
// chosen and takes the default; a hidden row adds nothing.
void CGraphicListView::PrepareRow(CGraphicListRow* row) {
  row->view = this;
  row->kind = CGraphicListRow::rkBody;
  row->font = &rowFont;
  if (row->height < 0) row->height = defaultRowHeight;
  if (row->shown) contentHeight += row->height + (rows.empty() ? 0 : rowSpacing);
}

void CGraphicListView::AppendRow(CGraphicListRow* row) {
  PrepareRow(row);
  rows.emplace_back(row);
  UpdateVertScrollBar();
  InvalidateRows();
}

void CGraphicListView::InsertRow(CGraphicListRow* row, int index, CGraphicListRow* anchor, bool before) {
  if (rows.empty()) {
    AppendRow(row);
    return;
  }
  int place = RowCount();
  // The anchor, when given, outranks the index, and an anchor that is not in the list sends the
  // row to the end.
  if (anchor) {
    const int at = IndexOfRow(anchor);
    if (at >= 0) place = before ? at : at + 1;
  } else {
    // Inserting after index 2 means place 3. A place past the last row falls back to the end and a
    // negative one to the front.
    if (!before) ++index;
    if (index < RowCount()) place = std::max(index, 0);
  }
  PrepareRow(row);
  rows.emplace(rows.begin() + place, row);
  // The selected row's pointer is what counts; its index is looked up again because rows may have
  // shifted.
  if (selectedRow) selectedIndex = IndexOfRow(selectedRow);
  UpdateVertScrollBar();
  InvalidateRows();
}

CGraphicListRow* CGraphicListView::GetRowChecked(int index) const {
  if (index < 0 || index >= RowCount()) throw EArgumentOutOfRangeException(L"Index wiersza poza zakresem!");
  return rows[static_cast<size_t>(index)].get();
}

void CGraphicListView::ForEachRow(void* value, int first,
                                  const std::function<void(CGraphicListRow*, int, void*)>& function, int last) {
  if (rows.empty()) return;
  if (first < 0) {
    first = 0;
    last = RowCount() - 1;
  } else if (!(first <= last && last < RowCount())) {
    // A bad range is refused whole, not trimmed: with five rows, 3 to 5 calls nothing. A negative
    // first ignores last and takes the whole list.
    return;
  }
  // The end is fixed before the loop starts, so the function must not take rows out of the list.
  for (int i = first; i <= last; ++i) function(rows[static_cast<size_t>(i)].get(), i, value);
}

void CGraphicListView::SortRows(int order,
                                const std::function<bool(CGraphicListRow*, CGraphicListRow*, int)>& comparator) {
  // The comparator must be a strict ordering, answering false for equal rows, as std::stable_sort
  // requires. The order value is only passed on, so reversing is the comparator's own work.
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const auto& a, const auto& b) { return comparator(a.get(), b.get(), order); });
  if (selectedRow) selectedIndex = IndexOfRow(selectedRow);
  Invalidate();
}

CGraphicListRow* CGraphicListView::MoveRow(int offset, int index, CGraphicListRow* row) {
  if (rows.empty()) return nullptr;
  if (row) index = IndexOfRow(row);
  if (index < 0 || index >= RowCount()) return nullptr;
  const int count = RowCount();
  // A target beyond either end is pulled back to that end. With five rows, index 1 and offset 2
  // the row lands at 3 and the row at 4 is returned; index 3 and offset 5 puts it last and returns
  // null. A row that already stands where it should is not touched.
  const int target = index + offset;
  int to = -1;  // the row's index after the move
  if (target <= 0) {
    if (index == 0) return GetRow(1);
    to = 0;
  } else if (target >= count) {
    if (index == count - 1) return nullptr;
    to = count - 1;
  } else {
    if (offset == 0) return GetRow(index + 1);
    to = target;
  }
  std::unique_ptr<CGraphicListRow> moved = std::move(rows[static_cast<size_t>(index)]);
  // Erasing first closes the gap, so inserting at the target gives the row exactly that final
  // index, whether it moved up or down. The highest target, count - 1, is then the end of the
  // shortened list.
  rows.erase(rows.begin() + index);
  rows.insert(rows.begin() + to, std::move(moved));
  if (selectedRow) selectedIndex = IndexOfRow(selectedRow);
  InvalidateRows();
  return GetRow(to + 1);
}

// Called before a row is destroyed, for body rows and the header alike. The cell indexes are
// cleared along with their row, as they mean nothing without it.
void CGraphicListView::ForgetRow(const CGraphicListRow* row) {
  if (hoveredRow == row) {
    hoveredRow = nullptr;
    hoveredCell = -1;
  }
  if (pressedRow == row) {
    pressedRow = nullptr;
    pressedCell = -1;
  }
  if (lastClickedRow == row) lastClickedRow = nullptr;
}

void CGraphicListView::DeleteRow(int index, CGraphicListRow* row) {
  if (rows.empty()) return;
  if (row) {
    index = IndexOfRow(row);
    if (index < 0) return;
  } else {
    row = GetRow(index);
    if (!row) return;
  }
  // Undoes what PrepareRow added: the last remaining row gives back its height alone, any other
  // its height and one gap.
  if (row->shown) contentHeight -= row->height + (RowCount() > 1 ? rowSpacing : 0);
  bool wasCurrent = false;
  if (row->selected) {
    // Noted before the row is unselected, while selectedRow still tells whether it is the current
    // one.
    wasCurrent = row == selectedRow;
    UnselectRow(row);
  }
  // Taken out of the list before any closure runs, so that the closures see
  // the indexes the rows have after the deletion.
  std::unique_ptr<CGraphicListRow> doomed = std::move(rows[static_cast<size_t>(index)]);
  rows.erase(rows.begin() + index);
  // A selected row behind the deleted one moves up by one: 5 becomes 4 when row 2 goes and stays 5
  // when row 7 goes.
  if (selectedRow) selectedIndex = selectedIndex > index ? selectedIndex - 1 : selectedIndex;
  ForgetRow(row);
  // A false answer means the closure deleted the view, so no member may be touched after it. The
  // row is still owned by the local pointer and is freed on return.
  if (wasCurrent && !GuardedCall(this, [&] { FireSelect(selectedIndex, 1); })) {
    doomed->view = nullptr;  // its view is gone: nobody to tell
    return;
  }
  // Destroying the row runs the deletion closures, which may delete the view as well; bars and
  // painting are only brought up to date if it is still there.
  if (!GuardedCall(this, [&] { doomed.reset(); })) return;
  UpdateVertScrollBar();
  InvalidateRows();
}

void CGraphicListView::DeleteAllRows() {
  if (!GuardedCall(this, [&] { SelectRow(nullptr, -1, 0); })) return;
  const platform::LifeWatch self = Watch();
  // The rows move to a local list, so closures see an empty view with its sizes already reset, and
  // the rows are still freed here if the view dies halfway.
  std::vector<std::unique_ptr<CGraphicListRow>> doomed = std::move(rows);
  rows.clear();
  contentHeight = 0;
  verticalOffset = 0;
  if (vertBar) vertBar->SetPositionQuiet(0);
  // The selection is wiped directly because OnSelecting may have refused the clearing above, and
  // the rows go regardless.
  for (auto& row : doomed) row->selected = false;
  selectedIndex = -1;
  selectedRow = nullptr;
  selectedCount = 0;
  // All rows are forgotten before the first is freed, so no closure finds the view pointing at a
  // row that is on its way out.
  for (auto& row : doomed) ForgetRow(row.get());
  for (auto& row : doomed) {
    // Once a closure has deleted the view, the remaining rows lose their pointer to it, which
    // makes their destructors return at once.
    if (!self.Alive()) row->view = nullptr;
    row.reset();
  }
  if (!self.Alive()) return;
  UpdateVertScrollBar();
  InvalidateRows();
}

void CGraphicListView::ClearAll() {
  Invalidate();
  if (!GuardedCall(this, [&] { DeleteAllRows(); })) return;
  // Columns are dropped only after the rows are gone, so the rows' deletion closures still find
  // them.
  columns.clear();
  contentWidth = 0;
  if (headerRow) ForgetRow(headerRow.get());
  if (!GuardedCall(this, [&] { headerRow.reset(); })) return;
  hoveredRow = nullptr;
  hoveredCell = -1;
  UpdateHorzScrollBar();
  UpdateLayout();
}

void CGraphicListView::SetRowVisible(CGraphicListRow* row, bool shown) {
  // Header rows are turned away because contentHeight covers body rows only.
  if (!row || row->kind != CGraphicListRow::rkBody || row->shown == shown) return;
  if (row->height > 0) {
    contentHeight += shown ? row->height : -row->height;
    UpdateVertScrollBar();
  }
  row->shown = shown;
  InvalidateRows();
}

void CGraphicListView::SetRowHeight(CGraphicListRow* row, int height) {
  // Negative heights are refused, since PrepareRow reads them as not set.
  if (!row || row->kind != CGraphicListRow::rkBody || height < 0 || row->height == height) return;
  // Only the difference is added: going from 15 to 30 adds 15. A hidden row just stores its
  // height, and SetRowVisible counts it when the row is shown.
  if (row->shown) contentHeight += height - row->height;
  row->height = height;
  UpdateVertScrollBar();
  InvalidateRows();
}

CGraphicListRow* CGraphicListView::GetRow(int index) const {
  if (index < 0 || index >= RowCount()) return nullptr;
  return rows[static_cast<size_t>(index)].get();
}

int CGraphicListView::IndexOfRow(const CGraphicListRow* row) const {
  for (int i = 0; i < RowCount(); ++i)
    if (rows[static_cast<size_t>(i)].get() == row) return i;
  return -1;
}

// --- Columns and header.

void CGraphicListView::AddColumn(int width, const UnicodeString& caption) {
  // Gaps lie between columns only, so this has to look at the list before the new column joins it:
  // widths 100 and 50 with a spacing of 1 make 151.
  contentWidth += width + (columns.empty() ? 0 : columnSpacing);
  auto column = std::make_unique<CGraphicListColumn>();
  column->view = this;
  column->width = width;
  column->caption = caption;
  columns.push_back(std::move(column));
  UpdateHorzScrollBar();
  Invalidate();
}

void CGraphicListView::SetHeaderHeight(int height) {
  // The header is built anew on each call, so its earlier cells are lost and must be added again.
  // The old row is forgotten and destroyed, with its closures, before the new one exists.
  if (headerRow) ForgetRow(headerRow.get());
  headerRow.reset();
  headerRow = std::make_unique<CGraphicListRow>();
  headerRow->view = this;
  headerRow->kind = CGraphicListRow::rkHeader;
  headerRow->font = &headerFont;
  headerRow->height = height;
  // Replaces the row default of -2, so the header does not take the view's hover colour.
  headerRow->hoveredColor = -1;
  UpdateLayout();
  Invalidate();
}

// Works in content coordinates. With widths 100 and 50 and a spacing of 1, x from 0 to 99 is
// column 0, 100 is the gap and gives -1, and 101 to 150 is column 1 with left 101. On -1 left
// keeps its earlier value.
int CGraphicListView::ColumnAt(int x, int& left) const {
  int start = 0;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (x < start) return -1;
    if (x < start + columns[i]->width) {
      left = start;
      return static_cast<int>(i);
    }
    start += columns[i]->width + columnSpacing;
  }
  return -1;
}

int CGraphicListView::GetColumnWidth(int index) const {
  // A width of 0 for an unknown column means no point can fall inside it.
  if (index < 0 || index >= static_cast<int>(columns.size())) return 0;
  return columns[static_cast<size_t>(index)]->width;
}

void CGraphicListView::SetColumnWidth(int index, int width) {
  if (index < 0 || index >= static_cast<int>(columns.size())) return;
  int& current = columns[static_cast<size_t>(index)]->width;
  if (current == width) return;
  contentWidth += width - current;
  current = width;
  UpdateHorzScrollBar();
  Invalidate();
}

void CGraphicListView::SetColumnSpacing(int n) {
  if (n < 0 || n == columnSpacing) return;
  // There is one gap fewer than there are columns: four columns going from a spacing of 1 to 3 add
  // 3 * 2 = 6.
  if (columns.size() > 1) contentWidth += (static_cast<int>(columns.size()) - 1) * (n - columnSpacing);
  columnSpacing = n;
  UpdateHorzScrollBar();
  Invalidate();
}

void CGraphicListView::SetRowSpacing(int n) {
  if (n < 0 || n == rowSpacing) return;
  if (rows.size() > 1) contentHeight += (RowCount() - 1) * (n - rowSpacing);
  rowSpacing = n;
  UpdateVertScrollBar();
  Invalidate();
}

void CGraphicListView::UpdateDefaultRowHeight() {
  // Rows already in the list keep their heights; the new default serves rows prepared later and
  // the scroll bars' step.
  defaultRowHeight = std::abs(rowFont.Font().Height) + 2 * rowPadding;
  InvalidateRows();
}

// --- Scrolling and geometry.

CGraphicScrollBar* CGraphicListView::MakeBar(uint8_t orientation) {
  auto* bar = new CGraphicScrollBar(this, orientation);
  // One closure serves both bars, and the captured orientation decides which offset the position
  // goes to.
  bar->OnChange = [this, orientation](TObject* sender, int& position) {
    if (orientation == 1)
      VertScrolled(static_cast<CGraphicScrollBar*>(sender), position);
    else
      HorzScrolled(static_cast<CGraphicScrollBar*>(sender), position);
  };
  bar->SetRange(0, 0, 0);
  return bar;
}

// The bar is created on the first call and kept: the bitmaps may still be
// refused, which leaves it without pictures but in place.
void CGraphicListView::SetScrollBar(uint8_t orientation, int thickness, TColor colour, TColor secondColour,
                                    int borderWidth, CTransBitmap* const bitmaps[6]) {
  const bool vertical = orientation == 1;
  // A reference to the member itself, so a bar made on the next line is stored in the view.
  CGraphicScrollBar*& bar = vertical ? vertBar : horzBar;
  if (!bar) bar = MakeBar(orientation);
  bar->SetLook(bitmaps, colour, secondColour, borderWidth);
  (vertical ? vertBarWidth : horzBarHeight) = thickness;
  // The new thickness changes the rows area, so the layout has to run before the bar's range is
  // computed from it.
  UpdateLayout();
  if (vertical) {
    UpdateVertScrollBar();
  } else {
    UpdateHorzScrollBar();
  }
}

void CGraphicListView::SetVertScrollBar(int width, TColor colour, TColor secondColour, int borderWidth,
                                        CTransBitmap* const bitmaps[6]) {
  SetScrollBar(1, width, colour, secondColour, borderWidth, bitmaps);
}

void CGraphicListView::SetHorzScrollBar(int height, TColor colour, TColor secondColour, int borderWidth,
                                        CTransBitmap* const bitmaps[6]) {
  SetScrollBar(0, height, colour, secondColour, borderWidth, bitmaps);
}

void CGraphicListView::VertScrolled(CGraphicScrollBar*, int position) {
  verticalOffset = position;
  InvalidateRows();
}

void CGraphicListView::HorzScrolled(CGraphicScrollBar*, int position) {
  horizontalOffset = position;
  // Sideways scrolling moves the header too, so the whole view is repainted; VertScrolled needs
  // only the rows area.
  Invalidate();
}

// Gives view coordinates. With an area top of 25, an offset of 20 and rows of 15 spaced by 1, the
// third row stands at 25 - 20 + 32 = 37. Hidden rows take no room, and a row not in the list gets
// the place after the last one.
int CGraphicListView::GetRowTop(const CGraphicListRow* row) const {
  int y = -verticalOffset;
  for (const auto& r : rows) {
    if (r.get() == row) break;
    if (r->shown) y += r->height + rowSpacing;
  }
  return rowsArea.Top + y;
}

int CGraphicListView::GetCellLeft(const CGraphicListRow* row, int index) const {
  int x = rowsArea.Left - horizontalOffset;
  for (int i = 0; i < index && i < row->CellCount(); ++i) x += row->Cell(i)->GetWidth() + columnSpacing;
  return x;
}

// The rows area is settled first, then the header and the bars are placed around it. It must run
// again after a change of size, frame, header or bar thickness; the callers refresh the scroll
// ranges themselves.
void CGraphicListView::UpdateLayout() {
  const int b = borderWidth_;
  const int w = width_;
  const int h = height_;
  TRect& r = rowsArea;
  r.Left = b;
  r.Right = w - b;
  // A bar whose border is no thicker than the frame is laid over the frame. In a view 200 wide
  // with a frame of 1, a bar of 17 with a border of 1 puts the right edge at 199 - 16 = 183, and
  // the bar fills 183 to 200.
  if (vertBar) r.Right -= vertBarWidth - (vertBar->BorderWidth() <= b ? vertBar->BorderWidth() : 0);
  r.Top = b;
  if (headerRow) {
    headerArea.Top = b;
    // The line under the header belongs to the header area: a frame of 1, a height of 20 and a
    // line of 1 start the rows at 22.
    r.Top = b + headerRow->height + headerLineThickness;
    headerArea.Bottom = r.Top;
    headerArea.Left = r.Left;
    headerArea.Right = w - b - 1;
  } else {
    headerArea = TRect{};
  }
  r.Bottom = h - b;
  if (horzBar) r.Bottom -= horzBarHeight - (horzBar->BorderWidth() <= b ? horzBar->BorderWidth() : 0);
  if (vertBar) {
    const int vb = vertBar->BorderWidth();
    // Below a header the bar's top border is laid over the header line; without one it is laid
    // over the frame. With a frame of 1, a border of 1 gives 0 and no border gives 1.
    const int t = headerRow ? r.Top - std::min(headerLineThickness, vb) : (vb < b ? b - vb : 0);
    vertBar->SetBounds(r.Right, t, vertBarWidth, r.Bottom - t + (horzBar ? vb : 1));
    // A view too small for its parts can leave no height, or a negative one, and the page is still
    // kept at 1 or more.
    vertBar->Page = std::max(r.Bottom - r.Top, 1);
  }
  if (horzBar) {
    horzBar->SetBounds(0, r.Bottom, r.Right - r.Left + b + 1, horzBarHeight);
    horzBar->Page = std::max(r.Right - r.Left, 1);
  }
}

// Both directions follow one rule: a bar only for content that does not fit,
// and an offset that never shows space past the content's end.
static void UpdateBar(CGraphicScrollBar* bar, int content, int visible, int& offset, int step) {
  if (content > visible) {
    // Content that shrank pulls the offset back: content 500 in 200 turns an offset of 400 into
    // 300. This happens without a bar as well.
    offset = std::min(offset, content - visible);
    if (bar) {
      bar->SetVisible(true);
      bar->SetRange(0, content - visible, offset);
      bar->Step = step;
      bar->Invalidate();
    }
  } else {
    if (bar) bar->SetVisible(false);
    offset = 0;
  }
}

void CGraphicListView::UpdateVertScrollBar() {
  UpdateBar(vertBar, contentHeight, rowsArea.Height(), verticalOffset, defaultRowHeight + rowSpacing);
}

void CGraphicListView::UpdateHorzScrollBar() {
  UpdateBar(horzBar, contentWidth, rowsArea.Width(), horizontalOffset, defaultRowHeight + columnSpacing);
}

bool CGraphicListView::GetVisibleColumns(int& first, int& last, int& firstLeft, int& lastRight) const {
  const int count = static_cast<int>(columns.size());
  int x = -horizontalOffset;
  int i = 0;
  // A column counts as visible once one pixel of it shows. With a width of 100, an offset of 99
  // keeps column 0, starting at -99, while an offset of 100 skips it.
  while (i < count && x + columns[static_cast<size_t>(i)]->width < 1) {
    x += columns[static_cast<size_t>(i)]->width + columnSpacing;
    ++i;
  }
  if (i >= count) return false;
  first = i;
  firstLeft = x;
  const int areaWidth = rowsArea.Right - rowsArea.Left;
  // The next column is taken in while its left edge still lies inside the area, so the last one
  // may be cut on the right.
  while (i + 1 < count && x + columns[static_cast<size_t>(i)]->width + columnSpacing < areaWidth) {
    x += columns[static_cast<size_t>(i)]->width + columnSpacing;
    ++i;
  }
  last = i;
  lastRight = x + columns[static_cast<size_t>(i)]->width;
  return true;
}

// --- Painting.

void CGraphicListView::Mark(CGraphicCanvas& canvas, const TRect& rect, TColor colour) {
  canvas.SetPen(-1, 0);
  canvas.SetBrushColor(colour);
  canvas.GetCanvas()->FillRect(rect);
}

void CGraphicListView::Paint(CGraphicCanvas& canvas) {
  const int b = borderWidth_;
  if (!transparent_) {
    if (vertBar && headerRow) Mark(canvas, TRect{headerArea.Right, b, width_ - b, rowsArea.Top}, headerColor);
    // Neither bar covers the corner where the two meet, so it is filled here.
    if (vertBar && horzBar)
      Mark(canvas, TRect{rowsArea.Right, rowsArea.Bottom, width_ - b, height_ - b}, backgroundColor_);
    // The vertical bar keeps its place while its content fits; the place
    // then belongs to the rows, not to whatever lies under the list.
    if (vertBar && !vertBar->Visible() && rowsColor != -1)
      Mark(canvas, TRect{rowsArea.Right, rowsArea.Top, width_ - b, rowsArea.Bottom}, rowsColor);
    if (b > 0) {
      canvas.SetPen(frameColor_, b);
      canvas.SetBrushColor(-1);
      canvas.Rectangle(ClientRect());
    }
  }
  CListPaintContext context;
  context.xOrigin = -horizontalOffset;
  context.columnSpacing = columnSpacing;
  context.columns = &columns;
  int lastRight = 0;
  // A last column of -1 stands for no visible column, and the row and line painting below test for
  // it.
  if (!GetVisibleColumns(context.firstColumn, context.lastColumn, context.firstColumnLeft, lastRight))
    context.lastColumn = -1;
  PaintRows(canvas, context);
  if (headerRow) PaintHeader(canvas, context);
}

void CGraphicListView::PaintRows(CGraphicCanvas& canvas, CListPaintContext& context) {
  canvas.SetViewRect(rowsArea);
  const int w = rowsArea.Width();
  const int h = rowsArea.Height();
  // Only a transparent view without a rows colour skips the fill, leaving what lies underneath in
  // sight.
  if (!(transparent_ && rowsColor == -1)) Mark(canvas, TRect{0, 0, w, h}, rowsColor);
  if (columns.empty() || context.lastColumn < 0) return;
  if (!columnLinesOverRows) DrawColumnLines(canvas, context, 0, columnLineColor, h);
  canvas.SetFont(CGraphicFont(L"def.listview.cell"));
  // From here y runs in the rows area's own coordinates. With an offset of 20 and rows of 15
  // spaced by 1, the first row ends at -5 and is skipped, and the second starts at -4 and is drawn
  // cut at the top.
  int y = -verticalOffset;
  for (auto& row : rows) {
    if (!row->shown) continue;
    const int bottom = y + row->height;
    if (bottom > 0 && row->height > 0) {
      context.top = y;
      row->Draw(canvas, context);
      // From now on the row's own Invalidate reaches the view.
      row->drawn = true;
    }
    // A row that reaches the area's bottom ends the loop, as neither its gap nor any later row can
    // show.
    if (bottom >= h) break;
    if (bottom + rowSpacing > 0 && rowSpacing > 0 && rowLineColor != -1) {
      if (rowSpacing == 1) {
        canvas.SetPen(rowLineColor, 1);
        canvas.Line(0, bottom, w, bottom);
      } else {
        Mark(canvas, TRect{0, bottom, w, bottom + rowSpacing}, rowLineColor);
      }
    }
    y = bottom + rowSpacing;
    if (y >= h) break;
  }
  if (columnLinesOverRows) DrawColumnLines(canvas, context, 0, columnLineColor, h);
}

void CGraphicListView::DrawColumnLines(CGraphicCanvas& canvas, const CListPaintContext& context, int top,
                                       TColor colour, int bottom) {
  const int s = columnSpacing;
  if (s <= 0 || columnLineColor == -1 || context.lastColumn < 0) return;
  auto mark = [&](int x) {
    if (s == 1) {
      canvas.SetPen(colour, 1);
      canvas.Line(x, top, x, bottom);
    } else {
      Mark(canvas, TRect{x, top, x + s, bottom}, colour);
    }
  };
  // x holds the left edge of a gap throughout. A first column at 1 with a spacing of 1 gets a line
  // at 0; if it is 100 wide, the next line falls at 0 + 100 + 1 = 101, its right edge.
  int x = context.firstColumnLeft - s;
  if (context.firstColumnLeft > 0) mark(x);
  for (int i = context.firstColumn; i <= context.lastColumn; ++i) {
    x += columns[static_cast<size_t>(i)]->width + s;
    mark(x);
  }
}

void CGraphicListView::PaintHeader(CGraphicCanvas& canvas, CListPaintContext& context) {
  canvas.SetViewRect(headerArea);
  const int w = headerArea.Width();
  // The header without its bottom line; the background and the column lines stop here.
  const int a = headerArea.Height() - headerLineThickness;
  if (!(transparent_ && headerColor == -1)) Mark(canvas, TRect{0, 0, w, a}, headerColor);
  if (headerColumnLineColor != -1) DrawColumnLines(canvas, context, 0, headerColumnLineColor, a);
  canvas.SetFont(CGraphicFont(L"def.listview.header"));
  // The header does not scroll up and down, so the top left over from the rows is reset; the
  // sideways position in the context still applies.
  context.top = 0;
  headerRow->Draw(canvas, context);
  headerRow->drawn = true;
  if (!(transparent_ && headerLineColor == -1)) {
    if (headerLineThickness < 2) {
      canvas.SetPen(headerLineColor, 1);
      canvas.Line(0, a, w, a);
    } else {
      Mark(canvas, TRect{0, a, w, a + headerLineThickness}, headerLineColor);
    }
  }
}

// --- Repainting.

void CGraphicListView::InvalidateArea(const TRect& area, TColor background) {
  if (!form_) return;
  // Where the view lays down no colour of its own, old pixels would stay, so what lies underneath
  // has to be repainted too.
  InvalidateRect(area, transparent_ && background == -1 ? kInvalidateOwnAndUnderneath : kInvalidateOwn);
}

void CGraphicListView::InvalidateRows() { InvalidateArea(rowsArea, rowsColor); }

// A change in one row repaints its whole area, and a null row counts as a body row.
void CGraphicListView::InvalidateRowArea(const CGraphicListRow* row) {
  if (row && row->kind == CGraphicListRow::rkHeader)
    InvalidateArea(headerArea, headerColor);
  else
    InvalidateArea(rowsArea, rowsColor);
}
