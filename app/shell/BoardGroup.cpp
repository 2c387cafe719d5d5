// The board-size group.
#include "app/shell/BoardGroup.h"

#include "app/shell/PanelControls.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"

namespace shell {

// Builds six board-size radios with picture labels and a title, then places them in two columns
// inside a frame. Build must run before Layout, which takes the sizes of the first radio and the
// first label for all six. The label pictures have to follow the order of params::kBoardSizes,
// since radios and labels are paired by index. `onRelease` is called without a test and must not
// be empty.
void BoardGroup::Build(CGraphicComponent* panel, CAppBitmaps& skin, std::function<void()> onRelease) {
  group = new CGraphicGroup(panel);
  for (size_t i = 0; i < radios.size(); ++i) {
    const UnicodeString name = platform::Utf8ToWide(params::kBoardSizes[i].valueName);
    CGraphicCheckRadio* radio = MakeSmallCheck(group, skin, 1, false, name.c_str());
    radio->OnMouseUp = [onRelease](TObject*, TMouseButton, TShiftState, int, int) { onRelease(); };
    radios[i] = radio;
  }
  title = MakePicture(group, skin.lRozmiar.get());
  CTransBitmap* const pictures[6] = {skin.l3x2.get(), skin.l4x4.get(),   skin.l6x6.get(),
                                     skin.l8x8.get(), skin.l10x10.get(), skin.l16x16.get()};
  for (size_t i = 0; i < radios.size(); ++i) labels[i] = AddLabelPicture(radios[i], pictures[i]);
}

void BoardGroup::Layout(const CScreen& screen, CAppBitmaps& skin, int width) {
  auto X = [&](double n) { return static_cast<int>(n * screen.scaleX); };
  const int y10 = static_cast<int>(10 * screen.scaleY);
  // Both coordinates of the title from the vertical scale.
  title->SetBounds(y10, y10, kKeepCoordinate, kKeepCoordinate);
  const int h = radios[0]->Height();
  // Read before the loop widens the radios; Layout expects them at the width they were built with.
  const int w = radios[0]->Width();
  const int lh = labels[0]->Height();
  const int y0 = y10 + h / 2;
  for (size_t i = 0; i < radios.size(); ++i) {
    CGraphicCheckRadio* radio = radios[i];
    // Even indexes go left, odd ones right, two to a row: radio 3 lands at X(300) in the second
    // row.
    radio->SetBounds(i % 2 == 0 ? X(100) : X(300), y0 + static_cast<int>(i / 2) * h, kKeepCoordinate, kKeepCoordinate);
    labels[i]->SetBounds(w, h / 2 - lh / 2, kKeepCoordinate, kKeepCoordinate);
    // Widened so that the label lies within the radio's own area.
    radio->SetBounds(kKeepCoordinate, kKeepCoordinate, radio->Width() + labels[i]->Width(), kKeepCoordinate);
  }
  group->SetBackground(true, skin.ComposeFrame(width, y0 + 3 * h + y10).release(), true, true);
}

}  // namespace shell
