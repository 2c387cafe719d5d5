// The resource manager's window headless on a copy of an installation with a
// small library: the start-up (local author, predefined rows, status texts),
// the words of a group's subtree, the hint's tail, the choice trees' check
// rules, the group editor's save and delete, the availability changes in
// both stores, and the help and about panels' toolbar states; and the hint
// bubbles and the list headers as they are seen at both screen sizes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/manager/HintBubble.h"
#include "app/manager/ManagerErrorReport.h"
#include "app/manager/ManagerMessages.h"
#include "app/manager/Zarzadzanie.h"
#include "app/shell/AboutPanel.h"
#include "app/shell/FontStyles.h"
#include "app/shell/HelpPanel.h"
#include "platform/Paths.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/db/DBFExtended.h"
#include "shared/db/DBField.h"
#include "shared/db/TemplateStore.h"
#include "shared/model/Grupa.h"
#include "shared/model/Slowo.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicHtmlView.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicTreeView.h"
#include "shared/ui/ShowMessagesExtended.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PngFile.h"
#include "tests/support/TempDir.h"

namespace {

// The database's reason for the triggers' refusals, after a save's text.
UnicodeString Refused(const wchar_t* text) {
  return UnicodeString(text) + L"\nZapis naruszyłby powiązania danych w bazie";
}
}  // namespace

namespace {

namespace fs = std::filesystem;
using manager::TZarzadzanie;

// Groups: 1 Zwierzęta > 2 Ssaki > 4 Koty > 5 Małe, 1 > 3 Ptaki; 6 a
// predefined group; 7 Inne > 8 Pojazdy; 9 and 10 point at each other.
constexpr char kLibrary[] = R"(
insert into Grupy (idGrupy, nadGrupa, nazwaWyswietlana, predefiniowana, dostepny) values
  (1, NULL, 'Zwierzęta', 0, 1), (2, 1, 'Ssaki', 0, 1), (3, 1, 'Ptaki', 0, 1), (4, 2, 'Koty', 0, 1),
  (5, 4, 'Małe', 0, 1), (6, NULL, 'Gotowe', 1, 1), (7, NULL, 'Inne', 0, 1), (8, 7, 'Pojazdy', 0, 1),
  (9, 10, 'Cykl A', 0, 1), (10, 9, 'Cykl B', 0, 1);
insert into Slowa (idSlowa, nazwa, napis, predefiniowane, dostepny, liczbaSylab, przesylabowane) values
  (1, 'kot', 'Kot', 0, 1, 1, 'kot'), (2, 'łódka', 'łódka', 0, 1, 2, 'łód-ka'), (3, 'LODY', 'lody', 0, 1, 2, 'lo-dy'),
  (4, 'auto', 'Auto', 0, 1, 2, 'au-to'), (5, 'pies', 'pies', 1, 1, 1, 'pies'), (6, 'a-zebra', 'Zebra', 0, 1, 2, 'ze-bra'),
  (7, 'koło', 'koło', 0, 1, 2, 'ko-ło');
insert into PrzynaleznosciDoGrupy (idSlowa, idGrupy) values
  (1, 2), (1, 4), (2, 2), (2, 3), (3, 4), (4, 8), (5, 2), (6, 3), (7, 9), (7, 10);
)";

class ZarzadzanieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rivo::test::CopyCachedAdminInstallation("init", "init", Home()), "");
    rivo::test::ExecOnDataFile(Home() / "rivo.od", kLibrary);
    ::setenv("RIVO_HOME", Home().c_str(), 1);
    FillDbFormatSettings();
  }
  void TearDown() override {
    window.reset();
    database.reset();
    platform::SetLoopExceptionHook({});
    platform::headless::SetMonitors({});
    ::unsetenv("RIVO_HOME");
  }
  fs::path Home() const { return dir.Path() / "Rivo"; }

  static void SetUpTestSuite() { platform::StartWindowSystem(platform::WindowBackend::Headless); }

  void Start(int w = 1280, int h = 1024) {
    platform::headless::SetMonitors({TRect{0, 0, w, h}});
    screen = std::make_unique<CScreen>();
    shell::RegisterFontStyles(GetFontsContainer(), *screen);
    if (!database) database = std::make_unique<rivo::test::InstallationDatabase>(Home());
    manager::ManagerStartup startup;
    startup.screen = screen.get();
    startup.database = &**database;
    startup.status = [this](const UnicodeString& text) { statuses.push_back(text); };
    window = std::make_unique<TZarzadzanie>(std::move(startup));
    window->Show();
    platform::ProcessMessages();
  }
  // The next box is answered with the result; its text is recorded.
  void Answer(int result) {
    platform::PostCall(0, {}, [this, result] {
      ShowMessagesExtended& box = SharedMessages();
      if (!box.Showing()) return answered.push_back(L"(no box)");
      answered.push_back(box.MessageLabel()->Text);
      box.CloseMessage(result);
    });
  }
  CGraphicTreeNode* Node(CGraphicTreeView* tree, const UnicodeString& name) const {
    for (const auto& row : tree->rows)
      if (row->CellCount() > 0 && row->Cell(0)->GetText() == name) return dynamic_cast<CGraphicTreeNode*>(row.get());
    return nullptr;
  }
  void Select(const UnicodeString& group) {
    CGraphicTreeNode* node = Node(window->groupTree, group);
    ASSERT_NE(node, nullptr) << platform::WideToUtf8(group);
    window->groupTree->SelectRow(node, -1, {});
    platform::ProcessMessages();
  }
  std::vector<std::string> Words() const {
    std::vector<std::string> words;
    for (const auto& row : window->wordList->rows) words.push_back(platform::WideToUtf8(row->Cell(0)->GetText()));
    return words;
  }
  int64_t Count(const std::string& sql) { return rivo::test::QueryInt(**database, platform::Utf8ToWide(sql)); }
  CGraphicListCellCheck* Box(CGraphicListRow* row) const {
    return dynamic_cast<CGraphicListCellCheck*>(row->Cell(1));
  }
  // A click on the box: the toolkit flips it and calls its closure, whose
  // posted handler runs next.
  // The answers go after the posted handler, into its boxes.
  void ClickBox(CGraphicListCellCheck* box, std::initializer_list<int> answers) {
    box->Toggle();
    for (int answer : answers) Answer(answer);
    platform::ProcessMessages();
  }

  rivo::test::TempDir dir;
  std::unique_ptr<CScreen> screen;
  std::unique_ptr<rivo::test::InstallationDatabase> database;
  std::unique_ptr<TZarzadzanie> window;
  std::vector<UnicodeString> statuses;
  std::vector<UnicodeString> answered;
};

