// The step's components on screen: finding a candidate by its components
// and taking the step down.
#include "plugins/exercise/CwStepView.h"

#include "platform/window/Desktop.h"
#include "plugins/common/IndexOf.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicImage.h"

TCwStepView::TCwStepView() = default;

TCwStepView::~TCwStepView() = default;

int32_t TCwStepView::IndexOfView(const CGraphicComponent* view) const {
  return plugin::IndexOf(tiles, &TCwTile::view, view);
}

int32_t TCwStepView::IndexOfItem(const CGraphicComponent* item) const {
  // A component is one candidate's tile or view, never both.
  const int32_t byView = IndexOfView(item);
  return byView >= 0 ? byView : plugin::IndexOf(tiles, &TCwTile::tile, item);
}

void TCwStepView::Clear() {
  // A candidate that goes under the pointer never sees it leave.
  platform::SetCursorShape(platform::CursorShape::Arrow);
  delete questionView;
  questionView = nullptr;
  for (TCwTile& t : tiles) {
    delete t.view;
    t.view = nullptr;
  }
  delete questionArea;
  questionArea = nullptr;
  for (TCwTile& t : tiles) delete t.tile;
  tiles.clear();
  delete answerVideo;
  answerVideo = nullptr;
}
