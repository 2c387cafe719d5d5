// The matching types: the start button's handler or the name of what is
// missing, and the labels that follow their switches and counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/model/STypyDopasowan.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/ShowMessages.h"
#include "tests/support/MessageRecorder.h"
#include "tests/ui/ControlsFixture.h"

namespace {

// Gives each test a panel with a start button whose own handler notes its sender in kept. A test
// can thus tell whether a click got through to that handler or was held back.
class STypyDopasowanTest : public rivo::test::ControlsTest {
 protected:
  void SetUp() override {
    // The base comes first because the form it prepares is the parent of the panel.
    ControlsTest::SetUp();
    CFontsContainer& fonts = GetFontsContainer();
    // The style may already be there from an earlier test, so it is added only when missing. The
    // labels in these tests are expected to use it by this name.
    if (!fonts.FindStyle(L"square.label"))
      fonts.AddStyle(L"square.label", platform::kFixedTestFace, rivo::test::kTestFontHeight, clBlack, {});
    panel = new CGraphicGroup(form.get());
    button = new CGraphicButton(panel, L"Start");
    // Has to be set before AttachButton, which keeps the handler it finds and puts its filter in
    // front.
    button->OnClick = [this](TObject* sender) { kept.push_back(sender); };
  }
  // Words required/chosen, then combinations required/chosen.
  void Numbers(int requiredWords, int chosenWords, int requiredCombinations, int chosenCombinations) {
    t.SetRequiredWords(requiredWords);
    t.SetChosenWords(chosenWords);
    t.SetRequiredCombinations(requiredCombinations);
    t.SetChosenCombinations(chosenCombinations);
  }

  // A box without its window shows through the platform's plain box, which
  // the recorder hears.
  ShowMessages owner;
  // Declared after owner and so destroyed before it, which keeps the messageOwner pointer valid
  // for as long as this object lives.
  STypyDopasowan t;
  CGraphicGroup* panel = nullptr;
  CGraphicButton* button = nullptr;
  std::vector<TObject*> kept;
};

TEST_F(STypyDopasowanTest, StartsEmptyAndEnough) {
  // With all numbers at 0, nothing is required and nothing is missing.
  EXPECT_TRUE(t.IsEnough());
  EXPECT_EQ(t.startButton, nullptr);
  EXPECT_EQ(t.messageOwner, nullptr);
  EXPECT_TRUE(t.rightSideShown);
  EXPECT_FALSE(t.GetShowChosenWords());
  EXPECT_EQ(t.chosenWordsLabel, nullptr);
}

TEST_F(STypyDopasowanTest, TheStartButtonReachesTheKeptHandlerOrNamesWhatIsMissing) {
  const UnicodeString head = L"Należy wybrać więcej zasobów.\r\n";
  struct Case {
    const char* what;
    int requiredWords, chosenWords, requiredCombinations, chosenCombinations;
    UnicodeString message;  // empty: the kept handler runs
  };
  const Case cases[] = {
      {"enough words, nothing else required", 5, 5, 0, 0, L""},
      {"more than enough of both", 5, 9, 2, 3, L""},
      {"words only", 5, 4, 0, 0, head + L"\r\nSłowa.\r\n          wybrano   4 wymagane   5\r\n"},
      {"combinations only, no break after the numbers", 0, 0, 2, 1,
       head + L"\r\nKombinacje multimediów.\r\n          wybrano   1 wymagane   2"},
      // A section shows whenever its requirement is above 0, met or not.
      {"both sections, the words met", 5, 6, 2, 1,
       head + L"\r\nSłowa.\r\n          wybrano   6 wymagane   5\r\n" +
           L"\r\nKombinacje multimediów.\r\n          wybrano   1 wymagane   2"},
      {"both short", 3, 0, 4, 2,
       head + L"\r\nSłowa.\r\n          wybrano   0 wymagane   3\r\n" +
           L"\r\nKombinacje multimediów.\r\n          wybrano   2 wymagane   4"},
  };
  t.messageOwner = &owner;
  // Attached once for all cases. The numbers change afterwards, so the filter has to judge them at
  // the time of the click.
  t.AttachButton(button);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new recorder for each case, so that messages of an earlier case are not counted again.
    rivo::test::MessageRecorder recorder;
    kept.clear();
    Numbers(c.requiredWords, c.chosenWords, c.requiredCombinations, c.chosenCombinations);
    button->OnClick(button);
    if (c.message.empty()) {
      // The kept handler gets the sender of the click unchanged and runs once.
      EXPECT_EQ(kept, std::vector<TObject*>{button});
      EXPECT_TRUE(recorder.Messages().empty());
    } else {
      EXPECT_TRUE(kept.empty());
      ASSERT_EQ(recorder.Messages().size(), 1u);
      EXPECT_EQ(recorder.Messages()[0].caption, L"Mało zasobów.");
      EXPECT_EQ(recorder.Messages()[0].text, c.message);
    }
  }
}

