// Word templates on a test database and an in-memory library: the exact
// bytes of the file, the rows and the mirror rows a save writes, applying,
// removing and listing a template's pairs, read errors, deletes and detaches
// on a new mirror, saves that fail midway, and "predef" from one run to the
// next.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "shared/db/TemplateStore.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/PredefTemplate.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/SzablonExtended.h"
#include "shared/params/EReadSzablon.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/LibraryBuilder.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using rivo::test::Query;
using rivo::test::QueryInt;
using Pairs = std::vector<std::pair<int32_t, int32_t>>;
using Rows = std::vector<std::vector<std::string>>;

// The file content of the pairs: signed 32-bit little-endian numbers.
std::string Bytes(const Pairs& pairs) {
  std::string bytes;
  for (const auto& [w, m] : pairs) {
    for (int32_t v : {w, m}) {
      const auto u = static_cast<uint32_t>(v);
      for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((u >> shift) & 0xFF));
    }
  }
  return bytes;
}

class WordTemplatesTest : public ::testing::Test {
 protected:
  WordTemplatesTest() {
    lib_ = std::make_unique<rivo::test::MemoryLibrary>();
    BuildLibrary();
  }

  // Word 1 with the items 5, 7 and 9, word 2 with 3 and 4 (4 a video, the
  // type "sm" 0 excludes), word 3 with 8; words 1 to 3 have a group each.
  void BuildLibrary() {
    rivo::test::MemoryLibrary& lib = *lib_;
    w1 = lib.Word(1);
    w2 = lib.Word(2);
    w3 = lib.Word(3);
    for (int32_t id : {5, 7, 9}) lib.Link(w1, lib.Media(id, id == 9 ? 4 : 1));
    lib.Link(w2, lib.Media(3, 2)).Link(w2, lib.Media(4, 3));
    lib.Link(w3, lib.Media(8, 1));
  }
  // A second run of the program: the same library, nothing selected.
  void Restart() {
    lib_.reset();
    lib_ = std::make_unique<rivo::test::MemoryLibrary>();
    BuildLibrary();
  }

  CMultimediaExtended* Item(int32_t id) { return lib_->media.at(id).get(); }
  void Check(CSlowoExtended* word, std::initializer_list<int32_t> items) {
    for (int32_t id : items) Item(id)->SetChecked(1, word);
  }
  // The selection list, each word with the items checked for it.
  Pairs Selection() const {
    Pairs selected;
    for (CSlowoExtended* w : CSlowoExtended::GetSelectedWords()) {
      selected.emplace_back(w->idSlowa.AsInteger(), 0);
      for (CMultimediaExtended* m : w->mediaItems)
        if (m->GetStateForWord(w) == 1) selected.emplace_back(w->idSlowa.AsInteger(), m->idMultimedia.AsInteger());
    }
    return selected;
  }

  static std::unique_ptr<CSzablonExtended> Record(const UnicodeString& name, int32_t kind = 0) {
    auto t = std::make_unique<CSzablonExtended>();
    t->nazwa.SetString(name);
    t->typ.SetInteger(kind);
    t->wpisano.SetInteger(3);
    return t;
  }
  int32_t Saved(const UnicodeString& name, bool mirror = false) {
    auto t = Record(name);
    db->SaveTemplate(*t, CSlowoExtended::selectionHead, mirror);
    return t->idSzablonu.AsInteger();
  }

