// The resources tab's slide on the headless clock: one step of 60 pixels
// every 20 ms, so the trees' collapse at the design size takes its five
// steps in 100 ms, the first of them no sooner than 20 ms after the click.
#include "platform/forms/Timer.h"
#include "platform/window/Headless.h"
#include "shared/model/SzablonExtended.h"
#include "shared/ui/GraphicTreeView.h"
#include "tests/setup/ResourcesTabFixture.h"

namespace rivo::test {
namespace {

using SlideTimer = ResourcesTabTest;

TEST_F(SlideTimer, TheCollapseStepsEvery20MsAndEndsAfterItsFifthStep) {
  Tab();
  ASSERT_EQ(tab->GroupTree()->Width(), 270);
  tab->SwitchWordListMode();
  platform::headless::RunFor(19);
  EXPECT_EQ(tab->GroupTree()->Width(), 270);
  platform::headless::RunFor(2);
  EXPECT_EQ(tab->GroupTree()->Width(), 210);
  platform::headless::RunFor(78);
  EXPECT_GT(tab->GroupTree()->Width(), 0);
  EXPECT_TRUE(tab->TimerShow()->Enabled());
  platform::headless::RunFor(2);
  EXPECT_EQ(tab->GroupTree()->Width(), 0);
  EXPECT_FALSE(tab->TimerShow()->Enabled());
}

}  // namespace
}  // namespace rivo::test
