// What the drill windows' tests share for a restart of switch scanning: the
// scanning stopped as a moved pointer stops it, then started again by its
// start button ("Skanuj"), as a therapist restarts it.
#pragma once

#include <gtest/gtest.h>

#include "shared/ui/GraphicButton.h"
#include "shared/ui/SkanGraphicObject.h"

namespace rivo::test {

inline void RestartScanningByItsButton(CSkanGraphicObject& scan, CGraphicButton* start, CGraphicForm* form) {
  scan.Stop();
  scan.UnhookForm(form);
  ASSERT_TRUE(start->Visible());
  start->OnClick(start);
  ASSERT_EQ(scan.HookedForm(), form);
}

}  // namespace rivo::test
