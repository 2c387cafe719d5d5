// The toolkit's text input, single-line or multi-line: a caret and no
// selection (no marking, copying or cutting), keyboard editing, pasting,
// an optional vertical scroll bar, read-only, a maximum length, word wrap
// and alignment. Every change the user makes, and SetText, goes through one
// path that first offers it to OnFilterInput. The maximum length holds what
// the user types and pastes; a text the program sets is shown whole, so a
// stored text longer than the field is neither refused nor cut.
#pragma once

#include <functional>

#include "platform/Text.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicComponent.h"
#include "shared/ui/TextAreaMem.h"

class CGraphicScrollBar;
class CTransBitmap;

class CGraphicEdit : public CGraphicComponent {
 public:
  // start, count, text and caret after (-1: after the inserted text) may be
  // changed; count 0 and an empty text refuse the change.
  using TFilterInputEvent =
      std::function<void(TObject* Sender, int& start, int& count, UnicodeString& text, int& caretAfter)>;

  explicit CGraphicEdit(CGraphicComponent* parent);
  ~CGraphicEdit() override;

  void SetBorderWidth(int width) override;
  CGraphicComponent* MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  CGraphicComponent* MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y, int forced) override;
  void MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos, bool& handled) override;
  void MouseEnter() override;
  void MouseLeave(int reason) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyUp(uint16_t& key, TShiftState shift) override;
  void KeyPress(wchar_t& key) override;
  void FocusEnter() override;
  void FocusLeave() override;
  void EnabledChanged() override;
  void Paint(CGraphicCanvas& canvas) override;
  // Height kAutoCoordinate: one line with borders and inner margins.
  bool SetBounds(int left, int top, int width, int height) override;

  UnicodeString GetText() const { return area_.GetText(); }
  // A different text (case counts) through the filtered path.
  void SetText(const UnicodeString& text);
  // No filter, no OnChange.
  void SetTextUnfiltered(const UnicodeString& text);
  // While SetText runs, the text it sets, whatever its length.
  UnicodeString GetReplacedText(int start, int count, const UnicodeString& text) const {
    return area_.GetReplacedText(start, count, text, !settingText_);
  }
  bool ReplaceText(int start, int count, const UnicodeString& text, bool filtered);
  void SetCaretIndex(int index);
  int CaretIndex() const { return caretIndex_; }
  void SetMaxLength(int n);
  void SetMultiLine(bool value);
  void SetWordWrap(bool value);
  void SetAlignment(unsigned flags);
  void SetVertScrollBar(int width, TColor background, TColor frame, int borderWidth, CTransBitmap* thumb,
                        CTransBitmap* thumbActive, CTransBitmap* firstButton, CTransBitmap* firstButtonActive,
                        CTransBitmap* secondButton, CTransBitmap* secondButtonActive);

  const CTextAreaMem& TextArea() const { return area_; }
  TRect TextRect() const { return textRect_; }
  int HorizontalOffset() const { return horizontalOffset_; }
  int VerticalOffset() const { return verticalOffset_; }
  int CaretHeight() const { return caretHeight_; }
  CGraphicScrollBar* VertScrollBar() const { return scrollBar_; }
  int TextToViewX(int x) const;
  int ViewToTextX(int x) const;
  // The text as last painted: cut with its ellipsis where it did not fit.
  const UnicodeString& ShownText() const { return shownText_; }

 private:
  bool HasFocus() const;
  int FontHeight() const;
  void UpdateLayout();
  void UpdateVertScroll();
  void UpdateHorzScroll();
  void StoreCaretIndex(int index);
  void ScrollCaretIntoView();
  void PlaceCaret(TPoint point);
  void CreateEditCaret();
  void FontChanged();
  void CaretToPointOffset(int dy);
  void SetCaretFromView(int x, int y);
  void PaintText(CGraphicCanvas& canvas);
  // Sets the whole text past the maximum length.
  void SetWholeText(const UnicodeString& text, bool filtered);

  CTextAreaMem area_;
  TRect textRect_{};

 public:
  CGraphicFont Font{L"def.edit"};

 private:
  int caretHeight_ = 0;
  int horizontalOffset_ = 0;
  int verticalOffset_ = 0;
  int caretIndex_ = 0;

 public:
  bool ReadOnly = false;

 private:
  CGraphicScrollBar* scrollBar_ = nullptr;
  int scrollBarWidth_ = 0;
  int innerMargin_ = 2;
  bool dragging_ = false;
  TPoint lastMouse_{};
  bool settingText_ = false;
  bool middle_ = false;
  UnicodeString shownText_;

 public:
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TFilterInputEvent OnFilterInput;
  TNotifyEvent OnChange;
};
