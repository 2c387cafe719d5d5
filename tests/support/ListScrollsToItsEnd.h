// Whether a list view reaches its last row: its content is its rows'
// heights (as the list shows them), and where that is more than the rows
// area holds, the vertical bar is shown and scrolls to the end.
#pragma once

#include <gtest/gtest.h>

class CGraphicListView;

namespace rivo::test {

::testing::AssertionResult ListScrollsToItsEnd(const CGraphicListView& list);

}  // namespace rivo::test