  fs::path File(int32_t id) const { return fixture.Folder() / "Data" / "sh" / std::to_string(id); }
  fs::path MirrorFile() const { return fixture.Folder() / "Data" / "sh" / "szablony.de"; }
  std::string Contents(int32_t id) const {
    std::ifstream in(File(id), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void WriteFile(int32_t id, const std::string& bytes) const {
    fs::create_directories(File(id).parent_path());
    std::ofstream(File(id), std::ios::binary) << bytes;
  }
  // Everything in the template folder but the mirror.
  std::vector<std::string> TemplateFolder() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(File(0).parent_path()))
      if (e.path().filename() != "szablony.de") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The mirror's rows: idSlowa, idSzablonu, idMultimedia, kolejnosc.
  std::vector<std::vector<int32_t>> MirrorRows() const {
    auto mirror = db::OpenTemplateMirror();
    int32_t code = 0;
    auto result = mirror->ExecuteQuery(
        L"select idSlowa, idSzablonu, idMultimedia, kolejnosc from SlowaWSzablonie order by idSzablonu, rowid", code);
    EXPECT_EQ(code, 0);
    std::vector<std::vector<int32_t>> rows;
    for (const TVCDBField& row : result->rows) {
      std::vector<int32_t> values;
      for (const CDBField& v : row) values.push_back(v.AsInteger());
      rows.push_back(values);
    }
    return rows;
  }
  void OnMirror(const UnicodeString& sql) const {
    auto mirror = db::OpenTemplateMirror();
    int32_t code = 0;
    mirror->ExecuteQuery(sql, code);
    ASSERT_EQ(code, 0);
  }

  rivo::test::DatabaseFixture fixture;
  std::unique_ptr<CDBFExtended> db = fixture.Open();
  std::unique_ptr<rivo::test::MemoryLibrary> lib_;
  CSlowoExtended* w1 = nullptr;
  CSlowoExtended* w2 = nullptr;
  CSlowoExtended* w3 = nullptr;
  const TExcludedMediaTypes none{};
  const TExcludedMediaTypes videosOff{3, 9, 10};
};

TEST_F(WordTemplatesTest, TheFileHoldsTheSelectedPairsInSelectionAndMediaOrder) {
  Check(w1, {5});
  Check(w2, {3});
  Check(w1, {7});  // after word 2, but word 1 is listed first
  const int32_t first = Saved(L"pierwszy");
  auto t = Record(L"Głoska [r]");
  db->SaveTemplate(*t, CSlowoExtended::selectionHead, false);

  const int32_t id = t->idSzablonu.AsInteger();
  EXPECT_EQ(id, QueryInt(*db, L"select max(idSzablonu) from Szablony"));
  EXPECT_GT(id, first);
  EXPECT_EQ(Contents(id), Bytes({{1, 5}, {1, 7}, {2, 3}}));
  EXPECT_EQ(Contents(id).size(), 24u);
  // A NULL description is stored as an empty text.
  EXPECT_EQ(Query(*db, L"select nazwa, typ, opis, wpisano from Szablony where idSzablonu = " + std::to_wstring(id)),
            (Rows{{"Głoska [r]", "0", "", "3"}}));

  // Saving again under the same id with less selected shortens the file
  // and keeps `wpisano`.
  Item(7)->SetChecked(0, w1);
  Item(3)->SetChecked(0, w2);
  t->nazwa.SetString(L"Głoska [r], krócej");
  t->wpisano.SetInteger(7);
  db->SaveTemplate(*t, CSlowoExtended::selectionHead, false);
  EXPECT_EQ(t->idSzablonu.AsInteger(), id);
  EXPECT_EQ(Contents(id), Bytes({{1, 5}}));
  EXPECT_EQ(Query(*db, L"select nazwa, wpisano from Szablony where idSzablonu = " + std::to_wstring(id)),
            (Rows{{"Głoska [r], krócej", "3"}}));
  EXPECT_EQ(QueryInt(*db, L"select count(*) from Szablony"), 2);
  EXPECT_EQ(TemplateFolder(), (std::vector<std::string>{std::to_string(first), std::to_string(id)}));
}

TEST_F(WordTemplatesTest, AnEmptySelectionIsAnEmptyFileThatSelectsNothing) {
  const int32_t id = Saved(L"pusty");
  ASSERT_TRUE(fs::exists(File(id)));
  EXPECT_EQ(fs::file_size(File(id)), 0u);

  Check(w3, {8});
  EXPECT_EQ(db->ApplyTemplate(id, lib_->words, lib_->media, none, true, false), nullptr);
  EXPECT_EQ(Selection(), Pairs{});
  EXPECT_EQ(CSlowoExtended::selectionHead, nullptr);
  EXPECT_EQ(CSlowoExtended::selectionTail, nullptr);
}

TEST_F(WordTemplatesTest, ApplyListsNewWordsAtTheEndAndTwoAppliesNeedTwoRemoves) {
  // Word 4 has only a video, which "sm" 0 leaves out; word 99 and item 77
  // are no longer loaded; item 9 belongs to word 1, not to word 3.
  CSlowoExtended* w4 = lib_->Word(4);
  lib_->Link(w4, lib_->Media(41, 3));
  WriteFile(50, Bytes({{1, 5}, {1, 7}, {99, 5}, {4, 41}, {2, 77}, {3, 8}, {3, 9}, {2, 3}}));
  Check(w3, {8});

  EXPECT_EQ(db->ApplyTemplate(50, lib_->words, lib_->media, videosOff, false, false), w1);
  const Pairs applied = {{3, 0}, {3, 8}, {1, 0}, {1, 5}, {1, 7}, {4, 0}, {2, 0}, {2, 3}};
  EXPECT_EQ(Selection(), applied);
  EXPECT_EQ(w4->GetCheckState(), 0);  // listed, nothing selected
  EXPECT_EQ(Item(9)->GetStateForWord(w3), 0);
  EXPECT_EQ(Item(8)->templateRefs.at(w3), 1);  // was selected already: a reference only

  // A second apply adds nothing to the list and a reference to every pair.
  CSlowoExtended* again = db->ApplyTemplate(50, lib_->words, lib_->media, videosOff, false, false);
  EXPECT_EQ(again, nullptr) << (again ? again->idSlowa.AsInteger() : 0);
  EXPECT_EQ(Selection(), applied);
  EXPECT_EQ(Item(5)->templateRefs.at(w1), 2);

  db->RemoveTemplate(50, lib_->words, lib_->media, videosOff);
  EXPECT_EQ(Selection(), applied);
  db->RemoveTemplate(50, lib_->words, lib_->media, videosOff);
  EXPECT_EQ(Selection(), (Pairs{{4, 0}}));  // a word leaves the list only with its last item
  for (int32_t id : {3, 5, 7, 8}) EXPECT_EQ(Item(id)->checkState, 0) << id;

  // Clear-first unselects the whole selection before the pairs are read.
  Check(w3, {8});
  EXPECT_EQ(db->ApplyTemplate(50, lib_->words, lib_->media, none, true, false), w1);
  EXPECT_EQ(Selection(), (Pairs{{1, 0}, {1, 5}, {1, 7}, {4, 0}, {4, 41}, {2, 0}, {2, 3}, {3, 0}, {3, 8}}));
}

TEST_F(WordTemplatesTest, AnUnreadableFileRaisesEReadSzablonAfterTheWholePairs) {
  WriteFile(60, Bytes({{1, 5}}) + Bytes({{2, 3}}).substr(0, 4));  // 12 bytes
  Check(w3, {8});
  EXPECT_THROW(db->ApplyTemplate(60, lib_->words, lib_->media, none, true, true), EReadSzablon);
  EXPECT_EQ(Selection(), (Pairs{{1, 0}, {1, 5}}));  // cleared first; the first pair kept
  EXPECT_THROW(db->RemoveTemplate(60, lib_->words, lib_->media, none), EReadSzablon);
  EXPECT_THROW(db->ForEachTemplateWord(60, lib_->words, false, [](CSlowoExtended*) {}), EReadSzablon);
  try {
    db->ApplyTemplate(60, lib_->words, lib_->media, none, false, false);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.ClassName(), L"EReadSzablon");
    EXPECT_EQ(e.Message(), L"Błąd podczas odczytu szablonu !");
  }

