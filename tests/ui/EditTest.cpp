// The edit: its geometry, keys and characters, paste and the length limit, the
// filter, the caret and scrolling, clicks and focus, the disabled look and
// multi-line moves.
#include <gtest/gtest.h>

#include "platform/window/Desktop.h"
#include "platform/window/Headless.h"
#include "shared/ui/GraphicEdit.h"
#include "tests/ui/ControlsFixture.h"

using rivo::test::ControlsTest;
using rivo::test::Log;

namespace {

// A single-line edit at (10, 10), 100 wide, one line high: its text
// rectangle is (3, 3, 97, 19), 94 wide; characters are 8 wide.
class Edit : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    edit = new CGraphicEdit(form.get());
    edit->SetBounds(10, 10, 100, kAutoCoordinate);
    edit->OnChange = [this](TObject*) { log.push_back("change:" + platform::WideToUtf8(edit->GetText())); };
    Show();
  }
  void Char(wchar_t c) { edit->KeyPress(c); }
  void KeyDown(uint16_t k) { edit->KeyDown(k, {}); }
  void Filter() {
    edit->OnFilterInput = [this](TObject*, int& start, int& count, UnicodeString& text, int&) {
      log.push_back("filter:" + std::to_string(start) + "," + std::to_string(count) + "," +
                    platform::WideToUtf8(text));
    };
  }
  CGraphicEdit* edit = nullptr;
};

TEST_F(Edit, OneLineHighAndTheTextRectangle) {
  EXPECT_EQ(edit->Height(), 16 + 2 * (1 + 2));
  EXPECT_EQ(edit->TextRect(), (TRect{3, 3, 97, 19}));
  EXPECT_TRUE(edit->Focusable());
  EXPECT_EQ(edit->BackgroundColor(), clWhite);
}

TEST_F(Edit, KeysAndCharacters) {
  Filter();
  struct Step {
    const char* what;
    std::function<void()> act;
    const wchar_t* text;
    int caret;
    Log log;
  };
  const Step steps[] = {
      {"type", [&] { Char(L'a'); Char(L'b'); Char(L'c'); }, L"abc", 3,
       {"filter:0,0,a", "change:a", "filter:1,0,b", "change:ab", "filter:2,0,c", "change:abc"}},
      {"left", [&] { KeyDown(0x25); }, L"abc", 2, {}},
      {"backspace", [&] { Char(8); }, L"ac", 1, {"filter:1,1,", "change:ac"}},
      {"home", [&] { KeyDown(0x24); }, L"ac", 0, {}},
      {"backspace at 0", [&] { Char(8); }, L"ac", 0, {}},
      {"delete", [&] { KeyDown(0x2E); }, L"c", 0, {"filter:0,1,", "change:c"}},
      {"end", [&] { KeyDown(0x23); }, L"c", 1, {}},
      {"enter in one line", [&] { Char(13); }, L"c", 1, {"filter:1,0,\n", "change:c"}},
      {"tab and escape", [&] { Char(9); Char(27); }, L"c", 1, {}},
      {"right at the end", [&] { KeyDown(0x27); }, L"c", 1, {}},
      {"read-only", [&] { edit->ReadOnly = true; Char(L'x'); Char(8); KeyDown(0x2E); edit->ReadOnly = false; },
       L"c", 1, {}},
  };
  for (const Step& s : steps) {
    log.clear();
    s.act();
    EXPECT_EQ(edit->GetText(), s.text) << s.what;
    EXPECT_EQ(edit->CaretIndex(), s.caret) << s.what;
    EXPECT_EQ(log, s.log) << s.what;
  }
}

TEST_F(Edit, PasteDropsCarriageReturnsAndAnOverLongPasteIsRefusedWhole) {
  platform::SetClipboardText(L"a\r\nb");
  Char(22);
  EXPECT_EQ(edit->GetText(), L"a");  // one line: up to the line feed
  edit->SetMultiLine(true);
  edit->SetTextUnfiltered(L"");
  Char(22);
  EXPECT_EQ(edit->GetText(), L"a\nb");
  EXPECT_EQ(edit->CaretIndex(), 3);
  edit->SetMaxLength(5);
  log.clear();
  Char(22);  // 3 more would make 6
  EXPECT_EQ(edit->GetText(), L"a\nb");
  EXPECT_EQ(log, Log{"change:a\nb"});
  Char(L'x');
  Char(L'y');
  log.clear();
  Char(L'z');  // full: unchanged, the caret stays, OnChange still fires
  EXPECT_EQ(edit->GetText(), L"a\nbxy");
  EXPECT_EQ(edit->CaretIndex(), 5);
  EXPECT_EQ(log, Log{"change:a\nbxy"});
}