TEST_F(ZarzadzanieTest, StartAddsOneLocalAuthorAndLoadsOnlyOwnRecords) {
  Start();
  const std::vector<UnicodeString> steps{L"Ładowanie grafik",
                                         L"Inicjalizacja grafik.",
                                         L"Ładowanie zasobów z bazy. Grupy",
                                         L"Ładowanie zasobów z bazy. Słowa.",
                                         L"Ładowanie zasobów z bazy. Multimedia.",
                                         L"Generowanie powiązań (1/2).",
                                         L"Kontynuacja generowania powiązań (2/2)."};
  EXPECT_EQ(statuses, steps);
  EXPECT_EQ(Count("select count(*) from Tworcy where lokalny = -1"), 1);
  EXPECT_EQ(Count("select length(uniqueId) from Tworcy where lokalny = -1"), 22);
  EXPECT_EQ(window->marginX, 10);
  EXPECT_FALSE(window->groupMap->contains(6));
  EXPECT_FALSE(window->wordMap->contains(5));
  EXPECT_EQ(Node(window->groupTree, L"Gotowe"), nullptr);
  window.reset();
  Start();
  EXPECT_EQ(Count("select count(*) from Tworcy"), 1);
}

TEST_F(ZarzadzanieTest, AGroupListsItsSubtreesWordsOnceInNameOrder) {
  Start();
  // Nothing selected: both add buttons on, the others off.
  EXPECT_FALSE(window->groupEditButton->Enabled());
  EXPECT_FALSE(window->wordEditButton->Enabled());
  Select(L"Zwierzęta");
  // By `nazwa`, case ignored: "a-zebra" (shown "Zebra") first, "LODY"
  // before "łódka"; "Kot" once though in Ssaki and Koty, "łódka" once
  // though in two siblings; no predefined "pies", no "Auto" of another tree.
  EXPECT_EQ(Words(), (std::vector<std::string>{"Zebra", "Kot", "lody", "łódka"}));
  EXPECT_FALSE(window->groupEditButton->Enabled());  // a top-level group
  Select(L"Ssaki");
  EXPECT_EQ(Words(), (std::vector<std::string>{"Kot", "lody", "łódka"}));
  EXPECT_TRUE(window->groupEditButton->Enabled());
  EXPECT_TRUE(window->groupDeleteButton->Enabled());
  window->wordList->SelectRow(window->wordList->rows[0].get(), -1, {});
  EXPECT_TRUE(window->wordEditButton->Enabled());
  // The cycle is cut: "Cykl B" stands at the top, "Cykl A" below it, and
  // their shared word is listed once.
  Select(L"Cykl B");
  EXPECT_EQ(Words(), (std::vector<std::string>{"koło"}));
  EXPECT_EQ(Node(window->groupTree, L"Cykl A")->parent, Node(window->groupTree, L"Cykl B"));
}

TEST_F(ZarzadzanieTest, HintTailRules) {
  struct Case {
    int h, m, screenHeight, t, a, b;
  };
  // Room both ways; too little above (the top meets the screen's top); too
  // little below (the bottom meets the screen's bottom); at 1024×768 too.
  const Case cases[] = {{200, 500, 1024, 40, 80, 80},  {200, 50, 1024, 40, 30, 130}, {200, 1000, 1024, 40, 156, 4},
                        {300, 700, 768, 40, 212, 48}, {300, 100, 768, 40, 80, 180}, {201, 400, 768, 40, 80, 81}};
  for (const Case& c : cases) {
    const manager::HintTail tail = manager::PlaceHintTail(c.h, c.m, c.screenHeight, c.t);
    EXPECT_EQ(tail.a, c.a) << c.m;
    EXPECT_EQ(tail.b, c.b) << c.m;
    EXPECT_EQ(tail.a + c.t + tail.b, c.h) << c.m;
    // The bubble's top, y = r − a − t/2, on the screen and its bottom too.
    const int top = c.m - tail.a - c.t / 2;
    EXPECT_GE(top, 0) << c.m;
    EXPECT_LE(top + c.h, c.screenHeight) << c.m;
  }
}

