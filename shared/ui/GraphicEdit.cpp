// The edit's change path, keys, caret, scrolling and painting.
#include "shared/ui/GraphicEdit.h"

#include <algorithm>
#include <cstdlib>

#include "platform/window/Desktop.h"
#include "platform/window/Messages.h"
#include "shared/ui/ColorShades.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/GraphicCanvas.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicScrollBar.h"
#include "shared/ui/Reentrancy.h"

// Turns keys, mouse input and program calls into changes of one text area, and keeps caret, scroll
// offsets and painting in step with it. Typed, pasted and program-set text all arrive in
// ReplaceText, which edits area_, refreshes the scroll ranges and then moves the caret.
// caretIndex_ is a position in the text; the two offsets, with TextToViewX and ViewToTextX, tie
// text coordinates to the view. UpdateLayout derives the text rectangle the others measure
// against, so it has to run before the scroll ranges are updated.
CGraphicEdit::CGraphicEdit(CGraphicComponent* parent)
    : CGraphicComponent(parent), area_(form_ ? form_->DisplayManager() : nullptr, false, false) {
  focusable_ = true;
  backgroundColor_ = clWhite;
  borderWidth_ = 1;
  area_.SetFont(Font);
  Font.OnChange = [this](CGraphicFont*) { FontChanged(); };
}

CGraphicEdit::~CGraphicEdit() {
  // Unhooked first, so that no font notice can reach an edit that is being torn down.
  Font.OnChange = nullptr;
  // Without the focus the system caret may belong to another edit, so it is left alone.
  if (HasFocus()) {
    CaretShown = false;
    platform::DestroyCaret();
  }
}

bool CGraphicEdit::HasFocus() const { return form_ && form_->Focused() == this; }

// Windows font heights may be negative, and the layout needs the plain size.
int CGraphicEdit::FontHeight() const { return std::abs(Font.Font().Height); }

namespace {

// How far the first line stands below the text rectangle's top: 0, or for a
// one-line edit aligned to the middle, the line centred in it (a number box
// taller than its face, a field taller than its line).
int LineOffset(const CTextAreaMem& area, bool middle, const TRect& textRect, int fontHeight) {
  if (area.MultiLine() || !middle) return 0;
  // A rectangle 30 high with a 16 pixel face gives 7. A face taller than the rectangle gives a
  // negative offset, so the line overhangs at top and bottom alike.
  return (textRect.Height() - fontHeight) / 2;
}

}  // namespace

void CGraphicEdit::SetText(const UnicodeString& text) {
  // An equal text changes nothing: caret and offsets stay, and neither the filter nor OnChange
  // runs.
  if (area_.Compare(text, true) != 0) SetWholeText(text, true);
}

void CGraphicEdit::SetTextUnfiltered(const UnicodeString& text) { SetWholeText(text, false); }

void CGraphicEdit::SetWholeText(const UnicodeString& text, bool filtered) {
  // The change's closures may set a text of their own, raise, or delete the
  // edit: the flag goes back to what it was on every way out the edit
  // survives.
  struct Restore {
    CGraphicEdit& edit;
    platform::LifeWatch alive;
    bool value;
    ~Restore() {
      if (alive.Alive()) edit.settingText_ = value;
    }
  } restore{*this, Watch(), settingText_};
  // While this is set, ReplaceText lifts the length limit in area_.Replace, and GetReplacedText
  // answers by the same rule, so a filter that asks for the resulting text gets the one that will
  // be set.
  settingText_ = true;
  ReplaceText(0, area_.Length(), text, filtered);
}

