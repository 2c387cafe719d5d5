// The list of a drill's results screen, set up alike in every drill: its
// rows in the "wyniki" style, the list, its header and every line in the
// page colour, so that only the rows' marks and the selected or hovered row
// stand out; no border and no spacing between rows or columns.
#pragma once

#include "platform/graphics/Color.h"

class CGraphicComponent;
class CGraphicListView;

namespace plugin {

// The list, named "resultsList" for the component dump, owned by parent.
CGraphicListView* MakeResultsList(CGraphicComponent* parent, TColor pageColour, TColor selectedRowColour,
                                  TColor hoveredRowColour);

}  // namespace plugin