TEST_F(ZarzadzanieTest, HintBubbleStaysOnTheScreenAndWrapsToTheOtherList) {
  Start();
  Select(L"Zwierzęta");
  // The pointer from a group row onto a word row: the word's bubble stays.
  auto middle = [](CGraphicListView* list, CGraphicListRow* row) {
    const TRect r = list->AbsoluteRect();
    return TPoint{r.Left + 40, r.Top + list->GetRowTop(row) + row->height / 2};
  };
  const TPoint g = middle(window->groupTree, Node(window->groupTree, L"Zwierzęta"));
  platform::headless::MouseMove(window->Handle(), g.X, g.Y);
  platform::headless::Click(window->Handle(), g.X, g.Y);
  platform::ProcessMessages();
  EXPECT_EQ(window->groupTree->selectedRow, Node(window->groupTree, L"Zwierzęta"));
  EXPECT_TRUE(window->hintBubble->Visible());
  EXPECT_EQ(window->hintLabel->Text, L"Nazwa: Zwierzęta\n\nOpis: ");
  const TPoint w = middle(window->wordList, window->wordList->rows[1].get());
  platform::headless::MouseMove(window->Handle(), w.X, w.Y);
  platform::ProcessMessages();
  EXPECT_TRUE(window->hintBubble->Visible());
  EXPECT_EQ(window->hintLabel->Text.substr(0, 11), L"Nazwa: Kot\n");
  // Its tail stands over the list's left edge, and it is the bubble's own
  // picture, not a box.
  EXPECT_LT(window->hintBubble->Left(), window->wordsPanel->Left() + window->wordList->Left());
  EXPECT_GT(window->hintBubble->Left() + window->hintBubble->Width(), window->wordsPanel->Left() + window->wordList->Left());
  window->ShowWordHint(window->wordList->rows[0].get());
  EXPECT_TRUE(window->hintBubble->Visible());
  EXPECT_EQ(window->hintLabel->Text, L"Nazwa: Zebra\n\nSylaby: ze-bra - liczba 2\n\nOpis: ");
  // The word hint's tail stands left of the word list.
  EXPECT_LT(window->hintBubble->Left(), window->wordsPanel->Left() + window->wordList->Left());
  EXPECT_GE(window->hintBubble->AbsoluteY(), 0);
  EXPECT_LE(window->hintBubble->AbsoluteY() + window->hintBubble->Height(), 1024);
  window->wordMap->at(6)->opis.SetString(UnicodeString(300, L'x'));
  window->ShowWordHint(window->wordList->rows[0].get());
  EXPECT_EQ(window->hintLabel->Width(), window->groupTree->Width());
  window->HideHint();
  EXPECT_FALSE(window->hintBubble->Visible());
}

// The browse screen as it is seen at both screen sizes: every column's
// caption whole in its header, and a long hint inside its bubble, which
// stays on the panel below the toolbar.
TEST_F(ZarzadzanieTest, HeaderCaptionsAreWholeAndALongHintStaysInItsBubbleBelowTheToolbar) {
  for (const auto& [w, h] : {std::pair{1280, 1024}, std::pair{1024, 768}}) {
    SCOPED_TRACE(w);
    window.reset();
    Start(w, h);
    Select(L"Zwierzęta");
    UnicodeString opis;
    for (int i = 0; i < 200; ++i) opis += L"zwierzę domowe ";
    window->wordMap->at(6)->opis.SetString(opis);
    window->ShowWordHint(window->wordList->rows[0].get());
    window->graphicForm->RepaintNow();
    const TBitmap& shot = *window->graphicForm->DisplayManager()->BackBuffer();
    rivo::test::SavePng(shot, rivo::test::ReviewFolder() / ("manager-long-hint-" + std::to_string(w) + ".png"));

    // The hint: its text inside the bubble, the bubble inside the panel.
    const TRect bubble = window->hintBubble->AbsoluteRect();
    const TRect label = window->hintLabel->AbsoluteRect();
    const TRect panel = window->browsePanel->AbsoluteRect();
    EXPECT_GE(bubble.Top, panel.Top);
    EXPECT_LE(bubble.Bottom, panel.Bottom);
    EXPECT_GE(label.Top, bubble.Top);
    EXPECT_LE(label.Bottom, bubble.Bottom);
    CGraphicLabel& hint = *window->hintLabel;
    TSize text{label.Width(), 0};
    hint.MeasureText(hint.Text, true, text, false);
    EXPECT_LE(text.cy, label.Height()) << "the text runs past its label";

    // The header: each caption ends in a letter, not in an ellipsis's dots
    // (ink in the last columns reaches above the baseline).
    window->HideHint();
    window->graphicForm->RepaintNow();
    for (CGraphicListView* list : {static_cast<CGraphicListView*>(window->groupTree), window->wordList}) {
      const TRect area = list->AbsoluteRect();
      for (int i = 0; i < list->headerRow->CellCount(); ++i) {
        SCOPED_TRACE(platform::WideToUtf8(list->headerRow->Cell(i)->GetText()));
        const int left = area.Left + list->GetCellLeft(list->headerRow.get(), i);
        const int right = std::min(left + list->GetColumnWidth(i), area.Right - list->BorderWidth());
        const int top = area.Top + list->BorderWidth(), bottom = top + list->headerRow->height;
        auto white = [&](int x, int y) {
          const TColor c = shot.GetPixel(x, y);
          return (c & 0xFF) > 200 && ((c >> 8) & 0xFF) > 200 && ((c >> 16) & 0xFF) > 200;
        };
        int last = -1;
        for (int x = left + 1; x < right - 1; ++x)
          for (int y = top + 1; y < bottom - 1; ++y)
            if (white(x, y)) last = x;
        ASSERT_GT(last, left) << "no caption";
        int high = bottom, low = top;
        for (int x = last - 3; x <= last; ++x)
          for (int y = top + 1; y < bottom - 1; ++y)
            if (white(x, y)) high = std::min(high, y), low = std::max(low, y);
        EXPECT_GE(low - high, 4) << "ends in dots at x " << last;
      }
    }
  }
}

