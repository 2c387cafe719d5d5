// The completion state of a stored exercise or test task.
#include <gtest/gtest.h>

#include "shared/params/ZadaniePacjentaCw.h"

namespace {

TEST(ZadaniePacjentaCw, CompletionStateTable) {
  struct Case {
    const char* what;
    int kind, col2, col3, p, c1, b, n, c4;
    bool templateGone;
    int32_t state;
  };
  // An exercise is full when p and c1 reach c4: 8 + 2 = 10 gives 5, but against 12 it gives 18. A
  // test adds p, b and n instead: 6 + 3 + 1 = 10 is full, while 2 + 1 + 1 = 4 is short whatever c1
  // holds. Without its template the caption kind goes from 4 to 8.
  const Case cases[] = {
      {"exercise finished in full", 3, 0, 1, 8, 2, 0, 0, 10, false, 5},
      {"exercise finished short", 3, 0, 1, 8, 2, 0, 0, 12, false, 18},
      {"exercise interrupted, template gone", 3, 0, 0, 8, 2, 0, 0, 10, true, 10},
      {"test closed", 4, 1, 1, 6, 0, 3, 1, 10, false, 5},
      {"test open and short", 4, 0, 1, 2, 9, 1, 1, 10, false, 18},
      {"caption kind", 5, 1, 1, 0, 0, 0, 0, 10, false, 4},
      {"caption kind, template gone", 5, 1, 1, 0, 0, 0, 0, 10, true, 8},
  };
  for (const Case& c : cases) {
    CZadaniePacjenta task;
    task.idZadania.SetInteger(c.kind);
    task.col2.SetInteger(c.col2);
    task.col3.SetInteger(c.col3);
    task.poprawne.SetInteger(c.p);
    task.col1.SetInteger(c.c1);
    task.bledy.SetInteger(c.b);
    task.niewykonane.SetInteger(c.n);
    task.col4.SetInteger(c.c4);
    // An id that is never set stays null, which is how a task shows that its template is gone.
    if (!c.templateGone) task.idSzablonu.SetInteger(3);
    const CZadaniePacjentaCw view(&task);
    EXPECT_EQ(view.GetCompletionState(), c.state) << c.what;
    EXPECT_EQ(view.GetCol4().AsInteger(), c.c4);
    EXPECT_EQ(view.GetIdSzablonu().IsNull(), c.templateGone);
  }
}

}  // namespace
