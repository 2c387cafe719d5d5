// The text store of the self-drawn edit: the text in one buffer of at most
// 262,144 characters, broken into lines (one, one per line feed, or
// word-wrapped to a pixel width) measured with the edit's font, and the
// conversions between index, line and column, and pixel position. It draws
// nothing; the edit paints the lines from it.
#pragma once

#include <string>
#include <vector>

#include "platform/Text.h"
#include "platform/graphics/Rect.h"
#include "shared/ui/Alignment.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/Forward.h"

// One laid-out line. start is an index into the text, -1 for the single line
// of an empty text; a line feed or break space ending the line is not in it.
struct CTextLine {
  int start = -1;
  int length = 0;
  // In a word-wrapped layout: the line does not end with a line feed.
  bool wrapped = false;
  int width = 0;
  friend bool operator==(const CTextLine&, const CTextLine&) = default;
};

class CTextAreaMem {
 public:
  static constexpr int kMaxCapacity = 0x40000;

  CTextAreaMem(CDisplayManager* display, bool multiLine, bool wordWrap);
  CTextAreaMem(const CTextAreaMem&) = delete;
  CTextAreaMem& operator=(const CTextAreaMem&) = delete;

  // The owner moved into a form (or out of it).
  void SetDisplay(CDisplayManager* display) { display_ = display; }
  // Takes the style; does not lay out again.
  void SetFont(const CGraphicFont& font);
  // Always lays out the whole text again.
  void SetWidth(int width);
  void SetMultiLine(bool value);
  void SetWordWrap(bool value);
  // 0 → left and top; left → left; centre or middle → centre and middle;
  // right → right.
  void SetAlignment(unsigned flags);
  // 1 … 262,144 cuts a longer text; 0 or less: no limit; more: 262,144.
  void SetMaxLength(int n);

  // Replaces count characters at start; the characters inserted, 0 when
  // refused (bad range, or a result too long: never shortened). A single-line
  // area inserts only up to the text's first line feed, and the maximum
  // length holds, unless `toMaxLength` is false (a text the program puts in,
  // shown whole, its line feeds kept in its one line); the capacity always
  // holds.
  int Replace(int start, int count, const UnicodeString& text, bool toMaxLength = true);
  // What Replace would give; the current text when it would refuse.
  UnicodeString GetReplacedText(int start, int count, const UnicodeString& text, bool toMaxLength = true) const;
  const UnicodeString& GetText() const { return text_; }
  // The characters from start as the field shows and measures them: a line
  // feed kept in a one-line text shows as kLineFeedMark, as the fonts draw
  // nothing for it and the text would look joined.
  UnicodeString ShownText(int start, int count) const;
  static constexpr wchar_t kLineFeedMark = L'\u00B6';
  // -1, 0 or 1 by the user's locale (-2 when the comparison fails).
  int Compare(const UnicodeString& text, bool caseSensitive) const;

  void LineOfIndex(int index, int& line, int& column) const;
  int IndexOfLineColumn(int line, int column) const;
  TPoint PointOfIndex(int index);
  TPoint PointOfLineColumn(int line, int column);
  int IndexOfPoint(TPoint point);
  void LineColumnOfPoint(TPoint point, int& line, int& column);
  // The width of count characters from index start of the text.
  int TextWidth(int start, int count);

  int Length() const { return static_cast<int>(text_.size()); }
  int TextWidth() const { return textWidth_; }
  int TextHeight() const { return textHeight_; }
  int LineHeight() const { return lineHeight_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  const CTextLine& Line(int index) const { return lines_[static_cast<size_t>(index)]; }
  const std::vector<CTextLine>& Lines() const { return lines_; }
  int MaxLength() const { return maxLength_; }
  unsigned Alignment() const { return alignment_; }
  bool MultiLine() const { return multiLine_; }
  bool WordWrap() const { return wordWrap_; }
  // Lays the whole text out again.
  void Relayout() { Layout(0); }

 private:
  UnicodeString Shown(UnicodeString text) const;
  // Checks a replacement; the count of characters to insert, or -1.
  int Accepts(int start, int& count, const UnicodeString& text, bool toMaxLength) const;
  // The first line a change in this line can alter: its paragraph's first.
  int RelayoutLine(int line) const;
  void Layout(int fromLine);
  void WrapFrom(int position);
  int AlignmentOffset(const CTextLine& line) const;

  class Measure;

  CDisplayManager* display_;
  CGraphicFont font_;
  UnicodeString text_;
  int layoutWidth_ = 0;
  std::vector<CTextLine> lines_;
  int textWidth_ = 0;
  int textHeight_ = 0;
  int lineHeight_ = 1;
  bool multiLine_;
  bool wordWrap_;
  unsigned alignment_ = kAlignLeft | kAlignTop;
  int maxLength_ = 0;
};
