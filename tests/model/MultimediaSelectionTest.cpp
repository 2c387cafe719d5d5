// Media items checked per word: the order of the effects of a check, the
// media-type counters, the template references, the preview box, and the
// relative paths of the media files.
#include <gtest/gtest.h>

#include "shared/model/MultimediaExtended.h"
#include "shared/model/SelectionIndex.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/SzablonExtended.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicListCell.h"
#include "tests/support/LibraryBuilder.h"

namespace {

using rivo::test::MemoryLibrary;

// Returns the count stored for w under the two outer keys 1 and 1, or 0 when a level of the index
// has no entry. Using find at each level keeps the look from adding empty entries, which would
// change the index that the test is watching.
int32_t IndexCount(CSlowoExtended* w) {
  auto a = SelectionIndex.find(1);
  if (a == SelectionIndex.end()) return 0;
  auto b = a->second.find(1);
  if (b == a->second.end()) return 0;
  auto c = b->second.find(w);
  return c == b->second.end() ? 0 : c->second;
}

// What a change closure sees of the item, the counter, the word and the index.
struct Seen {
  const char* who;
  uint8_t itemForWord;
  int32_t typeCount;
  int32_t wordCount;
  int32_t indexCount;
  friend bool operator==(const Seen&, const Seen&) = default;
};

// GoogleTest finds this operator through the type's namespace and prints a failed comparison with
// it. The int cast matters because a uint8_t goes to a stream as a character, so a state of 1
// would print as an unreadable control character.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << s.who << "{" << int(s.itemForWord) << "," << s.typeCount << "," << s.wordCount << ","
             << s.indexCount << "}";
}

// Each change closure takes a snapshot, so the recorded list shows both who was told and what was
// already updated at that moment. The two arguments of Media are the item's id and its media type,
// so this item belongs to the counter of type 1.
TEST(MultimediaSelection, EffectsOfACheckComeInTheirOrderAndReentryChangesNothing) {
  MemoryLibrary lib;
  CCounter& typeCounter = lib.TypeCounter(1);
  CSlowoExtended* w = lib.Word(1);
  CMultimediaExtended* item = lib.Media(1, 1);
  // The second linked item stays unchecked throughout, so the word's cell has to change with one
  // of its two items checked.
  lib.Link(w, item).Link(w, lib.Media(2, 1));
  CGraphicListCellCheck* itemCell = lib.CheckCell(w);
  CGraphicListCellCheck* wordCell = lib.CheckCell(w);
  item->AddCell(itemCell);
  w->AddCell(wordCell);

  std::vector<Seen> seen;
  // Everything is read through references at the moment of the call. A snapshot therefore shows
  // the half-done state inside SetChecked, not the state before or after it.
  auto look = [&](const char* who) {
    seen.push_back({who, item->GetStateForWord(w), typeCounter.counter3, w->checkedMedia, IndexCount(w)});
  };
  itemCell->OnChange = [&](CGraphicListCellCheck* cell) {
    look("item cell");
    // This nested call asks for the state that the item already holds for the word. If it were
    // taken as a new check, the list below would have further entries and counter3 would end above
    // 1.
    item->SetChecked(cell->state, w);  // as a cell's own closure may do
  };
  wordCell->OnChange = [&](CGraphicListCellCheck*) { look("word cell"); };

  item->SetChecked(1, w);
  // On a check the item's state for the word is stored before its cell changes, while all counts
  // are still 0. The type counter and the word's count have risen by the time the word's cell
  // changes, and the index follows after that.
  EXPECT_EQ(seen, (std::vector<Seen>{{"item cell", 1, 0, 0, 0}, {"word cell", 1, 1, 1, 0}}));
  EXPECT_EQ(IndexCount(w), 1);
  EXPECT_EQ(typeCounter.counter3, 1);
  // counter1 rises here, where the item has a cell. For the items without cells further down it
  // stays 0 while counter3 still counts.
  EXPECT_EQ(typeCounter.counter1, 1);

  seen.clear();
  item->SetChecked(0, w);
  // An uncheck keeps the same order: the item's state is 0 while the counts are still 1, then both
  // counts drop before the word's cell changes, and the index entry is taken back last.
  EXPECT_EQ(seen, (std::vector<Seen>{{"item cell", 0, 1, 1, 1}, {"word cell", 0, 0, 0, 1}}));
  EXPECT_EQ(IndexCount(w), 0);
  EXPECT_EQ(item->checkState, 0);
  EXPECT_EQ(typeCounter.counter3, 0);
  EXPECT_EQ(typeCounter.counter1, 0);
}

