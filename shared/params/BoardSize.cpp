// The board radios read and set.
#include "shared/params/BoardSize.h"

#include "shared/params/ControlValues.h"
#include "shared/ui/GraphicCheckRadio.h"

namespace params {

BoardSize CheckedBoard(const TBoardRadios& radios) {
  for (size_t i = 0; i < radios.size(); ++i)
    if (IsOn(radios[i])) return kBoardSizes[i];
  return {nullptr, 3, 3};
}

void SetBoardRadios(const TBoardRadios& radios, int32_t columns, int32_t rows) {
  for (CGraphicCheckRadio* radio : radios)
    if (radio) radio->SetChecked(0);
  size_t chosen = 0;
  for (size_t i = 1; i < kBoardSizes.size(); ++i)
    if (static_cast<int64_t>(kBoardSizes[i].columns) * kBoardSizes[i].rows == static_cast<int64_t>(columns) * rows)
      chosen = i;
  if (radios[chosen]) radios[chosen]->SetChecked(1);
}

}  // namespace params
