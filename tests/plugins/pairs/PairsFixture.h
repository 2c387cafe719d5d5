// The memory game's tests: the drills' shared fixture with a pairs settings
// object (the sound switch, the matching rows' two sides), the card pictures
// the skin would give and the game's names for its cards.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "plugins/pairs/MemoryBitmaps.h"
#include "plugins/pairs/MemoryForm.h"
#include "plugins/pairs/MemoryModule.h"
#include "shared/params/MemoryParams.h"
#include "tests/plugins/common/DrillFixture.h"

namespace rivo::test {

class PairsTest : public DrillTest<TMForm, CMemoryParams, TMemoryModule, MemoryModule> {
 protected:
  std::vector<int32_t> RowValues() const override { return {0, 1, 2, 4, 5, 6, 7, 12}; }
  void SetUpSettings() override {
    settings->soundBox = Check();
    settings->mediaTypes = {1, 4, 2, 6, 5};
  }
  void SetUpMaterial() override { Rows({{4, 6}}); }
  // The card pictures the skin would give: a back and a sound face.
  void FillSkin(TMForm& window) override {
    for (auto* picture : {&window.Skin()->cardBack, &window.Skin()->soundFace}) {
      *picture = std::make_unique<CTransBitmap>();
      (*picture)->CreateBlank(16, 12, 255);
    }
  }

  void Words(int32_t n, const std::vector<int32_t>& types = {4, 6}, int32_t firstId = 1) {
    DrillTest::Words(n, types, firstId);
  }
  // The k-th pair in board order: its first card (the partner is ->partner).
  CCard* PairCard(int k) const {
    int seen = 0;
    std::vector<CCard*> firsts;
    for (CCard* c : Cards()) {
      if (!c->partner) continue;
      bool partnerFirst = false;
      for (CCard* f : firsts) partnerFirst = partnerFirst || f == c->partner;
      if (partnerFirst) continue;
      firsts.push_back(c);
      if (seen++ == k) return c;
    }
    return nullptr;
  }
  void Press(CCard* card, TMouseButton b = mbLeft) { form->CardMouseDown(card, b); }
};

}  // namespace rivo::test
