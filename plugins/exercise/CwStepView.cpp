// The step's components on screen: finding a candidate by its components
// and taking the step down.
#include "plugins/exercise/CwStepView.h"

#include "platform/window/Desktop.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicImage.h"

TCwStepView::TCwStepView() = default;

TCwStepView::~TCwStepView() = default;

int32_t TCwStepView::IndexOfView(const CGraphicComponent* view) const {
  for (size_t i = 0; i < tiles.size(); ++i)
    if (tiles[i].view == view) return static_cast<int32_t>(i);
  return -1;
}

int32_t TCwStepView::IndexOfItem(const CGraphicComponent* item) const {
  for (size_t i = 0; i < tiles.size(); ++i)
    if (tiles[i].view == item || tiles[i].tile == item) return static_cast<int32_t>(i);
  return -1;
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