  // A missing file with delete-on-error: the row goes, then the error.
  const int32_t missing = Saved(L"bez pliku");
  fs::remove(File(missing));
  EXPECT_THROW(db->ApplyTemplate(missing, lib_->words, lib_->media, none, false, false), EReadSzablon);
  EXPECT_EQ(QueryInt(*db, L"select count(*) from Szablony"), 1);
  EXPECT_THROW(db->ApplyTemplate(missing, lib_->words, lib_->media, none, false, true), EReadSzablon);
  EXPECT_EQ(QueryInt(*db, L"select count(*) from Szablony"), 0);
}

TEST_F(WordTemplatesTest, ForEachTemplateWordReportsEachRunOfAWordsPairs) {
  WriteFile(70, Bytes({{1, 5}, {1, 7}, {99, 1}, {2, 3}, {1, 9}}));
  std::vector<int32_t> reported;
  db->ForEachTemplateWord(70, lib_->words, false,
                          [&](CSlowoExtended* w) { reported.push_back(w->idSlowa.AsInteger()); });
  EXPECT_EQ(reported, (std::vector<int32_t>{1, 2, 1}));
  EXPECT_EQ(Selection(), Pairs{});  // listing selects nothing
}

TEST_F(WordTemplatesTest, LoadTemplatesByKindAndCount) {
  for (const auto& [name, kind] : std::vector<std::pair<UnicodeString, int32_t>>{{L"a", 0}, {L"b", 0}, {L"predef", 3}}) {
    auto t = Record(name, kind);
    db->SaveTemplate(*t, nullptr, false);
  }
  struct Case {
    int32_t kind, top;
    size_t rows;
  };
  for (const Case& c : {Case{-1, 0, 3}, Case{0, 0, 2}, Case{3, 0, 1}, Case{0, 1, 1}, Case{-1, -5, 3}, Case{7, 0, 0}}) {
    auto loaded = db->LoadTemplates(c.kind, c.top);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->size(), c.rows) << c.kind << " " << c.top;
    for (const auto& [id, t] : *loaded) {
      EXPECT_EQ(t->idSzablonu.AsInteger(), id);
      EXPECT_EQ(t->checkState, 0);
      if (c.kind != -1) {
        EXPECT_EQ(t->typ.AsInteger(), c.kind);
      }
    }
  }
}

