// The pieces of look every screen of the resource manager shares: framed
// panel pictures, skin buttons, the look of its lists and trees, and the
// availability check cells.
#pragma once

#include <cstdint>

#include <memory>

#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/graphics/Rect.h"

class CGraphicButton;
class CGraphicComponent;
class CGraphicListCellCheck;
class CGraphicListView;
class CTransBitmap;
class CZarzadzanieZasobamiBitmaps;

namespace manager {

// The text of the screens' cells: middle-left.
inline constexpr unsigned kCellMiddleLeft = 0x10 | 0x02;

// The record a row or cell carries as its data, or null for another kind.
template <class Record>
Record* RecordOf(const void* data) {
  return dynamic_cast<Record*>(static_cast<TObject*>(const_cast<void*>(data)));
}

// A blank picture of the size with the frame drawn over it nine-slice.
std::unique_ptr<CTransBitmap> FramedPicture(int width, int height, const CTransBitmap* frame, const TRect& centre);

// A button of the skin's four pictures, named for the component dump.
CGraphicButton* SkinButton(CGraphicComponent* parent, CTransBitmap* const pictures[4], const UnicodeString& name);

// The main window's list look (row lines left out) with both scroll bars
// from the manager's skin, and a header row int(30 × vertical factor) high.
void ApplyManagerListLook(CGraphicListView& list, CZarzadzanieZasobamiBitmaps& skin, float scaleY);

// A column and its header cell.
void AddHeaderColumn(CGraphicListView& list, int width, const UnicodeString& caption);

// A check cell with the skin's ordinary check pictures (or the fixed set)
// that only its box toggles.
CGraphicListCellCheck* MakeCheckCell(CZarzadzanieZasobamiBitmaps& skin, bool fixed, uint8_t state);

}  // namespace manager
