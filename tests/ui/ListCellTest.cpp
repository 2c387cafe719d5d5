// List rows and their cells: the check cell's states and mouse handling,
// alignment, and the row's ownership of its cells.
#include <gtest/gtest.h>

#include <vector>

#include "shared/ui/GraphicListRow.h"

namespace {

// Exercises check cells and a row directly, without a form or any painting: clicks and setters go
// in, and public fields, return values and closures show the outcome. Two parameterised suites run
// one body over a table of cases, the first repeating clicks on one cell, the second sending a
// single press and release. Each test builds its own objects, so nothing carries over between
// them.
struct CycleCase {
  unsigned flags;
  // The state expected after each click; the length of the list is also the number of clicks.
  std::vector<int> states;
};

class CheckCycle : public testing::TestWithParam<CycleCase> {};

TEST_P(CheckCycle, ClicksMoveThroughTheStatesAndReportEachChange) {
  CGraphicListCellCheck cell;
  cell.flags = GetParam().flags;
  std::vector<int> reported;
  // Reads the state inside the closure, so the cell must store the new state before it fires
  // OnChange.
  cell.OnChange = [&](CGraphicListCellCheck* c) { reported.push_back(c->state); };
  for (size_t i = 0; i < GetParam().states.size(); ++i) EXPECT_TRUE(cell.MouseDown(0, 0, 3, 3));
  EXPECT_EQ(reported, GetParam().states);
}

// From 0, the three-state cell goes to 2, 1 and 0, and the fourth click proves the wrap back to 2.
// Without the flag it alternates between 1 and 0.
INSTANTIATE_TEST_SUITE_P(States, CheckCycle,
                         testing::Values(CycleCase{CGraphicListCellCheck::fThreeState, {2, 1, 0, 2}},
                                         CycleCase{0, {1, 0, 1}}));

TEST(ListCellCheck, SetCheckedFiresOnlyOnAChange) {
  CGraphicListCellCheck cell;
  int changes = 0;
  cell.OnChange = [&](CGraphicListCellCheck*) { ++changes; };
  cell.SetChecked(0);
  EXPECT_EQ(changes, 0);
  cell.SetChecked(2);
  // Repeats the stored value, so the count stays at 1.
  cell.SetChecked(2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(cell.state, 2);
}

// With OnCheckClick set, a click is still claimed, but the cell neither changes its state nor
// fires OnChange. The handler here only records the cell, so the state stays 0.
TEST(ListCellCheck, ACheckClickHandlerDecidesTheState) {
  CGraphicListCellCheck cell;
  int changes = 0;
  std::vector<CGraphicListCellCheck*> clicked;
  cell.OnChange = [&](CGraphicListCellCheck*) { ++changes; };
  cell.OnCheckClick = [&](CGraphicListCellCheck* c) { clicked.push_back(c); };
  EXPECT_TRUE(cell.MouseDown(0, 0, 1, 1));
  EXPECT_EQ(cell.state, 0);
  EXPECT_EQ(changes, 0);
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], &cell);
}

struct PressCase {
  unsigned flags;
  int button;
  int x;
  bool downHandled;
  bool upHandled;
  int stateAfter;
};

class CheckPress : public testing::TestWithParam<PressCase> {};

// The drawn box is 14 pixels wide (side 13 + 1); the left border of 2 moves it.
TEST_P(CheckPress, OnlyTheReactingPartTogglesAndClaimsThePress) {
  const PressCase& p = GetParam();
  CGraphicListCellCheck cell;
  cell.flags = p.flags;
  // Shifts the box to x = 2 to 15, since 2 + 14 = 16 is the first pixel past it.
  cell.leftBorder = 2;
  EXPECT_EQ(cell.MouseDown(p.button, 0, p.x, 5), p.downHandled);
  // Sent even when the press was refused. The state is read after both calls, so a second toggle
  // on release would show up as 0 instead of 1.
  EXPECT_EQ(cell.MouseUp(p.button, 0, p.x, 5), p.upHandled);
  EXPECT_EQ(cell.state, p.stateAfter);
}

// Press and release are judged differently left of the box: at x = 1 only the release is claimed,
// at x = 16 neither is.
INSTANTIATE_TEST_SUITE_P(
    Presses, CheckPress,
    testing::Values(PressCase{0, 0, 40, true, true, 1},                                 // whole cell reacts
                    PressCase{0, 1, 5, false, false, 0},                                // right button ignored
                    PressCase{CGraphicListCellCheck::fBoxOnly, 0, 2, true, true, 1},    // box's first pixel
                    PressCase{CGraphicListCellCheck::fBoxOnly, 0, 15, true, true, 1},   // box's last pixel
                    PressCase{CGraphicListCellCheck::fBoxOnly, 0, 16, false, false, 0}, // the text selects
                    PressCase{CGraphicListCellCheck::fBoxOnly, 0, 1, false, true, 0})); // left of the box

TEST(ListCellCheck, IsRecognisedByItsClassName) {
  CGraphicListCellCheck check;
  CGraphicListCell plain;
  // Asks through the base type, so the name must come from the object's real class.
  CGraphicListCell& asCell = check;
  EXPECT_EQ(asCell.ClassName(), L"CGraphicListCellCheck");
  EXPECT_EQ(plain.ClassName(), L"CGraphicListCell");
}

TEST(ListCellCheck, PicturesReplaceTheDrawnBox) {
  CGraphicListCellCheck cell;
  CGraphicListCellCheck::CCheckBitmaps pictures;
  cell.SetCheckBitmaps(&pictures);
  EXPECT_EQ(cell.bitmaps, &pictures);
  EXPECT_NE(cell.flags & CGraphicListCellCheck::fPictures, 0u);
}

TEST(ListCell, SetAlignmentKeepsWordWrap) {
  CGraphicListCell cell;
  cell.SetAlignment(kAlignWordWrap | kAlignLeft | kAlignTop);
  // Replaces top with middle but leaves out word wrap, which must survive from the first call.
  cell.SetAlignment(kAlignLeft | kAlignMiddle);
  EXPECT_EQ(cell.alignment, static_cast<unsigned>(kAlignWordWrap | kAlignLeft | kAlignMiddle));
  CGraphicListCell plain;
  plain.SetAlignment(kAlignRight | kAlignMiddle);
  EXPECT_EQ(plain.alignment, static_cast<unsigned>(kAlignRight | kAlignMiddle));
}

TEST(ListRow, CellsAreNumberedInColumnOrderAndShareTheRowsFont) {
  CGraphicListRow row;
  int record = 7;
  row.data = &record;
  CGraphicListCell* first = row.AddTextCell(L"Kowalski & syn");
  // Allocated here and never deleted by the test, because the row owns the cells added to it.
  auto* check = new CGraphicListCellCheck;
  row.AddCell(check);
  ASSERT_EQ(row.CellCount(), 2);
  EXPECT_EQ(first->columnIndex, 0);
  EXPECT_EQ(check->columnIndex, 1);
  EXPECT_EQ(check->row, &row);
  EXPECT_EQ(first->GetText(), L"Kowalski & syn");
  EXPECT_EQ(row.data, &record);
  // The row was given no font, so its cell reports none.
  EXPECT_EQ(first->GetFont(), nullptr);
  row.SetCellsAlignment(kAlignRight | kAlignTop);
  EXPECT_EQ(first->alignment, static_cast<unsigned>(kAlignRight | kAlignTop));
  EXPECT_EQ(check->alignment, static_cast<unsigned>(kAlignRight | kAlignTop));
}

}  // namespace
