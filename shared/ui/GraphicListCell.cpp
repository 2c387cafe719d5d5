// The plain text cell and the check-box cell of a list row.
#include "shared/ui/GraphicListCell.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "shared/skin/TransBitmap.h"
#include "shared/ui/ColorShades.h"
#include "shared/ui/GraphicCanvas.h"
#include "shared/ui/GraphicListRow.h"
#include "shared/ui/GraphicListView.h"

// Lays out and draws the text and check cells of a list row, and turns mouse input on a check cell
// into state changes. Both Draw methods pass through DrawFrame first, then set the font, place the
// text inside the borders and record in shown what was really drawn. Cells reach their list view
// through row; while that is null, widths are 0, nothing counts as hovered and repaint requests do
// nothing. A check cell changes its state first, then invalidates the row, then calls OnChange, so
// a handler reads the new state.
void CGraphicListCell::SetText(const UnicodeString& value) {
  text = value;
  InvalidateRow();
}

void CGraphicListCell::SetAlignment(unsigned flags) {
  alignment = flags | (alignment & kAlignWordWrap);
  InvalidateRow();
}

bool CGraphicListCell::MouseDown(int, unsigned, int, int) { return false; }
void CGraphicListCell::MouseMove(unsigned, int, int) {}
bool CGraphicListCell::MouseUp(int, unsigned, int, int) { return false; }

int CGraphicListCell::GetWidth() const { return GetColumnWidth(columnIndex); }

CGraphicListView* CGraphicListCell::GetListView() const { return row ? row->view : nullptr; }

// The cell's own font goes before the row's. With neither the result is null, and Draw keeps
// whatever font the canvas holds.
CGraphicFont* CGraphicListCell::GetFont() const {
  if (font) return font;
  return row ? row->font : nullptr;
}

// Column widths live in the list view; a cell outside a view has none.
int CGraphicListCell::GetColumnWidth(int index) const {
  const CGraphicListView* view = GetListView();
  return view ? view->GetColumnWidth(index) : 0;
}

void CGraphicListCell::InvalidateRow() {
  if (row) row->Invalidate();
}

// The hovered cell is kept by the list view; outside a view no cell is hovered.
bool CGraphicListCell::IsHovered() const {
  const CGraphicListView* view = GetListView();
  return view && row && view->hoveredRow == row && view->hoveredCell == columnIndex;
}

// Right and bottom edges lie just outside the rectangle, so their lines count from 1: with Right
// at 100 and a border of 2, columns 99 and 98 are drawn. The shrinking does not depend on the
// colour, so the layout stays the same when the border is not painted.
void CGraphicListCell::DrawBorders(CGraphicCanvas& canvas, TRect& r) {
  if (borderColor != -1) {
    canvas.SetPen(borderColor, 1);
    for (int i = 0; i < leftBorder; ++i) canvas.Line(r.Left + i, r.Top, r.Left + i, r.Bottom);
    for (int i = 1; i <= rightBorder; ++i) canvas.Line(r.Right - i, r.Top, r.Right - i, r.Bottom);
    for (int i = 0; i < topBorder; ++i) canvas.Line(r.Left, r.Top + i, r.Right, r.Top + i);
    for (int i = 1; i <= bottomBorder; ++i) canvas.Line(r.Left, r.Bottom - i, r.Right, r.Bottom - i);
  }
  r.Left += leftBorder;
  r.Top += topBorder;
  r.Right -= rightBorder;
  r.Bottom -= bottomBorder;
}

namespace {

// A header's caption names its column: rather than cut it, the caption is
// set in a smaller size of its face, down to three quarters of it; a
// caption that is still too wide is cut with its ellipsis as any text is.
// A caption that wraps is fitted by its widest word, as the lines break
// between words.
void FitCaption(TCanvas& canvas, const UnicodeString& text, int width, bool wraps = false) {
  // The height may be negative, so the loop counts on its absolute value and puts the sign back
  // when it sets the font.
  const int height = std::abs(canvas.Font.Height);
  const int sign = canvas.Font.Height < 0 ? -1 : 1;
  auto widest = [&] {
    if (!wraps) return canvas.TextWidth(text);
    int w = 0;
    for (size_t start = 0; start < text.size();) {
      size_t end = text.find(L' ', start);
      if (end == UnicodeString::npos) end = text.size();
      w = std::max(w, canvas.TextWidth(text.substr(start, end - start)));
      start = end + 1;
    }
    return w;
  };
  // The width is measured again at each step because it depends on the font just set. From a
  // height of 16 the limit is 12, so 15, 14, 13 and 12 are tried. The caller must restore the
  // height afterwards.
  for (int h = height; h > height * 3 / 4 && widest() > width; --h) canvas.Font.Height = sign * (h - 1);
}

}  // namespace

