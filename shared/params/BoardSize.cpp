// The board radios read and set.
#include "shared/params/BoardSize.h"

#include "shared/params/ControlValues.h"
#include "shared/params/SettingsKey.h"
#include "shared/ui/GraphicCheckRadio.h"

namespace params {

// An unbound radio counts as off, because IsOn accepts null.
BoardSize CheckedBoard(const TBoardRadios& radios) {
  for (size_t i = 0; i < radios.size(); ++i)
    if (IsOn(radios[i])) return kBoardSizes[i];
  // This size is not in kBoardSizes and has no value name, so a caller may use only its columns
  // and rows.
  return {nullptr, 3, 3};
}

void SetBoardRadios(const TBoardRadios& radios, int32_t columns, int32_t rows) {
  for (CGraphicCheckRadio* radio : radios)
    if (radio) radio->SetChecked(0);
  // Entry 0 is the fallback, which is why the search starts at 1: 3 × 3 has 9 cells, matches no
  // entry and ends on 3 × 2.
  size_t chosen = 0;
  // Only cell counts are compared, so 2 × 8 picks 4 × 4. The products are taken in 64 bits because
  // stored numbers may be large enough to overflow 32.
  for (size_t i = 1; i < kBoardSizes.size(); ++i)
    if (static_cast<int64_t>(kBoardSizes[i].columns) * kBoardSizes[i].rows == static_cast<int64_t>(columns) * rows)
      chosen = i;
  if (radios[chosen]) radios[chosen]->SetChecked(1);
}

void BoardValues::Write(const CSettingsKey& key) const {
  const BoardSize board = CheckedBoard(radios);
  key.WriteNumber("asd1", board.columns);
  key.WriteNumber("asd2", board.rows);
  key.WriteIndexList("dopa", leftRows);
  key.WriteIndexList("dopb", rightRows);
  key.WriteIndex("ldop", countBox);
  for (size_t i = 0; i < radios.size(); ++i) key.WriteCheck(kBoardSizes[i].valueName, radios[i]);
}

void BoardValues::Load(const CSettingsKey& key) const {
  SetBoardRadios(radios, key.Number("asd1").value_or(4), key.Number("asd2").value_or(4));
  key.LoadIndexList("dopa", leftRows, L"1 0 0 0 ");
  key.LoadIndexList("dopb", rightRows, L"1 0 0 0 ");
  key.LoadIndex("ldop", countBox);
  // Has to stay after SetBoardRadios, which unchecks the whole group and would wipe the states
  // loaded here.
  for (size_t i = 0; i < radios.size(); ++i) key.LoadCheck(kBoardSizes[i].valueName, radios[i]);
}

}  // namespace params