// Returns false when the start lies outside the text or the filter deleted the edit; after false
// because of the filter, no member may be touched.
bool CGraphicEdit::ReplaceText(int start, int count, const UnicodeString& text, bool filtered) {
  area_.SetDisplay(form_ ? form_->DisplayManager() : nullptr);
  const int oldWidth = area_.TextWidth();
  const int oldHeight = area_.TextHeight();
  int caretAfter = -1;
  // Backspace at index 0 arrives here with start -1 and ends here. A start equal to the length is
  // valid and appends.
  if (start < 0 || start > area_.Length()) return false;
  // The count is cut to what is left: with length 5, start 3 and count 9 it becomes 2, and Delete
  // at the end becomes count 0.
  count = std::min(count, area_.Length() - start);
  UnicodeString change = text;
  if (filtered && OnFilterInput) {
    if (!GuardedCall(this, [&] { FireClosure(OnFilterInput, this, start, count, change, caretAfter); })) return false;
    // The filter may have changed the range through its references, or the text through the edit
    // itself, so both are checked again against the present length.
    if (start < 0 || start > area_.Length()) return false;
    count = std::min(std::max(count, 0), area_.Length() - start);
  }
  const int n = area_.Replace(start, count, change, !settingText_);
  Invalidate();
  // The offsets are brought back into range before the caret is placed, because scrolling it into
  // view starts from them.
  if (area_.TextHeight() != oldHeight) UpdateVertScroll();
  if (area_.TextWidth() != oldWidth) UpdateHorzScroll();
  // The filter's caret position needs no check here, as StoreCaretIndex clamps it.
  SetCaretIndex(caretAfter != -1 ? caretAfter : start + n);
  // Fired last, when text, offsets and caret already agree for a handler that reads them.
  if (filtered && OnChange) OnChange(this);
  return true;
}

// The index may equal the length, which is the place behind the last character. The clamp also
// lets the arrow keys step past either end without a check of their own.
void CGraphicEdit::StoreCaretIndex(int index) { caretIndex_ = std::clamp(index, 0, area_.Length()); }

void CGraphicEdit::SetCaretIndex(int index) {
  StoreCaretIndex(index);
  ScrollCaretIntoView();
}

void CGraphicEdit::SetMaxLength(int n) {
  area_.SetMaxLength(n);
  SetCaretIndex(caretIndex_);
}

void CGraphicEdit::SetMultiLine(bool value) {
  if (value == area_.MultiLine()) return;
  area_.SetMultiLine(value);
  // The same index can stand at another point once the lines are split differently, so the caret
  // is placed anew.
  SetCaretIndex(caretIndex_);
  Invalidate();
}

void CGraphicEdit::SetWordWrap(bool value) {
  if (value == area_.WordWrap()) return;
  area_.SetWordWrap(value);
  // Wrapping changes both the height and the width of the text, so both ranges come before the
  // caret.
  UpdateVertScroll();
  UpdateHorzScroll();
  SetCaretIndex(caretIndex_);
  Invalidate();
}

void CGraphicEdit::SetAlignment(unsigned flags) {
  // The text area keeps the horizontal alignment (left drops the middle
  // bit, centre takes it); the edit keeps whether its line stands in the
  // middle: asked for, or a centred text's.
  const unsigned before = area_.Alignment();
  const bool wasMiddle = middle_;
  area_.SetAlignment(flags);
  middle_ = (flags & kAlignMiddle) != 0 || (area_.Alignment() & kAlignMiddle) != 0;
  // Both values are compared, since the text area can drop the middle bit: its own flags may stay
  // the same while middle_ changes.
  if (area_.Alignment() == before && middle_ == wasMiddle) return;
  Invalidate();
  SetCaretIndex(caretIndex_);
}

void CGraphicEdit::SetVertScrollBar(int width, TColor background, TColor frame, int borderWidth, CTransBitmap* thumb,
                                    CTransBitmap* thumbActive, CTransBitmap* firstButton,
                                    CTransBitmap* firstButtonActive, CTransBitmap* secondButton,
                                    CTransBitmap* secondButtonActive) {
  if (!scrollBar_) {
    scrollBar_ = new CGraphicScrollBar(this, 1);
    // Moves of the bar come in here; the edit's own scrolling goes out to the bar through
    // SetPositionQuiet.
    scrollBar_->OnChange = [this](TObject*, int& position) {
      verticalOffset_ = position;
      Invalidate();
      // Places the caret without scrolling to it, or moving the bar would jump back to the caret's
      // line.
      if (HasFocus()) PlaceCaret(area_.PointOfIndex(caretIndex_));
    };
    scrollBar_->SetRange(0, 0, 0);
  }
  CTransBitmap* const bitmaps[6] = {thumb, thumbActive, firstButton, firstButtonActive, secondButton, secondButtonActive};
  scrollBar_->SetLook(bitmaps, background, frame, borderWidth);
  scrollBarWidth_ = width;
  UpdateLayout();
  UpdateVertScroll();
}

