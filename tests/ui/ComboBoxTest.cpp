// The combo box: colours from its parent, the height of the open list,
// picking and dismissing with their closures, the items, and the closed
// box's looks.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Exception.h"
#include "platform/window/Headless.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicListView.h"
#include "tests/ui/ListFixture.h"

namespace {

using rivo::test::Box;
using rivo::test::Picture;
using Events = std::vector<std::string>;

// Works a combo box and its drop-down list with simulated clicks, keys and loss of focus, and
// checks the selection, the closures and the drawn pixels. Both closures write to one events list,
// which shows their order; tests clear it after selecting an item in preparation, as that fires
// too. While open, the list is the form's popup and holds the focus; closing hands the focus back
// to the box. Open and Pick click at form coordinates, so the form must be shown first. kRow is
// the height of a list row, 16 + 2 = 18.
constexpr int kRow = rivo::test::kTestFontHeight + 2;

class ComboBox : public rivo::test::ControlsTest {
 protected:
  void SetUp() override {
    // The styles must exist before the box is made, as components take them when they are created.
    rivo::test::RegisterListStyles();
    ControlsTest::SetUp();
    combo = new CGraphicComboBox(form.get());
    // The box works out its own height, 23 with the test font, and so covers y 10 to 33.
    combo->SetBounds(10, 10, 120, kAutoCoordinate);
    combo->OnChange = [this](TObject* sender) {
      EXPECT_EQ(sender, combo);
      events.push_back("change");
    };
    combo->OnSelect = [this](TObject*) { events.push_back("select"); };
  }
  void AddItems(int count) {
    // The number is the item count at that moment, so names continue after existing items and
    // start again at item0 after Clear.
    for (int i = 0; i < count; ++i) combo->AddItem(L"item" + std::to_wstring(combo->ItemCount()), nullptr);
  }
  CGraphicListView* List() const { return combo->DropDownList; }
  // A failed assertion ends only this helper; the calling test goes on.
  void Open() {
    Press(60, 20);
    Release(60, 20);
    ASSERT_TRUE(combo->IsOpen());
  }
  // Form y of the middle of row i of the open list.
  int ListRowY(int i) const { return List()->AbsoluteY() + 1 + i * kRow + kRow / 2; }
  // Works only for a row in view while the list is open. With the list at y 33, row 2 is clicked
  // at 33 + 1 + 36 + 9 = 79.
  void Pick(int i) {
    Press(60, ListRowY(i));
    Release(60, ListRowY(i));
  }

  CGraphicComboBox* combo = nullptr;
  Events events;
};

TEST_F(ComboBox, ColoursComeFromTheParent) {
  const struct {
    TColor parent, background, frame;
  } cases[] = {{0x808080, 0x989898, 0x404040}, {clWhite, clWhite, 0xBFBFBF}};
  // The background is the parent's plus 0x18 and the frame is the parent's minus 0x40, per
  // channel: 0x80 gives 0x98 and 0x40. White cannot get lighter, so its background stays white.
  for (const auto& c : cases) {
    Box parent(form.get(), "parent", nullptr, TRect{0, 0, 50, 50}, c.parent);
    // Declared after its parent, so it is destroyed first, while the parent still exists.
    CGraphicComboBox box(&parent);
    EXPECT_EQ(box.BackgroundColor(), c.background);
    EXPECT_EQ(box.FrameColor(), c.frame);
    EXPECT_EQ(box.DropDownList->BackgroundColor(), c.background);
    EXPECT_EQ(box.DropDownList->hoveredRowColor, c.background);
  }
  EXPECT_EQ(combo->Height(), 2 * 3 + rivo::test::kTestFontHeight + 1);
  EXPECT_EQ(List()->selectedRowColor, 0xF8F8F8);  // 0xD8 + 32 on a silver form
  EXPECT_FALSE(List()->emptyClickClears);
}

TEST_F(ComboBox, OpensBelowTheBoxAtLeastThreeAndAtMostDropDownRowsTall) {
  const struct {
    int items, rows;
  } cases[] = {{1, 3}, {5, 5}, {20, 8}};
  Show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items);
    combo->Clear();
    AddItems(c.items);
    Open();
    EXPECT_EQ(form->Popup(), List());
    EXPECT_EQ(form->Focused(), List());
    // The list is as wide as the box and adds one pixel of border above and below: five rows take
    // 5 * 18 + 2 = 92.
    EXPECT_EQ(List()->AbsoluteRect(), (TRect{10, 10 + combo->Height(), 130, 10 + combo->Height() + c.rows * kRow + 2}));
    Press(190, 5);  // outside: closed again
    Release(190, 5);
    EXPECT_FALSE(combo->IsOpen());
  }
  EXPECT_TRUE(events.empty());
}

