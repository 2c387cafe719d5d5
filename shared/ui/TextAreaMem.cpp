// Line layout and index / point conversions of the edit's text store.
// Lines keep indexes into the text, so growing or shrinking the text never
// moves what they designate.
#include "shared/ui/TextAreaMem.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Collation.h"
#include "platform/graphics/Canvas.h"
#include "shared/ui/DisplayManager.h"

// The measuring context: the font on the display's current drawing surface
// for the time of one measurement or layout, the surface's own font put back
// afterwards.
class CTextAreaMem::Measure {
 public:
  explicit Measure(const CTextAreaMem& area) : area_(area), canvas_(Canvas(area.display_)) {
    saved_ = canvas_->Font;
    canvas_->Font = area.font_.Font();
  }
  // Measures may nest, as when Layout calls WrapFrom: the inner one saves and puts back the area's
  // font, the outer one the surface's own.
  ~Measure() { canvas_->Font = saved_; }
  // Before its owner is in a form the area measures on a surface of its own.
  static TCanvas* Canvas(CDisplayManager* display) {
    if (display) return display->MeasuringCanvas();
    static TBitmap own(1, 1, pf24bit);
    return own.Canvas();
  }
  Measure(const Measure&) = delete;
  Measure& operator=(const Measure&) = delete;

  // Measured as the field shows it (ShownText).
  int Extent(const UnicodeString& text, int start, int count) {
    if (count <= 0) return 0;
    // start must lie within the text, for substr throws past its end.
    return canvas_->TextExtent(area_.Shown(text.substr(static_cast<size_t>(start), static_cast<size_t>(count)))).cx;
  }
  // A character's advance; the surface adds no character extra.
  int Char(wchar_t c) {
    if (c == L'\n' && !area_.multiLine_) c = kLineFeedMark;
    const int w = canvas_->CharWidth(c);
    // At least 1, because WrapFrom divides by the width of a space.
    return w > 0 ? w : 1;
  }

 private:
  const CTextAreaMem& area_;
  TCanvas* canvas_;
  TFont saved_;
};

CTextAreaMem::CTextAreaMem(CDisplayManager* display, bool multiLine, bool wordWrap)
    : display_(display), lines_(1), multiLine_(multiLine), wordWrap_(wordWrap) {}

// Renews only the font and the line height. Line breaks and widths stay those of the last layout
// until the next one, which SetWidth runs even for an unchanged width.
void CTextAreaMem::SetFont(const CGraphicFont& font) {
  font_.Assign(font);
  lineHeight_ = std::max(1, std::abs(font_.Font().Height));
}

void CTextAreaMem::SetWidth(int width) {
  layoutWidth_ = width;
  Layout(0);
}

void CTextAreaMem::SetMultiLine(bool value) {
  if (value == multiLine_) return;
  multiLine_ = value;
  Layout(0);
}

void CTextAreaMem::SetWordWrap(bool value) {
  if (value == wordWrap_) return;
  wordWrap_ = value;
  Layout(0);
}

// Reduces the flags to one horizontal choice before comparing: left wins over centre and centre
// over right, so left with right is stored as left.
void CTextAreaMem::SetAlignment(unsigned flags) {
  if (flags == 0) {
    flags = kAlignLeft | kAlignTop;
  } else if (flags & kAlignLeft) {
    flags = kAlignLeft;
  } else if (flags & (kAlignCenter | kAlignMiddle)) {
    flags = kAlignCenter | kAlignMiddle;
  } else if (flags & kAlignRight) {
    flags = kAlignRight;
  }
  if (flags == alignment_) return;
  alignment_ = flags;
  Layout(0);
}

void CTextAreaMem::SetMaxLength(int n) {
  if (n == maxLength_) return;
  if (n <= 0) {
    // 0 stands for no limit of the field's own; Accepts then applies kMaxCapacity.
    maxLength_ = 0;
    return;
  }
  if (n > kMaxCapacity) {
    maxLength_ = kMaxCapacity;
    return;
  }
  maxLength_ = n;
  if (Length() > n) text_.resize(static_cast<size_t>(n));
  Layout(0);
}

UnicodeString CTextAreaMem::Shown(UnicodeString text) const {
  // One character is swapped for one, so indexes into the shown text and the stored text agree.
  if (!multiLine_) std::replace(text.begin(), text.end(), L'\n', kLineFeedMark);
  return text;
}