// The check belongs to the pair of item and word, while checkState sums up the item over its
// words.
TEST(MultimediaSelection, AnItemSharedByTwoWordsIsCheckedForEachApart) {
  MemoryLibrary lib;
  CCounter& counter = lib.TypeCounter(1);
  CSlowoExtended* w = lib.Word(1);
  CSlowoExtended* v = lib.Word(2);
  CMultimediaExtended* item = lib.Media(1, 1);
  lib.Link(w, item).Link(v, item);
  CGraphicListCellCheck* cellW = lib.CheckCell(w);
  CGraphicListCellCheck* cellV = lib.CheckCell(v);
  item->AddCell(cellW);
  item->AddCell(cellV);

  item->SetChecked(1, w);
  EXPECT_EQ(cellW->state, 1);
  EXPECT_EQ(cellV->state, 0) << "a cell of another word is left alone";
  item->SetChecked(1, v);
  // counter3 counts checks, not items: one item checked for two words gives 2.
  EXPECT_EQ(counter.counter3, 2);
  item->SetChecked(0, w);
  // The item stays checked as long as another word holds it: w has let go, v has not.
  EXPECT_EQ(item->checkState, 1);
  EXPECT_EQ(item->GetStateForWord(w), 0);
  EXPECT_EQ(item->GetStateForWord(v), 1);
  EXPECT_EQ(cellW->state, 0);
  EXPECT_EQ(cellV->state, 1);
  EXPECT_EQ(counter.counter3, 1);
  EXPECT_EQ(w->GetCheckState(), 0);
  EXPECT_EQ(v->GetCheckState(), 1);
  item->SetChecked(0, v);
  EXPECT_EQ(item->checkState, 0);
  EXPECT_EQ(counter.counter3, 0);
  // A state of 5 on the unchecked item leaves checkState at 0; the value is not stored as it
  // comes.
  item->SetChecked(5, v);
  EXPECT_EQ(item->checkState, 0);
}

TEST(MultimediaSelection, ItemsWithoutCellsCountOnlyTheirChecks) {
  MemoryLibrary lib;
  CCounter& counter = lib.TypeCounter(4);
  CSlowoExtended* w = lib.Word(1);
  CMultimediaExtended* sound = lib.Media(1, 4);
  // No counter is made for type 6, so checking this item has to get by without one.
  CMultimediaExtended* uncounted = lib.Media(2, 6);
  lib.Link(w, sound).Link(w, uncounted);
  // Setting the word's state passes the check on to its linked items, which is how the counter of
  // type 4 reaches 1 without a direct SetChecked.
  w->SetCheckState(1);
  EXPECT_EQ(counter.counter3, 1);
  EXPECT_EQ(counter.counter1, 0);
  EXPECT_EQ(w->GetCheckState(), 1) << "a type without a counter is still checked";
  w->SetCheckState(0);
  // The repeated uncheck must not count down again, or counter3 would fall to -1.
  w->SetCheckState(0);
  EXPECT_EQ(counter.counter3, 0);
  EXPECT_EQ(counter.counter1, 0);
}

TEST(MultimediaSelection, PreviewBoxFollowsQuietly) {
  MemoryLibrary lib;
  CSlowoExtended* w = lib.Word(1);
  CMultimediaExtended* item = lib.Media(1, 1);
  lib.Link(w, item);
  CGraphicCheckRadio box(nullptr, 0);
  int changes = 0;
  // The closure would count a change raised by the box. It has to stay at 0 because SetChecked
  // sets the box without raising its OnChange.
  box.OnChange = [&changes](TObject*) { ++changes; };
  item->previewCheckBox = &box;
  item->SetChecked(1, w);
  EXPECT_EQ(box.Checked(), 1);
  item->SetChecked(0, w);
  EXPECT_EQ(box.Checked(), 0);
  EXPECT_EQ(changes, 0);
}

TEST(MultimediaSelection, TemplateReferencesCountPerWordAndAnyUncheckForgetsThem) {
  MemoryLibrary lib;
  CSlowoExtended* w = lib.Word(1);
  CSlowoExtended* v = lib.Word(2);
  CMultimediaExtended* item = lib.Media(1, 1);
  lib.Link(w, item).Link(v, item);
  EXPECT_EQ(item->AddWordRef(w), 1);
  EXPECT_EQ(item->AddWordRef(w), 2);
  EXPECT_EQ(item->ReleaseWordRef(w), 1);
  EXPECT_EQ(item->ReleaseWordRef(w), 0);
  // A release with nothing left stays at 0 and does not go negative.
  EXPECT_EQ(item->ReleaseWordRef(w), 0);
  EXPECT_EQ(item->ReleaseWordRef(v), 0);
  // Releasing a word that never had a reference must not leave an entry with the count 0 behind.
  EXPECT_FALSE(item->templateRefs.contains(v));
  item->AddWordRef(w);
  item->SetChecked(0, v);  // not checked for v: only the references go
  // The uncheck was made for v, yet the reference of w is gone too: an uncheck clears the
  // references of both words.
  EXPECT_EQ(item->ReleaseWordRef(w), 0);
}

