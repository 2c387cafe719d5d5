// The combo box: its list, opening and closing it as the form's popup, and
// painting the closed box.
#include "shared/ui/GraphicComboBox.h"

#include <algorithm>
#include <cstdlib>

#include "shared/skin/Blend.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/ColorShades.h"
#include "shared/ui/GraphicCanvas.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/Reentrancy.h"

namespace {

// Shows the selected row of a list view that it creates itself and that also holds the items, so
// the box keeps no copy of the selection. A left press places the list under the box and hands it
// to the form as a popup; from there ListClicked ends a pick and ListClosed ends a cancel, and
// both compare with the index noted at opening. Calls that may run outside handlers are guarded,
// because such a handler can delete the box. The skin image is composed from the frame picture for
// the current size and kept until size, picture or enabled state changes.
constexpr int kArrowWidthWithoutPicture = 15;
constexpr TColor kDisabledText = 0x808080;

// Each channel plus n, clamped to 255.
TColor Lighter(TColor colour, int n) { return ui::LighterBy(colour, n, 256 - n); }

}  // namespace

CGraphicComboBox::CGraphicComboBox(CGraphicComponent* parent) : CGraphicComponent(parent) {
  SetFocusable(true);
  borderWidth_ = 1;
  const TColor b = backgroundColor_;
  frameColor_ = ui::DarkerBy(b, 64);
  // The frame shade is taken from the base's colour before this line lightens the background; the
  // list below copies both results.
  backgroundColor_ = Lighter(b, 24);
  Font.OnChange = [this](CGraphicFont*) { FontChanged(); };

  // Created without a parent, so it belongs to the box until the form takes it as a popup. The
  // watch tells later whether somebody else has deleted it.
  DropDownList = new CGraphicListView(nullptr);
  listAlive_ = DropDownList->Watch();
  CGraphicListView* list = DropDownList;
  list->rowFont.Assign(Font);
  list->SetBackgroundColor(backgroundColor_);
  list->SetFrameColor(frameColor_);
  list->SetBorderWidth(1);
  list->emptyClickClears = false;  // a press below the last row keeps the selection
  list->AddColumn(500, L"");
  list->SetRowSpacing(0);
  list->hoveredRowColor = backgroundColor_;
  list->selectedRowColor = Lighter(backgroundColor_, 32);
  list->OnClick = [this](TObject*) { ListClicked(); };
}

CGraphicComboBox::~CGraphicComboBox() {
  if (!listAlive_.Alive()) return;  // an open list that its form deleted first
  CGraphicListView* list = DropDownList;
  CGraphicComponent* holder = list->Parent();
  // The list still names its holder, yet the holder no longer lists it as a child.
  if (holder && !(holder->Children() && holder->Children()->IndexOf(list) >= 0)) {
    // The form is deleting its children and deletes the list with them; its
    // closure must not call this box meanwhile.
    if (CGraphicForm* form = list->Form()) form->ForgetComponent(list);
    return;
  }
  // An open list must leave its parent before it is deleted, or the parent would keep a dangling
  // child.
  if (holder) holder->RemoveChild(list);
  delete list;
}

// The list has a parent only while a form shows it, so having one is the sign of being open.
bool CGraphicComboBox::IsOpen() const { return listAlive_.Alive() && DropDownList->Parent() != nullptr; }

// --- Items ------------------------------------------------------------------

CGraphicListRow* CGraphicComboBox::AddItem(const UnicodeString& text, void* data) {
  CGraphicListRow* row = DropDownList->AddRow();
  row->data = data;
  CGraphicListCell* cell = row->AddTextCell(text);
  cell->alignment = kAlignLeft | kAlignMiddle;
  cell->leftBorder = 2;  // an inset without a line
  return row;
}

void CGraphicComboBox::DeleteItem(int index, CGraphicListRow* row) {
  // The old pointer is only compared, never followed, since its row may be the one deleted.
  // OnChange fires when the selection ended up elsewhere, not for the removal of another row.
  const CGraphicListRow* selected = DropDownList->selectedRow;
  if (!GuardedCall(this, [&] { DropDownList->DeleteRow(index, row); }) || DropDownList->selectedRow == selected) return;
  Invalidate();
  FireClosure(OnChange, this);
}