UnicodeString CTextAreaMem::ShownText(int start, int count) const {
  start = std::clamp(start, 0, Length());
  count = std::clamp(count, 0, Length() - start);
  return Shown(text_.substr(static_cast<size_t>(start), static_cast<size_t>(count)));
}

// Returns how many characters of text may go in, or -1 to refuse. A text that is too long is
// refused whole, not cut to fit. count is shortened in place to what lies between start and the
// end, and both callers use that value.
int CTextAreaMem::Accepts(int start, int& count, const UnicodeString& text, bool toMaxLength) const {
  if (start < 0 || count < 0 || start > Length()) return -1;
  count = std::min(count, Length() - start);
  int n = static_cast<int>(text.size());
  // Typed or pasted text keeps to one line; a text the program puts in is
  // shown whole, so that what a field shows is what was stored and a save
  // of it unchanged writes back all of it.
  if (!multiLine_ && toMaxLength) {
    const size_t lf = text.find(L'\n');
    if (lf != UnicodeString::npos) n = static_cast<int>(lf);
  }
  const int newLength = Length() + n - count;
  const int limit = toMaxLength && maxLength_ > 0 ? maxLength_ : kMaxCapacity;
  // A replacement that shortens the text passes even above the limit. With a limit of 10 and a
  // stored text of 15, putting 1 character for 3 is accepted, but 2 for 2 is refused.
  if (n >= count && newLength > limit) return -1;
  return n;
}

// Returns the number of characters inserted, so 0 stands for a refusal as well as for a plain
// deletion.
int CTextAreaMem::Replace(int start, int count, const UnicodeString& text, bool toMaxLength) {
  const int n = Accepts(start, count, text, toMaxLength);
  if (n < 0) return 0;
  int line = 0;
  int column = 0;
  // Looked up before the text changes, while lines_ still matches it.
  LineOfIndex(start, line, column);
  text_.replace(static_cast<size_t>(start), static_cast<size_t>(count), text, 0, static_cast<size_t>(n));
  Layout(RelayoutLine(line));
  return n;
}

UnicodeString CTextAreaMem::GetReplacedText(int start, int count, const UnicodeString& text, bool toMaxLength) const {
  const int n = Accepts(start, count, text, toMaxLength);
  if (n < 0) return text_;
  UnicodeString result = text_;
  result.replace(static_cast<size_t>(start), static_cast<size_t>(count), text, 0, static_cast<size_t>(n));
  return result;
}

int CTextAreaMem::RelayoutLine(int line) const {
  // The lines of a paragraph before the changed one may take words from it
  // (or give words to it), so its first line is where the layout starts; a
  // paragraph starts after a line that ends with a line feed.
  line = std::clamp(line, 0, LineCount() - 1);
  while (line > 0 && lines_[static_cast<size_t>(line - 1)].wrapped) --line;
  return line;
}

// Keeps the lines before fromLine and lays out everything from there to the end. At least one line
// remains in each case, an empty one for an empty text, and other methods rely on that when they
// read lines_.back().
void CTextAreaMem::Layout(int fromLine) {
  const int length = Length();
  if (length == 0) {
    lines_.assign(1, CTextLine{});
    textWidth_ = textHeight_ = 0;
    return;
  }
  Measure measure(*this);
  if (!multiLine_) {
    const int width = measure.Extent(text_, 0, length);
    lines_.assign(1, CTextLine{0, length, false, width});
    textWidth_ = width;
    textHeight_ = lineHeight_;
    return;
  }
  int k = std::min(fromLine, LineCount() - 1);
  // Read before the resize below drops this line.
  int position = lines_[static_cast<size_t>(k)].start;
  if (position < 0) {
    position = 0;
    k = 0;
  }
  lines_.resize(static_cast<size_t>(k));
  if (!wordWrap_) {
    for (;;) {
      const size_t lf = text_.find(L'\n', static_cast<size_t>(position));
      const int end = lf == UnicodeString::npos ? length : static_cast<int>(lf);
      lines_.push_back(CTextLine{position, end - position, false, measure.Extent(text_, position, end - position)});
      if (lf == UnicodeString::npos) break;
      // The line feed belongs to no line. A text ending in one gets an empty last line: "a\n"
      // gives a line at 0 of length 1 and a line at 2 of length 0.
      position = end + 1;
    }
  } else {
    WrapFrom(position);
  }
  textWidth_ = 0;
  for (const CTextLine& line : lines_) textWidth_ = std::max(textWidth_, line.width);
  textHeight_ = LineCount() * lineHeight_;
}

