// The list view's layout, scroll ranges, wheel, painting and the row
// operations that need a view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicScrollBar.h"
#include "tests/ui/ControlsFixture.h"

namespace {

using rivo::test::ControlsTest;
using rivo::test::kTestFontHeight;
using rivo::test::Picture;

constexpr TColor kRed = 0x0000FF;
constexpr TColor kHeader = 0x00FF00;

class ListView : public ControlsTest {
 protected:
  void SetUp() override {
    CFontsContainer& fonts = GetFontsContainer();
    for (const wchar_t* name : {L"def.listview.row", L"def.listview.header", L"def.listview.cell"})
      if (!fonts.FindStyle(name)) fonts.AddStyle(name, platform::kFixedTestFace, kTestFontHeight, clBlack, {});
    ControlsTest::SetUp();
    thumb = Picture(8, 8, clBlack);
    bitmaps[0] = thumb.get();
    bitmaps[1] = thumb.get();
    view = new CGraphicListView(form.get());
    view->SetBounds(10, 10, 100, 80);
  }
  int RowHeight() const { return kTestFontHeight + 2; }

  std::unique_ptr<CTransBitmap> thumb;
  CTransBitmap* bitmaps[6] = {};
  CGraphicListView* view = nullptr;
};

TEST_F(ListView, DefaultsAndBorderWidth) {
  EXPECT_EQ(view->BorderWidth(), 1);
  EXPECT_EQ(view->defaultRowHeight, RowHeight());
  view->SetBorderWidth(3);
  EXPECT_EQ(view->BorderWidth(), 1);
  view->SetBorderWidth(0);
  EXPECT_EQ(view->BorderWidth(), 0);
  EXPECT_EQ(view->rowsArea, (TRect{0, 0, 100, 80}));
}

struct LayoutCase {
  const char* name;
  int header, vbarWidth, hbarHeight;
  TRect rows, headerArea, vbar, hbar;
};

TEST_F(ListView, LayoutWithAndWithoutHeaderAndBars) {
  const LayoutCase cases[] = {
      {"plain", 0, 0, 0, {1, 1, 99, 79}, {}, {}, {}},
      {"header", 20, 0, 0, {1, 22, 99, 79}, {1, 1, 98, 22}, {}, {}},
      {"vertical bar", 0, 12, 0, {1, 1, 88, 79}, {}, {88, 0, 100, 80}, {}},
      {"everything", 20, 12, 10, {1, 22, 88, 70}, {1, 1, 98, 22}, {88, 21, 100, 71}, {0, 70, 89, 80}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    delete view;
    view = new CGraphicListView(form.get());
    view->SetBounds(10, 10, 100, 80);
    if (c.header) view->SetHeaderHeight(c.header);
    if (c.vbarWidth) view->SetVertScrollBar(c.vbarWidth, clWhite, clGray, 1, bitmaps);
    if (c.hbarHeight) view->SetHorzScrollBar(c.hbarHeight, clWhite, clGray, 1, bitmaps);
    EXPECT_EQ(view->rowsArea, c.rows);
    if (c.header) {
      EXPECT_EQ(view->headerArea, c.headerArea);
    }
    if (view->vertBar) {
      const TRect b{view->vertBar->Left(), view->vertBar->Top(), view->vertBar->Left() + view->vertBar->Width(),
                    view->vertBar->Top() + view->vertBar->Height()};
      EXPECT_EQ(b, c.vbar);
      EXPECT_EQ(view->vertBar->Page, c.rows.Height());
    }
    if (view->horzBar) {
      const TRect b{view->horzBar->Left(), view->horzBar->Top(), view->horzBar->Left() + view->horzBar->Width(),
                    view->horzBar->Top() + view->horzBar->Height()};
      EXPECT_EQ(b, c.hbar);
    }
  }
}

TEST_F(ListView, ContentSizeFollowsRowsColumnsAndSpacing) {
  view->AddColumn(30, L"a");
  view->AddColumn(40, L"b");
  EXPECT_EQ(view->contentWidth, 71);
  view->SetColumnSpacing(3);
  EXPECT_EQ(view->contentWidth, 73);
  CGraphicListRow* rows[3] = {view->AddRow(), view->AddRow(), view->AddRow()};
  EXPECT_EQ(view->contentHeight, 3 * RowHeight() + 2);
  view->SetRowSpacing(4);
  EXPECT_EQ(view->contentHeight, 3 * RowHeight() + 8);
  view->SetRowVisible(rows[1], false);
  EXPECT_EQ(view->contentHeight, 2 * RowHeight() + 8);
  view->SetRowVisible(rows[1], false);
  EXPECT_EQ(view->contentHeight, 2 * RowHeight() + 8);
  EXPECT_EQ(view->GetRow(2), rows[2]);
  EXPECT_EQ(view->GetRow(3), nullptr);
  EXPECT_EQ(view->IndexOfRow(rows[1]), 1);
  int left = -1;
  EXPECT_EQ(view->ColumnAt(10, left), 0);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(view->ColumnAt(31, left), -1);  // in the gap
  EXPECT_EQ(view->ColumnAt(33, left), 1);
  EXPECT_EQ(left, 33);
  EXPECT_EQ(view->ColumnAt(73, left), -1);
}

TEST_F(ListView, ScrollBarShowsOnlyForContentThatDoesNotFitAndWheelScrolls) {
  view->SetVertScrollBar(12, clWhite, clGray, 1, bitmaps);
  const int visible = view->rowsArea.Height();  // 78
  // Four rows of 18 with three gaps fit.
  for (int i = 0; i < 4; ++i) view->AddRow();
  EXPECT_FALSE(view->vertBar->Visible());
  CGraphicListRow* last = view->AddRow();
  ASSERT_TRUE(view->vertBar->Visible());
  const int range = 5 * RowHeight() + 4 - visible;
  EXPECT_EQ(view->vertBar->Maximum, range);
  EXPECT_EQ(view->vertBar->Step, RowHeight() + 1);
  bool handled = false;
  view->MouseWheel({}, -120, {}, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(view->verticalOffset, range);
  EXPECT_EQ(view->vertBar->Position, range);
  view->MouseWheel({}, 120, {}, handled);
  EXPECT_EQ(view->verticalOffset, 0);
  view->MouseWheel({}, -120, {}, handled);
  view->SetRowVisible(last, false);
  EXPECT_FALSE(view->vertBar->Visible());
  EXPECT_EQ(view->verticalOffset, 0);
}

TEST_F(ListView, WheelWithoutBarMovesByOneHundredTwentyPixels) {
  view->SetBounds(10, 10, 100, 40);
  for (int i = 0; i < 20; ++i) view->AddRow();
  bool handled = false;
  view->MouseWheel({}, -120, {}, handled);
  EXPECT_EQ(view->verticalOffset, 120);
  view->MouseWheel({}, -240, {}, handled);
  EXPECT_EQ(view->verticalOffset, view->contentHeight - view->rowsArea.Height());
}

struct PaintCase {
  const char* name;
  bool columns, linesOverRows;
  TColor atCell, atColumnGap;
};

// View at (10, 10): header 20 high, rows from view y 22 (form y 32).
TEST_F(ListView, PaintsHeaderRowsAndColumnLines) {
  const PaintCase cases[] = {
      {"lines over rows", true, true, kRed, clSilver},
      {"rows over lines", true, false, kRed, kRed},
      {"no columns", false, true, clWhite, clWhite},
  };
  for (const PaintCase& c : cases) {
    SCOPED_TRACE(c.name);
    delete view;
    view = new CGraphicListView(form.get());
    view->SetBounds(10, 10, 100, 80);
    view->headerColor = kHeader;
    view->columnLinesOverRows = c.linesOverRows;
    view->SetHeaderHeight(20);
    if (c.columns) {
      view->AddColumn(30, L"");
      view->AddColumn(40, L"");
    }
    CGraphicListRow* row = view->AddRow();
    row->backgroundColor = kRed;
    Show();
    EXPECT_EQ(Buffer(15, 15), kHeader);
    EXPECT_EQ(Buffer(15, 31), clGray);  // the line under the header
    EXPECT_EQ(Buffer(15, 36), c.atCell);
    EXPECT_EQ(Buffer(41, 36), c.atColumnGap);
    EXPECT_EQ(Buffer(15, 60), clWhite);  // below the last row
    EXPECT_EQ(row->drawn, c.columns);
  }
}

TEST_F(ListView, HoverColourWinsOverSelectionInTheRowBackground) {
  view->AddColumn(90, L"");
  CGraphicListRow* row = view->AddRow();
  row->backgroundColor = kRed;
  row->selected = true;
  Show();
  EXPECT_EQ(Buffer(15, 15), view->selectedRowColor);
  view->hoveredRow = row;
  view->Invalidate();
  Run();
  EXPECT_EQ(Buffer(15, 15), view->hoveredRowColor);
}

TEST_F(ListView, CellsAskTheirViewForColumnWidthAndHover) {
  view->AddColumn(30, L"");
  CGraphicListRow* row = view->AddRow();
  CGraphicListCell* a = row->AddTextCell(L"a");
  CGraphicListCell* b = row->AddTextCell(L"b");
  EXPECT_EQ(a->GetWidth(), 30);
  EXPECT_EQ(b->GetWidth(), 0);
  view->hoveredRow = row;
  view->hoveredCell = 1;
  EXPECT_FALSE(a->IsHovered());
  EXPECT_TRUE(b->IsHovered());
  int left = -1;
  EXPECT_EQ(row->CellAt(5, left), 0);
  EXPECT_EQ(row->CellAt(40, left), -1);
  view->hoveredRow = nullptr;
}

TEST_F(ListView, DeletingTheViewReportsEachRowThenItsCells) {
  std::vector<std::wstring> events;
  view->OnRowDeleted = [&](CGraphicListRow* row) { events.push_back(L"row" + std::to_wstring(row->dataValue)); };
  view->OnCellDeleted = [&](CGraphicListCell* cell) { events.push_back(cell->text); };
  for (int i = 0; i < 2; ++i) {
    CGraphicListRow* row = view->AddRow();
    row->dataValue = i;
    row->AddTextCell(L"c" + std::to_wstring(i));
  }
  view->SetHeaderHeight(10);
  view->headerRow->dataValue = 9;
  delete view;
  view = nullptr;
  EXPECT_EQ(events, (std::vector<std::wstring>{L"row0", L"c0", L"row1", L"c1", L"row9"}));
}

}  // namespace
