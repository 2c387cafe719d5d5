// The drills' results list set-up.
#include "plugins/common/ResultsList.h"

#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicListView.h"

namespace plugin {

// Sets only the look; columns, rows and position are left to the caller. The parent owns the list,
// so the caller must not delete the returned pointer.
CGraphicListView* MakeResultsList(CGraphicComponent* parent) {
  auto* list = new CGraphicListView(parent);
  SetDumpName(list, L"resultsList");
  list->rowFont.SetStyle(L"wyniki");
  list->SetBackgroundColor(kResultsPageColour);
  list->SetBorderWidth(0);
  // The lines are not switched off but painted in the page colour, so a part left out here would
  // keep its own colour and could show against the page.
  list->rowsColor = kResultsPageColour;
  list->headerColor = kResultsPageColour;
  list->columnLineColor = kResultsPageColour;
  list->headerColumnLineColor = kResultsPageColour;
  list->headerLineColor = kResultsPageColour;
  list->rowLineColor = kResultsPageColour;
  list->selectedRowColor = kResultsSelectedRowColour;
  list->hoveredRowColor = kResultsHoveredRowColour;
  list->SetRowSpacing(0);
  list->SetColumnSpacing(0);
  return list;
}

}  // namespace plugin
