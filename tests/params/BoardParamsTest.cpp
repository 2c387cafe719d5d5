// The pairs and the choose settings: the board radios both share, their
// stored values, and what a first run, a round trip and stored cases give.
#include <gtest/gtest.h>

#include "shared/params/ChooseParams.h"
#include "shared/params/FillNumberComboBox.h"
#include "shared/params/MemoryParams.h"
#include "tests/params/ParamsFixture.h"

namespace {

using rivo::test::StoredValues;

// Binds two settings objects to controls built without a window, then checks what Load puts into
// the controls and what Save leaves in a temporary settings file. Build makes the controls, Memory
// or Choose ties an object to them, and the assertions read the controls, the object or the stored
// values. A round trip saves from one panel and loads into a second one, so a changed value that
// reappears must have come through the file. Two objects may share a panel, because the board size
// is held in its radios.
const std::vector<std::string> kMemoryNames = {"sShow", "ps", "asd1", "asd2", "dopa", "dopb", "ldop", "gcrm32",
                                               "gcrm44", "gcrm66", "gcrm88", "gcrm1010", "gcrm1616"};
// Has one name more than the pairs list: lini, the row selected in the odd-tiles list. StoredUnder
// looks up only the names it is given, so a value added to Save must be added here too or it goes
// uncompared.
const std::vector<std::string> kChooseNames = {"sShow", "ps", "lini", "asd1", "asd2", "dopa", "dopb", "ldop",
                                               "gcrm32", "gcrm44", "gcrm66", "gcrm88", "gcrm1010", "gcrm1616"};

// The controls of one pairs or choose panel.
struct BoardPanel {
  CGraphicCheckRadio* sound = nullptr;
  params::TBoardRadios board{};
  CGraphicComboBox* count = nullptr;
  CGraphicComboBox* oddTiles = nullptr;
  std::vector<CGraphicComboBox*> left, right;
};

class BoardParamsTest : public rivo::test::ParamsTest {
 protected:
  // NewPanel has to come first. Without it the radios of group 1 would join those of the panel
  // built before, and the two boards would mix.
  BoardPanel Build() {
    NewPanel();
    BoardPanel p;
    p.sound = Check();
    p.board = BoardRadios(1);
    p.count = Combo({1, 2, 3, 4});
    // Starts empty. Load fills it with as many rows as the board allows, for example 2 for 4x4.
    p.oddTiles = new CGraphicComboBox(Panel());
    for (int i = 0; i < 4; ++i) {
      // The values skip 3, so from index 3 on the index is one less than the value: index 3 holds
      // 4 and index 5 holds 6. The tests compare indexes, not values.
      p.left.push_back(Combo({0, 1, 2, 4, 5, 6}));
      p.right.push_back(Combo({0, 1, 2, 4, 5, 6}));
    }
    return p;
  }
  std::unique_ptr<CMemoryParams> Memory(BoardPanel& p) {
    auto m = std::make_unique<CMemoryParams>(&mainParams);
    // Bind gets the addresses of p.left and p.right, so the panel must stay where it is
    // afterwards. The tests declare the panel before the object, which means the object is
    // destroyed first.
    m->Bind(nullptr, screen, p.count, &p.left, &p.right, {1, 4, 2, 6, 5}, p.sound, nullptr, nullptr, nullptr, nullptr,
            p.board, rivo::test::kOptionsKey);
    return m;
  }
  std::unique_ptr<CChooseParams> Choose(BoardPanel& p) {
    auto c = std::make_unique<CChooseParams>(&mainParams);
    c->Bind(nullptr, screen, p.count, &p.left, &p.right, {1, 4, 2, 6, 5}, p.sound, nullptr, nullptr, nullptr, nullptr,
            p.board, p.oddTiles, rivo::test::kOptionsKey);
    return c;
  }
  // The states come in radio order, 3x2, 4x4, 6x6, 8x8, 10x10, 16x16, so {0, 1, 0, 0, 0, 0} is a
  // 4x4 board.
  static std::vector<int> Board(const BoardPanel& p) { return States({p.board.begin(), p.board.end()}); }