// Example: 100 by 60 with border 1, margin 2 and a 16 wide bar whose border is 1. The overlap is
// 1, the bar stands at x 84 over the full height, and the text rectangle runs from 3,3 to 82,57.
void CGraphicEdit::UpdateLayout() {
  area_.SetDisplay(form_ ? form_->DisplayManager() : nullptr);
  const int b = borderWidth_;
  const int m = innerMargin_;
  const int w = scrollBar_ ? scrollBarWidth_ : 0;
  // The bar is pushed over the edit's border by the thinner of the two borders, so that the frames
  // share their line.
  const int o = scrollBar_ ? std::min(scrollBar_->BorderWidth(), b) : 0;
  if (scrollBar_) scrollBar_->SetBounds(width_ - (b + w - o), b - o, w, height_ - 2 * b + 2 * o);
  textRect_ = TRect{b + m, b + m, width_ - (b + w - o) - m, height_ - b - m};
  // One line less than the visible height, and at least 1 when the field is hardly taller than its
  // line.
  if (scrollBar_) scrollBar_->Page = std::max(1, textRect_.Height() - FontHeight());
  area_.SetWidth(textRect_.Width());
  // PlaceCaret hides a caret that does not fit the rectangle, so a low field gets a shorter one.
  caretHeight_ = std::min(textRect_.Height(), FontHeight());
  if (HasFocus()) SetCaretIndex(caretIndex_);
}

bool CGraphicEdit::SetBounds(int left, int top, int width, int height) {
  // A 16 pixel face with border 1 and margin 2 gives 22, which leaves a text rectangle exactly one
  // face high.
  if (height == kAutoCoordinate) height = FontHeight() + 2 * (borderWidth_ + innerMargin_);
  if (!CGraphicComponent::SetBounds(left, top, width, height)) return false;
  UpdateLayout();
  UpdateVertScroll();
  UpdateHorzScroll();
  if (HasFocus()) {
    // A system caret gets its height when it is created, so a new layout needs a new caret.
    CreateEditCaret();
    ScrollCaretIntoView();
  }
  return true;
}

void CGraphicEdit::SetBorderWidth(int width) {
  if (width == borderWidth_) return;
  borderWidth_ = width;
  Invalidate();
  UpdateLayout();
}

// Keeps the offset at most at text height less view height: 200 in a view of 60 allows 140, so 180
// is pulled back. A text that fits, or a disabled edit, goes back to the top.
void CGraphicEdit::UpdateVertScroll() {
  const int h = textRect_.Height();
  if (enabled_ && area_.TextHeight() > h) {
    verticalOffset_ = std::min(verticalOffset_, area_.TextHeight() - h);
    if (scrollBar_) {
      scrollBar_->SetEnabled(true);
      scrollBar_->SetRange(0, area_.TextHeight() - h, verticalOffset_);
      scrollBar_->Step = FontHeight();
      scrollBar_->Invalidate();
    }
  } else {
    if (scrollBar_) scrollBar_->SetEnabled(false);
    verticalOffset_ = 0;
  }
}

void CGraphicEdit::UpdateHorzScroll() {
  const int w = textRect_.Width();
  if (enabled_ && area_.TextWidth() > w) {
    horizontalOffset_ = std::min(horizontalOffset_, area_.TextWidth() - w);
  } else {
    horizontalOffset_ = 0;
  }
}

// A text that fits is shifted by its alignment: 40 in a view of 100 moves by 60 to the right or 30
// to the centre. Otherwise the scroll offset applies. ViewToTextX undoes exactly this, so the two
// must change together.
int CGraphicEdit::TextToViewX(int x) const {
  const int w = textRect_.Width();
  const int tw = area_.TextWidth();
  if (!(area_.Alignment() & kAlignLeft) && tw <= w) {
    if (area_.Alignment() & kAlignRight) return x + (w - tw);
    return x + (w - tw) / 2;
  }
  return x - horizontalOffset_;
}