TEST_F(WordTemplatesTest, TheMirrorGetsRowsOnlyForItemsThatAreNotPredefined) {
  Item(5)->predefiniowana.SetInteger(1);
  Item(7)->predefiniowana.SetInteger(0);  // item 3 stays NULL: not predefined
  Check(w1, {5, 7});
  Check(w2, {3});
  const int32_t id = Saved(L"z lustrem", true);
  EXPECT_EQ(Contents(id), Bytes({{1, 5}, {1, 7}, {2, 3}}));
  EXPECT_EQ(MirrorRows(), (std::vector<std::vector<int32_t>>{{1, id, 7, 1}, {2, id, 3, 1}}));

  // Saved again: the rows are replaced; a save without the mirror adds none.
  auto again = db->LoadTemplates(0, 0);
  CSzablonExtended& t = *again->at(id);
  Item(7)->SetChecked(0, w1);
  db->SaveTemplate(t, CSlowoExtended::selectionHead, true);
  const int32_t plain = Saved(L"bez lustra");
  EXPECT_EQ(MirrorRows(), (std::vector<std::vector<int32_t>>{{2, id, 3, 1}}));
  EXPECT_EQ(Contents(plain), Bytes({{1, 5}, {2, 3}}));

  std::vector<int32_t> ids;
  EXPECT_EQ(db::OpenTemplateMirror()->GetWordTemplateIds(2, ids), 0);
  EXPECT_EQ(ids, std::vector<int32_t>{id});
}