void CGraphicComboBox::SetItemIndex(int index) {
  // An index out of range means no selection, so with 3 items both 3 and -5 become -1.
  if (index < 0 || index >= ItemCount()) index = -1;
  if (index == DropDownList->selectedIndex) return;
  if (!GuardedCall(this, [&] { DropDownList->SetSelectedIndex(index); })) return;
  Invalidate();
  FireClosure(OnChange, this);
}

int CGraphicComboBox::ItemIndex() const { return DropDownList->selectedIndex; }

int CGraphicComboBox::ItemCount() const { return DropDownList->RowCount(); }

CGraphicListRow* CGraphicComboBox::GetItem(int index) const { return DropDownList->GetRowChecked(index); }

void CGraphicComboBox::Clear() {
  DropDownList->DeleteAllRows();
  Invalidate();
}

void CGraphicComboBox::SetListScrollBar(int width, TColor colour, TColor frameColour, int borderWidth,
                                        CTransBitmap* const bitmaps[6]) {
  DropDownList->SetVertScrollBar(width, colour, frameColour, borderWidth, bitmaps);
}

UnicodeString CGraphicComboBox::GetRowText(const CGraphicListRow* row) {
  // The text sits in the first cell, where AddItem puts it; no row or no cells gives an empty
  // string.
  if (!row || row->CellCount() == 0) return UnicodeString();
  return row->Cell(0)->GetText();
}

// --- Skin -------------------------------------------------------------------

void CGraphicComboBox::SetBitmaps(bool transparent, CTransBitmap* frame, CTransBitmap* arrow,
                                  CTransBitmap* arrowHover, CTransBitmap* arrowOpen) {
  transparent_ = transparent;
  // A different frame picture clears the composed image, because UpdateSkin without force would
  // otherwise see a matching size and keep the old picture.
  if (!skinImage_)
    skinImage_ = std::make_unique<CTransBitmap>();
  else if (frame != framePicture_)
    skinImage_->Clear();
  framePicture_ = frame;
  arrow_ = arrow;
  arrowHover_ = arrowHover;
  arrowOpen_ = arrowOpen;
  UpdateSkin(false);
  Invalidate();
}

// The frame picture stretched over the box with its corners kept and a
// middle of one or two pixels stretched.
void CGraphicComboBox::UpdateSkin(bool force) {
  if (!skinImage_ || !framePicture_ || !framePicture_->Color()) return;
  TBitmap* image = skinImage_->Color();
  const bool sameSize = image && image->Width() == width_ && image->Height() == height_;
  if (sameSize && !force) return;
  if (!sameSize) skinImage_->CreateBlank(width_, height_, 0);
  const int fw = framePicture_->Color()->Width();
  const int fh = framePicture_->Color()->Height();
  // The stretched middle is one pixel for an even size and two for an odd one: width 20 gives
  // columns 9 to 10, width 21 gives 9 to 11, right edge excluded.
  const TRect centre{fw / 2 - 1, fh / 2 - 1, fw - fw / 2, fh - fh / 2};
  FrameWholePicture(skinImage_.get(), framePicture_, centre);
  // A rebuilt image is in colour again, so a disabled box has to be grayed once more.
  if (!enabled_) GrayOutSkin();
}

void CGraphicComboBox::GrayOutSkin() {
  ConvertToGray(skinImage_->Color());
  ShiftBrightness(skinImage_->Color(), 23);
}

void CGraphicComboBox::EnabledChanged() {
  if (enabled_) {
    // Graying overwrites the composed image and its colours cannot be got back from it, so
    // enabling forces a rebuild from the frame picture even at the same size.
    UpdateSkin(true);
  } else if (skinImage_ && skinImage_->Color()) {
    GrayOutSkin();
  }
}

// --- Size and font ----------------------------------------------------------

