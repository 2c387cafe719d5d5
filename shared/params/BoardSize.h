// The board sizes of the pairs and the choose exercises: six radio buttons
// of one group, 3 × 2, 4 × 4, 6 × 6, 8 × 8, 10 × 10 and 16 × 16 (columns ×
// rows), stored under "gcrm32" to "gcrm1616". With none on the board is
// 3 × 3.
#pragma once

#include <array>
#include <cstdint>

class CGraphicCheckRadio;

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

}  // namespace params
