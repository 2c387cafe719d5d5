// The shared look of the resource manager's screens.
#include "app/manager/ManagerLook.h"

#include "app/shell/StandardListLook.h"
#include "shared/skin/Blend.h"
#include "shared/skin/ResourceManagerBitmaps.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicListRow.h"
#include "shared/ui/GraphicListView.h"

namespace manager {

// Turns a skin's bitmaps into ready pieces of screen: framed pictures, buttons, list looks and
// check cells. The functions keep no state between calls and work only on what they are given. A
// framed picture is owned by the caller through its smart pointer, while buttons and cells come
// back as plain pointers that nothing here deletes.
std::unique_ptr<CTransBitmap> FramedPicture(int width, int height, const CTransBitmap* frame, const TRect& centre) {
  auto picture = std::make_unique<CTransBitmap>();
  picture->CreateBlank(width, height, 255);
  FrameWholePicture(picture.get(), frame, centre);
  return picture;
}

// The array must hold four entries in the order SetBitmaps takes them; the compiler does not check
// the length of an array parameter.
CGraphicButton* SkinButton(CGraphicComponent* parent, CTransBitmap* const pictures[4], const UnicodeString& name) {
  auto* button = new CGraphicButton(parent);
  button->SetBitmaps(true, pictures[0], pictures[1], pictures[2], pictures[3], true);
  SetDumpName(button, name);
  return button;
}

void ApplyManagerListLook(CGraphicListView& list, CZarzadzanieZasobamiBitmaps& skin, float scaleY) {
  // Each plain picture is followed by its light one, an order the horizontal set below repeats.
  CTransBitmap* const vertical[6] = {skin.suwak1.get(), skin.suwak1light.get(), skin.suwak2.get(),
                                     skin.suwak2light.get(), skin.suwak3.get(), skin.suwak3light.get()};
  shell::ApplyStandardListLook(list, vertical);
  // Set after the standard look, so a line colour applied there cannot override it.
  list.rowLineColor = -1;
  CTransBitmap* const horizontal[6] = {skin.suwak1h.get(), skin.suwak1hlight.get(), skin.suwak2h.get(),
                                       skin.suwak2hlight.get(), skin.suwak3h.get(), skin.suwak3hlight.get()};
  list.SetHorzScrollBar(shell::kListScrollBarWidth, static_cast<TColor>(shell::kListColor),
                        static_cast<TColor>(shell::kListLineColor), 1, horizontal);
  // The cast drops the fraction: a factor of 1.25 gives 37.5 and so a height of 37.
  list.SetHeaderHeight(static_cast<int>(30 * scaleY));
}

// Adding the column and its cell together keeps header cells in step with columns, in the order of
// the calls.
void AddHeaderColumn(CGraphicListView& list, int width, const UnicodeString& caption) {
  list.AddColumn(width, caption);
  list.headerRow->AddTextCell(caption);
}

CGraphicListCellCheck* MakeCheckCell(CZarzadzanieZasobamiBitmaps& skin, bool fixed, uint8_t state) {
  auto* cell = new CGraphicListCellCheck;
  cell->state = state;
  cell->flags = CGraphicListCellCheck::fPictures | CGraphicListCellCheck::fBoxOnly;
  cell->SetCheckBitmaps(fixed ? skin.checkCellsFixed.get() : skin.checkCells.get());
  return cell;
}

}  // namespace manager