  CScreen screen;
};

// Both objects are bound to one panel. Only m sets the radios, and c has to read the same size
// from them.
TEST_F(BoardParamsTest, BothClassesReadTheBoardFromTheFirstRadioOn) {
  BoardPanel p = Build();
  auto m = Memory(p);
  auto c = Choose(p);
  EXPECT_EQ(m->drawerConstants, (std::vector<int32_t>{-1, 10, 10, 10}));
  EXPECT_EQ(c->drawerConstants, (std::vector<int32_t>{-1, 10, 10, 10}));
  struct Case {
    int columns, rows, radio, readColumns, readRows;
  };
  // The last three sizes have no radio of their own: 2x3 and 3x3 turn on the 3x2 radio and 2x8 the
  // 4x4 one, so the size read back differs from the size set.
  const Case cases[] = {{3, 2, 0, 3, 2},   {4, 4, 1, 4, 4},    {6, 6, 2, 6, 6},  {8, 8, 3, 8, 8},
                        {10, 10, 4, 10, 10}, {16, 16, 5, 16, 16}, {2, 3, 0, 3, 2}, {3, 3, 0, 3, 2},
                        {2, 8, 1, 4, 4}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.columns) + "x" + std::to_string(k.rows));
    m->SetGridRadios(k.columns, k.rows);
    std::vector<int> expected(6, 0);
    expected[static_cast<size_t>(k.radio)] = 1;
    EXPECT_EQ(Board(p), expected);
    EXPECT_EQ(m->GetColumns(), k.readColumns);
    EXPECT_EQ(c->GetColumns(), k.readColumns);
    EXPECT_EQ(m->GetRows(), k.readRows);
    EXPECT_EQ(c->GetRows(), k.readRows);
  }
  // With no radio on, the size falls back to 3 by 3, which is not the size of any radio.
  for (CGraphicCheckRadio* r : p.board) r->SetChecked(0);
  EXPECT_EQ(m->GetColumns(), 3);
  EXPECT_EQ(m->GetRows(), 3);
  EXPECT_EQ(c->GetRows(), 3);
}

