// The show's settings: the first run, the round trip and the stored cases.
#include <gtest/gtest.h>

#include "shared/model/SlowoExtended.h"
#include "shared/params/PokazParams.h"
#include "tests/params/ParamsFixture.h"

namespace {

using rivo::test::StoredValues;

// The cases share one pattern: set the controls and mainParams, Load or Save, then compare. Values
// pass between two settings objects through the store and mainParams, which outlive the object
// that Make returns.
class PokazParamsTest : public rivo::test::ParamsTest {
 protected:
  // A second call in the same case points `manual` and `automatic` at new radios, so later checks
  // see the newest object's controls and not those of the earlier one.
  std::unique_ptr<CPokazParams> Make() {
    NewPanel();
    manual = Radio(1);
    automatic = Radio(1);
    auto p = std::make_unique<CPokazParams>(&mainParams);
    p->Bind(manual, automatic, nullptr, &screen, nullptr, rivo::test::kOptionsKey);
    return p;
  }
  CScreen screen;
  CGraphicCheckRadio* manual = nullptr;
  CGraphicCheckRadio* automatic = nullptr;
};

TEST_F(PokazParamsTest, FirstRunSaveAndRoundTrip) {
  mainParams.scanningStep = 3;
  auto p = Make();
  automatic->SetChecked(1);
  p->Load();
  EXPECT_TRUE(KeyExists("\\pokaz"));
  EXPECT_EQ(p->seconds, 1);
  EXPECT_EQ(p->menuInterval, 1);
  EXPECT_EQ(p->menuMode, 1);
  EXPECT_EQ(manual->Checked(), 1);
  EXPECT_EQ(automatic->Checked(), 0);
  EXPECT_EQ(mainParams.scanningStep, 3);
  EXPECT_EQ(p->screen, &screen);
  p->Save();
  const std::vector<std::string> names = {"psek", "bsek", "as", "rs", "cvs"};
  // The scanning step belongs to mainParams but is stored here as "bsek", which is why 3 appears
  // although the object has no such field.
  EXPECT_EQ(StoredUnder("\\pokaz", names), (StoredValues{{"psek", 1}, {"bsek", 3}, {"as", 0}, {"rs", 1}, {"cvs", 1}}));

  p->seconds = 12;
  automatic->SetChecked(1);
  p->menuMode = 0;
  mainParams.scanningStep = 7;
  p->Save();
  // Overwritten after the save, so the 7 expected below can come from nowhere but the store.
  mainParams.scanningStep = 1;
  auto q = Make();
  q->Load();
  EXPECT_EQ(q->seconds, 12);
  EXPECT_EQ(q->menuMode, 0);
  EXPECT_EQ(automatic->Checked(), 1);
  EXPECT_EQ(manual->Checked(), 0);
  EXPECT_EQ(mainParams.scanningStep, 7);
}

TEST_F(PokazParamsTest, StoredCases) {
  struct Case {
    const char* what;
    StoredValues stored;
    int seconds, manual, automatic, menuMode, scanningStep;
  };
  // Out-of-range numbers are pulled to the nearest limit: 0 seconds becomes 1 and 5000 becomes
  // 999. A missing "bsek" leaves the step at the 5 set before loading, while a stored 0 becomes 1.
  const Case cases[] = {
      {"rs and as both 1: the automatic radio is read last", {{"rs", 1}, {"as", 1}}, 1, 0, 1, 1, 5},
      {"psek 0", {{"psek", 0}}, 1, 1, 0, 1, 5},
      {"psek 5000", {{"psek", 5000}}, 999, 1, 0, 1, 5},
      {"psek 30", {{"psek", 30}}, 30, 1, 0, 1, 5},
      {"bsek 0", {{"bsek", 0}}, 1, 1, 0, 1, 1},
      {"bsek 4", {{"bsek", 4}}, 1, 1, 0, 1, 4},
      {"cvs 0 and 256 in rs", {{"cvs", 0}, {"rs", 256}}, 1, 0, 0, 0, 5},
      {"psek of another type", {{"psek", std::string("7")}}, 1, 1, 0, 1, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Store("\\pokaz", k.stored);
    mainParams.scanningStep = 5;
    auto p = Make();
    p->Load();
    EXPECT_EQ(p->seconds, k.seconds);
    EXPECT_EQ(manual->Checked(), k.manual);
    EXPECT_EQ(automatic->Checked(), k.automatic);
    EXPECT_EQ(p->menuMode, k.menuMode);
    EXPECT_EQ(mainParams.scanningStep, k.scanningStep);
    // Each case stores just some of the names, so without this a value of the previous case would
    // be loaded as well.
    std::filesystem::remove(dir.Path() / "registry.ini");
  }
}

TEST_F(PokazParamsTest, CollectSelectedWordsTakesTheSelectionInListOrder) {
  CSlowoExtended a, b;
  // Selected in the opposite order to their declaration, so the result shows the order of
  // selection.
  b.AppendToSelection();
  a.AppendToSelection();
  auto p = Make();
  p->CollectSelectedWords();
  EXPECT_EQ(p->words, (std::vector<CSlowoExtended*>{&b, &a}));
  CSlowoExtended::ClearSelection();
  // Collecting again on the same object must replace the old words, not add to them.
  p->CollectSelectedWords();
  EXPECT_TRUE(p->words.empty());
}

}  // namespace