TEST_F(STypyDopasowanTest, WithoutAnOwnerOrAButtonAClickDoesNothing) {
  rivo::test::MessageRecorder recorder;
  t.AttachButton(button);
  // One word is missing, so the click is held back. Without an owner there is nobody to show the
  // message, and the handler must still not run.
  Numbers(5, 4, 0, 0);
  button->OnClick(button);  // no message owner
  EXPECT_TRUE(recorder.Messages().empty());
  EXPECT_TRUE(kept.empty());
  // Forgetting the button leaves its filter in place, and the filter then
  // lets nothing through.
  t.messageOwner = &owner;
  // Clears startButton and keptClick but does not give the button its former handler back.
  t.AttachButton(nullptr);
  EXPECT_EQ(t.startButton, nullptr);
  EXPECT_FALSE(t.keptClick);
  // Now nothing is missing, so the silence below comes from the forgotten handler and not from a
  // shortage.
  Numbers(0, 0, 0, 0);
  button->OnClick(button);
  EXPECT_TRUE(kept.empty());
  EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(STypyDopasowanTest, LabelsFollowTheirSwitchesAndNumbers) {
  // The parent has to be known before a switch is turned on, because that is when the label is
  // made in it.
  t.SetLabelParent(panel);
  t.SetRequiredWords(5);
  t.SetChosenWords(7);
  t.SetShowRequiredWords(true);
  t.SetShowChosenWords(true);
  ASSERT_NE(t.requiredWordsLabel, nullptr);
  ASSERT_NE(t.chosenWordsLabel, nullptr);
  for (CGraphicLabel* label : {t.requiredWordsLabel, t.chosenWordsLabel}) {
    EXPECT_EQ(label->Parent(), panel);
    EXPECT_EQ(label->Font.Style()->Name(), L"square.label");
    EXPECT_TRUE(label->Transparent());
    EXPECT_EQ(label->Alignment(), kAlignCenter | kAlignMiddle);
  }
  EXPECT_EQ(t.requiredWordsLabel->Text, L"5");  // a required number shows at once
  EXPECT_EQ(t.chosenWordsLabel->Text, L"");     // a chosen one with its next setter
  // The 7 set before the label existed is not shown; the label fills with this call.
  t.SetChosenWords(8);
  EXPECT_EQ(t.chosenWordsLabel->Text, L"8");

  // Switching a shown label on again replaces it in the label parent.
  const int children = panel->ChildCount();
  // The child count stays the same because the old label goes as the new one comes. A pointer to
  // the old label must not be used after this, so the test reads the member again.
  t.SetShowRequiredWords(true);
  EXPECT_EQ(panel->ChildCount(), children);
  EXPECT_EQ(t.requiredWordsLabel->Text, L"5");
  t.SetShowChosenWords(false);
  // Switching off removes the label from the panel and clears the member, which the getter then
  // reports as not shown.
  EXPECT_EQ(t.chosenWordsLabel, nullptr);
  EXPECT_FALSE(t.GetShowChosenWords());
  EXPECT_EQ(panel->ChildCount(), children - 1);

  // The other order from the words above: the switches come first, so both numbers reach labels
  // that are already there.
  t.SetShowChosenCombinations(true);
  t.SetShowRequiredCombinations(true);
  t.SetRequiredCombinations(3);
  t.SetChosenCombinations(2);
  EXPECT_EQ(t.requiredCombinationsLabel->Text, L"3");
  EXPECT_EQ(t.chosenCombinationsLabel->Text, L"2");
  EXPECT_TRUE(t.GetShowChosenCombinations() && t.GetShowRequiredCombinations());
}

TEST_F(STypyDopasowanTest, ANewLabelParentLeavesShownLabelsWhereTheyAre) {
  t.SetLabelParent(panel);
  t.SetShowRequiredWords(true);
  auto* other = new CGraphicGroup(form.get());
  t.SetLabelParent(other);
  // The label made under the first parent is not moved; the new parent takes the labels that are
  // made after the change.
  EXPECT_EQ(t.requiredWordsLabel->Parent(), panel);
  t.SetShowRequiredCombinations(true);
  EXPECT_EQ(t.requiredCombinationsLabel->Parent(), other);
}

}  // namespace
