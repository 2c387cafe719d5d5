// What the list tests share: the list styles in the fixed-metrics test face
// (rows 18 pixels high with the default padding), a 100 × 80 list view at
// (10, 10) of the form, a one-colour thumb for its scroll bars, and a record
// of the view's selection events.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shared/ui/GraphicListView.h"
#include "tests/ui/ControlsFixture.h"

namespace rivo::test {

inline void RegisterListStyles() {
  CFontsContainer& fonts = GetFontsContainer();
  for (const wchar_t* name : {L"def.listview.row", L"def.listview.header", L"def.listview.cell", L"def.combobox"})
    if (!fonts.FindStyle(name)) fonts.AddStyle(name, platform::kFixedTestFace, kTestFontHeight, clBlack, {});
}

class ListTest : public ControlsTest {
 protected:
  void SetUp() override {
    RegisterListStyles();
    ControlsTest::SetUp();
    thumb = Picture(8, 8, clBlack);
    bitmaps[0] = thumb.get();
    bitmaps[1] = thumb.get();
    view = new CGraphicListView(form.get());
    view->SetBounds(10, 10, 100, 80);
  }
  static int RowHeight() { return kTestFontHeight + 2; }
  // Rows tagged 0 … count - 1 in their data value.
  void AddRows(int count) {
    for (int i = 0; i < count; ++i) {
      const int tag = view->RowCount();
      view->AddRow()->dataValue = tag;
    }
  }
  // Every OnSelect as "index,mode" and every OnSelecting as "?".
  void RecordSelection() {
    view->OnSelect = [this](CGraphicListView* v, int index, int mode) {
      EXPECT_EQ(v, view);
      events.push_back(std::to_string(index) + "," + std::to_string(mode));
    };
    view->OnSelecting = [this](CGraphicListView*, bool& cancel) {
      events.push_back("?");
      cancel = refuse;
    };
  }
  // Form coordinates of the middle of body row i of an unscrolled view
  // without header (rows start at view y 1, one pixel apart).
  static int RowY(int i) { return 10 + 1 + i * (RowHeight() + 1) + RowHeight() / 2; }

  std::unique_ptr<CTransBitmap> thumb;
  CTransBitmap* bitmaps[6] = {};
  CGraphicListView* view = nullptr;
  std::vector<std::string> events;
  bool refuse = false;
};

}  // namespace rivo::test