// A long hint of either list, as seen at both screen sizes: its bubble a
// straight orange rim around plain paper. The word hint's half-bubble once
// had its corner in the columns the program repeats, which drew an orange
// bar down the bubble's right side above the tail and a stepped top edge.
TEST_F(ZarzadzanieTest, ALongHintOfEitherListStandsInAWholeBubble) {
  auto rimColoured = [](TColor c) {
    const int r = c & 0xFF, b = (c >> 16) & 0xFF;
    return r > 180 && r - b > 100;
  };
  for (const auto& [w, h] : {std::pair{1280, 1024}, std::pair{1024, 768}}) {
    SCOPED_TRACE(w);
    window.reset();
    Start(w, h);
    Select(L"Zwierzęta");
    UnicodeString opis;
    for (int i = 0; i < 60; ++i) opis += L"zwierzę domowe ";
    window->wordMap->at(6)->opis.SetString(opis);
    CGraphicTreeNode* animals = Node(window->groupTree, L"Zwierzęta");
    ASSERT_NE(animals, nullptr);
    static_cast<CGrupa*>(static_cast<TObject*>(animals->data))->opis.SetString(opis);
    for (const bool group : {false, true}) {
      SCOPED_TRACE(group ? "group" : "word");
      if (group)
        window->ShowGroupHint(animals);
      else
        window->ShowWordHint(window->wordList->rows[0].get());
      window->graphicForm->RepaintNow();
      const TBitmap& shot = *window->graphicForm->DisplayManager()->BackBuffer();
      rivo::test::SavePng(shot, rivo::test::ReviewFolder() / (std::string("manager-") + (group ? "group" : "word") +
                                                               "-hint-" + std::to_string(w) + ".png"));
      const TRect bubble = window->hintBubble->AbsoluteRect();
      const TRect label = window->hintLabel->AbsoluteRect();
      // Paper beside the text on each side, down its whole height.
      int rimBeside = 0;
      for (int y = label.Top; y < label.Bottom; ++y)
        for (int d = 1; d <= 6; ++d)
          rimBeside += rimColoured(shot.GetPixel(label.Left - d, y)) + rimColoured(shot.GetPixel(label.Right - 1 + d, y));
      EXPECT_EQ(rimBeside, 0) << "the rim's colour beside the text";
      // The top edge: the rim's first row the same from corner to corner.
      auto rimTop = [&](int x) {
        for (int y = bubble.Top; y < label.Top; ++y)
          if (rimColoured(shot.GetPixel(x, y))) return y;
        return -1;
      };
      const int top = rimTop((bubble.Left + bubble.Right) / 2);
      EXPECT_GE(top, bubble.Top);
      int stepped = 0;
      for (int x = bubble.Left + 30; x < bubble.Right - 30; ++x) stepped += rimTop(x) != top;
      EXPECT_EQ(stepped, 0) << "columns where the top rim steps";
      window->HideHint();
    }
  }
}

TEST_F(ZarzadzanieTest, ChoiceTreeCheckRules) {
  Start();
  CGraphicTreeView* tree = window->parentChoiceTree;
  auto cell = [&](const wchar_t* name) {
    return dynamic_cast<CGraphicListCellCheck*>(Node(tree, name)->Cell(0));
  };
  // Editing Koty: its parent Ssaki checked, Zwierzęta partly, Koty and
  // Małe without boxes.
  window->FillGroupChoiceTree(tree, TZarzadzanie::ChoiceRule::kParent, {2}, 4);
  EXPECT_EQ(cell(L"Ssaki")->state, 1);
  EXPECT_EQ(cell(L"Zwierzęta")->state, 2);
  EXPECT_EQ(cell(L"Koty"), nullptr);
  EXPECT_EQ(cell(L"Małe"), nullptr);
  // One choice: checking Ptaki clears Ssaki.
  cell(L"Ptaki")->Toggle();
  EXPECT_EQ(cell(L"Ssaki")->state, 0);
  EXPECT_EQ(cell(L"Ptaki")->state, 1);
  EXPECT_EQ(cell(L"Zwierzęta")->state, 2);
  cell(L"Ptaki")->Toggle();
  EXPECT_EQ(cell(L"Zwierzęta")->state, 0);

  // The word rule: a deep check marks the unchecked ancestors partly.
  window->FillGroupChoiceTree(tree, TZarzadzanie::ChoiceRule::kWord, {3}, -1);
  cell(L"Małe")->Toggle();
  EXPECT_EQ(cell(L"Koty")->state, 2);
  EXPECT_EQ(cell(L"Ssaki")->state, 2);
  EXPECT_EQ(cell(L"Zwierzęta")->state, 2);
  // Unchecking clears the partly checked ancestors without another checked
  // child, and stops at Zwierzęta, whose Ptaki is still checked.
  cell(L"Małe")->Toggle();
  EXPECT_EQ(cell(L"Koty")->state, 0);
  EXPECT_EQ(cell(L"Ssaki")->state, 0);
  EXPECT_EQ(cell(L"Zwierzęta")->state, 2);
  // An uncheck clears the subtree.
  cell(L"Ssaki")->Toggle();
  cell(L"Koty")->Toggle();
  cell(L"Ssaki")->SetChecked(0);
  EXPECT_EQ(cell(L"Koty")->state, 0);
}

