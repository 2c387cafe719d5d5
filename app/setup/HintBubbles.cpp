// The resources tab's row-description box, a bubble with one text: a
// template's description once the pointer has rested 1000 ms on its row of
// the templates tree, beside the tree; and the counts of a header cell of
// the chosen-words list, above the list. The bubble picture is stretched
// twice around its pointer so that the pointer stays at the row or cell
// while the box stays on the screen.
#include <algorithm>
#include <memory>
#include <string>

#include "app/setup/CellRecord.h"
#include "app/setup/ResourcesTab.h"
#include "platform/forms/Timer.h"
#include "shared/model/SzablonExtended.h"
#include "shared/model/TypMultimediaExtended.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Blend.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/Counter.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicTreeView.h"

namespace setup {

namespace {

// The two stretches of each bubble picture (left, top, right, bottom of
// the stretchable middle), and the height the lower bubble adds.
constexpr TRect kSideFirst{29, 28, 47, 30};
constexpr TRect kSideSecond{29, 12, 47, 14};
constexpr TRect kBottomFirst{28, 16, 29, 18};
constexpr TRect kBottomSecond{11, 16, 12, 18};
constexpr int kSidePointerMargin = 29;
constexpr int kBottomExtraHeight = 28;

// The frame picture stretched over a new picture of the size.
std::unique_ptr<CTransBitmap> Stretched(const CTransBitmap* frame, const TRect& centre, int width, int height) {
  auto picture = std::make_unique<CTransBitmap>();
  picture->CreateBlank(width > 1 ? width : 1, height > 1 ? height : 1, 0);
  FrameWholePicture(picture.get(), frame, centre);
  return picture;
}

}  // namespace

int ResourcesTab::PointerRoom(int size, int at, int screen, int picture, int& before, int& after) {
  // The pointer itself stays whole on the screen.
  at = std::clamp(at, picture / 2, std::max(picture / 2, screen - (picture - picture / 2)));
  const int d = screen - at;
  if (at >= size / 2 && d >= size / 2) {
    before = size / 2 - picture / 2;
    after = size - picture - before;
  } else if (at >= size / 2) {
    // Against the right edge: the bubble ends where the screen does.
    after = d - (picture - picture / 2);
    before = size - picture - after;
  } else {
    // Against the left edge.
    before = at - picture / 2;
    after = size - picture - before;
  }
  // A picture longer than the bubble adds nothing.
  if (before < 0) before = 0;
  if (after < 0) after = 0;
  return at;
}

UnicodeString ResourcesTab::HeaderCountsText(const CCounter& counter) {
  const auto* type = static_cast<const CTypMultimediaExtended*>(counter.owner);
  const UnicodeString name = type ? type->nazwaWyswietlana.AsString() : UnicodeString(L"Zaznaczone:");
  return name + L" [ " + std::to_wstring(counter.counter1) + L" - " + std::to_wstring(counter.counter3) + L" ] ";
}

void ResourcesTab::OnTemplateRowEnter(CGraphicListRow* row) {
  const CSzablonExtended* t = row ? CellRecord<CSzablonExtended>(row->data) : nullptr;
  if (!t || t->opis.IsNull() || t->opis.AsString().empty()) return;
  if (!descriptionTimer_) {
    descriptionTimer_ = std::make_unique<TTimer>();
    descriptionTimer_->SetInterval(1000);
    descriptionTimer_->OnTimer = [this](TObject*) { ShowTemplateDescription(); };
  }
  descriptionRow_ = row;
  descriptionTimer_->SetEnabled(false);
  descriptionTimer_->SetEnabled(true);
}

void ResourcesTab::OnTemplateRowLeave(CGraphicListRow*) {
  if (descriptionTimer_) descriptionTimer_->SetEnabled(false);
  descriptionRow_ = nullptr;
  hintPanel_->SetVisible(false);
  s_.page->Invalidate();
}

void ResourcesTab::ShowTemplateDescription() {
  if (!descriptionRow_) return;
  descriptionTimer_->SetEnabled(false);
  CGraphicListRow* row = descriptionRow_;
  const CSzablonExtended* t = CellRecord<CSzablonExtended>(row->data);
  CTransBitmap* picture = s_.skin->halfDymeklb.get();
  if (!t || !picture || !picture->Color()) return;
  const int sx = ScaleX(10);
  const int sy = ScaleY(10);
  const int screenWidth = s_.screen->usableWidth;
  const int screenHeight = s_.screen->usableHeight;
  const int left = templateTree_->Left() + templateTree_->Width() - ScaleX(50);
  hintLabel_->Text = t->opis.AsString();
  hintLabel_->WordWrap = false;
  TSize size{0, 0};
  hintLabel_->MeasureText(hintLabel_->Text, false, size, false);
  // The label stands right of the bubble's pointer.
  const int labelLeft = kSidePointerMargin + 2 * sx;
  const int labelOnScreen = s_.page->ClientToScreen(left + labelLeft, 0).X;
  if (labelOnScreen + size.cx > screenWidth) {
    size.cx = screenWidth - labelOnScreen - ScaleX(50);
    if (size.cx < 1) size.cx = 1;
    hintLabel_->WordWrap = true;
    hintLabel_->MeasureText(hintLabel_->Text, true, size, false);
  }
  if (size.cy - 6 * sy > screenHeight) size.cy = screenHeight - 6 * sy;
  hintLabel_->SetBounds(labelLeft, 2 * sy, size.cx, size.cy);
  const int width = size.cx + kSidePointerMargin + 4 * sx;
  const int height = size.cy + 4 * sy;
  const int rowMiddle = templateTree_->GetRowTop(row) + templateTree_->Top() + row->height / 2;
  const int p = PictureSize(picture).cy;
  int above = 0;
  int below = 0;
  const int onScreen = s_.page->ClientToScreen(0, rowMiddle).Y;
  const int y = rowMiddle + PointerRoom(height, onScreen, screenHeight, p, above, below) - onScreen;
  std::unique_ptr<CTransBitmap> first = Stretched(picture, kSideFirst, width, p + below);
  std::unique_ptr<CTransBitmap> bubble = Stretched(first.get(), kSideSecond, width, p + below + above);
  hintPanel_->SetBackground(true, bubble.release(), true, true);
  hintPanel_->SetBounds(left, y - above - p / 2, kKeepCoordinate, kKeepCoordinate);
  hintPanel_->BringToFront();
  s_.page->Invalidate();
  hintPanel_->SetVisible(true);
}

void ResourcesTab::ShowHeaderCellCounts(CGraphicListCell* cell, int index) {
  if (hintPanel_->Visible() || !cell) return;
  const CCounter* counter = CellRecord<CCounter>(cell->data);
  CTransBitmap* picture = s_.skin->halfDymeklb_bottom.get();
  if (!counter || !picture || !picture->Color()) return;
  const int sx = ScaleX(10);
  const int sy = ScaleY(10);
  const int screenWidth = s_.screen->usableWidth;
  hintLabel_->Text = HeaderCountsText(*counter);
  hintLabel_->WordWrap = false;
  TSize size{0, 0};
  hintLabel_->MeasureText(hintLabel_->Text, false, size, false);
  if (size.cx - 2 * sx > screenWidth) {
    // Wrapped to the screen, so that the bubble stays on it.
    size.cx = screenWidth - 4 * sx;
    hintLabel_->WordWrap = true;
    hintLabel_->MeasureText(hintLabel_->Text, true, size, false);
  }
  hintLabel_->SetBounds(2 * sx, 2 * sy, size.cx, size.cy);
  const int width = size.cx + 4 * sx;
  const int height = size.cy + kBottomExtraHeight + 3 * sy;
  const int x = wordList_->GetCellLeft(wordList_->headerRow.get(), index) + wordList_->Left() +
                wordList_->GetColumnWidth(index) / 2;
  const int p = PictureSize(picture).cx;
  int before = 0;
  int after = 0;
  const int onScreen = s_.page->ClientToScreen(x, 0).X;
  const int pointer = x + PointerRoom(width, onScreen, screenWidth, p, before, after) - onScreen;
  std::unique_ptr<CTransBitmap> first = Stretched(picture, kBottomFirst, p + after, height);
  std::unique_ptr<CTransBitmap> bubble = Stretched(first.get(), kBottomSecond, p + after + before, height);
  hintPanel_->SetBackground(true, bubble.release(), true, true);
  // Above the list, or as high as the page allows, so that no part of the
  // bubble is cut off.
  const int top = wordList_->Top() - height + ScaleY(10);
  hintPanel_->SetBounds(pointer - before - p / 2, top > 0 ? top : 0, kKeepCoordinate, kKeepCoordinate);
  hintPanel_->BringToFront();
  s_.page->Invalidate();
  hintPanel_->SetVisible(true);
}

void ResourcesTab::OnHeaderCellLeave() {
  if (!hintPanel_) return;
  hintPanel_->SetVisible(false);
  s_.page->Invalidate();
}

}  // namespace setup