// Sets r only when it returns true, so callers must stop on false. The background fills the whole
// rectangle and the borders are drawn over it.
bool CGraphicListCell::DrawFrame(CGraphicCanvas& canvas, const TRect& rect, TRect& r) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return false;
  if (backgroundColor != -1) {
    canvas.SetPen(-1, 0);
    canvas.SetBrushColor(backgroundColor);
    canvas.GetCanvas()->FillRect(rect);
  }
  r = rect;
  if (leftBorder > 0 || topBorder > 0 || rightBorder > 0 || bottomBorder > 0) DrawBorders(canvas, r);
  return true;
}

void CGraphicListCell::Draw(CGraphicCanvas& canvas, const TRect& rect) {
  TRect r;
  if (!DrawFrame(canvas, rect, r)) return;
  r.Left += 4;
  r.Top += 1;
  r.Right -= 1;
  r.Bottom -= 1;
  canvas.SetBrushColor(-1);
  if (CGraphicFont* f = GetFont()) canvas.SetFont(*f);
  unsigned format = DT_WORD_ELLIPSIS;
  if (alignment & kAlignLeft) {
    format |= DT_LEFT;
  } else if (alignment & kAlignRight) {
    format |= DT_RIGHT;
  } else {
    format |= DT_CENTER;
  }
  TCanvas* target = canvas.GetCanvas();
  // DrawText honours its bottom and vertical centre flags only for a single line, so wrapped text
  // is measured and positioned by hand below.
  if (!(alignment & kAlignWordWrap)) {
    format |= DT_SINGLELINE;
    if (alignment & kAlignTop) {
    } else if (alignment & kAlignBottom) {
      format |= DT_BOTTOM;
    } else {
      format |= DT_VCENTER;
    }
  } else {
    format |= DT_WORDBREAK | DT_END_ELLIPSIS;
    if (!(alignment & kAlignTop)) {
      // Measuring overwrites the rectangle it is given, so it works on a copy. Wrapped text 24
      // high in a space of 40 then starts 8 lower when centred.
      TRect measured = r;
      target->DrawText(text, measured, format | DT_CALCRECT);
      const int tw = measured.Width();
      const int th = measured.Height();
      if (alignment & kAlignLeft) {
      } else if (alignment & kAlignRight) {
        r.Left = r.Right - tw;
      } else {
        r.Left += (r.Width() - tw) / 2;
        r.Right = r.Left + tw;
      }
      // Lines the cell cannot hold are cut from the end, so the text's
      // beginning stands at the top.
      if (th > r.Height()) {
      } else if (alignment & kAlignBottom) {
        r.Top = r.Bottom - th;
      } else {
        r.Top += (r.Height() - th) / 2;
      }
    }
  }
  const int height = target->Font.Height;
  // Only a header caption on one line is shrunk; the text of other rows is cut at its normal size.
  if (row && row->kind == CGraphicListRow::rkHeader && !(alignment & kAlignWordWrap))
    FitCaption(*target, text, r.Width());
  target->DrawText(text, r, format, &shown);
  // The canvas keeps its font between cells of one style.
  target->Font.Height = height;
}

int CGraphicListCellCheck::BoxWidth() const {
  if (flags & fPictures) {
    return PictureSize(bitmaps ? bitmaps->pictures[0] : nullptr).cx;
  }
  // The extra pixel is the one DrawBox leaves free to the left of the box.
  return boxSide + 1;
}