bool CGraphicComboBox::SetBounds(int left, int top, int width, int height) {
  const int c = std::abs(DropDownList->rowFont.Font().Height);
  const int d = borderWidth_ + 2;
  const int a = arrow_ && arrow_->Color() ? arrow_->Color()->Width() : kArrowWidthWithoutPicture;
  // The automatic height is the font height, the inset above and below, and 1: font 13 with border
  // 1 gives an inset of 3 and a height of 20.
  if (height == kAutoCoordinate) height = 2 * d + c + 1;
  if (!CGraphicComponent::SetBounds(left, top, width, height)) return false;
  // Room is left for the arrow: at width 120, inset 3 and no arrow picture, the text runs from 3
  // to 120 - 3 - 15 = 102. The base has stored the new size by now.
  textRect_ = TRect{d, d, width_ - d - a, height_ - d};
  textHeight_ = std::min(textRect_.Height(), c);
  if (framePicture_) UpdateSkin(false);
  return true;
}

void CGraphicComboBox::FontChanged() {
  DropDownList->rowFont.Assign(Font);
  Invalidate();
}

// --- Mouse and keys -----------------------------------------------------------

CGraphicComponent* CGraphicComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // While a press is pending another one is ignored, so the list is not opened twice and
  // indexAtOpening_ keeps its value.
  if (pressed_) return this;
  if (!GuardedCall(this, [&] { CGraphicComponent::MouseDown(button, shift, x, y); })) return nullptr;
  // The form makes the box its hovered component only after the move that
  // entered it, so a press right after that first move asks the form.
  SetHover(form_ && form_->Hovered() == this);
  if (button != mbLeft || !hover_ || !form_) return this;
  pressed_ = true;
  Invalidate();
  CGraphicListView* list = DropDownList;
  // Noted before the list opens, because presses and keys in the list move its selection at once.
  indexAtOpening_ = list->selectedIndex;
  // At least 3 rows even for a short list: with DropDownRows 8, 20 items show 8 rows and a single
  // item shows 3.
  const int rows = std::max(std::min(list->RowCount(), static_cast<int>(DropDownRows)), 3);
  list->SetBounds(absoluteX_, absoluteY_ + height_, width_, rows * list->defaultRowHeight + 2 * list->BorderWidth());
  if (!GuardedCall(this, [&] { form_->OpenPopup(list, [this](TObject*) { ListClosed(); }); })) return nullptr;
  return this;
}

CGraphicComponent* CGraphicComboBox::MouseMove(TShiftState shift, int x, int y) {
  // The base class gets no moves while the button is held.
  if (!pressed_ && !GuardedCall(this, [&] { CGraphicComponent::MouseMove(shift, x, y); })) return nullptr;
  SetHover(form_ && form_->Hovered() == this);
  return this;
}

void CGraphicComboBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y, int forced) {
  if (pressed_) {
    pressed_ = false;
    Invalidate();
  }
  CGraphicComponent::MouseUp(button, shift, x, y, forced);
}

void CGraphicComboBox::MouseLeave(int reason) {
  SetHover(false);
  CGraphicComponent::MouseLeave(reason);
}

// The base class's handlers are deliberately not called: the box itself does nothing with keys or
// on gaining the focus.
void CGraphicComboBox::KeyDown(uint16_t&, TShiftState) {}
void CGraphicComboBox::KeyUp(uint16_t&, TShiftState) {}
void CGraphicComboBox::KeyPress(wchar_t&) {}
void CGraphicComboBox::FocusEnter() {}

void CGraphicComboBox::SetHover(bool value) {
  if (hover_ == value) return;
  hover_ = value;
  // An open box is drawn the same with or without hover, so a repaint would change nothing.
  if (!IsOpen()) Invalidate();
}

// A click on a row: the press has already moved the list's selection.
void CGraphicComboBox::ListClicked() {
  CGraphicForm* form = form_;
  if (!form) return;
  // The popup is closed and the focus returned before any handler runs, so OnChange and OnSelect
  // find the box closed.
  if (!GuardedCall(this, [&] { form->ClosePopup(); })) return;
  // Picking the row that was already selected fires neither event.
  if (!GuardedCall(this, [&] { form->SetFocusedComponent(this); }) || DropDownList->selectedIndex == indexAtOpening_)
    return;
  // OnSelect marks a pick by the user; SetItemIndex and DeleteItem fire OnChange alone.
  if (GuardedCall(this, [&] { FireClosure(OnChange, this); })) FireClosure(OnSelect, this);
}

