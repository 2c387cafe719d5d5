// The odd-one-out exercise's tests: the drills' shared fixture with a choose
// settings object (the praise switch, the odd tiles' count, the matching
// rows' side A), small blank pictures in place of the skin's files and the
// exercise's names for its tiles.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "plugins/select/ChooseBitmaps.h"
#include "plugins/select/ChooseForm.h"
#include "plugins/select/ChooseModule.h"
#include "shared/model/MainParams.h"
#include "shared/model/ZadaniePacjenta.h"
#include "shared/params/ChooseParams.h"
#include "shared/params/FillNumberComboBox.h"
#include "shared/ui/GraphicForm.h"
#include "tests/plugins/common/DrillFixture.h"

namespace rivo::test {

class SelectTest : public DrillTest<TChForm, CChooseParams, TChooseModule, ChooseModule> {
 protected:
  std::vector<int32_t> RowValues() const override { return {0, 1, 2, 4, 5, 6, 7, 11, 12}; }
  void SetUpSettings() override {
    settings->praiseBox = Check();
    settings->oddTilesBox = Combo({1, 2, 3, 4});
    settings->mediaTypes = {1, 2, 4, 5, 6, 7, 11};
  }
  void SetUpMaterial() override {
    Rows({4});
    Odd(1);
  }
  void FillSkin(TChForm& window) override {
    CChooseBitmaps& skin = *window.Skin();
    skin.soundFace = Blank(40, 30);
    skin.hoverMark = Blank(40, 30);
    skin.correctMark = Blank(40, 30);
    skin.wrongMark = Blank(40, 30);
    skin.tileMask = std::make_unique<TBitmap>(40, 30, pf8bit);
    skin.markedTileMask = std::make_unique<TBitmap>(40, 30, pf8bit);
    for (auto& c : skin.captions) c = Blank(120, 40);
    skin.goodFace = Blank(100, 100);
    skin.badFace = Blank(100, 100);
  }

  // The side-A values of the matching rows in use; side B is set to
  // something else, which the exercise must ignore.
  void Rows(const std::vector<int32_t>& rows) {
    std::vector<std::pair<int32_t, int32_t>> both;
    for (int32_t a : rows) both.emplace_back(a, 12);
    DrillTest::Rows(both);
  }
  void Odd(int32_t n) { params::SelectRowWithValue(settings->oddTilesBox, n); }
  void Words(int32_t n, const std::vector<int32_t>& types = {4}, int32_t firstId = 1) {
    DrillTest::Words(n, types, firstId);
  }
  std::vector<CCard*> Tiles() const { return Cards(); }
  CCard* OddTile(int k = 0) const {
    for (CCard* c : Tiles())
      if (c->Visible() && c->ownItem == form->OddItem() && k-- == 0) return c;
    return nullptr;
  }
  CCard* OrdinaryTile(int k = 0) const {
    for (CCard* c : Tiles())
      if (c->ownItem == form->OtherItem() && k-- == 0) return c;
    return nullptr;
  }
  void Click(CCard* tile, TMouseButton b = mbLeft) { form->CardMouseDown(tile, b); }
  static TChooseModule& Module() { return ChooseModule(); }
};

}  // namespace rivo::test
