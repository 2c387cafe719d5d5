// The helpers every settings object shares: index lists, the number combo
// box, the integer conversions and the constructor's check.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/Exception.h"
#include "shared/params/ChooseParams.h"
#include "shared/params/ControlValues.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/params/FillNumberComboBox.h"
#include "shared/params/MemoryParams.h"
#include "shared/params/PodpisParams.h"
#include "shared/params/PokazParams.h"
#include "shared/params/SettingsKey.h"
#include "shared/ui/CTInteger.h"
#include "tests/params/ParamsFixture.h"

namespace {

using rivo::test::ParamsTest;

// Cases for what the settings classes have in common. They write to the fixture's store through
// Store or a settings key and read back controls, plain values or raised errors; some point the
// store at a folder to make reading and writing fail.
class SettingsValuesTest : public ParamsTest {
 protected:
  // Four row boxes of six rows, each at index 1 so a kept state shows.
  std::vector<CGraphicComboBox*> Rows() {
    std::vector<CGraphicComboBox*> rows;
    for (int i = 0; i < 4; ++i) {
      // The entries skip 3, so from the fourth row on index and entry differ: index 4 holds 5. A
      // list that stored entries instead of indexes would be noticed.
      rows.push_back(Combo({0, 1, 2, 4, 5, 6}));
      rows.back()->SetItemIndex(1);
    }
    return rows;
  }
};

TEST_F(SettingsValuesTest, IndexListsLoadTokenByTokenAndSaveEveryRow) {
  struct Case {
    std::optional<std::string> stored;  // nothing: the value is missing
    std::vector<int> indexes;
  };
  // Tokens are split at single blanks and go to the boxes in order. In "4  2" the empty token
  // between the blanks counts as 0, giving 4, 0, 2, and the fourth box keeps its 1. An unreadable
  // token such as "x" also gives 0, while an empty text touches no box.
  const Case cases[] = {
      {"4 0 0 0 ", {4, 0, 0, 0}},
      {"4 0", {4, 0, 1, 1}},
      {"4  2", {4, 0, 2, 1}},
      {"x 3", {0, 3, 1, 1}},
      {"5 4 3 2 1 0 ", {5, 4, 3, 2}},  // extra tokens are passed by
      {"", {1, 1, 1, 1}},
      {std::nullopt, {2, 0, 3, 1}},  // the default text "2 0 3"
  };
  const params::CSettingsKey key(rivo::test::kOptionsKey, "\\lists");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(missing)"));
    std::vector<CGraphicComboBox*> rows = Rows();
    if (c.stored) Store("\\lists", {{"dopa", *c.stored}});
    // The missing case needs a name of its own, because "dopa" is still in the store from the
    // cases before it.
    key.LoadIndexList(c.stored ? "dopa" : "missing", &rows, L"2 0 3");
    EXPECT_EQ(Indexes(rows), c.indexes);
  }
  std::vector<CGraphicComboBox*> rows = Rows();
  rows[0]->SetItemIndex(4);
  // A box without a selection is written as -1, so its place in the list is kept and the boxes
  // after it would not shift.
  rows[3]->SetItemIndex(-1);
  EXPECT_EQ(params::IndexListText(rows), L"4 1 1 -1 ");
}

TEST_F(SettingsValuesTest, FillNumberComboBoxGrowsAndShrinksAtTheEnd) {
  CGraphicComboBox* box = new CGraphicComboBox(Panel());
  int changes = 0;
  box->OnChange = [&](TObject*) { ++changes; };
  FillNumberComboBox(box, 3);
  ASSERT_EQ(box->ItemCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const CGraphicListRow* row = box->GetItem(i);
    // Each row carries its number three times: in the text after two blanks, in dataValue, and in
    // the CTInteger behind data.
    EXPECT_EQ(CGraphicComboBox::GetRowText(row), L"  " + std::to_wstring(i + 1));
    EXPECT_EQ(row->dataValue, i + 1);
    EXPECT_EQ(static_cast<const CTInteger*>(row->data)->GetValue(), i + 1);
  }
  // Filling an empty box selects nothing; the caller has to choose a row.
  EXPECT_EQ(box->ItemIndex(), -1);

  // The last row is selected so that shrinking to one row removes the selection. The index falls
  // from 2 to 0 and one change is reported; the counter is cleared first because selecting may
  // report a change too.
  box->SetItemIndex(2);
  changes = 0;
  FillNumberComboBox(box, 1);
  EXPECT_EQ(box->ItemCount(), 1);
  EXPECT_EQ(box->ItemIndex(), 0);
  EXPECT_EQ(changes, 1);
  FillNumberComboBox(box, 1);  // the same number changes nothing
  EXPECT_EQ(box->ItemCount(), 1);
  FillNumberComboBox(box, 0);
  EXPECT_EQ(box->ItemCount(), 0);
  FillNumberComboBox(box, 26);  // the numbers go with the box (LeakSanitizer)
  EXPECT_EQ(box->GetItem(25)->dataValue, 26);
}

