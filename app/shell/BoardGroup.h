// The board-size group the memory game and the choose panels share: the
// six board radios (3 × 2 to 16 × 16) with their label pictures under the
// "lRozmiar" title, in two columns of three. The radios keep the toolkit's
// 40 × 40 and every label sits at the first radio's offset.
#pragma once

#include <array>
#include <functional>

#include "shared/params/BoardSize.h"

class CAppBitmaps;
class CGraphicComponent;
class CGraphicGroup;
class CGraphicImage;
class CScreen;

namespace shell {

struct BoardGroup {
  // Builds the group on `panel`: the radios (each releasing the mouse runs
  // `onRelease`), the title, then the labels.
  void Build(CGraphicComponent* panel, CAppBitmaps& skin, std::function<void()> onRelease);
  // Places the title and the radios and frames the group `width` wide; the
  // group takes the frame's size.
  void Layout(const CScreen& screen, CAppBitmaps& skin, int width);

  CGraphicGroup* group = nullptr;
  CGraphicImage* title = nullptr;
  params::TBoardRadios radios{};
  std::array<CGraphicImage*, 6> labels{};
};

}  // namespace shell