TEST_F(ComboBox, PickingFiresOnlyForAnotherItemAndGivesTheFocusBack) {
  AddItems(3);
  combo->SetItemIndex(0);
  events.clear();
  Show();
  Open();
  Pick(0);  // the selected one
  EXPECT_FALSE(combo->IsOpen());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(form->Focused(), combo);
  Open();
  Pick(2);
  EXPECT_FALSE(combo->IsOpen());
  EXPECT_EQ(combo->ItemIndex(), 2);
  // OnChange comes before OnSelect, and picking the selected row above fired neither.
  EXPECT_EQ(events, (Events{"change", "select"}));
  EXPECT_EQ(form->Focused(), combo);
  EXPECT_EQ(form->Popup(), nullptr);
}

TEST_F(ComboBox, DismissingFiresNothingAndDropsWhatTheKeysMovedInTheList) {
  AddItems(3);
  combo->SetItemIndex(1);
  events.clear();
  Show();
  Open();
  Key(40);  // the open list has the keys
  // The key moves the real selection at once, from 1 to 2, but no closure fires; dismissing has to
  // put 1 back.
  EXPECT_EQ(combo->ItemIndex(), 2);
  Press(190, 140);
  Release(190, 140);
  EXPECT_FALSE(combo->IsOpen());
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(form->Focused(), combo);
  EXPECT_TRUE(events.empty());
  Open();
  platform::RawInput lost;
  lost.kind = platform::RawInput::Kind::FocusLost;
  lost.window = Id();
  // Losing the window's focus must close the list just as a press outside does.
  platform::headless::Inject(lost);
  Run();
  EXPECT_FALSE(combo->IsOpen());
  EXPECT_TRUE(events.empty());
}

TEST_F(ComboBox, KeysDoNothingWhileClosed) {
  AddItems(3);
  combo->SetItemIndex(1);
  events.clear();
  Show();
  // Without the focus the keys would not reach the box and the test would prove nothing. Item 1
  // has a neighbour on either side, so a move in either direction would show.
  form->SetFocusedComponent(combo);
  for (int key : {40, 38, 13, 32}) Key(key);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_FALSE(combo->IsOpen());
  EXPECT_TRUE(events.empty());
}

TEST_F(ComboBox, ItemIndexDeletionAndClear) {
  int value = 5;
  AddItems(2);
  CGraphicListRow* third = combo->AddItem(L"Kowalski & syn", &value);
  EXPECT_EQ(third->data, &value);
  EXPECT_EQ(CGraphicComboBox::GetRowText(combo->GetItem(2)), L"Kowalski & syn");
  EXPECT_THROW(combo->GetItem(3), EArgumentOutOfRangeException);
  // An index out of range means no selection, which is already the case here.
  combo->SetItemIndex(-5);  // nothing selected: nothing changes
  EXPECT_TRUE(events.empty());
  combo->SetItemIndex(2);
  combo->SetItemIndex(2);
  EXPECT_EQ(events, (Events{"change"}));
  // Removing a row above the selected one shifts the index from 2 to 1; the same item stays
  // selected, so nothing fires.
  combo->DeleteItem(0, nullptr);  // not the selected one
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(events, (Events{"change"}));
  // With index -1 the row is found by its pointer. It was the selected one, so the selection is
  // lost and OnChange fires.
  combo->DeleteItem(-1, third);
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(events, (Events{"change", "change"}));
  combo->SetItemIndex(0);
  // One past the end clears the selection. Selecting item 0 and clearing it again add two changes
  // to the two before.
  combo->SetItemIndex(combo->ItemCount());
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(events, (Events{"change", "change", "change", "change"}));
  combo->SetItemIndex(0);
  events.clear();
  // Unlike clearing through SetItemIndex, emptying the box drops a selection without firing.
  combo->Clear();
  EXPECT_EQ(combo->ItemCount(), 0);
  EXPECT_TRUE(events.empty());
  // The list keeps its column: new items show their text.
  combo->AddItem(L"nowy", nullptr);
  Show();
  Open();
  const TRect row{List()->AbsoluteX() + 1, ListRowY(0) - kRow / 2, List()->AbsoluteX() + 100, ListRowY(0) + kRow / 2};
  // Four letters of 8 pixels, less the blank last column: 31.
  EXPECT_EQ(Find(clBlack, row).Width(), 4 * 8 - 1);
}

TEST_F(ComboBox, DeletingAnOpenBoxTakesItsListBackFromTheForm) {
  AddItems(3);
  Show();
  Open();
  delete combo;
  combo = nullptr;
  EXPECT_EQ(form->Popup(), nullptr);
  // Neither the box nor its list may remain a child of the form.
  EXPECT_EQ(form->ChildCount(), 0);
  Press(190, 140);  // would call the deleted box's closure
  Release(190, 140);
  combo = new CGraphicComboBox(form.get());
  // The same place as in SetUp, because Open clicks at a fixed point.
  combo->SetBounds(10, 10, 120, kAutoCoordinate);
  AddItems(1);
  Open();
  form.reset();  // the form deletes the box and, after it, the open list
}

