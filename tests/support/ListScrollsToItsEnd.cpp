// Whether a list view reaches its last row (ListScrollsToItsEnd.h).
#include "tests/support/ListScrollsToItsEnd.h"

#include "shared/ui/GraphicListRow.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicScrollBar.h"

namespace rivo::test {

::testing::AssertionResult ListScrollsToItsEnd(const CGraphicListView& list) {
  // Spacing lies only between shown rows, so the first of them adds none and hidden rows add
  // nothing. Heights 20, 20 and 30 with a spacing of 2 give 20 + 22 + 32 = 74.
  int heights = 0;
  bool first = true;
  for (int r = 0; r < list.RowCount(); ++r) {
    const CGraphicListRow& row = *list.GetRow(r);
    if (!row.shown) continue;
    heights += row.height + (first ? 0 : list.rowSpacing);
    first = false;
  }
  if (list.contentHeight != heights)
    return ::testing::AssertionFailure() << "the content is " << list.contentHeight << " high, its rows " << heights;
  // This is the distance the bar has to cover: 74 of content in an area 50 high needs a Maximum of
  // 24. At zero or below, the bar is not looked at.
  const int beyond = heights - list.rowsArea.Height();
  if (beyond <= 0) return ::testing::AssertionSuccess() << "every row fits";
  if (!list.vertBar || !list.vertBar->Visible())
    return ::testing::AssertionFailure() << "rows " << beyond << " pixels beyond the list and no bar";
  if (list.vertBar->Maximum != beyond)
    return ::testing::AssertionFailure() << "the bar scrolls " << list.vertBar->Maximum << ", not " << beyond;
  return ::testing::AssertionSuccess();
}

}  // namespace rivo::test
