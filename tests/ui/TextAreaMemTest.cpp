// The text area behind the edit: layout and wrapping, replacement, comparison,
// alignment, index, line and point conversions, and incremental layout.
#include <gtest/gtest.h>

#include <random>

#include "shared/ui/TextAreaMem.h"
#include "tests/ui/ControlsFixture.h"

using rivo::test::ControlsTest;

namespace {

// Every character of the test face is 8 wide, a line 16 high.
class TextArea : public ControlsTest {
 protected:
  // The width is set before the text, so the text is laid out at its final width. Replace runs
  // with its default last argument, so a single-line area keeps only what comes before the first
  // line feed.
  std::unique_ptr<CTextAreaMem> Make(bool multiLine, bool wordWrap, int width, const UnicodeString& text = L"") {
    auto area = std::make_unique<CTextAreaMem>(form->DisplayManager(), multiLine, wordWrap);
    area->SetFont(CGraphicFont(L"def.edit"));
    area->SetWidth(width);
    area->Replace(0, 0, text);
    return area;
  }
  // Each line as its text, "|" after a wrapped one.
  static std::vector<std::wstring> Shown(const CTextAreaMem& area) {
    std::vector<std::wstring> out;
    for (const CTextLine& l : area.Lines()) {
      // A negative start is shown as an empty line; cast to size_t it would be a huge offset, on
      // which substr throws.
      std::wstring s = l.start < 0 ? L"" : area.GetText().substr(static_cast<size_t>(l.start), static_cast<size_t>(l.length));
      // In a wrapping area the flag is also set on the last line of a text, so "|" does not prove
      // that another line follows. A line ended by a line feed lacks it.
      if (l.wrapped) s += L"|";
      out.push_back(s);
    }
    return out;
  }
};

using Lines = std::vector<std::wstring>;

// At 8 a character, width 48 holds six: "abc" and two spaces take 40, the third space is used up
// by the break, and "def" starts the next line. At 64, "one two" takes 56 and "three" no longer
// fits.
TEST_F(TextArea, LayoutTable) {
  struct Case {
    bool multi, wrap;
    int width;
    const wchar_t* text;
    Lines lines;
  };
  const Case cases[] = {
      {true, true, 100, L"", {L""}},
      {true, false, 100, L"ab\n", {L"ab", L""}},
      {true, true, 100, L"ab\n", {L"ab", L"|"}},
      {false, false, 100, L"ab cd", {L"ab cd"}},
      {true, true, 40, L"abc-def", {L"abc-|", L"def|"}},            // broken after the hyphen
      {true, true, 48, L"abc   def", {L"abc  |", L"def|"}},          // the third space is the break
      {true, true, 120, L"one two three", {L"one two three|"}},
      {true, true, 64, L"one two three", {L"one two|", L"three|"}},
      {true, true, 24, L"abcdefgh", {L"abc|", L"def|", L"gh|"}},     // a long word cut into pieces
      {true, true, 100, L"ab  ", {L"ab  |"}},                         // end spaces stay and count
      {true, true, 24, L"a      b", {L"a  |", L"  |", L"b|"}},  // spaces wider than the line
  };
  for (const Case& c : cases) {
    auto area = Make(c.multi, c.wrap, c.width, c.text);
    EXPECT_EQ(Shown(*area), c.lines) << c.text << " in " << c.width;
  }
  // An empty text still has one line, as the first case shows, yet its height and width are 0.
  auto empty = Make(true, true, 100);
  EXPECT_EQ(empty->TextHeight(), 0);
  EXPECT_EQ(empty->TextWidth(), 0);
  auto spaces = Make(true, true, 100, L"ab  ");
  EXPECT_EQ(spaces->Line(0).width, 32);
  auto three = Make(true, true, 48, L"abc   def");
  EXPECT_EQ(three->Line(0).width, 40);
  EXPECT_EQ(three->TextHeight(), 32);
}

// Both widths are below one character of 8. A line must take at least one all the same, or the
// layout would never get to the end of the text.
TEST_F(TextArea, NarrowWidthCutsWordsIntoSingleCharacters) {
  for (int width : {0, 1}) {
    auto area = Make(true, true, width, L"abc");
    ASSERT_GE(area->LineCount(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(area->Line(i).length, 1) << width;
      EXPECT_EQ(area->Line(i).start, i) << width;
    }
  }
}

// Replace returns how many characters it put in, and 0 when it refuses. A start below 0 or beyond
// the text is refused, while a count that is too large is cut.
TEST_F(TextArea, ReplaceRefusesWholeAndSingleLineStopsAtTheLineFeed) {
  auto single = Make(false, false, 100);
  EXPECT_EQ(single->Replace(0, 0, L"a\nb"), 1);
  EXPECT_EQ(single->GetText(), L"a");
  EXPECT_EQ(single->Replace(0, 0, L"\nb"), 0);
  EXPECT_EQ(single->Replace(-1, 0, L"x"), 0);
  EXPECT_EQ(single->Replace(2, 0, L"x"), 0);
  EXPECT_EQ(single->Replace(0, 5, L"xyz"), 3);  // count cut to the text
  EXPECT_EQ(single->GetText(), L"xyz");
  // The program's text stays whole, its line feed in the one line.
  EXPECT_EQ(single->Replace(0, 3, L"ko\ntek", false), 6);
  EXPECT_EQ(single->GetText(), L"ko\ntek");
  EXPECT_EQ(single->LineCount(), 1);
  // Shown and measured with a mark where the break is.
  EXPECT_EQ(single->ShownText(0, 6), L"ko\u00B6tek");
  auto marked = Make(false, false, 100, L"ko\u00B6tek");
  // The mark is as wide in the measure as a real one, so positions agree with what is drawn.
  EXPECT_EQ(single->TextWidth(), marked->TextWidth());
  EXPECT_EQ(single->Replace(0, 6, L"xyz"), 3);

  auto limited = Make(true, false, 100, L"abc");
  limited->SetMaxLength(3);
  // The text is full at 3, so an insertion is refused, while exchanging one character for one
  // keeps the length and passes.
  EXPECT_EQ(limited->Replace(1, 0, L"x"), 0);
  EXPECT_EQ(limited->GetReplacedText(1, 0, L"x"), L"abc");
  EXPECT_EQ(limited->Replace(1, 1, L"x"), 1);
  EXPECT_EQ(limited->GetText(), L"axc");
  EXPECT_EQ(limited->Replace(0, 1, L"xy"), 0);  // never shortened
  limited->SetMaxLength(2);
  // Lowering the limit cuts the text already there, from "axc" to "ax"; a limit of 0 leaves it
  // alone, and a negative one is stored as 0.
  EXPECT_EQ(limited->GetText(), L"ax");
  limited->SetMaxLength(0);
  EXPECT_EQ(limited->MaxLength(), 0);
  EXPECT_EQ(limited->GetText(), L"ax");
  limited->SetMaxLength(-4);
  EXPECT_EQ(limited->MaxLength(), 0);
  limited->SetMaxLength(1 << 20);
  EXPECT_EQ(limited->MaxLength(), CTextAreaMem::kMaxCapacity);
  EXPECT_EQ(limited->GetText(), L"ax");
}

TEST_F(TextArea, CompareIgnoresCaseOnlyWhenAsked) {
  auto area = Make(false, false, 100, L"Żółw");
  EXPECT_EQ(area->Compare(L"żółw", false), 0);
  EXPECT_NE(area->Compare(L"żółw", true), 0);
  EXPECT_EQ(area->Compare(L"Żółw", true), 0);
  // The result is the order of the area's text against the argument: 1 when it sorts after, and -1
  // below, where it is only the beginning of the longer word.
  EXPECT_EQ(area->Compare(L"Zolw", false), 1);  // accents still count
  EXPECT_EQ(area->Compare(L"Żółwie", true), -1);
}

TEST_F(TextArea, AlignmentNormalisesAndShiftsPoints) {
  auto area = Make(true, false, 100, L"abcd\nab");
  const std::pair<unsigned, unsigned> cases[] = {{0, 0x22}, {6, 2}, {0x10, 0x11}, {1, 0x11}, {4, 4}, {0x40, 0x40}};
  for (auto [in, out] : cases) {
    area->SetAlignment(in);
    EXPECT_EQ(area->Alignment(), out) << in;
  }
  area->SetAlignment(kAlignRight);
  // The shift is measured from the widest line, not from the set width of 100: "abcd" is 32 wide
  // and "ab" 16, so the second line starts at 16. Centred, it starts at 8.
  EXPECT_EQ(area->PointOfLineColumn(1, 0), (TPoint{16, 16}));
  EXPECT_EQ(area->IndexOfPoint(TPoint{16 + 9, 16}), 5 + 1);
  area->SetAlignment(kAlignCenter);
  EXPECT_EQ(area->PointOfLineColumn(1, 1), (TPoint{8 + 8, 16}));
}

TEST_F(TextArea, IndexLineColumnAndPointConversions) {
  auto area = Make(true, true, 64, L"one two three\nx");
  // Lines: "one two" (0), "three" (8), "x" (14).
  int line = -1, column = -1;
  struct Case {
    int index, line, column;
  };
  const Case cases[] = {{-3, 0, 0}, {0, 0, 0}, {7, 0, 7}, {8, 1, 0}, {13, 1, 5}, {14, 2, 0}, {99, 2, 1}};
  for (const Case& c : cases) {
    area->LineOfIndex(c.index, line, column);
    EXPECT_EQ(line, c.line) << c.index;
    EXPECT_EQ(column, c.column) << c.index;
  }
  EXPECT_EQ(area->IndexOfLineColumn(-1, 3), 0);
  EXPECT_EQ(area->IndexOfLineColumn(5, 0), area->Length());
  EXPECT_EQ(area->IndexOfLineColumn(1, -2), 8);
  // A column past the end stops at the line's own end, 8 + 5, and does not run on into the next
  // line.
  EXPECT_EQ(area->IndexOfLineColumn(1, 50), 13);
  EXPECT_EQ(area->PointOfIndex(10), (TPoint{16, 16}));
  // The right half of a character lands after it; above the text is line 0.
  EXPECT_EQ(area->IndexOfPoint(TPoint{11, 20}), 8 + 1);
  EXPECT_EQ(area->IndexOfPoint(TPoint{12, 20}), 8 + 2);
  // Character 3 spans 24 to 32 with its middle at 28, so x 30 lands after it, at 4.
  EXPECT_EQ(area->IndexOfPoint(TPoint{30, -40}), 4);
  EXPECT_EQ(area->IndexOfPoint(TPoint{500, 500}), area->Length());
  EXPECT_EQ(area->IndexOfPoint(TPoint{-5, 16}), 8);
}

TEST_F(TextArea, ChangeInALaterLineKeepsTheEarlierBreaks) {
  auto area = Make(true, true, 64, L"one two three four");
  const Lines before = Shown(*area);
  ASSERT_EQ(before, (Lines{L"one two|", L"three|", L"four|"}));
  area->Replace(area->Length(), 0, L"s");
  EXPECT_EQ(Shown(*area), (Lines{L"one two|", L"three|", L"fours|"}));
  // "three" starts at 8 and is 5 long. With "x" in its place "x fours" takes 56 of 64, so the line
  // after it has to be pulled up.
  area->Replace(8, 5, L"x");  // the paragraph closes up again
  EXPECT_EQ(Shown(*area), (Lines{L"one two|", L"x fours|"}));
}

TEST_F(TextArea, RandomReplacementsLayOutAsAFullLayoutAndPointsRoundTrip) {
  // The fixed seed gives the same replacements on each run, so a failure can be repeated.
  std::mt19937 random(20261215);
  const wchar_t alphabet[] = L"aaaabbbcc   --\n";
  for (int round = 0; round < 40; ++round) {
    const int widths[] = {0, 1, 8, 20, 40, 64, 100, 300};
    // The divisor must match the number of widths. They include 0 and 1, narrower than a
    // character, and 20 and 100, which are not multiples of 8.
    const int width = widths[random() % 8];
    auto area = Make(true, true, width);
    for (int step = 0; step < 25; ++step) {
      // The start may equal the length, which appends; the count may reach past the end and is
      // then cut.
      const int start = static_cast<int>(random() % (area->Length() + 1));
      const int count = static_cast<int>(random() % 6);
      std::wstring text;
      // One is taken off the size to leave out the closing zero of the literal. A text of no
      // characters makes the step a pure deletion.
      for (int n = static_cast<int>(random() % 9); n > 0; --n) text += alphabet[random() % (sizeof(alphabet) / sizeof(wchar_t) - 1)];
      area->Replace(start, count, text);
      auto full = Make(true, true, width, area->GetText());
      // The area has been changed step by step, while full is laid out from the same text in one
      // go; a line kept wrongly from before shows up as a difference here.
      ASSERT_EQ(area->Lines(), full->Lines()) << "width " << width << " text \"" << platform::WideToUtf8(area->GetText()) << "\"";
      ASSERT_EQ(area->TextWidth(), full->TextWidth());
      ASSERT_EQ(area->TextHeight(), full->TextHeight());
    }
    // Runs up to the length itself, since the place after the last character is a valid index too.
    for (int i = 0; i <= area->Length(); ++i) {
      int line = 0, column = 0;
      area->LineOfIndex(i, line, column);
      // Two lines may share a start (an empty line of spaces); the index
      // then names the later one, which the point leads back to.
      ASSERT_EQ(area->IndexOfPoint(area->PointOfIndex(i)), i)
          << "index " << i << " width " << width << " text \"" << platform::WideToUtf8(area->GetText()) << "\"";
    }
  }
}

}  // namespace