struct LookCase {
  const char* name;
  bool enabled, hovered, open;
  TColor inside;  // the box on a silver form is 0xD8D8D8
};

TEST_F(ComboBox, DrawnBoxShadesItsInsideByState) {
  const LookCase cases[] = {
      {"closed", true, false, false, 0xD8D8D8},
      {"hovered", true, true, false, clWhite},
      {"open", true, false, true, clWhite},
      {"disabled", false, false, false, 0xB8B8B8},
  };
  AddItems(2);
  combo->SetItemIndex(0);
  Show();
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.name);
    combo->SetEnabled(c.enabled);
    Move(60, 20);
    Move(61, 20);
    if (c.open) Open();
    // The open case keeps the pointer where it is; only the closed and disabled cases need it away
    // from the box.
    if (!c.hovered && !c.open) Move(190, 140);
    Run();
    EXPECT_EQ(Buffer(12, 12), c.inside);
    EXPECT_EQ(Buffer(10, 10), 0x808080);  // the frame
    // The area ends at x 112, before the arrow, since disabled text has the same colour as the
    // arrow and the frame and would otherwise be measured with them.
    const TRect text = Find(c.enabled ? clBlack : 0x808080, TRect{11, 11, 112, 32});
    EXPECT_EQ(text.Width(), 5 * 8 - 1);  // "item0"
    EXPECT_EQ(text.Left, 10 + 3 + 1);
    // The drawn arrow: five lines narrowing downwards, in the frame colour.
    EXPECT_EQ(Find(0x808080, TRect{112, 13, 128, 29}), (TRect{10 + 120 - 1 - 12, 10 + 9, 10 + 120 - 1 - 3, 10 + 14}));
    // Closes the list so that the next case starts from a closed box.
    if (c.open) {
      Press(190, 5);
      Release(190, 5);
    }
  }
}

TEST_F(ComboBox, DisabledSkinnedBoxIsGreyAndLighterWithoutArrowAndWithGreyText) {
  auto frame = Picture(10, 10, 0x0000C0, 255);
  auto arrow = Picture(8, 6, 0x00FF00, 255);
  combo->SetBitmaps(false, frame.get(), arrow.get(), arrow.get(), arrow.get());
  AddItems(1);
  combo->SetItemIndex(0);
  Show();
  EXPECT_EQ(Buffer(60, 12), 0x0000C0);
  EXPECT_FALSE(Find(0x00FF00, TRect{10, 10, 130, 33}).IsEmpty());
  combo->SetEnabled(false);
  Run();
  const TColor grey = Buffer(60, 12);
  // Equal red, green and blue bytes make the colour a grey, whatever its brightness.
  EXPECT_EQ(grey & 0xFF, (grey >> 8) & 0xFF);
  EXPECT_EQ(grey & 0xFF, (grey >> 16) & 0xFF);
  EXPECT_GT(grey & 0xFF, 23);
  EXPECT_TRUE(Find(0x00FF00, TRect{10, 10, 130, 33}).IsEmpty());
  EXPECT_EQ(Find(0x808080, TRect{11, 11, 129, 32}).Width(), 5 * 8 - 1);
  combo->SetEnabled(true);
  Run();
  // The skin's own colour returns, so greying must not alter the picture for good.
  EXPECT_EQ(Buffer(60, 12), 0x0000C0);
}

// The plug-ins read the list, its rows and the closures in place.
TEST_F(ComboBox, ContractMembersKeepTheirOrder) {
  // Byte distance from the start of the box. Only the order is compared, so members may change
  // size without failing the test.
  auto at = [this](const void* member) {
    return static_cast<const char*>(member) - reinterpret_cast<const char*>(combo);
  };
  EXPECT_LT(at(&combo->Font), at(&combo->DropDownList));
  EXPECT_LT(at(&combo->DropDownList), at(&combo->DropDownRows));
  EXPECT_LT(at(&combo->DropDownRows), at(&combo->OnChange));
  EXPECT_LT(at(&combo->OnChange), at(&combo->OnSelect));
  CGraphicListView* list = List();
  auto inList = [list](const void* member) {
    return static_cast<const char*>(member) - reinterpret_cast<const char*>(list);
  };
  EXPECT_LT(inList(&list->rows), inList(&list->selectedIndex));
  EXPECT_LT(inList(&list->selectedIndex), inList(&list->selectedRow));
  EXPECT_LT(inList(&list->selectedRow), inList(&list->selectedCount));
}

}  // namespace
