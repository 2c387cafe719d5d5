// Marking the patient dialog's empty required fields in one pass, and the
// flag that refuses the save.
#include <gtest/gtest.h>

#include "shared/model/MarkEmptyEdit.h"
#include "shared/ui/GraphicEdit.h"
#include "tests/ui/ControlsFixture.h"

namespace {

// The patient dialog's two required fields on a shown form.
class MarkEmptyEditTest : public rivo::test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    firstName = new CGraphicEdit(form.get());
    firstName->SetBounds(10, 10, 100, kAutoCoordinate);
    surname = new CGraphicEdit(form.get());
    surname->SetBounds(10, 50, 100, kAutoCoordinate);
    Show();
    Run();
  }
  // What the edit's inner corner shows in the back buffer after the queued
  // repaints.
  TColor Painted(CGraphicEdit* edit) {
    Run();
    return Buffer(edit->Left() + 5, edit->Top() + edit->Height() - 3);
  }
  CGraphicEdit* firstName = nullptr;
  CGraphicEdit* surname = nullptr;
};

TEST_F(MarkEmptyEditTest, EveryEmptyFieldIsMarkedInOnePassAndFilledOnesAreLeftAlone) {
  struct Case {
    const wchar_t* first;
    const wchar_t* last;
    bool firstMarked, lastMarked;
  };
  const Case cases[] = {
      {L"", L"", true, true},
      {L"Anna", L"", false, true},
      {L" ", L"Nowak", false, false},  // a blank is text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.first) + "|" + platform::WideToUtf8(c.last));
    for (CGraphicEdit* e : {firstName, surname}) e->SetBackgroundColor(clWhite);
    firstName->SetTextUnfiltered(c.first);
    surname->SetTextUnfiltered(c.last);
    bool refused = false;
    EXPECT_EQ(MarkEmptyEdit(firstName, refused), c.firstMarked);
    EXPECT_EQ(MarkEmptyEdit(surname, refused), c.lastMarked);
    EXPECT_EQ(refused, c.firstMarked || c.lastMarked);
    EXPECT_EQ(firstName->BackgroundColor(), c.firstMarked ? 0x8080FF : clWhite);
    EXPECT_EQ(surname->BackgroundColor(), c.lastMarked ? 0x8080FF : clWhite);
    EXPECT_EQ(Painted(firstName), c.firstMarked ? 0x8080FF : clWhite);
    EXPECT_EQ(Painted(surname), c.lastMarked ? 0x8080FF : clWhite);
  }
}

TEST_F(MarkEmptyEditTest, TheFlagOnlyCollectsAndTheMarkStays) {
  bool flag = true;
  firstName->SetTextUnfiltered(L"Jan");
  EXPECT_FALSE(MarkEmptyEdit(firstName, flag));
  EXPECT_TRUE(flag);
  // Filling a marked field does not clear its mark; its owner does that.
  flag = false;
  EXPECT_TRUE(MarkEmptyEdit(surname, flag));
  surname->SetTextUnfiltered(L"Kowalski");
  bool again = false;
  EXPECT_FALSE(MarkEmptyEdit(surname, again));
  EXPECT_FALSE(again);
  EXPECT_EQ(surname->BackgroundColor(), 0x8080FF);
}

}  // namespace