TEST_F(ZarzadzanieTest, GroupSaveAndDeleteRules) {
  Start();
  CGraphicTreeView* tree = window->parentChoiceTree;
  auto save = [&](const wchar_t* name, const wchar_t* parent) {
    answered.clear();
    window->groupNameEdit->SetText(name);
    if (parent) dynamic_cast<CGraphicListCellCheck*>(Node(tree, parent)->Cell(0))->Toggle();
    Answer(kMsgResultOk);
    window->SaveGroup();
    platform::ProcessMessages();
    return answered.empty() ? UnicodeString() : answered.front();
  };
  window->AddGroupClicked();
  EXPECT_EQ(save(L"Ptaki", nullptr).substr(0, 27), L"Grupa musi musi posiadać na");
  EXPECT_EQ(save(L"Ptaki", L"Zwierzęta"), L"Grupa \"Zwierzęta\" posiada już podgrupę o nazwie \"Ptaki\".");
  EXPECT_FALSE(window->groupMap->size() > 9);
  // A case-only difference is another name.
  EXPECT_EQ(save(L"ptaki", nullptr), L"(no box)");
  EXPECT_EQ(Count("select count(*) from Grupy where nazwaWyswietlana = 'ptaki' and nadGrupa = 1 and "
                  "predefiniowana = 0 and dostepny = 1 and idTworcy = (select idTworcy from Tworcy where lokalny <> 0)"),
            1);
  EXPECT_TRUE(window->browsePanel->Visible());
  // The same name under another parent, and an unchanged own name.
  window->AddGroupClicked();
  EXPECT_EQ(save(L"Ptaki", L"Inne"), L"(no box)");
  Select(L"Ssaki");
  window->EditGroupClicked();
  EXPECT_FALSE(window->closeButton->Enabled());
  EXPECT_EQ(save(L"Ssaki", nullptr), L"(no box)");
  EXPECT_TRUE(window->closeButton->Enabled());

  // A failed update puts the values back.
  rivo::test::Exec(**database, L"create trigger refuse before update on Grupy when new.nazwaWyswietlana = 'Zła' "
                               L"begin select raise(abort, 'nie'); end");
  Select(L"Ssaki");
  window->EditGroupClicked();
  EXPECT_EQ(save(L"Zła", nullptr), Refused(manager::kGroupSaveError));
  EXPECT_EQ(window->groupMap->at(2)->nazwaWyswietlana.AsString(), L"Ssaki");
  window->CancelGroupClicked();

  // Delete: refused for a group with words, or with only a predefined word.
  auto remove = [&](const wchar_t* group) {
    answered.clear();
    Select(group);
    Answer(kMsgResultYes);
    Answer(kMsgResultOk);
    window->DeleteGroupClicked();
    platform::ProcessMessages();
    return answered.size() > 1 ? answered[1] : UnicodeString();
  };
  rivo::test::Exec(**database, L"delete from PrzynaleznosciDoGrupy where idGrupy = 2 and idSlowa <> 5");
  window->groupMap->at(2)->slowa.clear();
  window->groupMap->at(4)->nadGrupa.SetInteger(1);  // unseen child rows are counted below
  EXPECT_EQ(remove(L"Ssaki").substr(0, 46), UnicodeString(L"Usuwana grupa nie może mieć przypisanych słów."));
  EXPECT_EQ(remove(L"Pojazdy").substr(0, 46), UnicodeString(L"Usuwana grupa nie może mieć przypisanych słów."));
  rivo::test::Exec(**database, L"delete from PrzynaleznosciDoGrupy where idGrupy = 4");
  EXPECT_EQ(remove(L"Małe"), L"(no box)");
  EXPECT_EQ(Count("select count(*) from Grupy where idGrupy = 5"), 0);
  EXPECT_EQ(Node(window->groupTree, L"Małe"), nullptr);
}

TEST_F(ZarzadzanieTest, GroupAvailabilityCascadesAndRestores) {
  rivo::test::ExecOnDataFile(Home() / "rivo.od", "update Grupy set dostepny = 0 where idGrupy in (1, 2, 4, 5)");
  Start();
  Select(L"Zwierzęta");
  // Made available deep down: the whole chain up to the top.
  for (const wchar_t* name : {L"Zwierzęta", L"Ssaki", L"Koty"}) Node(window->groupTree, name)->SetChildrenVisible(true);
  ClickBox(Box(Node(window->groupTree, L"Małe")), {kMsgResultYes});
  EXPECT_EQ(Count("select count(*) from Grupy where idGrupy in (1, 2, 4, 5) and dostepny = 1"), 4);
  // Made unavailable: down, stopping at an unavailable subtree.
  rivo::test::Exec(**database, L"update Grupy set dostepny = 0 where idGrupy = 4");
  window->groupMap->at(4)->dostepny.SetInteger(0);
  window->groupMap->at(5)->dostepny.SetInteger(1);
  ClickBox(Box(Node(window->groupTree, L"Ssaki")), {kMsgResultYes});
  EXPECT_EQ(Count("select dostepny from Grupy where idGrupy = 2"), 0);
  EXPECT_EQ(Count("select dostepny from Grupy where idGrupy = 5"), 1);
  // No puts the box back. The hint of the row clicked goes before the
  // question comes, not to be left behind it.
  window->ShowGroupHint(Node(window->groupTree, L"Ptaki"));
  ASSERT_TRUE(window->hintBubble->Visible());
  bool hintUnderBox = true;
  Box(Node(window->groupTree, L"Ptaki"))->Toggle();
  // Runs under the box the posted handler raises, before it is answered.
  platform::PostCall(0, {}, [&] { hintUnderBox = window->hintBubble->Visible(); });
  Answer(kMsgResultNo);
  platform::ProcessMessages();
  EXPECT_EQ(answered.back().substr(0, 20), UnicodeString(L"Czy chcesz aby grupa"));
  EXPECT_FALSE(hintUnderBox);
  EXPECT_EQ(Box(Node(window->groupTree, L"Ptaki"))->state, 1);
  // A failure at the third group leaves every group as it was.
  rivo::test::Exec(**database, L"update Grupy set dostepny = 0 where idGrupy in (1, 2, 4, 5)");
  for (int id : {1, 2, 4, 5}) window->groupMap->at(id)->dostepny.SetInteger(0);
  rivo::test::Exec(**database, L"create trigger refuse before update on Grupy when new.idGrupy = 2 "
                               L"begin select raise(abort, 'nie'); end");
  answered.clear();
  ClickBox(Box(Node(window->groupTree, L"Małe")), {kMsgResultYes, kMsgResultOk});
  EXPECT_EQ(answered.back(), manager::kGroupSaveError);
  EXPECT_EQ(Count("select count(*) from Grupy where idGrupy in (1, 2, 4, 5) and dostepny = 1"), 0);
  for (int id : {4, 5}) EXPECT_EQ(window->groupMap->at(id)->dostepny.AsInteger(), 0) << id;
  EXPECT_EQ(Box(Node(window->groupTree, L"Koty"))->state, 0);
  EXPECT_EQ(Box(Node(window->groupTree, L"Małe"))->state, 0);
}

