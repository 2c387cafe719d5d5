// The one look of every list and tree on the main window's tabs (patients,
// results, resources, add-ons): colours, lines, spacing and the vertical
// scroll bar drawn from the skin's slider pictures.
#pragma once

class CAppBitmaps;
class CGraphicEdit;
class CGraphicListView;
class CTransBitmap;

namespace shell {

// The scroll bar is 24 pixels wide at every scale.
inline constexpr int kListScrollBarWidth = 24;
inline constexpr int kListColor = 0xCEA234;
inline constexpr int kListLineColor = 0xF6CF6D;

// A press below the last row keeps the selection.
void ApplyStandardListLook(CGraphicListView& list, CAppBitmaps& skin);
// The same look with the scroll bar's six pictures of another skin (the
// resource manager's).
void ApplyStandardListLook(CGraphicListView& list, CTransBitmap* const bars[6]);
// The same scroll bar on a multi-line edit (the patient's institution name
// and notes).
void ApplyStandardScrollBar(CGraphicEdit& edit, CAppBitmaps& skin);

}  // namespace shell
