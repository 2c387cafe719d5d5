// The drills' results list set-up.
#include "plugins/common/ResultsList.h"

#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicListView.h"

namespace plugin {

CGraphicListView* MakeResultsList(CGraphicComponent* parent, TColor pageColour, TColor selectedRowColour,
                                  TColor hoveredRowColour) {
  auto* list = new CGraphicListView(parent);
  SetDumpName(list, L"resultsList");
  list->rowFont.SetStyle(L"wyniki");
  list->SetBackgroundColor(pageColour);
  list->SetBorderWidth(0);
  list->rowsColor = pageColour;
  list->headerColor = pageColour;
  list->columnLineColor = pageColour;
  list->headerColumnLineColor = pageColour;
  list->headerLineColor = pageColour;
  list->rowLineColor = pageColour;
  list->selectedRowColor = selectedRowColour;
  list->hoveredRowColor = hoveredRowColour;
  list->SetRowSpacing(0);
  list->SetColumnSpacing(0);
  return list;
}

}  // namespace plugin
