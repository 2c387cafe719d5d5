// The board sizes of the pairs and the choose exercises: six radio buttons
// of one group, 3 × 2, 4 × 4, 6 × 6, 8 × 8, 10 × 10 and 16 × 16 (columns ×
// rows), stored under "gcrm32" to "gcrm1616". With none on the board is
// 3 × 3.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class CGraphicCheckRadio;
class CGraphicComboBox;

namespace params {

using TBoardRadios = std::array<CGraphicCheckRadio*, 6>;

struct BoardSize {
  const char* valueName;
  int32_t columns;
  int32_t rows;
};

inline constexpr std::array<BoardSize, 6> kBoardSizes = {{
    {"gcrm32", 3, 2},
    {"gcrm44", 4, 4},
    {"gcrm66", 6, 6},
    {"gcrm88", 8, 8},
    {"gcrm1010", 10, 10},
    {"gcrm1616", 16, 16},
}};

// The size of the first radio that is on, in table order.
BoardSize CheckedBoard(const TBoardRadios& radios);
// Unchecks all six, then checks the one whose board has columns × rows
// cells; the first for any other product.
void SetBoardRadios(const TBoardRadios& radios, int32_t columns, int32_t rows);

class CSettingsKey;

// The values the pairs and the choose settings both store, in their order:
// "asd1" and "asd2" (the board's columns and rows), "dopa", "dopb", "ldop"
// and the six radios' states.
struct BoardValues {
  const TBoardRadios& radios;
  const std::vector<CGraphicComboBox*>* leftRows;
  const std::vector<CGraphicComboBox*>* rightRows;
  CGraphicComboBox* countBox;

  void Write(const CSettingsKey& key) const;
  // The stored size (4 × 4 when missing), the rows ("1 0 0 0 " when
  // missing), the count, then the stored radio states, which win over the
  // stored size.
  void Load(const CSettingsKey& key) const;
};

}  // namespace params