TEST_F(ZarzadzanieTest, HidingAUsedWordDetachesItsTemplates) {
  rivo::test::ExecOnDataFile(Home() / "rivo.od",
                             "insert into Szablony (idSzablonu, nazwa, typ) values (40, 'zwierzęta', 1);"
                             "insert into Pacjenci (idPacjenta, imie) values (1, 'Ala');"
                             "insert into ZadaniePacjenta (idZadaniaPacjenta, idPacjenta, idSzablonu) values (1, 1, 40);");
  database = std::make_unique<rivo::test::InstallationDatabase>(Home());
  {
    auto mirror = db::OpenTemplateMirror();
    int32_t code = 0;
    TSQLiteResults results;
    mirror->ExecuteQueries(
        {L"insert into SlowaWSzablonie (idSlowa, idSzablonu, idMultimedia) values (1, 40, 0), (3, 40, 0)"}, code,
        results);
    ASSERT_EQ(code, 0);
  }
  Start();
  Select(L"Koty");
  auto row = [&] { return window->wordList->rows[0].get(); };  // Kot
  // No to the second question: nothing changes.
  ClickBox(Box(row()), {kMsgResultYes, kMsgResultNo});
  EXPECT_EQ(Box(row())->state, 1);
  EXPECT_EQ(Count("select dostepny from Slowa where idSlowa = 1"), 1);
  EXPECT_EQ(Count("select count(*) from ZadaniePacjenta where idSzablonu = 40"), 1);
  // Yes twice: the word hidden, all the template's mirror rows gone, the
  // task kept without its template.
  answered.clear();
  ClickBox(Box(row()), {kMsgResultYes, kMsgResultYes});
  EXPECT_EQ(answered.size(), 2u);
  EXPECT_EQ(Count("select dostepny from Slowa where idSlowa = 1"), 0);
  EXPECT_EQ(Count("select count(*) from ZadaniePacjenta where idZadaniaPacjenta = 1 and idSzablonu is null"), 1);
  auto mirror = db::OpenTemplateMirror();
  std::vector<int32_t> ids;
  EXPECT_EQ(mirror->GetWordTemplateIds(3, ids), 0);
  EXPECT_TRUE(ids.empty());
  EXPECT_EQ(window->wordMap->at(1)->dostepny.AsInteger(), 0);
}

