// The hint bubble beside a hovered row of the group tree or the word list:
// the record's details in a label, over a bubble built from the skin's
// half-bubble in two nine-slice passes.
#include "app/manager/HintBubble.h"

#include <algorithm>
#include <memory>

#include "app/manager/ManagerLook.h"
#include "app/manager/Zarzadzanie.h"
#include "shared/model/Grupa.h"
#include "shared/model/Slowo.h"
#include "shared/skin/ResourceManagerBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicListRow.h"
#include "shared/ui/GraphicTreeView.h"

namespace manager {

// Near an edge the bubble's edge meets the panel's and the tail stays at
// the row; the bubble keeps its full height h (a + t + b), so the text it
// was sized for never runs past its bottom.
HintTail PlaceHintTail(int h, int m, int areaHeight, int t) {
  if (m < h / 2) return HintTail{m - t / 2, h - m - t / 2};
  if (areaHeight - m < h / 2) return HintTail{h - (areaHeight - m) - t / 2, (areaHeight - m) - t / 2};
  return HintTail{h / 2 - t / 2, h - (h / 2 - t / 2) - t};
}

UnicodeString TZarzadzanie::FittedHintText(const UnicodeString& text, int height) {
  auto fits = [&](size_t n) {
    TSize size{hintLabel->Width(), 0};
    hintLabel->MeasureText(text.substr(0, n) + L"…", true, size, false);
    return size.cy <= height;
  };
  size_t low = 0, high = text.size();  // fits(low); the whole text does not
  while (high - low > 1) {
    const size_t middle = (low + high) / 2;
    (fits(middle) ? low : high) = middle;
  }
  return text.substr(0, low) + L"…";
}

void TZarzadzanie::ShowGroupHint(CGraphicListRow* row) { ShowHint(row, true); }

void TZarzadzanie::ShowWordHint(CGraphicListRow* row) { ShowHint(row, false); }

void TZarzadzanie::HideHint() {
  hintRow = nullptr;
  if (!hintBubble->Visible()) return;
  hintBubble->SetVisible(false);
  browsePanel->Invalidate();
}

void TZarzadzanie::ShowHint(CGraphicListRow* row, bool groupHint) {
  auto* object = static_cast<TObject*>(row ? row->data : nullptr);
  UnicodeString text;
  if (groupHint) {
    auto* group = dynamic_cast<CGrupa*>(object);
    if (!group) return;
    text = L"Nazwa: " + group->nazwaWyswietlana.AsString() + L"\n\nOpis: " + group->opis.AsString();
  } else {
    auto* word = dynamic_cast<CSlowo*>(object);
    if (!word) return;
    text = L"Nazwa: " + word->napis.AsString() + L"\n\nSylaby: " + word->przesylabowane.AsString() + L" - liczba " +
           word->liczbaSylab.AsString() + L"\n\nOpis: " + word->opis.AsString();
  }
  CGraphicListView* list = groupHint ? static_cast<CGraphicListView*>(groupTree) : wordList;
  CGraphicListView* other = groupHint ? wordList : static_cast<CGraphicListView*>(groupTree);
  CGraphicComponent* panel = list->Parent();

  // 1–4: the label's text and size.
  hintLabel->Text = text;
  hintLabel->SetBounds(groupHint ? 2 * marginX + skin->balloonTextOffset : 2 * marginX, 2 * marginY, kKeepCoordinate,
                       kKeepCoordinate);
  // Sized to the text with its lines broken only where the text breaks
  // them: measured on the screen's width.
  hintLabel->WordWrap = true;
  hintLabel->SetBounds(kKeepCoordinate, kKeepCoordinate, screen_->screenWidth, kKeepCoordinate);
  hintLabel->AutoSize(true);
  if (hintLabel->Width() > other->Width()) {
    hintLabel->SetBounds(kKeepCoordinate, kKeepCoordinate, other->Width(), kKeepCoordinate);
    hintLabel->AutoSize(true);
    hintLabel->SetBounds(kKeepCoordinate, kKeepCoordinate, other->Width(), kKeepCoordinate);
  }
  // The bubble stands on the browse panel, under the toolbar; a text taller
  // than the panel holds is cut after its last whole line that fits, with an
  // ellipsis, instead of running out of its bubble.
  const int limit = browsePanel->Height() - 6 * marginY;
  if (hintLabel->Height() > limit) {
    hintLabel->Text = FittedHintText(text, limit);
    hintLabel->SetBounds(kKeepCoordinate, kKeepCoordinate, kKeepCoordinate, limit);
  }

  // 5–6: the bubble's size and where its tail goes.
  const int width = hintLabel->Width() + (groupHint ? 29 : 9) + 4 * marginX;
  CTransBitmap* half = groupHint ? skin->halfDymeklb.get() : skin->halfDymeklb_right.get();
  const int t = PictureSize(half).cy;
  // Never lower than the tail picture itself.
  const int h = std::max(hintLabel->Height() + 4 * marginY, t);
  const int r = list->GetRowTop(row) + list->Top() + panel->Top() + row->height / 2;
  const HintTail tail = PlaceHintTail(h, r, browsePanel->Height(), t);

  // 7: two passes, the tail's part first, then the whole height.
  const TRect& centre1 = groupHint ? skin->halfDymeklbCentre1 : skin->halfDymeklbRightCentre1;
  const TRect& centre2 = groupHint ? skin->halfDymeklbCentre2 : skin->halfDymeklbRightCentre2;
  std::unique_ptr<CTransBitmap> lower = FramedPicture(width, t + tail.b, half, centre1);
  std::unique_ptr<CTransBitmap> bubble = FramedPicture(width, tail.a + t + tail.b, lower.get(), centre2);
  hintBubble->SetBackground(true, bubble.release(), true, true);

  // 8–9: beside the row, the tail over the list's edge.
  const float sx = screen_->scaleX;
  const int x = groupHint ? static_cast<int>(static_cast<float>(panel->Left() + list->Left() + list->Width()) - 15 * sx)
                          : static_cast<int>(static_cast<float>(panel->Left() + list->Left() - width) + 7 * sx);
  hintBubble->SetBounds(x, r - tail.a - t / 2, kKeepCoordinate, kKeepCoordinate);
  hintBubble->BringToFront();
  graphicForm->Invalidate();
  hintBubble->SetVisible(true);
  hintRow = row;
}

}  // namespace manager