int CGraphicEdit::ViewToTextX(int x) const {
  const int w = textRect_.Width();
  const int tw = area_.TextWidth();
  if (!(area_.Alignment() & kAlignLeft) && tw <= w) {
    if (area_.Alignment() & kAlignRight) return x - (w - tw);
    return x - (w - tw) / 2;
  }
  return x + horizontalOffset_;
}

void CGraphicEdit::ScrollCaretIntoView() {
  const TPoint pt = area_.PointOfIndex(caretIndex_);
  const int vx = TextToViewX(pt.X);
  const int vy = pt.Y - verticalOffset_;
  const int w = textRect_.Width();
  const int h = textRect_.Height();
  // The extra distance to scroll, so the caret does not stick to the edge while typing. Half the
  // width is the limit, which keeps the caret inside a narrow field.
  const int j = std::min(3 * caretHeight_, w / 2);
  if (vx > w) {
    // With width 100, caret at 110 and extra 48 the text moves by 58 and the caret lands at 52. If
    // the text ends at 130, it moves by 30 only and leaves no gap behind the end.
    horizontalOffset_ += std::min(vx - w + j, TextToViewX(area_.TextWidth()) - w);
    Invalidate();
  } else if (vx < 0) {
    horizontalOffset_ = std::max(0, horizontalOffset_ - (j - vx));
    Invalidate();
  }
  if (vy + caretHeight_ > h) {
    verticalOffset_ += std::min(vy + caretHeight_ - h, area_.TextHeight() - verticalOffset_ - h);
    Invalidate();
  } else if (vy < 0) {
    verticalOffset_ = std::max(0, verticalOffset_ + vy);
    Invalidate();
  }
  if (scrollBar_) scrollBar_->SetPositionQuiet(verticalOffset_);
  // The point is still in text coordinates, and PlaceCaret applies the offsets just changed.
  if (HasFocus()) PlaceCaret(pt);
}

void CGraphicEdit::PlaceCaret(TPoint point) {
  if (!form_) return;
  const int x = TextToViewX(point.X);
  const int y = point.Y - verticalOffset_ + LineOffset(area_, middle_, textRect_, FontHeight());
  const platform::WindowId window = form_->Host()->Handle();
  // A caret scrolled out of the rectangle is hidden, or it would blink over the border or a
  // neighbour.
  if (y >= 0 && y <= textRect_.Height() - caretHeight_ && x >= 0 && x <= textRect_.Width()) {
    platform::SetCaretPos(textRect_.Left + x + absoluteX_, textRect_.Top + y + absoluteY_);
    // Windows counts hides of the caret, so CaretShown lets a show or hide through only when the
    // state really changes.
    if (!CaretShown) {
      platform::ShowCaret(window);
      CaretShown = true;
    }
  } else if (CaretShown) {
    platform::HideCaret(window);
    CaretShown = false;
  }
}

void CGraphicEdit::CreateEditCaret() {
  const int height = std::min(textRect_.Height(), caretHeight_);
  if (height <= 0) return;
  CreateCaret(0, 0, 1, height);
}

void CGraphicEdit::FocusEnter() {
  // The caret must exist before the next call positions it. The form has already made this edit
  // its focused one, so HasFocus is true here.
  CreateEditCaret();
  ScrollCaretIntoView();
  Invalidate();
  if (OnEnter) OnEnter(this);
}

void CGraphicEdit::FocusLeave() {
  // A caret created later starts hidden, so the flag must be false for PlaceCaret to show it.
  CaretShown = false;
  platform::DestroyCaret();
  Invalidate();
  if (OnExit) OnExit(this);
}

void CGraphicEdit::EnabledChanged() {
  if (scrollBar_) {
    UpdateVertScroll();
  } else {
    verticalOffset_ = 0;
  }
  horizontalOffset_ = 0;
}

void CGraphicEdit::FontChanged() {
  area_.SetFont(Font);
  caretHeight_ = std::min(textRect_.Height(), FontHeight());
  if (HasFocus()) SetCaretIndex(caretIndex_);
  Invalidate();
}

void CGraphicEdit::CaretToPointOffset(int dy) {
  TPoint pt = area_.PointOfIndex(caretIndex_);
  // The horizontal place is read from the caret at each step; no wished column is kept across
  // shorter lines.
  pt.Y += dy;
  SetCaretIndex(area_.IndexOfPoint(pt));
}