TEST_F(WordTemplatesTest, DeleteAndDetachWorkOnABrandNewMirror) {
  Check(w1, {5});
  auto t = Record(L"do usunięcia");
  db->SaveTemplate(*t, CSlowoExtended::selectionHead, false);
  const int32_t id = t->idSzablonu.AsInteger();
  rivo::test::LibraryBuilder build(*db);
  const int32_t task = build.PatientTask(build.Patient(L"Ala", L"Nowak"), 3);
  rivo::test::Exec(*db, L"update ZadaniePacjenta set idSzablonu = " + std::to_wstring(id));
  const std::wstring taskTemplate =
      L"select idSzablonu from ZadaniePacjenta where idZadaniaPacjenta = " + std::to_wstring(task);
  ASSERT_FALSE(fs::exists(MirrorFile()));

  db->DetachTemplate({id}, true, true, nullptr);
  EXPECT_EQ(Query(*db, taskTemplate), (Rows{{"NULL"}}));
  EXPECT_TRUE(fs::exists(MirrorFile()));
  EXPECT_TRUE(fs::exists(File(id)));  // detaching leaves row and file

  fs::remove(MirrorFile());
  db->DeleteTemplate(*t, true);
  EXPECT_EQ(QueryInt(*db, L"select count(*) from Szablony"), 0);
  EXPECT_FALSE(fs::exists(File(id)));
  EXPECT_EQ(MirrorRows(), (std::vector<std::vector<int32_t>>{}));

  // A record that was never stored deletes nothing and opens no mirror.
  fs::remove(MirrorFile());
  db->DeleteTemplate(*Record(L"nowy"), true);
  EXPECT_FALSE(fs::exists(MirrorFile()));
}

TEST_F(WordTemplatesTest, DetachInTheSharedTransactionLeavesBothTransactionsToTheirOwners) {
  Check(w2, {3});
  const int32_t id = Saved(L"zadanie", true);
  rivo::test::LibraryBuilder build(*db);
  build.PatientTask(build.Patient(L"Tomek", L"Kowalski"), 3);
  rivo::test::Exec(*db, L"update ZadaniePacjenta set idSzablonu = " + std::to_wstring(id));

  auto mirror = db::OpenTemplateMirror();
  mirror->BeginTransaction();
  db->DetachTemplate({id}, false, true, mirror.get());
  EXPECT_TRUE(db->InTransaction());  // begun for the detach, left open
  EXPECT_TRUE(mirror->InTransaction());
  EXPECT_EQ(QueryInt(*db, L"select count(*) from ZadaniePacjenta where idSzablonu is null"), 1);
  db->RollbackTransaction();
  mirror->RollbackTransaction();
  mirror.reset();
  EXPECT_EQ(QueryInt(*db, L"select count(*) from ZadaniePacjenta where idSzablonu is null"), 0);
  EXPECT_EQ(MirrorRows(), (std::vector<std::vector<int32_t>>{{2, id, 3, 1}}));
}

// Each failure comes after the row was written in its transaction; the old
// file, row and mirror rows stay, and a new template gets no id.
TEST_F(WordTemplatesTest, ASaveThatFailsMidwayLeavesThePreviousTemplateIntact) {
  Check(w1, {5, 7});
  Check(w2, {3});
  auto t = Record(L"stary");
  db->SaveTemplate(*t, CSlowoExtended::selectionHead, true);
  const int32_t id = t->idSzablonu.AsInteger();
  const std::string oldFile = Contents(id);
  const auto oldMirror = MirrorRows();
  const Rows oldRows = Query(*db, L"select * from Szablony");
  Item(7)->SetChecked(0, w1);
  Check(w3, {8});

  struct Failure {
    const char* what;
    std::function<void()> arrange, undo;
  };
  const Failure failures[] = {
      {"the mirror refuses its second row",
       [&] {
         OnMirror(L"create trigger odmowa before insert on SlowaWSzablonie when new.idSlowa = 2 "
                  L"begin select raise(abort, 'odmowa'); end");
       },
       [&] { OnMirror(L"drop trigger odmowa"); }},
      // A folder where the new content goes; the new template would get
      // the next id.
      {"the file cannot be written",
       [&] {
         for (int32_t i : {id, id + 1}) fs::create_directory(File(i).string() + ".tmp");
       },
       [&] {
         for (int32_t i : {id, id + 1}) fs::remove(File(i).string() + ".tmp");
       }},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.what);
    f.arrange();
    t->nazwa.SetString(L"nowy");
    EXPECT_THROW(db->SaveTemplate(*t, CSlowoExtended::selectionHead, true), Exception);
    EXPECT_EQ(t->idSzablonu.AsInteger(), id);
    auto fresh = Record(L"świeży");
    EXPECT_THROW(db->SaveTemplate(*fresh, CSlowoExtended::selectionHead, true), Exception);
    EXPECT_TRUE(fresh->idSzablonu.IsNull());
    f.undo();

    EXPECT_EQ(Contents(id), oldFile);
    EXPECT_EQ(Query(*db, L"select * from Szablony"), oldRows);
    EXPECT_EQ(MirrorRows(), oldMirror);
    EXPECT_EQ(TemplateFolder(), std::vector<std::string>{std::to_string(id)});
    EXPECT_FALSE(db->InTransaction());
  }
  // And the next save goes through.
  db->SaveTemplate(*t, CSlowoExtended::selectionHead, true);
  EXPECT_EQ(Contents(id), Bytes({{1, 5}, {2, 3}, {3, 8}}));
}