// Fills lines greedily. committed is the width already placed on the line, space the width of a
// pending break space and word that of a pending word; the head of the loop either places the
// pending pair or ends the line. With width 50 and characters of 10, "abc def" reaches 30 + 10 +
// 30, so "abc" is ended with width 30 and "def" starts the next line.
void CTextAreaMem::WrapFrom(int position) {
  Measure measure(*this);
  const int length = Length();
  const int w = layoutWidth_ < 2 ? 1 : layoutWidth_;
  const int s = measure.Char(L' ');
  const wchar_t* t = text_.data();
  int lineStart = position;
  int scan = position;
  int committed = 0;  // C
  int space = 0;      // P
  int word = 0;       // Q
  int wordStart = position;
  int wordEnd = position;
  int contentEnd = position;  // E
  const auto endLine = [&](int end, bool wrapped, int width) {
    lines_.push_back(CTextLine{lineStart, end - lineStart, wrapped, width});
  };
  for (;;) {
    if (committed + space + word > w) {
      // Nothing stands before the word on this line, so moving it to a new line would not help.
      if (wordStart == lineStart) {
        // A word wider than the line is cut into pieces that fit.
        while (word > w && wordStart < wordEnd) {
          int i = wordStart;
          int sum = 0;
          // Takes at least one character even when that alone is too wide, so the cutting moves
          // forward. With width 50 and characters of 10, eight letters become a piece of five and
          // a rest of 30.
          do {
            sum += measure.Char(t[i]);
            ++i;
          } while (i < wordEnd && sum + measure.Char(t[i]) <= w);
          endLine(i, true, sum);
          word -= sum;
          wordStart = lineStart = i;
        }
        // The word was measured whole and its pieces by character, so a remainder may be left
        // over. Kept, it could hold the overflow test true with nothing left to cut.
        if (wordStart == wordEnd) word = 0;
        committed = space = 0;
      } else {
        // Ends the line before the break space, which belongs to neither line and is not in the
        // width.
        endLine(contentEnd, true, committed);
        lineStart = wordStart;
        committed = space = 0;
      }
      continue;
    }
    committed += space + word;
    if (scan >= length) break;
    space = word = 0;
    if (t[scan] == L'\n') {
      endLine(scan, false, committed);
      ++scan;
      lineStart = wordStart = wordEnd = scan;
      committed = 0;
      continue;
    }
    contentEnd = scan;
    int spaces = 0;
    while (scan < length && t[scan] == L' ') {
      ++scan;
      ++spaces;
    }
    if (spaces > 0) {
      if (committed + spaces * s <= w) {
        // All but the last of the spaces count as content. If "cd" in "ab   cd" moves down, the
        // first line keeps "ab" and two spaces.
        committed += (spaces - 1) * s;
        space = s;
      } else {
        // The spaces themselves overflow: lines of spaces, each ended by a
        // break space that belongs to no line.
        int next = scan - spaces;
        int left = spaces;
        do {
          // With width 50, 30 committed and four spaces of 10, two fit and end the line at 50, the
          // third is the break space, and the fourth stays pending on the new line.
          const int fit = (w - committed) / s;
          endLine(next + fit, true, committed + fit * s);
          next += fit + 1;
          left -= fit + 1;
          lineStart = next;
          committed = 0;
        } while (left * s > w);
        if (left <= 0) {
          committed = space = 0;
        } else {
          committed = (left - 1) * s;
          space = s;
        }
      }
      contentEnd = scan - 1;
    }
    wordStart = scan;
    while (scan < length && t[scan] != L' ' && t[scan] != L'\n' && t[scan] != L'-') ++scan;
    // The hyphen goes with the word before it, so a line may break after it: "ab-cd" is taken as
    // "ab-" and "cd". This also moves scan on when a hyphen stands alone.
    if (scan < length && t[scan] == L'-') ++scan;
    wordEnd = scan;
    word = measure.Extent(text_, wordStart, scan - wordStart);
  }
  // The last line is marked wrapped although none follows it; RelayoutLine reads the flag only of
  // lines that have a successor.
  endLine(length, true, committed);
}

