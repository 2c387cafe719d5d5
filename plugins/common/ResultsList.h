// The list of a drill's results screen, set up alike in every drill: its
// rows in the "wyniki" style, the list, its header and every line in the
// page colour, so that only the rows' marks and the selected or hovered row
// stand out; no border and no spacing between rows or columns.
#pragma once

#include "platform/graphics/Color.h"

class CGraphicComponent;
class CGraphicListView;

namespace plugin {

// The results pages' colours (the page, the selected and the hovered row,
// the scroll bar's) and the bar's width, the same on every screen.
inline constexpr TColor kResultsPageColour = static_cast<TColor>(0xF6CF6D);
inline constexpr TColor kResultsSelectedRowColour = static_cast<TColor>(0xFFEBC6);
inline constexpr TColor kResultsHoveredRowColour = static_cast<TColor>(0xBBFFFF);
inline constexpr TColor kResultsBarColour = static_cast<TColor>(0xCEA234);
inline constexpr int kResultsBarWidth = 24;

// The list, named "resultsList" for the component dump, owned by parent.
CGraphicListView* MakeResultsList(CGraphicComponent* parent);

}  // namespace plugin
