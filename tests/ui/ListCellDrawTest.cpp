// Where list cells draw their borders and check marks in the back buffer.
#include <gtest/gtest.h>

#include "shared/ui/ColorShades.h"
#include "shared/ui/GraphicCanvas.h"
#include "shared/ui/GraphicListRow.h"
#include "tests/ui/ControlsFixture.h"

namespace {

using rivo::test::ControlsTest;

// A component that paints one cell into its whole area.
class CellHost : public CGraphicComponent {
 public:
  CellHost(CGraphicComponent* parent, CGraphicListCell* cell) : CGraphicComponent(parent), cell_(cell) {
    SetBounds(10, 10, 100, 20);
  }
  void Paint(CGraphicCanvas& canvas) override { cell_->Draw(canvas, ClientRect()); }

 private:
  CGraphicListCell* cell_;
};

class ListCellDraw : public ControlsTest {};

TEST_F(ListCellDraw, PartlyCheckedSquareIsSizedFromTheCellsHeight) {
  CGraphicListCellCheck cell;
  cell.SetChecked(2);
  CellHost cellHost(form.get(), &cell);
  Show();
  EXPECT_EQ(Find(ui::DarkerBy(clSilver, 32), TRect{0, 0, 200, 150}), (TRect{13, 13, 27, 27}));
}

TEST_F(ListCellDraw, BordersDrawOnlyWithAColour) {
  CGraphicListCell cell;
  cell.leftBorder = 2;
  cell.borderColor = clRed;
  CellHost cellHost(form.get(), &cell);
  Show();
  EXPECT_EQ(Find(clRed, TRect{0, 0, 200, 150}), (TRect{10, 10, 12, 30}));
}

// Uncoloured borders still inset the content: the box moves right by 2.
TEST_F(ListCellDraw, UncolouredBordersMoveTheBox) {
  CGraphicListCellCheck cell;
  cell.leftBorder = 2;
  cell.SetChecked(2);
  CellHost cellHost(form.get(), &cell);
  Show();
  EXPECT_EQ(Find(ui::DarkerBy(clSilver, 32), TRect{0, 0, 200, 150}), (TRect{15, 13, 29, 27}));
}

// A text longer than the cell ends in dots at the cell's right edge on the
// box's line, rather than wrapping to a second line the row hides.
TEST_F(ListCellDraw, ATextTooLongForTheCellEndsInAnEllipsisAtItsEdge) {
  CGraphicListCellCheck cell;
  cell.text = L"ab abcdefghijklmnopqrstuvwxyzabcdefghijklmnop";
  CellHost cellHost(form.get(), &cell);
  Show();
  // Dark ink: letters between whole pixels have no stroke of pure black.
  const TRect ink = FindWhere([](TColor c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 300; },
                              TRect{0, 0, 200, 150});
  EXPECT_GE(ink.Right, 10 + 100 - 25);
  EXPECT_LE(ink.Bottom, 30);
}

}  // namespace