void CGraphicEdit::KeyDown(uint16_t& key, TShiftState) {
  const int fh = FontHeight();
  int line = 0;
  int column = 0;
  switch (key) {
    case platform::VK_LEFT: SetCaretIndex(caretIndex_ - 1); break;
    case platform::VK_RIGHT: SetCaretIndex(caretIndex_ + 1); break;
    case platform::VK_UP: CaretToPointOffset(-fh); break;
    case platform::VK_DOWN: CaretToPointOffset(fh); break;
    case platform::VK_PRIOR: CaretToPointOffset(-(textRect_.Height() - fh)); break;
    // In a view of 64 with 16 pixel lines, this moves by 56, which falls in the third line below,
    // while page up moves by 48, also three lines.
    case platform::VK_NEXT: CaretToPointOffset(textRect_.Height() - fh / 2); break;
    case platform::VK_HOME:
      area_.LineOfIndex(caretIndex_, line, column);
      SetCaretIndex(area_.IndexOfLineColumn(line, 0));
      break;
    case platform::VK_END:
      area_.LineOfIndex(caretIndex_, line, column);
      SetCaretIndex(area_.IndexOfLineColumn(line, 0) + area_.Line(line).length);
      break;
    case platform::VK_DELETE:
      // The movement keys above work in a read-only edit too; only this one changes the text.
      if (!ReadOnly) ReplaceText(caretIndex_, 1, L"", true);
      break;
    default: break;
  }
}

void CGraphicEdit::KeyUp(uint16_t&, TShiftState) {}

void CGraphicEdit::KeyPress(wchar_t& key) {
  if (ReadOnly) return;
  if (key == 22) {
    UnicodeString text = platform::GetClipboardText();
    if (text.empty()) return;
    // A pasted "\r\n" becomes the single "\n" that the Return key also inserts.
    std::erase(text, L'\r');
    ReplaceText(caretIndex_, 0, text, true);
  } else if (key == platform::VK_BACK) {
    ReplaceText(caretIndex_ - 1, 1, L"", true);
  } else if (key == platform::VK_RETURN) {
    ReplaceText(caretIndex_, 0, L"\n", true);
  } else if (key >= 32) {
    ReplaceText(caretIndex_, 0, UnicodeString(1, key), true);
  }
}

void CGraphicEdit::SetCaretFromView(int x, int y) {
  // The reverse of PlaceCaret: with top 3 and line offset 7, a press at y 15 is 5 pixels into the
  // unscrolled text.
  const int lineTop = textRect_.Top + LineOffset(area_, middle_, textRect_, FontHeight());
  const TPoint point{ViewToTextX(x - textRect_.Left), y - lineTop + verticalOffset_};
  SetCaretIndex(area_.IndexOfPoint(point));
}

CGraphicComponent* CGraphicEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (dragging_) return this;
  CGraphicComponent* taken = nullptr;
  if (!GuardedCall(this, [&] { taken = CGraphicComponent::MouseDown(button, shift, x, y); })) return nullptr;
  // A child such as the scroll bar took the press, so the caret stays where it is.
  if (taken != this) return taken;
  if (button != mbLeft || !textRect_.Contains(x, y)) return this;
  dragging_ = true;
  // On a first press the form gives the focus only after this returns; FocusEnter then shows the
  // caret at the index stored here.
  SetCaretFromView(x, y);
  lastMouse_ = TPoint{x, y};
  return this;
}

CGraphicComponent* CGraphicEdit::MouseMove(TShiftState shift, int x, int y) {
  if (!dragging_) return CGraphicComponent::MouseMove(shift, x, y);
  // The form posts moves of its own without any motion. Outside the rectangle the same point would
  // map further into the scrolled text each time, so the text would run on.
  if (TPoint{x, y} != lastMouse_) {
    lastMouse_ = TPoint{x, y};
    SetCaretFromView(x, y);
  }
  return this;
}

void CGraphicEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y, int forced) {
  if (button == mbLeft) dragging_ = false;
  CGraphicComponent::MouseUp(button, shift, x, y, forced);
}

