// Building and placing the choose task's detail group.
#include "app/shell/ChooseResultsPanel.h"

#include <vector>

#include "app/shell/ResultPanelParts.h"
#include "app/shell/SkinButton.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicLabel.h"

namespace shell {

ChooseResultsPanel BuildChooseResultsPanel(CGraphicGroup* group, const CGraphicComponent* resultsList,
                                           const CGraphicComponent* resultsPage, CAppBitmaps& skin,
                                           const CScreen& screen, const ResultButtonHandlers& handlers) {
  const int m = static_cast<int>(10 * screen.scaleX);
  std::vector<TBound> bounds;
  CTransBitmap* picture =
      skin.ComposeResultLabelsWithTaskCount(resultsPage->Width() - resultsList->Width() - 3 * m, bounds);
  // The store composes the picture once and hands its boxes to that call
  // only: a second panel on it would have nowhere to put its values.
  if (bounds.size() < 8) throw Exception(L"BuildChooseResultsPanel: brak pól wyników.");
  group->SetBackground(true, picture, true, false);
  group->SetBounds(resultsList->Left() + resultsList->Width() + 2 * m,
                   resultsList->Top() + resultsList->Height() / 2 - group->Height() / 2, kKeepCoordinate,
                   kKeepCoordinate);
  ChooseResultsPanel p;
  MakeComposedValueLabels(group, bounds, p.values, 3);
  p.deleteButton = MakeSkinButton(group, skin.bDeleteResult_n, skin.bDeleteResult_o, skin.bDeleteResult_p,
                                  skin.bDeleteResult_d, L"bDelete");
  p.deleteButton->OnClick = handlers.deleteTask;
  const TBound& last = bounds[7];
  p.deleteButton->SetBounds((group->Width() - p.deleteButton->Width()) / 2, last.top + last.height + m, kKeepCoordinate,
                            kKeepCoordinate);
  return p;
}

}  // namespace shell