TEST_F(ZarzadzanieTest, PanelsDisableTheToolbarAndGiveAllOfItBack) {
  Start();
  auto toolbar = [&] {
    return std::vector<bool>{window->closeButton->Enabled(), window->aboutButton->Enabled(),
                             window->helpButton->Enabled()};
  };
  window->AddGroupClicked();  // the editor takes the close button
  window->HelpClicked();
  EXPECT_EQ(toolbar(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(window->help->Browser()->Visible());
  platform::headless::RunFor(99);
  EXPECT_FALSE(window->help->Browser()->Visible());
  platform::headless::RunFor(5);
  EXPECT_TRUE(window->help->Browser()->Visible());
  // Back in the editor the close button stays off: one click would end the
  // program with the typed change lost. Both panels, over both editors.
  window->HelpClicked();
  EXPECT_EQ(toolbar(), (std::vector<bool>{false, true, true}));
  window->AboutClicked();
  window->AboutClicked();
  EXPECT_EQ(toolbar(), (std::vector<bool>{false, true, true}));
  window->CancelGroupClicked();
  EXPECT_EQ(toolbar(), (std::vector<bool>{true, true, true}));
  window->AddWordClicked();
  for (const bool about : {false, true}) {
    about ? window->AboutClicked() : window->HelpClicked();
    EXPECT_EQ(toolbar(), (std::vector<bool>{false, false, false}));
    about ? window->AboutClicked() : window->HelpClicked();
    EXPECT_EQ(toolbar(), (std::vector<bool>{false, true, true})) << about;
  }
  window->CancelWordEdit();
  EXPECT_EQ(toolbar(), (std::vector<bool>{true, true, true}));
  window->AboutClicked();
  EXPECT_TRUE(window->about->Panel()->Visible());
  EXPECT_EQ(toolbar(), (std::vector<bool>{false, false, false}));
  // Symmetric columns marginX apart; box 10 as tall as boxes 1–9.
  const CGraphicGroup* first = window->about->Section(0);
  const CGraphicGroup* ninth = window->about->Section(8);
  const CGraphicGroup* tenth = window->about->Section(9);
  EXPECT_EQ(tenth->Left() - (first->Left() + first->Width()), window->marginX);
  EXPECT_EQ(tenth->Height(), ninth->Top() + ninth->Height() - first->Top());
  EXPECT_LE(std::abs(first->Left() + tenth->Left() + tenth->Width() - window->about->Panel()->Width()), 1);
  window->AboutClicked();
  EXPECT_EQ(toolbar(), (std::vector<bool>{true, true, true}));
  // A missing page is reported.
  fs::remove(Home() / "Help" / "help.html");
  Answer(kMsgResultOk);
  window->HelpClicked();
  platform::ProcessMessages();
  EXPECT_EQ(answered, (std::vector<UnicodeString>{L"Nie można otworzyć pliku pomocy."}));
}

// The mirror of the installation: statements run on it directly (the
// program opens it only for a change).
void OnMirror(const std::vector<UnicodeString>& statements) {
  auto mirror = db::OpenTemplateMirror();
  int32_t code = 0;
  TSQLiteResults results;
  mirror->ExecuteQueries(statements, code, results);
  ASSERT_EQ(code, 0);
}

int64_t MirrorRows(int32_t idSzablonu) {
  auto mirror = db::OpenTemplateMirror();
  int32_t code = 0;
  auto result = mirror->ExecuteQuery(L"select count(*) from SlowaWSzablonie where idSzablonu = " +
                                         std::to_wstring(idSzablonu),
                                     code);
  return result && !result->rows.empty() ? result->rows[0][0].AsInteger() : -1;
}

TEST_F(ZarzadzanieTest, AWordChangeThatEitherStoreRefusesChangesNothing) {
  rivo::test::ExecOnDataFile(Home() / "rivo.od",
                             "insert into Szablony (idSzablonu, nazwa, typ) values (40, 'zwierzęta', 1);"
                             "insert into Pacjenci (idPacjenta, imie) values (1, 'Ala');"
                             "insert into ZadaniePacjenta (idZadaniaPacjenta, idPacjenta, idSzablonu) values (1, 1, 40);"
                             // A deferred check the main commit refuses.
                             "create table Straz (idSlowa INTEGER REFERENCES Slowa (idSlowa) DEFERRABLE INITIALLY "
                             "DEFERRED);"
                             "create trigger straz after update on Slowa when new.idSlowa = 1 begin "
                             "insert into Straz values (-5); end;");
  database = std::make_unique<rivo::test::InstallationDatabase>(Home());
  OnMirror({L"insert into SlowaWSzablonie (idSlowa, idSzablonu, idMultimedia) values (1, 40, 0), (3, 40, 0)"});
  Start();
  Select(L"Koty");
  CGraphicListRow* kot = window->wordList->rows[0].get();
  answered.clear();
  ClickBox(Box(kot), {kMsgResultYes, kMsgResultYes, kMsgResultOk});
  EXPECT_EQ(answered.back(), Refused(manager::kWordSaveError));
  EXPECT_EQ(MirrorRows(40), 2);
  EXPECT_EQ(Count("select dostepny from Slowa where idSlowa = 1"), 1);
  EXPECT_EQ(Count("select count(*) from ZadaniePacjenta where idSzablonu = 40"), 1);
  EXPECT_EQ(window->wordMap->at(1)->dostepny.AsInteger(), 1);
  EXPECT_EQ(Box(kot)->state, 1);

  // A mirror whose query fails is no "unused": the change fails too.
  OnMirror({L"drop table SlowaWSzablonie", L"create table Zostaje (x INTEGER)",
            L"create index SlowaWSzablonie_idSzablonu on Zostaje (x)",
            L"create index SlowaWSzablonie_idSlowa on Zostaje (x)", L"create table Znika (x INTEGER)",
            L"create view SlowaWSzablonie as select x as idSlowa, x as idSzablonu, x as idMultimedia from Znika",
            L"drop table Znika"});
  rivo::test::Exec(**database, L"drop trigger straz");
  answered.clear();
  ClickBox(Box(window->wordList->rows[1].get()), {kMsgResultYes, kMsgResultOk});  // lody
  EXPECT_TRUE(answered.back().starts_with(UnicodeString(manager::kWordSaveError) + L"\nNie można otworzyć pliku \"" +
                                          platform::PathToWide(platform::ResolveFileName(L"Data\\sh\\szablony.de"))))
      << platform::WideToUtf8(answered.back());
  EXPECT_EQ(Count("select dostepny from Slowa where idSlowa = 3"), 1);
}

TEST_F(ZarzadzanieTest, AFailedInsertLeavesTheGroupsAsTheyWere) {
  rivo::test::ExecOnDataFile(Home() / "rivo.od", "create trigger nie before insert on Grupy begin "
                                                 "select raise(abort, 'nie'); end;");
  Start();
  const size_t groups = window->groupMap->size();
  window->AddGroupClicked();
  window->groupNameEdit->SetText(L"Gady");
  dynamic_cast<CGraphicListCellCheck*>(Node(window->parentChoiceTree, L"Zwierzęta")->Cell(0))->Toggle();
  Answer(kMsgResultOk);
  window->SaveGroup();
  EXPECT_EQ(answered, (std::vector<UnicodeString>{Refused(manager::kGroupSaveError)}));
  EXPECT_EQ(window->groupMap->size(), groups);
  EXPECT_TRUE(window->groupEditorPanel->Visible());
  EXPECT_EQ(window->groupNameEdit->GetText(), L"Gady");
}

TEST_F(ZarzadzanieTest, AGroupsStoredTextsLongerThanItsFieldsOpenWholeAndSaveAsTheyWere) {
  // Longer than the fields take by typing: 50 and 254 characters.
  std::string name, opis;
  for (int i = 0; i < 6; ++i) name += "Zwierzęta ";
  name += "leśne";
  for (int i = 0; i < 12; ++i) opis += "Żyją w lesie i na łąkach. ";
  rivo::test::ExecOnDataFile(Home() / "rivo.od",
                             "insert into Grupy (idGrupy, nadGrupa, nazwaWyswietlana, opis, "
                             "predefiniowana, dostepny) values (11, 1, '" +
                                 name + "', '" + opis + "', 0, 1);");
  Start();
  // After a group whose texts fit, nothing of it stays.
  Select(L"Ptaki");
  window->EditGroupClicked();
  window->groupOpisEdit->SetText(L"Latają.");
  window->CancelGroupClicked();
  Select(platform::Utf8ToWide(name));
  window->EditGroupClicked();
  EXPECT_EQ(window->groupNameEdit->GetText(), platform::Utf8ToWide(name));
  EXPECT_EQ(window->groupOpisEdit->GetText(), platform::Utf8ToWide(opis));
  Answer(kMsgResultOk);
  window->SaveGroup();
  platform::ProcessMessages();
  EXPECT_EQ(answered, std::vector<UnicodeString>{L"(no box)"});
  EXPECT_EQ(Count("select count(*) from Grupy where idGrupy = 11 and nazwaWyswietlana = '" + name + "' and opis = '" +
                  opis + "'"),
            1);
}

TEST_F(ZarzadzanieTest, AGroupNameWithALineFeedOpensWholeAndAPlainSaveKeepsIt) {
  rivo::test::ExecOnDataFile(Home() / "rivo.od",
                             "insert into Grupy (idGrupy, nadGrupa, nazwaWyswietlana, predefiniowana, dostepny) "
                             "values (11, 1, 'Zwierzęta' || char(10) || 'leśne', 0, 1);");
  Start();
  Select(L"Zwierzęta\nleśne");
  window->EditGroupClicked();
  EXPECT_EQ(window->groupNameEdit->GetText(), L"Zwierzęta\nleśne");
  window->graphicForm->RepaintNow();
  rivo::test::SavePng(*window->graphicForm->DisplayManager()->BackBuffer(),
                      rivo::test::ReviewFolder() / "manager-group-name-line-feed.png");
  Answer(kMsgResultOk);
  window->SaveGroup();
  platform::ProcessMessages();
  EXPECT_EQ(answered, std::vector<UnicodeString>{L"(no box)"});
  EXPECT_EQ(Count("select count(*) from Grupy where idGrupy = 11 and nazwaWyswietlana = 'Zwierzęta' || char(10) || "
                  "'leśne'"),
            1);
}

TEST_F(ZarzadzanieTest, AnEscapingErrorIsReportedAndTheLoopGoesOn) {
  Start();
  manager::InstallDefaultErrorReport();
  rivo::test::MessageRecorder recorder;
  window->helpButton->OnClick = [](TObject*) { throw Exception(L"Coś poszło nie tak."); };
  const TRect r = window->helpButton->AbsoluteRect();
  platform::headless::Click(window->Handle(), r.Left + 5, r.Top + 5);
  platform::ProcessMessages();
  EXPECT_EQ(recorder.Texts(), (std::vector<UnicodeString>{L"Coś poszło nie tak."}));
  bool later = false;
  platform::PostCall(0, {}, [&later] { later = true; });
  platform::ProcessMessages();
  EXPECT_TRUE(later);
}

// Showing a hidden word again asks only the one question: the template
// mirror is not read, so the templates that hold the word keep it and the
// tasks run from them keep their template.
TEST_F(ZarzadzanieTest, MakingAWordAvailableNeverConsultsTheTemplates) {
  rivo::test::ExecOnDataFile(
      Home() / "rivo.od",
      "update Slowa set dostepny = 0 where idSlowa = 3;"
      "insert into Szablony (idSzablonu, nazwa, typ) values (40, 'zwierzęta', 1);"
      "insert into Pacjenci (idPacjenta, imie) values (1, 'Ala');"
      "insert into ZadaniePacjenta (idZadaniaPacjenta, idPacjenta, idSzablonu) values (1, 1, 40);");
  database = std::make_unique<rivo::test::InstallationDatabase>(Home());
  OnMirror({L"insert into SlowaWSzablonie (idSlowa, idSzablonu, idMultimedia) values (3, 40, 0), (6, 40, 0)"});
  Start();
  const UnicodeString question =
      L"Czy chcesz aby słowo było dostępne? Jeżeli klikniesz \"TAK\" to słowo będzie widoczne w programie.";
  auto rowOf = [&](const UnicodeString& napis) -> CGraphicListRow* {
    for (const auto& row : window->wordList->rows)
      if (row->Cell(0)->GetText() == napis) return row.get();
    return nullptr;
  };

  Select(L"Koty");
  ASSERT_NE(rowOf(L"lody"), nullptr);
  ASSERT_EQ(Box(rowOf(L"lody"))->state, 0);
  answered.clear();
  ClickBox(Box(rowOf(L"lody")), {kMsgResultYes, kMsgResultYes});
  EXPECT_EQ(answered, (std::vector<UnicodeString>{question, L"(no box)"}));
  EXPECT_EQ(Count("select dostepny from Slowa where idSlowa = 3"), 1);
  EXPECT_EQ(MirrorRows(40), 2);
  EXPECT_EQ(Count("select count(*) from ZadaniePacjenta where idSzablonu = 40"), 1);
  EXPECT_EQ(Box(rowOf(L"lody"))->state, 1);
  EXPECT_EQ(window->wordMap->at(3)->dostepny.AsInteger(), 1);
}

TEST_F(ZarzadzanieTest, VersionLineDropsThreeCharacters) {
  EXPECT_EQ(manager::ManagerVersionText(L"1.8.0.0"), L"Wersja Zenara 1.8.");
  EXPECT_EQ(manager::ManagerVersionText(L"1.8"), L"Wersja Zenara ");
}

}  // namespace
