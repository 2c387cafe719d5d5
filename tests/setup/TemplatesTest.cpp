// The templates of the resources tab over a real database and real template
// files: checking and unchecking templates in the tree (the first replacing
// the selection, stale pairs skipped, an unreadable file changing nothing),
// and the template panel (both openings, the notes question, a new save, a
// replace by a name that differs in case, an edit that stores the row only,
// a replace that fails, a delete and a mirror that refuses it); a long name
// wrapped in a taller row of the tree.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/PlainMessage.h"
#include "shared/db/DBFSQLite.h"
#include "shared/db/TemplateStore.h"
#include "shared/model/GrupaExtended.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/SzablonExtended.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCanvas.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicListRow.h"
#include "shared/ui/GraphicTreeView.h"
#include "tests/setup/ResourcesTabFixture.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"

namespace rivo::test {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;
using Pairs = std::vector<std::pair<int32_t, int32_t>>;

Texts Selection() {
  Texts names;
  for (CSlowoExtended* w = CSlowoExtended::selectionHead; w; w = w->next) names.push_back(Utf8(w->napis.AsString()));
  return names;
}

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Templates : public ResourcesTabTest {
 protected:
  void SetUp() override {
    ResourcesTabTest::SetUp();
    fixture = std::make_unique<DatabaseFixture>();
    connection = fixture->Open();
    database = connection.get();
    fs::create_directories(fixture->Folder() / "Data" / "sh");
    DemoTypes();
    // kot, pies and kura with one picture each (item = id * 100).
    for (auto [id, name] : std::vector<std::pair<int32_t, const wchar_t*>>{{1, L"kot"}, {2, L"pies"}, {3, L"kura"}})
      lib.Link(lib.Word(id, name), lib.Media(id * 100, 1));
  }
  void TearDown() override {
    ResourcesTabTest::TearDown();
    connection.reset();
    fixture.reset();
  }
  fs::path FileOf(int32_t id) const { return fixture->Folder() / "Data" / "sh" / std::to_string(id); }
  void WriteFile(int32_t id, const Pairs& pairs) const {
    std::ofstream out(FileOf(id), std::ios::binary);
    for (auto [word, item] : pairs) {
      for (int32_t v : {word, item})
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    }
  }
  CSzablonExtended* Stored(int32_t id, const UnicodeString& name, const Pairs& pairs) {
    WriteFile(id, pairs);
    return Template(id, name);
  }
  void Click(CSzablonExtended* t) { tab->OnTemplateCheckClick(static_cast<CGraphicListCellCheck*>(t->cells[0])); }
  CMultimediaExtended* Picture(int32_t word) { return lib.media.at(word * 100).get(); }
  uint8_t PictureState(int32_t word) { return Picture(word)->GetStateForWord(lib.words.at(word).get()); }
  // Selects the words' pictures by hand, in order.
  void SelectByHand(std::initializer_list<int32_t> words) {
    for (int32_t id : words) Picture(id)->SetChecked(1, lib.words.at(id).get());
  }
  std::vector<std::vector<std::string>> Rows() {
    return Query(*connection, L"select idSzablonu, nazwa, typ, opis, wpisano from Szablony order by idSzablonu");
  }
  bool PanelOpen() const { return tab->TemplatesPanel()->Visible(); }
  // Runs statements on the mirror; the rows of the last one.
  size_t OnMirror(const std::vector<UnicodeString>& statements) {
    std::unique_ptr<CDBFSQLite> mirror = db::OpenTemplateMirror();
    int32_t code = 0;
    TSQLiteResults results;
    mirror->ExecuteQueries(statements, code, results);
    EXPECT_EQ(code, 0);
    return results.empty() || !results.back() ? 0 : results.back()->rows.size();
  }
  size_t MirrorRows(int32_t id) {
    return OnMirror({L"select * from SlowaWSzablonie where idSzablonu = " + std::to_wstring(id)});
  }

  std::unique_ptr<DatabaseFixture> fixture;
  std::unique_ptr<CDBFExtended> connection;
  MessageRecorder messages{platform::kIdYes};
};

TEST_F(Templates, FirstCheckReplacesFurtherAddAndAnUncheckKeepsWhatAnotherHolds) {
  CSzablonExtended* a = Stored(1, L"A", {{1, 100}, {2, 200}});
  CSzablonExtended* b = Stored(2, L"B", {{2, 200}, {3, 300}});
  CGrupaExtended* group = Group(5, L"Grupa");
  lib.Member(lib.words.at(1).get(), group);
  Tab();
  // B alone replaces the selection, the group's check included.
  group->SetCheckState(1);
  ASSERT_EQ(Selection(), (Texts{"kot"}));
  Click(b);
  EXPECT_EQ(Selection(), (Texts{"pies", "kura"}));
  EXPECT_EQ(group->GetCheckState(), 0);
  EXPECT_EQ(PictureState(1), 0);
  EXPECT_EQ(tab->LastAppliedTemplate(), 2);
  // A while B is checked adds kot at the end.
  Click(a);
  EXPECT_EQ(Selection(), (Texts{"pies", "kura", "kot"}));
  EXPECT_EQ(WordColumn(), (Texts{"pies", "kura", "kot"}));
  EXPECT_EQ(tab->LastAppliedTemplate(), 1);
  // Unchecking A takes out kot; pies stays, as B holds it, in its place.
  Click(a);
  EXPECT_EQ(a->checkState, 0);
  EXPECT_EQ(Selection(), (Texts{"pies", "kura"}));
  EXPECT_EQ(PictureState(2), 1);
  EXPECT_EQ(PictureState(1), 0);
  EXPECT_EQ(tab->LastAppliedTemplate(), 1);  // outlives the uncheck
  EXPECT_EQ(tab->TemplateTree()->selectedIndex, -1);
  EXPECT_TRUE(messages.Messages().empty());
}

// The panel's texts stand as its layout sets them: the name label against
// its edit, the names of the templates list from the left, and the
// description bubble's lines from the left.
TEST_F(Templates, TheTemplateTextsAndTheBubbleAreAlignedAsLaidOut) {
  CSzablonExtended* a = Stored(1, L"A", {{1, 100}});
  Tab();
  EXPECT_EQ(tab->TemplateNameCaption()->Alignment() & (kAlignLeft | kAlignRight | kAlignCenter), kAlignRight);
  EXPECT_EQ(tab->HintLabel()->Alignment() & (kAlignLeft | kAlignRight | kAlignCenter), kAlignLeft);
  ASSERT_EQ(a->cells.size(), 2u);
  EXPECT_EQ(a->cells[1]->alignment & (kAlignLeft | kAlignRight | kAlignCenter), unsigned(kAlignLeft));
}

// A template whose name is longer than the tree's line takes a row of the
// lines in which the whole name is wrapped; a short name keeps one line.
TEST_F(Templates, ALongTemplateNameWrapsInATallerRowOfTheTree) {
  Stored(1, L"Kot", {{1, 100}});
  Stored(2, L"Owoce, warzywa i pojazdy: zdjęcia, podpisy i nagrania lektora", {{2, 200}});
  Tab();
  CGraphicTreeView& tree = *tab->TemplateTree();
  CGraphicListRow* shortRow = nullptr;
  CGraphicListRow* longRow = nullptr;
  for (int i = 0; i < tree.RowCount(); ++i)
    (Utf8(tree.GetRow(i)->Cell(0)->text) == "Kot" ? shortRow : longRow) = tree.GetRow(i);
  ASSERT_TRUE(shortRow && longRow);
  EXPECT_EQ(shortRow->height, tree.defaultRowHeight);
  EXPECT_GT(longRow->height, shortRow->height);
  // The name's lines, wrapped in its cell's width, fit the row.
  auto* cell = static_cast<CGraphicListCellCheck*>(longRow->Cell(0));
  CGraphicCanvas canvas(&tree);
  canvas.SetFont(tree.rowFont);
  TRect wrapped{0, 0,
                tree.GetColumnWidth(0) - static_cast<CGraphicTreeNode*>(longRow)->GetIndentWidth() - cell->BoxWidth() - 6,
                0};
  canvas.GetCanvas()->DrawText(cell->text, wrapped, DT_LEFT | DT_WORDBREAK | DT_CALCRECT);
  EXPECT_LE(wrapped.Height(), longRow->height - 2);
  EXPECT_GT(wrapped.Height(), canvas.GetCanvas()->TextHeight(cell->text)) << "a name that fits on one line";
}

TEST_F(Templates, StalePairsAreSkippedAndAnUnreadableFileChangesNothing) {
  CSzablonExtended* stale = Stored(1, L"Stary", {{99, 9900}, {1, 9999}, {2, 200}});
  CSzablonExtended* cut = Stored(2, L"Ucięty", {{3, 300}});
  std::filesystem::resize_file(FileOf(2), 5);
  CSzablonExtended* missing = Template(3, L"Brak");
  Tab();
  Click(stale);
  EXPECT_EQ(PictureState(2), 1);
  EXPECT_EQ(PictureState(1), 0);
  Click(stale);

  // With a hand-made selection and no template checked, a bad template
  // would have emptied the selection before its read failed.
  SelectByHand({1, 2});
  for (CSzablonExtended* bad : {cut, missing}) {
    Click(bad);
    EXPECT_EQ(bad->checkState, 0) << Utf8(bad->nazwa.AsString());
    EXPECT_EQ(Selection(), (Texts{"kot", "pies"}));
    EXPECT_EQ(CSzablonExtended::checkedTemplates, 0);
  }
  ASSERT_EQ(messages.Messages().size(), 2u);
  EXPECT_EQ(Utf8(messages.Messages()[0].caption), "Błąd szablonu");
  EXPECT_EQ(Utf8(messages.Messages()[0].text), "Błąd odczytu szablonu");
  EXPECT_EQ(tab->LastAppliedTemplate(), 1);
}

TEST_F(Templates, BothOpeningsAndTheNotesQuestion) {
  CSzablonExtended* a = Stored(1, L"A", {{1, 100}});
  Template(2, L"B")->opis.SetString(L"uwagi B");
  WriteFile(2, {});
  Tab();
  // Nothing applied yet: no row, empty fields, save and delete off.
  tab->OpenTemplatePanel();
  EXPECT_TRUE(PanelOpen());
  EXPECT_FALSE(tab->TemplatesPanel()->Parent() == page && page->Visible());
  EXPECT_EQ(tab->TemplateList()->selectedIndex, -1);
  EXPECT_FALSE(tab->TemplateSaveButton()->Enabled());
  EXPECT_FALSE(tab->TemplateDeleteButton()->Enabled());
  tab->TemplateName()->SetText(L"x");
  EXPECT_TRUE(tab->TemplateSaveButton()->Enabled());
  tab->CloseTemplatePanel();
  EXPECT_EQ(mainWindowCalls, (Texts{"disable", "help 12", "enable", "help 7"}));

  // The new-template opening: no list, no delete, save off until a name.
  tab->OpenNewTemplatePanel();
  EXPECT_FALSE(tab->TemplateList()->Visible());
  EXPECT_FALSE(tab->TemplateDeleteButton()->Visible());
  EXPECT_FALSE(tab->TemplateSaveButton()->Enabled());
  EXPECT_TRUE(Utf8(tab->TemplateName()->GetText()).empty());
  tab->CloseTemplatePanel();

  // After A was applied, the templates button selects A's row.
  Click(a);
  tab->OpenTemplatePanel();
  EXPECT_EQ(tab->TemplateList()->selectedRow, a->cells[1]->row);
  EXPECT_EQ(Utf8(tab->TemplateName()->GetText()), "A");
  EXPECT_TRUE(tab->TemplateDeleteButton()->Enabled());

  // Unsaved notes: No keeps the row and the panel; Yes lets them go.
  tab->TemplateNotes()->SetText(L"nowe uwagi");
  EXPECT_TRUE(tab->NotesUnsaved());
  messages.SetAnswer(platform::kIdNo);
  tab->TemplateList()->SetSelectedIndex(1);
  EXPECT_EQ(tab->TemplateList()->selectedRow, a->cells[1]->row);
  tab->CloseTemplatePanel();
  EXPECT_TRUE(PanelOpen());
  ASSERT_EQ(messages.Messages().size(), 2u);
  EXPECT_EQ(Utf8(messages.Messages()[0].caption), "Niezapisano zmian.");
  messages.SetAnswer(platform::kIdYes);
  tab->TemplateList()->SetSelectedIndex(1);
  EXPECT_EQ(Utf8(tab->TemplateNotes()->GetText()), "uwagi B");
  EXPECT_FALSE(tab->NotesUnsaved());
  tab->CloseTemplatePanel();
  EXPECT_FALSE(PanelOpen());
  EXPECT_TRUE(page->Visible());
  // Reopening reloads the fields of the last applied template.
  tab->OpenTemplatePanel();
  EXPECT_EQ(Utf8(tab->TemplateName()->GetText()), "A");
}

TEST_F(Templates, ANewSaveAndAReplaceByANameThatDiffersInCase) {
  Tab();
  SelectByHand({1, 3});
  tab->OpenNewTemplatePanel();
  tab->TemplateName()->SetText(L"Zwierzątka");
  tab->TemplateNotes()->SetText(L"Do ćwiczeń");
  tab->OnTemplateSaveClick();
  EXPECT_FALSE(PanelOpen());
  ASSERT_EQ(templates.size(), 1u);
  CSzablonExtended* t = templates.begin()->second.get();
  const int32_t id = t->idSzablonu.AsInteger();
  EXPECT_EQ(Rows(), (std::vector<Texts>{{std::to_string(id), "Zwierzątka", "0", "Do ćwiczeń", "3"}}));
  EXPECT_EQ(TreeTexts(*tab->TemplateTree()), (Texts{"Zwierzątka"}));
  EXPECT_EQ(tab->TemplateList()->selectedRow, t->cells[1]->row);
  EXPECT_EQ(tab->TemplateTree()->selectedRow, t->cells[0]->row);
  EXPECT_EQ(t->checkState, 0);  // a new template is not checked
  const std::string before = FileBytes(FileOf(id));
  EXPECT_EQ(before.size(), 16u);

  // Another name sorts in; the same name in capitals asks and replaces.
  tab->OpenNewTemplatePanel();
  tab->TemplateName()->SetText(L"Auta");
  tab->OnTemplateSaveClick();
  EXPECT_EQ(TreeTexts(*tab->TemplateTree()), (Texts{"Auta", "Zwierzątka"}));
  EXPECT_EQ(TreeTexts(*tab->TemplateList()), (Texts{"Auta", "Zwierzątka"}));
  SelectByHand({2});
  tab->OpenNewTemplatePanel();
  tab->TemplateName()->SetText(L"ZWIERZĄTKA");
  messages.SetAnswer(platform::kIdNo);
  tab->OnTemplateSaveClick();
  EXPECT_TRUE(PanelOpen());
  EXPECT_EQ(FileBytes(FileOf(id)), before);
  messages.SetAnswer(platform::kIdYes);
  tab->OnTemplateSaveClick();
  EXPECT_FALSE(PanelOpen());
  ASSERT_EQ(messages.Messages().size(), 2u);
  EXPECT_EQ(Utf8(messages.Messages()[1].caption), "Zastąpienie szablonu.");
  EXPECT_EQ(Rows().front(), (Texts{std::to_string(id), "ZWIERZĄTKA", "0", "", "3"}));
  EXPECT_EQ(templates.size(), 2u);
  EXPECT_EQ(Utf8(t->cells[0]->text), "ZWIERZĄTKA");
  EXPECT_EQ(FileBytes(FileOf(id)).size(), 24u);
}

TEST_F(Templates, AnEditStoresTheRowOnlyAndAFailedReplaceChangesNothing) {
  Tab();
  SelectByHand({1});
  tab->OpenNewTemplatePanel();
  tab->TemplateName()->SetText(L"Kot");
  tab->OnTemplateSaveClick();
  CSzablonExtended* t = templates.begin()->second.get();
  const int32_t id = t->idSzablonu.AsInteger();
  const std::string file = FileBytes(FileOf(id));
  Click(t);
  SelectByHand({2, 3});

  // The selected template's notes and name go to its row; its file stays.
  tab->OpenTemplatePanel();
  tab->TemplateName()->SetText(L"Kotek");
  tab->TemplateNotes()->SetText(L"poprawione");
  tab->OnTemplateSaveClick();
  EXPECT_TRUE(PanelOpen());
  EXPECT_FALSE(tab->NotesUnsaved());
  EXPECT_EQ(Rows(), (std::vector<Texts>{{std::to_string(id), "Kotek", "0", "poprawione", "3"}}));
  EXPECT_EQ(FileBytes(FileOf(id)), file);
  EXPECT_EQ(Utf8(t->cells[0]->text), "Kotek");
  EXPECT_EQ(tab->TemplateTree()->selectedRow, t->cells[0]->row);
  tab->CloseTemplatePanel();

  // A directory where the file goes: the replace fails, nothing changes.
  fs::remove(FileOf(id));
  fs::create_directory(FileOf(id));
  tab->OpenNewTemplatePanel();
  tab->TemplateName()->SetText(L"KOTEK");
  tab->TemplateNotes()->SetText(L"inne");
  const size_t shown = messages.Messages().size();
  tab->OnTemplateSaveClick();
  EXPECT_TRUE(PanelOpen());
  ASSERT_EQ(messages.Messages().size(), shown + 2);  // the question, then the error
  // What happened and why, in Polish: not the program's generic failure.
  EXPECT_EQ(Utf8(messages.Messages().back().caption), "Błąd zapisu szablonu");
  const std::string why = Utf8(messages.Messages().back().text);
  EXPECT_EQ(why.rfind("Szablon nie został zapisany.\n", 0), 0u) << why;
  EXPECT_NE(why.find("Wskazano folder zamiast pliku"), std::string::npos) << why;
  EXPECT_EQ(Rows(), (std::vector<Texts>{{std::to_string(id), "Kotek", "0", "poprawione", "3"}}));
  EXPECT_EQ(Utf8(t->nazwa.AsString()), "Kotek");
  EXPECT_EQ(Utf8(t->opis.AsString()), "poprawione");
  EXPECT_EQ(Utf8(t->cells[1]->text), "Kotek");
  EXPECT_TRUE(fs::is_directory(FileOf(id)));
}

TEST_F(Templates, ADeleteTakesEverythingAndARefusingMirrorKeepsTheRows) {
  Tab();
  SelectByHand({1});
  for (const wchar_t* name : {L"Pierwszy", L"Drugi"}) {
    tab->OpenNewTemplatePanel();
    tab->TemplateName()->SetText(name);
    tab->OnTemplateSaveClick();
  }
  ASSERT_EQ(templates.size(), 2u);
  CSzablonExtended* first = nullptr;
  CSzablonExtended* second = nullptr;
  for (auto& [id, t] : templates) (Utf8(t->nazwa.AsString()) == "Pierwszy" ? first : second) = t.get();
  const int32_t firstId = first->idSzablonu.AsInteger();
  const int32_t secondId = second->idSzablonu.AsInteger();
  OnMirror({L"insert into SlowaWSzablonie values (1, " + std::to_wstring(firstId) + L", 100, 1)",
            L"insert into SlowaWSzablonie values (1, " + std::to_wstring(secondId) + L", 100, 1)",
            L"create trigger keep before delete on SlowaWSzablonie when old.idSzablonu = " + std::to_wstring(secondId) +
                L" begin select raise(abort, 'nie'); end"});
  Click(first);
  tab->OpenTemplatePanel();
  ASSERT_EQ(tab->TemplateList()->selectedRow, first->cells[1]->row);
  const Texts selection = Selection();
  tab->DeleteSelectedTemplate();
  EXPECT_EQ(templates.size(), 1u);
  EXPECT_EQ(TreeTexts(*tab->TemplateTree()), (Texts{"Drugi"}));
  EXPECT_EQ(TreeTexts(*tab->TemplateList()), (Texts{"Drugi"}));
  EXPECT_FALSE(fs::exists(FileOf(firstId)));
  EXPECT_EQ(Rows().size(), 1u);
  EXPECT_EQ(CSzablonExtended::checkedTemplates, 0);
  EXPECT_EQ(Selection(), selection);  // the selection stays
  EXPECT_FALSE(tab->TemplateDeleteButton()->Enabled());
  EXPECT_EQ(MirrorRows(firstId), 0u);
  EXPECT_EQ(MirrorRows(secondId), 1u);

  // The mirror refuses: the message, and both rows stay.
  tab->TemplateList()->SetSelectedIndex(0);
  const size_t shown = messages.Messages().size();
  tab->DeleteSelectedTemplate();
  ASSERT_EQ(messages.Messages().size(), shown + 2);
  EXPECT_NE(Utf8(messages.Messages().back().text).find("Nie można usunąć szablonu słów"), std::string::npos);
  EXPECT_EQ(TreeTexts(*tab->TemplateTree()), (Texts{"Drugi"}));
  EXPECT_EQ(TreeTexts(*tab->TemplateList()), (Texts{"Drugi"}));
  EXPECT_EQ(Rows().size(), 1u);
  EXPECT_EQ(MirrorRows(secondId), 1u);
  EXPECT_TRUE(fs::exists(FileOf(secondId)));

  // The last template deleted: the list empties and save goes off.
  OnMirror({L"drop trigger keep"});
  tab->TemplateList()->SetSelectedIndex(0);
  tab->DeleteSelectedTemplate();
  EXPECT_EQ(tab->TemplateList()->RowCount(), 0);
  EXPECT_FALSE(tab->TemplateSaveButton()->Enabled());
  EXPECT_TRUE(templates.empty());
}

}  // namespace
}  // namespace rivo::test