// A press outside the list or the window's deactivation: nothing is picked,
// so a selection the keys moved inside the open list goes back.
void CGraphicComboBox::ListClosed() {
  CGraphicForm* form = form_;
  if (!form) return;
  if (!GuardedCall(this, [&] { form->ClosePopup(); })) return;
  pressed_ = false;
  // Opened at row 2 and moved by keys to row 5, the list goes back to 2, and the box fires no
  // OnChange for it.
  if (DropDownList->selectedIndex != indexAtOpening_) DropDownList->SetSelectedIndex(indexAtOpening_);
  Invalidate();
  form->SetFocusedComponent(this);
}

// --- Paint ------------------------------------------------------------------

void CGraphicComboBox::Paint(CGraphicCanvas& canvas) {
  const TColor b = backgroundColor_;
  const int border = borderWidth_;
  TCanvas* c = canvas.GetCanvas();
  if (framePicture_ && skinImage_ && skinImage_->Color()) {
    if (!transparent_) {
      canvas.SetPen(-1, 0);
      canvas.SetBrushColor(b);
      c->FillRect(ClientRect());
    }
    canvas.DrawTransBitmap(0, 0, 255, skinImage_->Alpha(), skinImage_->Color());
  } else {
    TColor inside = b;
    if (!enabled_)
      inside = ui::DarkerBy(b, 32);
    else if (IsOpen())
      inside = Lighter(b, 48);
    else if (hover_ && pressed_)
      inside = Lighter(b, 24);
    else if (hover_ || pressed_)
      inside = Lighter(b, 48);
    // A transparent box in its resting colour is left unfilled, so what lies behind shows; a
    // hover, open or disabled shade is still painted.
    if (!(transparent_ && inside == b)) {
      canvas.SetPen(-1, 0);
      canvas.SetBrushColor(inside);
      c->FillRect(TRect{border, border, width_ - border, height_ - border});
    }
    canvas.FrameRect(ClientRect(), border, frameColor_);
  }
  PaintArrow(canvas);
  const CGraphicListRow* selected = DropDownList->selectedRow;
  if (!selected) return;
  canvas.SetBrushColor(-1);
  canvas.SetFont(Font);
  // After SetFont, which would replace the gray with the font's colour.
  if (!enabled_) canvas.SetTextColor(kDisabledText);
  const int y = textRect_.Top + (textRect_.Height() - textHeight_) / 2;
  // TextRect clips to the rectangle, so a long text is cut off before it reaches the arrow.
  canvas.GetCanvas()->TextRect(textRect_, textRect_.Left + 1, y, GetRowText(selected));
}

void CGraphicComboBox::PaintArrow(CGraphicCanvas& canvas) {
  if (arrow_ && arrow_->Color()) {
    if (!enabled_) return;
    CTransBitmap* picture = arrow_;
    if (IsOpen() || (hover_ && pressed_))
      picture = arrowOpen_;
    else if (hover_ || pressed_)
      picture = arrowHover_;
    if (!picture || !picture->Color()) return;
    // The plain arrow's size places the hover and open pictures too, so the arrow keeps its corner
    // when the look changes.
    const int x = width_ - arrow_->Color()->Width() - 2;
    const int y = (height_ - arrow_->Color()->Height()) / 2;
    canvas.DrawTransBitmap(x, y, 255, picture->Alpha(), picture->Color());
    return;
  }
  const int x0 = width_ - borderWidth_ - 12;
  const int y0 = (height_ - 5) / 2;
  canvas.SetPen(frameColor_, 1);
  // Five rows, each starting one pixel further in and ending one earlier. LineTo leaves out the
  // end point, so they are 9, 7, 5, 3 and 1 pixels long and form a triangle pointing down.
  for (int i = 0; i < 5; ++i) canvas.Line(x0 + i, y0 + i, x0 + 9 - i, y0 + i);
}