TEST_F(BoardParamsTest, PairsFirstRunSaveAndRoundTrip) {
  BoardPanel p = Build();
  // Turned on beforehand, so that the 0 expected below must be the work of Load.
  p.sound->SetChecked(1);
  auto m = Memory(p);
  m->Load();
  EXPECT_TRUE(KeyExists("\\memory"));
  EXPECT_EQ(m->sShow, 2);
  EXPECT_EQ(p.sound->Checked(), 0);
  EXPECT_EQ(Board(p), (std::vector<int>{0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(Indexes(p.left), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(Indexes(p.right), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(p.count->ItemIndex(), -1);  // no default: kept
  m->Save();
  // dopa and dopb hold the selected indexes, each followed by a blank, the last one too. ldop is
  // also an index, with -1 for no selection. The 4x4 board is stored twice, as asd1 with asd2 and
  // as gcrm44.
  EXPECT_EQ(StoredUnder("\\memory", kMemoryNames),
            (StoredValues{{"sShow", 2}, {"ps", 0}, {"asd1", 4}, {"asd2", 4}, {"dopa", "1 0 0 0 "},
                          {"dopb", "1 0 0 0 "}, {"ldop", -1}, {"gcrm32", 0}, {"gcrm44", 1}, {"gcrm66", 0},
                          {"gcrm88", 0}, {"gcrm1010", 0}, {"gcrm1616", 0}}));

  // The new values differ from the first-run ones, so a Load that fell back to defaults would be
  // noticed. Index 5 in the third left row stands for the value 6.
  m->sShow = 9;
  p.sound->SetChecked(1);
  m->SetGridRadios(16, 16);
  p.left[2]->SetItemIndex(5);
  p.right[0]->SetItemIndex(3);
  p.count->SetItemIndex(2);
  m->Save();
  BoardPanel q = Build();
  auto n = Memory(q);
  n->Load();
  EXPECT_EQ(n->sShow, 9);
  EXPECT_EQ(q.sound->Checked(), 1);
  EXPECT_EQ(Board(q), (std::vector<int>{0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(Indexes(q.left), (std::vector<int>{1, 0, 5, 0}));
  EXPECT_EQ(Indexes(q.right), (std::vector<int>{3, 0, 0, 0}));
  EXPECT_EQ(q.count->ItemIndex(), 2);
}

TEST_F(BoardParamsTest, ChooseFirstRunSaveAndRoundTrip) {
  BoardPanel p = Build();
  auto c = Choose(p);
  c->Load();
  EXPECT_TRUE(KeyExists("\\choose"));
  EXPECT_EQ(c->showValue, 2);
  EXPECT_EQ(Board(p), (std::vector<int>{0, 1, 0, 0, 0, 0}));
  // A 4x4 board offers two rows and none is selected, which is why lini is saved as -1 below.
  EXPECT_EQ(p.oddTiles->ItemCount(), 2);
  EXPECT_EQ(p.oddTiles->ItemIndex(), -1);
  EXPECT_EQ(Indexes(p.left), (std::vector<int>{1, 0, 0, 0}));
  c->Save();
  EXPECT_EQ(StoredUnder("\\choose", kChooseNames),
            (StoredValues{{"sShow", 2}, {"ps", 0}, {"lini", -1}, {"asd1", 4}, {"asd2", 4}, {"dopa", "1 0 0 0 "},
                          {"dopb", "1 0 0 0 "}, {"ldop", -1}, {"gcrm32", 0}, {"gcrm44", 1}, {"gcrm66", 0},
                          {"gcrm88", 0}, {"gcrm1010", 0}, {"gcrm1616", 0}}));

  p.sound->SetChecked(1);
  c->SetGridRadios(8, 8);
  // Refilled after the radios change, because the number of rows offered follows the board. For
  // 8x8 it is 7, so index 6 is the last row; the list filled by Load had only 2.
  FillNumberComboBox(p.oddTiles, c->OddTilesOffered());
  p.oddTiles->SetItemIndex(6);
  p.right[3]->SetItemIndex(4);
  c->Save();
  BoardPanel q = Build();
  auto d = Choose(q);
  d->Load();
  EXPECT_EQ(q.sound->Checked(), 1);
  EXPECT_EQ(Board(q), (std::vector<int>{0, 0, 0, 1, 0, 0}));
  // Load has to settle the board first, then fill the list, then select lini: index 6 exists only
  // once the seven rows of 8x8 are there.
  EXPECT_EQ(q.oddTiles->ItemCount(), 7);
  EXPECT_EQ(q.oddTiles->ItemIndex(), 6);
  EXPECT_EQ(Indexes(q.right), (std::vector<int>{1, 0, 0, 4}));
}

TEST_F(BoardParamsTest, StoredCases) {
  struct Case {
    const char* what;
    StoredValues stored;
    int sound;  // pairs; the choose object turns any number but 0 on
    int chooseSound;
    std::vector<int> board;
    int oddTiles;  // rows the choose list offers
  };
  // Stored radio values win over asd1 and asd2: 10/10 with gcrm66 at 1 gives the 6x6 board and 4
  // rows. Without radio values the size picks the radio, and with neither the board is 4x4. Six
  // stored zeros turn that default off as well, which leaves one row.
  const Case cases[] = {
      {"ps 256", {{"ps", 256}}, 0, 1, {0, 1, 0, 0, 0, 0}, 2},
      {"ps 1", {{"ps", 1}}, 1, 1, {0, 1, 0, 0, 0, 0}, 2},
      {"ps of another type", {{"ps", std::string("1")}}, 0, 0, {0, 1, 0, 0, 0, 0}, 2},
      {"asd 8/8", {{"asd1", 8}, {"asd2", 8}}, 0, 0, {0, 0, 0, 1, 0, 0}, 7},
      {"asd 8/8, gcrm88 0, gcrm1010 1", {{"asd1", 8}, {"asd2", 8}, {"gcrm88", 0}, {"gcrm1010", 1}}, 0, 0,
       {0, 0, 0, 0, 1, 0}, 10},
      {"asd 10/10, gcrm66 1, the others 0",
       {{"asd1", 10}, {"asd2", 10}, {"gcrm32", 0}, {"gcrm44", 0}, {"gcrm66", 1}, {"gcrm88", 0}, {"gcrm1010", 0},
        {"gcrm1616", 0}},
       0, 0, {0, 0, 1, 0, 0, 0}, 4},
      {"all radios 0",
       {{"gcrm32", 0}, {"gcrm44", 0}, {"gcrm66", 0}, {"gcrm88", 0}, {"gcrm1010", 0}, {"gcrm1616", 0}}, 0, 0,
       {0, 0, 0, 0, 0, 0}, 1},
      {"asd 3/2", {{"asd1", 3}, {"asd2", 2}}, 0, 0, {1, 0, 0, 0, 0, 0}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Store("\\memory", k.stored);
    Store("\\choose", k.stored);
    BoardPanel p = Build();
    auto m = Memory(p);
    m->Load();
    EXPECT_EQ(p.sound->Checked(), k.sound);
    EXPECT_EQ(Board(p), k.board);
    BoardPanel q = Build();
    auto c = Choose(q);
    c->Load();
    EXPECT_EQ(q.sound->Checked(), k.chooseSound);
    EXPECT_EQ(Board(q), k.board);
    EXPECT_EQ(q.oddTiles->ItemCount(), k.oddTiles);
    if (k.board == std::vector<int>(6, 0)) {
      EXPECT_EQ(m->GetColumns() * 10 + m->GetRows(), 33);
      EXPECT_EQ(c->GetColumns() * 10 + c->GetRows(), 33);
    }
    // Store writes just the names a case lists, so older values would leak into the next case. The
    // zeros of "all radios 0" would keep "asd 3/2" from showing its radio.
    std::filesystem::remove(dir.Path() / "registry.ini");
  }
}

TEST_F(BoardParamsTest, LiniSelectsInTheRefilledListAndAValueOfAnotherTypeReadsAsZeroOrEmpty) {
  Store("\\choose", {{"asd1", 10}, {"asd2", 10}, {"lini", 7}, {"dopa", 3}, {"sShow", std::string("5")}});
  BoardPanel p = Build();
  // Selected in advance to show that the unusable dopa leaves the row alone; the first-run default
  // would give index 1.
  p.left[0]->SetItemIndex(2);
  auto c = Choose(p);
  c->Load();
  EXPECT_EQ(p.oddTiles->ItemCount(), 10);
  EXPECT_EQ(p.oddTiles->ItemIndex(), 7);
  EXPECT_EQ(c->showValue, 0);
  // A number where a text belongs reads as the empty text: no row changes.
  EXPECT_EQ(Indexes(p.left), (std::vector<int>{2, -1, -1, -1}));
  // An index beyond the refilled list selects nothing.
  Store("\\choose", {{"asd1", 3}, {"asd2", 2}, {"lini", 7}});
  // The second Store replaced asd1, asd2 and lini and left the other values in place. A 3x2 board
  // offers one row, so 7 is out of range.
  BoardPanel q = Build();
  Choose(q)->Load();
  EXPECT_EQ(q.oddTiles->ItemCount(), 1);
  EXPECT_EQ(q.oddTiles->ItemIndex(), -1);
}

TEST_F(BoardParamsTest, AnUnwritableSettingsFileLosesNothingInMemory) {
  BoardPanel p = Build();
  auto m = Memory(p);
  auto c = Choose(p);
  m->SetGridRadios(6, 6);
  p.sound->SetChecked(1);
  m->sShow = 4;
  // A folder stands where the settings file is expected, so the file cannot be opened for writing.
  std::filesystem::create_directories(dir.Path() / "folder");
  UseStore(dir.Path() / "folder");
  EXPECT_NO_THROW(m->Save());
  EXPECT_NO_THROW(c->Save());
  EXPECT_EQ(Board(p), (std::vector<int>{0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(p.sound->Checked(), 1);
  EXPECT_EQ(m->sShow, 4);
  UseStore(dir.Path() / "registry.ini");
  // The next Save follows the changed path and writes the state the controls still hold, with no
  // Load in between.
  m->Save();
  EXPECT_EQ(std::get<int32_t>(StoredUnder("\\memory", {"gcrm66"}).at("gcrm66")), 1);
}

}  // namespace