void CGraphicEdit::MouseWheel(TShiftState, int wheelDelta, TPoint, bool& handled) {
  handled = true;
  const int w = textRect_.Width();
  const int h = textRect_.Height();
  if (area_.MultiLine()) {
    // A delta of 120 with a 16 pixel face gives 48, three lines; a positive step moves towards the
    // top.
    int step = wheelDelta * FontHeight() / 40;
    // A delta too small to scale still scrolls back by itself.
    if (step == 0) step = std::abs(wheelDelta);
    if (!scrollBar_) {
      verticalOffset_ = std::clamp(verticalOffset_ - step, 0, std::max(0, area_.TextHeight() - h));
      Invalidate();
      if (HasFocus()) PlaceCaret(area_.PointOfIndex(caretIndex_));
    } else if (scrollBar_->Enabled()) {
      // The offset follows through the bar's OnChange closure.
      scrollBar_->SetPosition(scrollBar_->Position - step);
    }
    return;
  }
  int step = (w / 5) * wheelDelta / 120;
  if (step == 0) step = std::abs(wheelDelta);
  horizontalOffset_ = std::clamp(horizontalOffset_ - step, 0, std::max(0, area_.TextWidth() - w));
  Invalidate();
  if (HasFocus()) PlaceCaret(area_.PointOfIndex(caretIndex_));
}

void CGraphicEdit::MouseEnter() {
  platform::SetCursorShape(platform::CursorShape::IBeam);
  CGraphicComponent::MouseEnter();
}

void CGraphicEdit::MouseLeave(int reason) {
  platform::SetCursorShape(platform::CursorShape::Arrow);
  CGraphicComponent::MouseLeave(reason);
}

void CGraphicEdit::Paint(CGraphicCanvas& canvas) {
  if (!transparent_) {
    const int b = borderWidth_;
    if (b > 0) {
      canvas.SetBrushColor(-1);
      canvas.SetPen(frameColor_, b);
      canvas.Rectangle(ClientRect());
    }
    canvas.SetBrushColor(enabled_ ? backgroundColor_ : ui::DarkerBy(backgroundColor_, 24));
    // Stops where the bar begins: a text rectangle ending at 82 with margin 2 is filled up to 84.
    canvas.GetCanvas()->FillRect(
        TRect{b, b, textRect_.Right + innerMargin_, textRect_.Bottom + innerMargin_});
  }
  PaintText(canvas);
}

void CGraphicEdit::PaintText(CGraphicCanvas& canvas) {
  canvas.SetFont(Font);
  canvas.SetBrushColor(-1);
  const int fh = FontHeight();
  TCanvas* c = canvas.GetCanvas();
  // A one-line text wider than the field shows, while no caret is in it,
  // its beginning cut with the ellipsis, as every text that does not fit:
  // not the end the caret scrolled to when the text was set.
  if (!area_.MultiLine() && !HasFocus() && area_.TextWidth() > textRect_.Width()) {
    TRect r{textRect_.Left, textRect_.Top + LineOffset(area_, middle_, textRect_, fh), textRect_.Right, textRect_.Bottom};
    c->DrawText(area_.GetText(), r, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX, &shownText_);
    return;
  }
  shownText_ = area_.GetText();
  for (int i = 0; i < area_.LineCount(); ++i) {
    const CTextLine& line = area_.Line(i);
    const int top = textRect_.Top + LineOffset(area_, middle_, textRect_, FontHeight()) + i * fh - verticalOffset_;
    if (top + fh <= textRect_.Top) continue;
    // An empty line draws nothing but keeps its height, since each top is computed from the line's
    // number.
    if (line.start >= 0 && line.length > 0) {
      // The line's own x in text coordinates, as the text area aligns it.
      const int x = area_.PointOfLineColumn(i, 0).X;
      const UnicodeString text = area_.ShownText(line.start, line.length);
      c = canvas.GetCanvas();
      // TextRect clips to the text rectangle, so a line only partly in view does not run over the
      // border.
      c->TextRect(textRect_, textRect_.Left + TextToViewX(x), top, text);
    }
    if (top + fh >= textRect_.Bottom) break;
  }
}