int CTextAreaMem::Compare(const UnicodeString& text, bool caseSensitive) const {
  // Taking away 2 makes the result 0 for equal texts.
  return platform::CompareStringUser(text_, text, !caseSensitive) - 2;
}

void CTextAreaMem::LineOfIndex(int index, int& line, int& column) const {
  if (text_.empty() || index <= 0) {
    line = column = 0;
    return;
  }
  if (index >= Length()) {
    line = LineCount() - 1;
    column = lines_.back().length;
    return;
  }
  const auto after = std::upper_bound(lines_.begin(), lines_.end(), index,
                                      [](int i, const CTextLine& l) { return i < l.start; });
  line = static_cast<int>(after - lines_.begin()) - 1;
  if (line < 0) line = 0;
  column = index - lines_[static_cast<size_t>(line)].start;
}

int CTextAreaMem::IndexOfLineColumn(int line, int column) const {
  if (lines_.empty() || line < 0) return 0;
  if (line >= LineCount()) return Length();
  const CTextLine& l = lines_[static_cast<size_t>(line)];
  const int start = std::max(0, l.start);
  if (column < 0) return start;
  // A column past the end stops at the line's end. Where a wide word was cut, that index is also
  // the start of the next line, and LineOfIndex turns it into the next line at column 0.
  return start + std::min(column, l.length);
}

// Aligns against the widest line and not the layout width: with a widest line of 200, a line of
// 120 moves 80 to the right, or 40 when centred.
int CTextAreaMem::AlignmentOffset(const CTextLine& line) const {
  if (alignment_ & kAlignRight) return textWidth_ - line.width;
  if (alignment_ & (kAlignCenter | kAlignMiddle)) return (textWidth_ - line.width) / 2;
  return 0;
}

TPoint CTextAreaMem::PointOfIndex(int index) {
  int line = 0;
  int column = 0;
  LineOfIndex(index, line, column);
  return PointOfLineColumn(line, column);
}

// A negative line gives the start of the text and one past the last gives the end, so the result
// is a place in the text for any input.
TPoint CTextAreaMem::PointOfLineColumn(int line, int column) {
  if (text_.empty() || line < 0) {
    line = 0;
    column = 0;
  } else if (line >= LineCount()) {
    line = LineCount() - 1;
    column = lines_.back().length;
  }
  const CTextLine& l = lines_[static_cast<size_t>(line)];
  column = std::clamp(column, 0, l.length);
  int x = 0;
  if (column > 0) {
    Measure measure(*this);
    x = measure.Extent(text_, l.start, column);
  }
  x += AlignmentOffset(l);
  return TPoint{x, line * std::abs(font_.Font().Height)};
}

int CTextAreaMem::IndexOfPoint(TPoint point) {
  int line = 0;
  int column = 0;
  LineColumnOfPoint(point, line, column);
  return IndexOfLineColumn(line, column);
}

void CTextAreaMem::LineColumnOfPoint(TPoint point, int& line, int& column) {
  line = column = 0;
  if (text_.empty()) return;
  const int h = std::max(1, std::abs(font_.Font().Height));
  // Points above the text fall on the first line and points below it on the last.
  line = point.Y < h ? 0 : std::min(point.Y / h, LineCount() - 1);
  if (point.X <= 0) return;
  const CTextLine& l = lines_[static_cast<size_t>(line)];
  const int x = point.X - AlignmentOffset(l);
  Measure measure(*this);
  int running = 0;
  while (column < l.length) {
    const int next = measure.Char(text_[static_cast<size_t>(l.start + column)]);
    // The nearer side of a character wins. With widths of 10, x = 14 stops at column 1, and x = 15
    // passes the middle test and gives column 2.
    if (running + next / 2 > x) break;
    running += next;
    ++column;
  }
}

int CTextAreaMem::TextWidth(int start, int count) {
  if (count <= 0) return 0;
  Measure measure(*this);
  start = std::clamp(start, 0, Length());
  // A count that runs past the end is cut to the text that is there.
  return measure.Extent(text_, start, std::min(count, Length() - start));
}