int CGraphicListCellCheck::TextInset(TCanvas& canvas) {
  // Worked out once from the text height and then kept, so the canvas must already hold the cell's
  // font at the first call. A height of 15 gives a gap of 4, and with no left border and the 13
  // pixel box the text starts at 19. A later font change has no effect unless gap is set back to
  // kGapFromText.
  if (gap == kGapFromText) gap = (canvas.TextHeight(text) + 3) / 6 + 1;
  return leftBorder + 1 + BoxWidth() + gap;
}

int CGraphicListCellCheck::WrappedTextHeight(TCanvas& canvas, int width) {
  // Takes off the same insets as Draw, so the measured lines break where the drawn ones do. Any
  // change to Draw's margins must be repeated here and in OneLineWidth.
  TRect wrapped{0, 0, width - TextInset(canvas) - rightBorder - 1, 0};
  canvas.DrawText(text, wrapped, DT_LEFT | DT_NOPREFIX | DT_WORDBREAK | DT_CALCRECT);
  return wrapped.Height();
}

int CGraphicListCellCheck::OneLineWidth(TCanvas& canvas) {
  return TextInset(canvas) + canvas.TextWidth(text) + rightBorder + 1;
}

bool CGraphicListCellCheck::InReactingPart(int x) const {
  if (!(flags & fBoxOnly)) return true;
  const int xi = x - leftBorder;
  return xi >= 0 && xi < BoxWidth();
}

void CGraphicListCellCheck::SetChecked(uint8_t value) {
  // An unchanged value ends here without OnChange, so a handler that pushes the same state back
  // does not start a loop.
  if (value == state) return;
  state = value;
  InvalidateRow();
  if (OnChange) OnChange(this);
}

void CGraphicListCellCheck::SetCheckBitmaps(CCheckBitmaps* pictures) {
  bitmaps = pictures;
  flags |= fPictures;
}

void CGraphicListCellCheck::Toggle() {
  // With OnCheckClick set the handler decides everything: the state is not touched here and
  // OnChange is not called.
  if (OnCheckClick) {
    OnCheckClick(this);
    return;
  }
  // Two states alternate between 0 and 1. With fThreeState the order is 0, 2, 1 and back to 0; a
  // partly checked cell goes to checked even without that flag.
  if (state == 1) {
    state = 0;
  } else if (state == 2) {
    state = 1;
  } else {
    state = (flags & fThreeState) ? 2 : 1;
  }
  InvalidateRow();
  if (OnChange) OnChange(this);
}

bool CGraphicListCellCheck::MouseDown(int button, unsigned, int x, int) {
  if (button != 0) return false;
  if (!InReactingPart(x)) return false;
  Toggle();
  return true;
}

void CGraphicListCellCheck::MouseMove(unsigned, int x, int) {
  bool hovered = IsHovered();
  // In a box-only cell the highlight depends on x as well, so it can change while the pointer
  // stays in the same cell. The row is repainted only when the flag really changes.
  if (flags & fBoxOnly) hovered = hovered && InReactingPart(x);
  const unsigned updated = hovered ? (flags | fHovered) : (flags & ~fHovered);
  if (updated == flags) return;
  flags = updated;
  InvalidateRow();
}

bool CGraphicListCellCheck::MouseUp(int button, unsigned, int x, int) {
  if (button != 0) return false;
  if (!(flags & fBoxOnly)) return true;
  return x - leftBorder < BoxWidth();
}

void CGraphicListCellCheck::MouseLeave() {
  flags &= ~fHovered;
  InvalidateRow();
}