TEST_F(SettingsValuesTest, IntegerConversions) {
  EXPECT_EQ(params::StrToInt(L"42"), 42);
  EXPECT_EQ(params::StrToInt(L"-7"), -7);
  // The whole text has to be a number: a trailing letter or blank is refused like a leading one,
  // and 99999999999 lies beyond the 32-bit limit of 2147483647.
  for (const wchar_t* bad : {L"", L"x7", L"7x", L"4 ", L"99999999999"}) {
    EXPECT_THROW(params::StrToInt(bad), EConvertError) << bad;
    EXPECT_EQ(params::StrToIntDef(bad, 2), 2) << bad;
  }
}

TEST_F(SettingsValuesTest, EverySettingsClassRefusesNullMainSettings) {
  const std::function<void()> makers[] = {
      [] { CPokazParams p(nullptr); }, [] { CMemoryParams p(nullptr); }, [] { CCwiczeniaParams p(nullptr); },
      [] { CPodpisParams p(nullptr); }, [] { CChooseParams p(nullptr); },
  };
  for (const auto& make : makers) {
    try {
      make();
      // Records the failure without leaving the test, so the remaining classes are still tried.
      ADD_FAILURE() << "nothing was raised";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), L"MainParams can't be null");
    }
  }
}

TEST_F(SettingsValuesTest, AnUnreadableOrUnwritableStoreGivesNothingAndRaisesNothing) {
  // A folder at the store's path exists but can be neither read nor written as a file, which makes
  // each operation below fail.
  std::filesystem::create_directories(dir.Path() / "folder");
  UseStore(dir.Path() / "folder");
  const params::CSettingsKey key(rivo::test::kOptionsKey, "\\any");
  EXPECT_NO_THROW(key.Create());
  EXPECT_EQ(key.Number("n"), std::nullopt);
  EXPECT_EQ(key.Text("t"), std::nullopt);
  EXPECT_NO_THROW(key.WriteNumber("n", 1));
  EXPECT_NO_THROW(key.WriteText("t", L"x"));
}

TEST_F(SettingsValuesTest, UnboundObjectsAndAnUnwritableFileRaiseNothingAndLoseNothing) {
  CScreen screen;
  CPokazParams pokaz(&mainParams);
  // Just the screen and the key are given here; the radios stay null. The four objects after it
  // are not bound at all.
  pokaz.Bind(nullptr, nullptr, nullptr, &screen, nullptr, rivo::test::kOptionsKey);
  CMemoryParams memory(&mainParams);
  CCwiczeniaParams cwiczenia(&mainParams);
  CPodpisParams podpis(&mainParams);
  CChooseParams choose(&mainParams);
  IParams* const objects[] = {&pokaz, &memory, &cwiczenia, &podpis, &choose};
  // Nothing bound: every control reads as off, and the store still works.
  for (IParams* p : objects) {
    EXPECT_NO_THROW(p->Load());
    EXPECT_NO_THROW(p->Save());
  }
  // Packs both defaults into one number: 3 columns and 3 rows give 3 * 10 + 3 = 33.
  EXPECT_EQ(memory.GetColumns() * 10 + memory.GetRows(), 33);
  EXPECT_FALSE(cwiczenia.IsAllWords());
  EXPECT_EQ(cwiczenia.GetChoiceCount(), 2);

  // Set before the store is made unusable, so a save that reset or reloaded its object on failure
  // would lose these values.
  pokaz.seconds = 40;
  memory.sShow = 6;
  choose.showValue = 8;
  std::filesystem::create_directories(dir.Path() / "folder");
  UseStore(dir.Path() / "folder");
  for (IParams* p : objects) EXPECT_NO_THROW(p->Save());
  EXPECT_EQ(pokaz.seconds, 40);
  EXPECT_EQ(memory.sShow, 6);
  EXPECT_EQ(choose.showValue, 8);
  // Written once the file can be written again.
  UseStore(dir.Path() / "registry.ini");
  pokaz.Save();
  // The value survived the failed save in the object, so a later save alone is enough to store it.
  EXPECT_EQ(std::get<int32_t>(StoredUnder("\\pokaz", {"psek"}).at("psek")), 40);
}

// The program's side of the callbacks, as its window binds them.
struct Window {
  void Refresh() { ++refreshes; }
  // One way out for each path of the trampoline: an Exception for an empty name, a standard
  // exception for "std", and otherwise ten times the kind, so 3 gives 30.
  int32_t Save(const UnicodeString& name, int32_t kind) {
    if (name.empty()) throw Exception(L"Brak nazwy");
    if (name == L"std") throw std::runtime_error("other");
    return kind * 10;
  }
  int refreshes = 0;
};

TEST_F(SettingsValuesTest, CallbacksCallTheBoundMethodAndTheTemplateTrampolineNeverThrows) {
  Window window;
  TRefreshCallback unset;
  EXPECT_FALSE(unset.IsSet());
  // The method is a template argument and the window a plain pointer, so the window has to outlive
  // the callback.
  TRefreshCallback refresh = params::BindCallback<&Window::Refresh>(&window);
  ASSERT_TRUE(refresh.IsSet());
  EXPECT_EQ(refresh.object, &window);
  refresh();
  refresh();
  EXPECT_EQ(window.refreshes, 2);
  TSaveTemplateCallback save = params::BindSaveTemplate<&Window::Save>(&window);
  EXPECT_EQ(save(L"szablon", 3), 30);
  // Both kinds of exception come back as -1, which the caller must treat as a failed save.
  EXPECT_EQ(save(L"", 3), -1);
  EXPECT_EQ(save(L"std", 3), -1);
}

}  // namespace
