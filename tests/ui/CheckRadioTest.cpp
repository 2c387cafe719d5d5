// Check boxes and radio buttons: clicks and groups, the third state, skinned
// pictures and the drawn look.
#include <gtest/gtest.h>

#include "platform/Exception.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicGroup.h"
#include "tests/ui/ControlsFixture.h"

using rivo::test::ControlsTest;
using rivo::test::Log;
using rivo::test::Picture;

namespace {

// Drives check boxes and radio buttons on a form through simulated pointer input, then checks
// their states, the order of their closures and single pixels of the back buffer. Make points the
// closures of each control at one shared log, so a test sees the order across controls as well as
// within one. SkinnedCheck builds on it with pictures that can be told apart by one pixel. Pointer
// helpers are followed directly by pixel checks, while a change made through a setter needs Run,
// or a pointer event, before the buffer is read.
class CheckRadio : public ControlsTest {
 protected:
  // A radio of 0 makes a check box, 1 a radio button. The bounds are given as edges and handed on
  // as position and size: {10, 10, 60, 26} becomes 50 × 16 at (10, 10).
  CGraphicCheckRadio* Make(CGraphicComponent* parent, int radio, const std::string& name, TRect bounds,
                           int group = 0) {
    auto* c = new CGraphicCheckRadio(parent, radio);
    c->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    c->GroupIndex = group;
    // Reads the state at the moment the closure runs, so the log also proves that the new state is
    // stored before OnChange fires.
    c->OnChange = [this, name, c](TObject*) { log.push_back(name + ":Change(" + std::to_string(c->Checked()) + ")"); };
    c->OnClick = [this, name](TObject*) { log.push_back(name + ":Click"); };
    return c;
  }
  void ClickAt(int x, int y) {
    Press(x, y);
    Release(x, y);
  }
};

TEST_F(CheckRadio, ClickingARadioUnchecksItsGroupFirstAndACheckedOneDoesNothing) {
  auto* panel = new CGraphicGroup(form.get());
  panel->SetBounds(0, 100, 200, 50);
  CGraphicCheckRadio* a = Make(form.get(), 1, "a", TRect{10, 10, 60, 26});
  CGraphicCheckRadio* b = Make(form.get(), 1, "b", TRect{10, 30, 60, 46});
  // Same parent as a and b but group index 1, so only the index keeps it out of their group.
  CGraphicCheckRadio* other = Make(form.get(), 1, "other", TRect{10, 50, 60, 66}, 1);
  CGraphicCheckRadio* elsewhere = Make(panel, 1, "elsewhere", TRect{10, 10, 60, 26});
  CGraphicCheckRadio* box = Make(form.get(), 0, "box", TRect{10, 70, 60, 86});
  Show();
  other->SetChecked(1);
  elsewhere->SetChecked(1);
  box->SetChecked(1);
  // Checking a must leave the three others alone: any Change(0) in the log below would mean the
  // group reaches too far.
  a->SetChecked(1);
  EXPECT_EQ(log, (Log{"other:Change(1)", "elsewhere:Change(1)", "box:Change(1)", "a:Change(1)"}));  // no Click
  log.clear();
  // The point lies in b, which covers y 30 to 46.
  ClickAt(20, 35);
  // The old button reports first, so its handler runs before b's, and the click itself is reported
  // last.
  EXPECT_EQ(log, (Log{"a:Change(0)", "b:Change(1)", "b:Click"}));
  EXPECT_EQ(a->Checked(), 0);
  EXPECT_EQ(other->Checked(), 1);      // another group index
  EXPECT_EQ(elsewhere->Checked(), 1);  // another parent
  EXPECT_EQ(box->Checked(), 1);        // not a radio button
  log.clear();
  ClickAt(20, 35);
  EXPECT_EQ(log, Log{});
  b->SetChecked(1);
  EXPECT_EQ(log, Log{});
}

TEST_F(CheckRadio, CheckBoxTogglesAndTheThirdStateGoesToChecked) {
  CGraphicCheckRadio* box = Make(form.get(), 0, "box", TRect{10, 10, 60, 26});
  Show();
  box->SetChecked(2);
  // Drops the change logged by SetChecked(2), leaving only what the clicks cause.
  log.clear();
  // Three clicks lead from 2 to 1, 0 and 1: the third state is left by the first click and not
  // entered again by clicking.
  for (int expected : {1, 0, 1}) {
    ClickAt(20, 15);
    EXPECT_EQ(box->Checked(), expected);
  }
  EXPECT_EQ(log, (Log{"box:Change(1)", "box:Click", "box:Change(0)", "box:Click", "box:Change(1)", "box:Click"}));
  // Integer division: a height of 16 gives 19 / 6 = 3, plus 1 = 4.
  EXPECT_EQ(box->Gap(), (16 + 3) / 6 + 1);
  EXPECT_TRUE(box->Focusable());
}

// Nine pictures in nine colours, 16 × 16 in a 60 × 20 control.
class SkinnedCheck : public CheckRadio {
 protected:
  void SetUp() override {
    CheckRadio::SetUp();
    // The fixture keeps the pictures; the controls get plain pointers. A growing vector moves the
    // owners, not the pictures, so those pointers stay valid.
    for (int i = 0; i < 9; ++i) pictures.push_back(Picture(16, 16, colours[i]));
    box = Make(form.get(), 0, "box", TRect{10, 10, 70, 30});
    radio = Make(form.get(), 1, "radio", TRect{10, 40, 70, 60});
    for (CGraphicCheckRadio* c : {box, radio}) {
      c->SetBitmaps(false, pictures[0].get(), pictures[1].get(), pictures[2].get(), pictures[3].get(),
                    pictures[4].get(), pictures[5].get(), pictures[6].get(), pictures[7].get(), pictures[8].get());
      c->Caption = L"ab";
    }
    Show();
  }
  // Which picture the control shows (index into colours), -1 for none.
  int Shows(CGraphicCheckRadio* c) {
    // Left and Top count from the parent; they serve as buffer coordinates here because both
    // controls sit directly on the form.
    const TColor p = Buffer(c->Left() + 5, c->Top() + 10);
    for (int i = 0; i < 9; ++i)
      if (colours[i] == p) return i;
    return -1;
  }
  // The order must match the arguments of SetBitmaps and the entries of colours, since Shows
  // returns an index that is compared with these names.
  enum { kChecked, kUnchecked, kCheckedHover, kUncheckedHover, kCheckedDisabled, kUncheckedDisabled, kThird,
         kThirdHover, kThirdDisabled };
  const TColor colours[9] = {0x000010, 0x000020, 0x000030, 0x000040, 0x000050, 0x000060, 0x000070, 0x000080, 0x000090};
  std::vector<std::unique_ptr<CTransBitmap>> pictures;
  CGraphicCheckRadio* box = nullptr;
  CGraphicCheckRadio* radio = nullptr;
};

// While pressed with the pointer over it, the box previews the result: state 2 shows the checked
// hover picture because a click takes 2 to 1.
TEST_F(SkinnedCheck, PictureShowsTheStateTheClickWillGive) {
  struct Case {
    int state;
    int idle, pressedOver, other, disabled;
  };
  const Case cases[] = {
      {0, kUnchecked, kCheckedHover, kUncheckedHover, kUncheckedDisabled},
      {1, kChecked, kUncheckedHover, kCheckedHover, kCheckedDisabled},
      {2, kThird, kCheckedHover, kThirdHover, kThirdDisabled},
  };
  for (const Case& c : cases) {
    box->SetChecked(c.state);
    Move(150, 140);
    EXPECT_EQ(Shows(box), c.idle) << c.state;
    Move(20, 20);
    EXPECT_EQ(Shows(box), c.other) << c.state;  // hover
    Press(20, 20);
    EXPECT_EQ(Shows(box), c.pressedOver) << c.state;
    Move(150, 140);
    EXPECT_EQ(Shows(box), c.other) << c.state;  // pressed, pointer outside
    // Released outside, the press is no click, so the state is still c.state when the disabled
    // picture is checked.
    Release(150, 140);
    box->SetEnabled(false);
    Run();
    EXPECT_EQ(Shows(box), c.disabled) << c.state;
    box->SetEnabled(true);
  }
}

// A state stored from the data model shows at once, and is no change:
// neither closure fires.
TEST_F(SkinnedCheck, AStoredStateShowsWithoutAChange) {
  Move(150, 140);
  Run();
  log.clear();
  // Each state differs from the one before, so a picture left over from the previous step fails.
  for (const auto& [state, shown] : {std::pair{1, kChecked}, std::pair{0, kUnchecked}, std::pair{2, kThird}}) {
    box->StoreChecked(state);
    Run();
    EXPECT_EQ(Shows(box), shown) << state;
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(SkinnedCheck, CheckedRadioShowsNoPressedLookAndTheDisabledCaptionIsGrey) {
  radio->SetChecked(1);
  Press(20, 50);
  // A click would leave a checked radio at 1, so its preview is the checked picture, where a check
  // box would show the unchecked one.
  EXPECT_EQ(Shows(radio), kCheckedHover);
  Release(20, 50);
  EXPECT_EQ(radio->Checked(), 1);
  // The caption right of a box as high as the control: x = 20 + gap 4.
  EXPECT_EQ(Find(clBlack, TRect{10, 10, 70, 30}).Left, 10 + 20 + 4);
  box->SetEnabled(false);
  Run();
  // An empty rectangle means no black pixel is left: the caption is redrawn in grey, not drawn
  // over.
  EXPECT_EQ(Find(clBlack, TRect{10, 10, 70, 30}), TRect{});
  EXPECT_EQ(Find(clGray, TRect{10, 10, 70, 30}).Left, 10 + 20 + 4);
}

TEST_F(SkinnedCheck, SetBitmapsNeedsTheFirstFourPictures) {
  for (int missing = 0; missing < 4; ++missing) {
    CTransBitmap* p[4] = {pictures[0].get(), pictures[1].get(), pictures[2].get(), pictures[3].get()};
    p[missing] = nullptr;
    try {
      box->SetBitmaps(true, p[0], p[1], p[2], p[3], nullptr, nullptr, nullptr, nullptr, nullptr);
      ADD_FAILURE() << missing;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), L"CGraphicCheckRadio::SetBitmaps");
    }
  }
  // Every refused call passed true for transparency, so this shows that a refusal leaves that
  // setting untouched.
  EXPECT_FALSE(box->Transparent());
  // Optional pictures missing are simply not drawn.
  box->SetBitmaps(false, pictures[0].get(), pictures[1].get(), pictures[2].get(), pictures[3].get(), nullptr,
                  nullptr, nullptr, nullptr, nullptr);
  box->SetEnabled(false);
  Run();
  EXPECT_EQ(Buffer(15, 20), box->BackgroundColor());
}

TEST_F(CheckRadio, DrawnLookShowsTheMarkInShadesOfTheBackground) {
  CGraphicCheckRadio* box = Make(form.get(), 0, "box", TRect{10, 10, 70, 30});
  CGraphicCheckRadio* radio = Make(form.get(), 1, "radio", TRect{10, 40, 70, 60});
  box->SetBackgroundColor(0xC0C0C0);
  radio->SetBackgroundColor(0xC0C0C0);
  Show();
  // 0xC0 - 0x40 = 0x80 in each channel.
  const TColor dark = 0x808080;
  EXPECT_EQ(Buffer(10, 10), dark);     // outer frame
  EXPECT_EQ(Buffer(11, 11), dark);     // inner frame
  EXPECT_EQ(Buffer(12, 12), 0xC0C0C0);  // inside
  EXPECT_EQ(Buffer(20, 20), 0xC0C0C0);  // no cross yet
  EXPECT_EQ(Buffer(20, 50), 0xC0C0C0);  // the disc's inside
  box->SetChecked(1);
  radio->SetChecked(1);
  Run();
  EXPECT_EQ(Buffer(20, 20), dark);  // the cross goes through the middle
  EXPECT_EQ(Buffer(20, 50), dark);  // the dot
  Move(20, 20);
  // The point is off the cross, which would be dark. 0xC0 + 64 = 256 does not fit a byte and ends
  // at 0xFF.
  EXPECT_EQ(Buffer(13, 17), 0xFFFFFF);  // lighter by 64 up to 192 under the pointer
  box->SetEnabled(false);
  Run();
  // Disabled, the inside is 32 darker than the background: 0xC0 - 0x20 = 0xA0.
  EXPECT_EQ(Buffer(13, 17), 0xA0A0A0);
  box->SetChecked(2);
  Run();
  EXPECT_EQ(Buffer(10 + 4, 10 + 4), dark);  // the square mark at the gap
}

}  // namespace