void CGraphicListCellCheck::Draw(CGraphicCanvas& canvas, const TRect& rect) {
  TRect r;
  if (!DrawFrame(canvas, rect, r)) return;
  r.Left += 1;
  r.Top += 1;
  r.Right -= 1;
  r.Bottom -= 1;
  TCanvas* target = canvas.GetCanvas();
  if (!text.empty()) {
    if (CGraphicFont* f = GetFont()) canvas.SetFont(*f);
    const int height = target->Font.Height;
    // The text start is taken before FitCaption shrinks the font, so the gap comes from the full
    // size.
    const int textLeft = rect.Left + TextInset(*target);
    if (row && row->kind == CGraphicListRow::rkHeader) FitCaption(*target, text, r.Right - textLeft, true);
    const int line = target->TextHeight(text);
    canvas.SetBrushColor(-1);
    // A text whose wrapped lines the cell cannot hold shows the lines it
    // holds, the last ending in an ellipsis where it is cut; the lines
    // stand in the middle of the row.
    TRect wrapped{textLeft, r.Top, r.Right, r.Bottom};
    target->DrawText(text, wrapped, DT_LEFT | DT_NOPREFIX | DT_WORDBREAK | DT_CALCRECT);
    const bool whole = wrapped.Height() <= r.Height();
    // Cut text takes as many whole lines as fit, and at least one: a height of 40 with lines of 15
    // gives 2 lines, 30 high, starting 5 down. The inner maximum prevents a division by zero.
    const int th = whole ? wrapped.Height() : std::max(1, r.Height() / std::max(line, 1)) * line;
    TRect textRect{textLeft, r.Top + (r.Height() - th) / 2, r.Right, r.Bottom};
    target->DrawText(text, textRect, DT_LEFT | DT_NOPREFIX | DT_WORDBREAK | DT_END_ELLIPSIS, &shown);
    // The canvas keeps its font between cells of one style.
    target->Font.Height = height;
  }
  if (flags & fPictures) {
    if (!bitmaps) return;
    const bool hovered = (flags & fHovered) != 0;
    // Indexed by state times two, plus one when hovered, to match the picture order of
    // CCheckBitmaps. Checked and hovered gives 3, which selects picture 2; a state above 2 is
    // shown as unchecked.
    static constexpr std::array<int, 6> kPicture = {1, 3, 0, 2, 4, 5};
    const int which = kPicture[static_cast<size_t>((state > 2 ? 0 : state) * 2 + (hovered ? 1 : 0))];
    CTransBitmap* picture = bitmaps->pictures[which];
    CTransBitmap* first = bitmaps->pictures[0];
    if (!picture || !first || !first->Color()) return;
    // The first picture's height places all six, so the mark does not move when the state changes.
    const int h0 = first->Color()->Height();
    canvas.DrawTransBitmap(r.Left, r.Top + (r.Height() - h0) / 2, 255, picture->Alpha(), picture->Color());
    return;
  }
  DrawBox(canvas, r);
}

void CGraphicListCellCheck::DrawBox(CGraphicCanvas& canvas, const TRect& r) {
  const TColor c = backgroundColor == -1 ? clSilver : backgroundColor;
  const int s = boxSide;
  // The box is centred on the row: a height of 20 and a side of 13 put its top 4 pixels down.
  const int t = r.Top + r.Height() / 2 - s / 2;
  const TRect box{r.Left + 1, t, r.Left + 1 + s, t + s};
  canvas.SetPen(ui::DarkerBy(c, 64), 1);
  canvas.SetBrushColor(-1);
  canvas.Rectangle(box);
  const TRect inner{box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1};
  if (flags & fHovered) {
    canvas.SetPen(-1, 0);
    canvas.SetBrushColor(ui::LighterBy(c, 64, 192));
    canvas.GetCanvas()->FillRect(inner);
  }
  if (state == 1) {
    canvas.SetPen(ui::DarkerBy(c, 128), 1);
    const int L = inner.Left;
    const int T = inner.Top;
    // Two strokes one pixel apart make the tick thicker. The offsets are fixed and reach column
    // 10, the last inside a box of side 13, so they do not follow a change of boxSide.
    const std::array<TPoint, 3> first = {TPoint{L + 1, T + 5}, TPoint{L + 4, T + 8}, TPoint{L + 10, T + 2}};
    const std::array<TPoint, 3> second = {TPoint{L + 2, T + 5}, TPoint{L + 4, T + 7}, TPoint{L + 10, T + 1}};
    canvas.GetCanvas()->Polyline(first);
    canvas.GetCanvas()->Polyline(second);
  } else if (state == 2) {
    canvas.SetPen(-1, 0);
    canvas.SetBrushColor(ui::DarkerBy(c, 32));
    canvas.GetCanvas()->FillRect(TRect{r.Left + 2, r.Top + 2, r.Left + r.Height() - 2, r.Bottom - 2});
  }
}