TEST(MultimediaSelection, FilePathsAreTheTypesFolderAndAPlainFileName) {
  struct Row {
    int32_t idTypu;
    int32_t virtualFlag;
    const wchar_t* uri;
    const wchar_t* folder;
    const wchar_t* path;
  };
  // The rows run in groups: types with a folder, types without one, a virtual item of a type that
  // has a folder, and last the names that are not plain. Without a folder the path is empty too. A
  // name with a separator or a drive colon, the name of the parent folder and an empty name keep
  // the folder but give an empty path.
  const Row rows[] = {
      {1, 0, L"kot.+bmp", L"data\\obr\\", L"data\\obr\\kot.+bmp"},
      {2, 0, L"a", L"data\\zd\\", L"data\\zd\\a"},
      {3, 0, L"a", L"data\\mig\\", L"data\\mig\\a"},
      {4, 0, L"a", L"data\\lek\\", L"data\\lek\\a"},
      {5, 0, L"a", L"data\\oto\\", L"data\\oto\\a"},
      {6, 0, L"a", L"data\\ono\\", L"data\\ono\\a"},
      {9, 0, L"a", L"data\\pal\\", L"data\\pal\\a"},
      {10, 0, L"a", L"data\\fon\\", L"data\\fon\\a"},
      {11, 0, L"a", L"data\\pic\\", L"data\\pic\\a"},
      {12, 0, L"Łąka 1.+jpg", L"data\\sce\\", L"data\\sce\\Łąka 1.+jpg"},
      {0, 0, L"a", L"", L""},
      {7, 0, L"a", L"", L""},
      {8, 0, L"a", L"", L""},
      {13, 0, L"a", L"", L""},
      {-1, 0, L"a", L"", L""},
      {1, 1, L"a", L"", L""},
      {1, 0, L"..\\..\\rivo.od", L"data\\obr\\", L""},
      {1, 0, L"sub/a", L"data\\obr\\", L""},
      {1, 0, L"/etc/passwd", L"data\\obr\\", L""},
      {1, 0, L"C:a", L"data\\obr\\", L""},
      {1, 0, L"..", L"data\\obr\\", L""},
      {1, 0, L"", L"data\\obr\\", L""},
  };
  for (const Row& r : rows) {
    CMultimediaExtended item;
    item.idTypu.SetInteger(r.idTypu);
    item.virtual_.SetInteger(r.virtualFlag);
    item.uri.SetString(r.uri);
    // The name is turned into UTF-8 because the failure message is a narrow stream, which cannot
    // take wide text.
    EXPECT_EQ(item.GetFolder(), r.folder) << r.idTypu << " " << platform::WideToUtf8(r.uri);
    EXPECT_EQ(item.GetFilePath(), r.path) << r.idTypu << " " << platform::WideToUtf8(r.uri);
  }
}

// checkedTemplates is static and so shared by all templates in the process. The rows end with
// state 0, which leaves the count at 0 for tests that run later.
TEST(TemplateState, CountsCheckedTemplatesAndSetsCellsBeforeStoring) {
  MemoryLibrary lib;
  CSzablonExtended t;
  CGraphicListCellCheck* cell = lib.CheckCell(&t);
  t.cells.push_back(cell);
  std::vector<int> storedWhenCellChanged;
  // Records the template's own state while its cell changes, which is still the old one.
  cell->OnChange = [&](CGraphicListCellCheck*) { storedWhenCellChanged.push_back(t.checkState); };
  // States 1 and 2 both count as checked, so going from 1 to 2 keeps the count at 1, and the
  // repeated 0 does not take it below 0.
  const std::pair<uint8_t, int32_t> rows[] = {{1, 1}, {2, 1}, {0, 0}, {0, 0}, {2, 1}, {0, 0}};
  for (auto [state, count] : rows) {
    EXPECT_EQ(t.SetCheckState(state), state);
    EXPECT_EQ(CSzablonExtended::checkedTemplates, count);
    EXPECT_EQ(cell->state, state);
  }
  // Six calls give five entries because the repeated 0 does not change the cell. The values are
  // the states before each change: 0 before 1, 1 before 2, 2 before 0, then 0 before 2 and 2
  // before the last 0.
  EXPECT_EQ(storedWhenCellChanged, (std::vector<int>{0, 1, 2, 0, 2}));
}

}  // namespace