// A first save killed after the mirror's commit (or whose main commit
// failed) leaves its file and mirror rows under an id the database gives
// out again, as the row was rolled back; the next new template, mirrored
// or not, holds only its own.
TEST_F(WordTemplatesTest, ANewTemplateNeverMeetsTheLeftoversOfAFailedSaveUnderItsId) {
  for (const bool mirror : {false, true}) {
    SCOPED_TRACE(mirror ? "mirrored" : "not mirrored");
    const int32_t next = QueryInt(
        *db, L"select coalesce((select seq from sqlite_sequence where name = 'Szablony'), 0) + 1");
    WriteFile(next, Bytes({{3, 8}}));
    OnMirror(L"insert into SlowaWSzablonie values (3, " + std::to_wstring(next) + L", 8, 1)");
    Check(w1, {5});
    const int32_t id = Saved(L"nowy", mirror);
    ASSERT_EQ(id, next);
    EXPECT_EQ(Contents(id), Bytes({{1, 5}}));
    const auto rows = MirrorRows();
    const bool leftover = std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r[0] == 3 && r[1] == id; });
    EXPECT_FALSE(leftover);
    std::vector<int32_t> ids;
    EXPECT_EQ(db::OpenTemplateMirror()->GetWordTemplateIds(3, ids), 0);
    EXPECT_TRUE(ids.empty());
    Item(5)->SetChecked(0, w1);
  }
}

// A mirror that cannot be read: the saves that mirror nothing (the
// therapist's templates, "predef" at exit) go through as if it were not
// there; one that must mirror fails whole, saying which file and that
// nothing changed.
TEST_F(WordTemplatesTest, ADamagedMirrorStopsOnlyTheSavesThatMustWriteIt) {
  fs::create_directories(MirrorFile().parent_path());
  std::ofstream(MirrorFile(), std::ios::binary) << std::string(4096, 'x');
  Check(w1, {5});
  const int32_t id = Saved(L"nowy", false);
  EXPECT_EQ(Contents(id), Bytes({{1, 5}}));
  std::unique_ptr<CSzablonExtended> predef;
  UnicodeString error;
  EXPECT_TRUE(model::StoreSelection(*db, predef, &error)) << platform::WideToUtf8(error);
  EXPECT_EQ(Contents(predef->idSzablonu.AsInteger()), Bytes({{1, 5}}));

  const Rows rows = Query(*db, L"select * from Szablony");
  const std::vector<std::string> files = TemplateFolder();
  auto task = Record(L"zadanie");
  try {
    db->SaveTemplate(*task, CSlowoExtended::selectionHead, true);
    ADD_FAILURE() << "saved over a damaged mirror";
  } catch (const Exception& e) {
    const std::string text = platform::WideToUtf8(e.Message());
    EXPECT_NE(text.find("Nie można zapisać szablonu słów w pliku szablonów "), std::string::npos) << text;
    EXPECT_NE(text.find("Data/sh/szablony.de"), std::string::npos) << text;
    EXPECT_NE(text.find("Szablon nie został zapisany; baza danych i pliki szablonów pozostały bez zmian."),
              std::string::npos)
        << text;
  }
  EXPECT_TRUE(task->idSzablonu.IsNull());
  EXPECT_EQ(Query(*db, L"select * from Szablony"), rows);
  EXPECT_EQ(TemplateFolder(), files);
  EXPECT_EQ(rivo::test::ReadWholeFile(MirrorFile()), std::string(4096, 'x'));
}