TEST_F(Edit, ATextSetLongerThanTheLimitIsShownWholeAndTypingStaysWithinIt) {
  edit->SetMultiLine(true);
  edit->SetMaxLength(5);
  // A filter sees the text the setting gives, as the screens' filters read it.
  std::vector<UnicodeString> seen;
  edit->OnFilterInput = [&](TObject*, int& start, int& count, UnicodeString& text, int&) {
    seen.push_back(edit->GetReplacedText(start, count, text));
  };
  const UnicodeString stored = L"abcdefgh";
  for (const bool filtered : {true, false}) {
    SCOPED_TRACE(filtered);
    seen.clear();
    edit->SetTextUnfiltered(L"xy");  // what an earlier record left
    if (filtered)
      edit->SetText(stored);
    else
      edit->SetTextUnfiltered(stored);
    EXPECT_EQ(edit->GetText(), stored);
    EXPECT_EQ(seen, filtered ? std::vector<UnicodeString>{stored} : std::vector<UnicodeString>{});
    // Typing and pasting are still held to the limit; deleting is not.
    seen.clear();
    edit->SetCaretIndex(8);
    Char(L'x');
    platform::SetClipboardText(L"z");
    Char(22);
    EXPECT_EQ(edit->GetText(), stored);
    EXPECT_EQ(seen, (std::vector<UnicodeString>{stored, stored}));
    Char(8);
    EXPECT_EQ(edit->GetText(), L"abcdefg");
  }
  // The store's own capacity still holds.
  edit->SetTextUnfiltered(UnicodeString(CTextAreaMem::kMaxCapacity + 1, L'a'));
  EXPECT_EQ(edit->GetText(), L"abcdefg");
}

TEST_F(Edit, FilterCanRefuseOrMoveTheCaret) {
  // Digits only, as the screens filter.
  edit->OnFilterInput = [](TObject*, int&, int& count, UnicodeString& text, int&) {
    for (wchar_t c : text)
      if (c < L'0' || c > L'9') {
        count = 0;
        text.clear();
      }
  };
  Char(L'1');
  Char(L'x');
  Char(L'2');
  EXPECT_EQ(edit->GetText(), L"12");
  EXPECT_EQ(log, (Log{"change:1", "change:1", "change:12"}));
  edit->OnFilterInput = [](TObject*, int&, int&, UnicodeString&, int& caretAfter) { caretAfter = 99; };
  edit->SetCaretIndex(0);
  Char(L'3');
  EXPECT_EQ(edit->CaretIndex(), 3);
  edit->OnFilterInput = [](TObject*, int& start, int&, UnicodeString&, int&) { start = 50; };
  EXPECT_FALSE(edit->ReplaceText(0, 0, L"4", true));
  EXPECT_EQ(edit->GetText(), L"312");
}

TEST_F(Edit, SetTextComparesWithCase) {
  edit->SetText(L"Abc");
  log.clear();
  edit->SetText(L"Abc");
  EXPECT_EQ(log, Log{});
  edit->SetText(L"abc");
  EXPECT_EQ(log, Log{"change:abc"});
  edit->SetTextUnfiltered(L"x");
  EXPECT_EQ(log, Log{"change:abc"});
}

TEST_F(Edit, CaretPastTheRightEdgeScrollsItInside) {
  edit->SetTextUnfiltered(std::wstring(30, L'a'));  // 240 wide
  edit->SetCaretIndex(0);
  EXPECT_EQ(edit->HorizontalOffset(), 0);
  edit->SetCaretIndex(15);  // at 120, beyond 94: lands min(3 × 16, 94 / 2) = 47 inside
  EXPECT_EQ(edit->TextToViewX(120), 94 - 47);
  edit->SetCaretIndex(30);  // never past the end of the text
  EXPECT_EQ(edit->TextToViewX(240), 94);
  edit->SetCaretIndex(0);
  EXPECT_EQ(edit->HorizontalOffset(), 0);
}

TEST_F(Edit, ClicksFocusAndPlaceTheCaretTypingGoesIn) {
  edit->SetTextUnfiltered(L"abcd");
  Press(10 + 3 + 16 + 5, 15);  // the right half of "c"
  Release(10 + 3 + 16 + 5, 15);
  EXPECT_EQ(form->Focused(), edit);
  EXPECT_EQ(edit->CaretIndex(), 3);
  const platform::CaretState caret = platform::GetCaretState();
  EXPECT_TRUE(caret.shown);
  EXPECT_EQ(caret.rect.Left, 10 + 3 + 24);
  Press(10 + 3 + 3, 15);  // the left half of "a"
  Release(10 + 3 + 3, 15);
  EXPECT_EQ(edit->CaretIndex(), 0);
  platform::headless::Type(Id(), L"xy");
  Run();
  EXPECT_EQ(edit->GetText(), L"xyabcd");
  EXPECT_EQ(edit->CaretIndex(), 2);
}

TEST_F(Edit, DisabledFillAndTheText) {
  edit->SetTextUnfiltered(L"ab");
  Run();
  EXPECT_EQ(Buffer(60, 20), clWhite);
  EXPECT_NE(Find(clBlack, TRect{10, 10, 110, 32}), TRect{});
  EXPECT_EQ(Find(clBlack, TRect{10, 10, 110, 32}).Left, 13);
  edit->SetEnabled(false);
  Run();
  EXPECT_EQ(Buffer(60, 20), 0xE7E7E7);
  EXPECT_EQ(Buffer(10, 10), clGray);  // the frame, from the parent
}

TEST_F(Edit, MultiLineKeysMoveByLines) {
  edit->SetMultiLine(true);
  edit->SetBounds(kKeepCoordinate, kKeepCoordinate, 100, 70);
  edit->SetTextUnfiltered(L"abcd\nef\nghij");
  edit->SetCaretIndex(3);
  KeyDown(0x28);  // down: keeps x as far as the line allows
  EXPECT_EQ(edit->CaretIndex(), 7);
  KeyDown(0x28);
  EXPECT_EQ(edit->CaretIndex(), 10);
  KeyDown(0x26);
  EXPECT_EQ(edit->CaretIndex(), 7);
  KeyDown(0x24);
  EXPECT_EQ(edit->CaretIndex(), 5);
  Char(13);
  EXPECT_EQ(edit->GetText(), L"abcd\n\nef\nghij");
}

}  // namespace
