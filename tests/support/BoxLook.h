// Whether a message box that is up stands as the program's boxes do: built
// from the skin (its paper and buttons), on a window that is shown, locked
// and darkened behind it, its rounded corners showing that window's
// darkened picture, and centred inside it. A box raised over a window not
// shown yet stood with grey square corners over whatever lay below.
#pragma once

#include <gtest/gtest.h>

class CGraphicForm;
class ShowMessages;
class TForm;

namespace rivo::test {

::testing::AssertionResult BoxStandsOnItsWindow(ShowMessages& box, TForm* window, CGraphicForm* form);

}  // namespace rivo::test