TEST_F(WordTemplatesTest, ALinkPlantedAtTheTemporaryNameIsNotWrittenThrough) {
  Check(w1, {5});
  auto t = Record(L"szablon");
  db->SaveTemplate(*t, CSlowoExtended::selectionHead, true);
  const int32_t id = t->idSzablonu.AsInteger();
  rivo::test::TempDir elsewhere;
  const fs::path victim = elsewhere.Write("victim", "nietknięty");
  fs::create_symlink(victim, File(id).string() + ".tmp");
  Check(w2, {3});
  db->SaveTemplate(*t, CSlowoExtended::selectionHead, true);
  EXPECT_EQ(rivo::test::ReadWholeFile(victim), "nietknięty");
  EXPECT_EQ(Contents(id), Bytes({{1, 5}, {2, 3}}));
  EXPECT_EQ(TemplateFolder(), std::vector<std::string>{std::to_string(id)});
}

TEST_F(WordTemplatesTest, PredefCarriesTheSelectionToTheNextRun) {
  Check(w2, {3});
  Check(w1, {7, 5});
  const Pairs selected = Selection();
  std::unique_ptr<CSzablonExtended> predef;  // a first run finds none
  ASSERT_TRUE(model::StoreSelection(*db, predef));
  ASSERT_FALSE(predef->idSzablonu.IsNull());
  EXPECT_EQ(Query(*db, L"select nazwa, typ, opis, wpisano from Szablony"), (Rows{{"predef", "3", "predef", "3"}}));
  EXPECT_FALSE(fs::exists(MirrorFile()));
  const std::string file = Contents(predef->idSzablonu.AsInteger());

  Restart();
  std::unique_ptr<CSzablonExtended> next = model::TakePredefTemplate(*db->LoadTemplates(model::kPredefKind, 0));
  ASSERT_NE(next, nullptr);
  Check(w3, {8});  // whatever is selected before goes
  EXPECT_TRUE(model::ApplyPreviousSelection(*db, next.get(), lib_->words, lib_->media, none));
  EXPECT_EQ(Selection(), selected);

  ASSERT_TRUE(model::StoreSelection(*db, next));
  EXPECT_EQ(QueryInt(*db, L"select count(*) from Szablony"), 1);
  EXPECT_EQ(Contents(next->idSzablonu.AsInteger()), file);
}

TEST_F(WordTemplatesTest, TheOldestPredefIsUsedAndOneThatFailsToApplyIsRewrittenInPlace) {
  // A plug-in's template of the same kind comes first; then two "predef".
  auto task = Record(L"Zadanie 1", model::kPredefKind);
  db->SaveTemplate(*task, nullptr, false);
  Check(w1, {5});
  auto oldest = model::NewPredefTemplate();
  db->SaveTemplate(*oldest, CSlowoExtended::selectionHead, false);
  auto newer = model::NewPredefTemplate();
  db->SaveTemplate(*newer, nullptr, false);
  const int32_t id = oldest->idSzablonu.AsInteger();

  Restart();
  std::unique_ptr<CSzablonExtended> predef = model::TakePredefTemplate(*db->LoadTemplates(model::kPredefKind, 0));
  ASSERT_NE(predef, nullptr);
  EXPECT_EQ(predef->idSzablonu.AsInteger(), id);
  EXPECT_FALSE(model::ApplyPreviousSelection(*db, nullptr, lib_->words, lib_->media, none));

  fs::remove(File(id));
  EXPECT_FALSE(model::ApplyPreviousSelection(*db, predef.get(), lib_->words, lib_->media, none));
  ASSERT_NE(predef, nullptr);  // kept: the exit writes its file again
  EXPECT_EQ(QueryInt(*db, L"select count(*) from Szablony"), 3);  // nor deleted
  Check(w2, {3});
  ASSERT_TRUE(model::StoreSelection(*db, predef));
  EXPECT_EQ(predef->idSzablonu.AsInteger(), id);
  EXPECT_EQ(QueryInt(*db, L"select count(*) from Szablony"), 3);
  EXPECT_EQ(Contents(id), Bytes({{2, 3}}));
}

}  // namespace
