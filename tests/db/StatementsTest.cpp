// The table layer's SQL on a real database: every text prepares, the loaders'
// filters, inserts reading their new id back, updates and deletes (all or
// nothing), membership pairs, linking and the workgroup's users.
#include <gtest/gtest.h>

#include <set>

#include "platform/Exception.h"
#include "shared/db/AuthorSql.h"
#include "shared/db/GroupTaskSql.h"
#include "shared/db/LinkSql.h"
#include "shared/db/PatientSql.h"
#include "shared/db/Statement.h"
#include "shared/db/VersionSql.h"
#include "shared/db/WordSql.h"
#include "shared/model/Badanie.h"
#include "shared/model/Grupa.h"
#include "shared/model/Multimedia.h"
#include "shared/model/OpcjaZadaniaPacjenta.h"
#include "shared/model/Pacjent.h"
#include "shared/model/Slowo.h"
#include "shared/model/Tworca.h"
#include "shared/model/Zadanie.h"
#include "shared/model/ZadaniePacjenta.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/LibraryBuilder.h"

namespace {

using rivo::test::DatabaseFixture;
using rivo::test::LibraryBuilder;
using rivo::test::Query;
using Table = std::vector<std::vector<std::string>>;

// Ordered sets of ids let a test compare which records a loader gave, whatever the order of the
// map and whatever the records hold.
template <class Map>
std::set<int32_t> Keys(const Map& map) {
  std::set<int32_t> keys;
  for (const auto& [k, v] : map) keys.insert(k);
  return keys;
}

// The texts are only prepared and not executed, so no rows and no parameter values are needed, and
// each text gets a command of its own.
TEST(Statements, EverySqlTextOfTheMainDatabasePrepares) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  std::vector<UnicodeString> texts;
  // The braced list compiles only while all the families share one type, so a new family has to be
  // declared like the others.
  for (auto family : {db::sql::kPatientStatements, db::sql::kWordStatements, db::sql::kAuthorStatements,
                      db::sql::kGroupTaskStatements, db::sql::kLinkStatements, db::sql::kVersionStatements})
    texts.insert(texts.end(), family.begin(), family.end());
  // 1 and 0 each add a condition and -10 leaves it out, so the nine pairs cover no filter, either
  // one alone and both. With three selects that makes 27 texts.
  for (int32_t a : {1, 0, -10}) {
    for (int32_t p : {1, 0, -10}) {
      texts.push_back(db::WithFilters(db::sql::kSelectWords, a, L"predefiniowane", p));
      texts.push_back(db::WithFilters(db::sql::kSelectMultimedia, a, L"predefiniowana", p));
      texts.push_back(db::WithFilters(db::sql::kSelectGroups, a, L"predefiniowana", p));
    }
  }
  // 27 texts come from the loops above, so the families must supply at least 33. Without this
  // floor the next loop would pass quietly over emptied lists.
  EXPECT_GE(texts.size(), 60u);
  for (const UnicodeString& sql : texts) {
    std::unique_ptr<TADOCommand> command = dbf->Database()->NewCommand();
    command->SetCommandText(sql);
    EXPECT_NO_THROW(command->Prepare()) << platform::WideToUtf8(sql);
  }
  // Tables read whole are opened by name and not through a text of their own, so they are checked
  // by opening them.
  for (auto family : {db::sql::kPatientTables, db::sql::kWordTables, db::sql::kAuthorTables,
                      db::sql::kGroupTaskTables, db::sql::kLinkTables}) {
    for (const wchar_t* table : family) EXPECT_NO_THROW(db::Rows::Table(table).Open(*dbf->Database()));
  }
}

// Availability is compared by equality, while the predefined flag is tested as zero or non-zero.
// WHERE appears only when a condition remains, and "and" only between two of them.
TEST(Statements, FiltersOfTheLoaders) {
  EXPECT_EQ(db::WithFilters(L"SELECT * FROM Grupy", -10, L"predefiniowana", -10), L"SELECT * FROM Grupy");
  EXPECT_EQ(db::WithFilters(L"SELECT * FROM Grupy", 1, L"predefiniowana", 1),
            L"SELECT * FROM Grupy WHERE dostepny = 1 and predefiniowana <> 0");
  EXPECT_EQ(db::WithFilters(L"SELECT * FROM Grupy", 0, L"predefiniowana", -10), L"SELECT * FROM Grupy WHERE dostepny = 0");
  EXPECT_EQ(db::WithFilters(L"SELECT * FROM Slowa", -10, L"predefiniowane", 0),
            L"SELECT * FROM Slowa WHERE predefiniowane = 0");

  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  LibraryBuilder lib(*dbf);
  // (available, predefined) of ids 1 to 4: (1,0) (1,1) (0,0) (0,1)
  for (auto [a, p] : {std::pair{1, 0}, {1, 1}, {0, 0}, {0, 1}}) {
    // Each table gets one row per pair, so the ids run from 1 to 4 in step and one expected set
    // serves all three loaders.
    lib.Word(L"słowo", a, p);
    lib.Group(L"grupa", 0, a, p);
    lib.Media(1, L"m.jpg", a, p);
  }
  struct Case {
    int32_t available, predefined;
    std::set<int32_t> ids;
  };
  // In the last case 7 is neither 0 nor 1, so availability is not filtered at all. Predefined 1
  // then leaves ids 2 and 4, although one is available and the other is not.
  const Case cases[] = {{1, 1, {2}},       {1, 0, {1}},       {0, 1, {4}},         {0, 0, {3}},
                        {-10, -10, {1, 2, 3, 4}}, {1, -10, {1, 2}}, {-10, 0, {1, 3}}, {7, 1, {2, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.available) + "," + std::to_string(c.predefined));
    EXPECT_EQ(Keys(*dbf->LoadWordRecords(c.available, c.predefined)), c.ids);
    EXPECT_EQ(Keys(*dbf->LoadGroupRecords(c.available, c.predefined)), c.ids);
    EXPECT_EQ(Keys(*dbf->LoadMultimediaRecords(c.available, c.predefined)), c.ids);
  }
}

// Null and an empty map are two different answers: null says the connection is closed, an empty
// map says the table was read and had no rows. Callers have to test for null before they use the
// map.
TEST(Statements, LoadersGiveNullWhenNotConnectedAndEmptyMapsOnEmptyTables) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  EXPECT_TRUE(dbf->LoadPatients()->empty());
  EXPECT_TRUE(dbf->LoadExaminations()->empty());
  EXPECT_TRUE(dbf->LoadAuthors()->empty());
  EXPECT_TRUE(dbf->LoadPatientTasks(1)->empty());
  // A newly made database already holds six tasks, unlike the tables above.
  EXPECT_EQ(dbf->LoadTasks()->size(), 6u);
  dbf->Database()->Close();
  EXPECT_EQ(dbf->LoadPatients(), nullptr);
  EXPECT_EQ(dbf->LoadExaminations(), nullptr);
  EXPECT_EQ(dbf->LoadWordRecords(-10, -10), nullptr);
  EXPECT_EQ(dbf->LoadMultimediaRecords(-10, -10), nullptr);
  EXPECT_EQ(dbf->LoadAuthors(), nullptr);
  EXPECT_EQ(dbf->FindAuthor(0, true), nullptr);
  EXPECT_EQ(dbf->LoadGroupRecords(-10, -10), nullptr);
  EXPECT_EQ(dbf->LoadTasks(), nullptr);
  EXPECT_EQ(dbf->LoadPatientTasks(1), nullptr);
  EXPECT_EQ(dbf->LoadPatientTaskOptions(1), nullptr);
  THmSlowa words;
  THmGrupy groups;
  THmMultimedia media;
  // The linkers return nothing that could report a closed connection, so here they only have to
  // come back without throwing.
  dbf->LinkWordsAndGroups(words, groups);
  dbf->LinkWordsAndMultimedia(words, media);
  // The count raises instead of giving a number, because 0 already means an item that no word
  // uses.
  EXPECT_THROW(dbf->CountMultimediaUses(1), Exception);
  CPacjent p;
  p.nazwisko.SetString(L"Nowak");
  EXPECT_THROW(dbf->InsertPatient(&p, true, true), Exception);  // writers do not test the connection
}

// InsertPatient takes the record, whether to read the new id back into it, and whether to commit
// in a transaction of its own. The expected ids rely on an empty Pacjenci table, and each insert
// depends on the ones before it.
TEST(Statements, InsertsReadTheNewIdBackAlsoInTheSharedTransaction) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  CPacjent first;
  first.nazwisko.SetString(L"Nowak");  // the only value: the only parameter bound
  dbf->InsertPatient(&first, true, true);
  EXPECT_EQ(first.idPacjenta.AsInteger(), 1);
  // Reading back must set the field's kind as well as its value.
  EXPECT_EQ(first.idPacjenta.kind, CDBField::kInteger);
  // coalesce turns a missing value into the word NULL, so a column left out of the insert can be
  // told from one holding an empty text.
  EXPECT_EQ(Query(*dbf, L"select coalesce(imie,'NULL'), nazwisko, coalesce(kobieta,'NULL') from Pacjenci"),
            (Table{{"NULL", "Nowak", "NULL"}}));

  CPacjent noReadBack;
  noReadBack.idPacjenta.SetInteger(77);  // never written
  noReadBack.placowkaNazwa.SetString(L"Przedszkole nr 3");
  dbf->InsertPatient(&noReadBack, false, true);
  // Without the read-back the record keeps its own 77, while the stored row takes the next id, 2,
  // as the load below shows.
  EXPECT_EQ(noReadBack.idPacjenta.AsInteger(), 77);
  auto patients = dbf->LoadPatients();
  EXPECT_EQ(Keys(*patients), (std::set<int32_t>{1, 2}));
  EXPECT_EQ(patients->at(2)->placowkaNazwa.AsString(), L"Przedszkole nr 3");

  // In the shared transaction: the id is read inside it, kept after the
  // rollback, and given again to the next insert.
  CPacjent shared;
  shared.imie.SetString(L"Ola");
  dbf->InsertPatient(&shared, true, false);
  EXPECT_TRUE(dbf->InTransaction());
  EXPECT_EQ(shared.idPacjenta.AsInteger(), 3);
  dbf->RollbackTransaction();
  EXPECT_EQ(shared.idPacjenta.AsInteger(), 3);
  // The first record is not told of the rollback, so after this insert both records hold id 3
  // although only this one has a row.
  CPacjent next;
  next.imie.SetString(L"Ala");
  dbf->InsertPatient(&next, true, true);
  EXPECT_EQ(next.idPacjenta.AsInteger(), 3);
}

// None of the three records has its id set. Each table holds one row, so an update that lost its
// condition on the id would rename that row and be seen.
TEST(Statements, UpdatesWithoutAnIdTouchNothing) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  LibraryBuilder lib(*dbf);
  lib.Patient(L"Jan", L"Kowalski");
  lib.Word(L"kot");
  lib.Group(L"zwierzęta");
  CPacjent p;
  p.imie.SetString(L"Zmieniony");
  CSlowo w;
  w.napis.SetString(L"Zmieniony");
  CGrupa g;
  g.nazwa.SetString(L"Zmieniony");
  // The shared transaction is opened first, so an own transaction that the calls with true began
  // and left open would show as level 2 below.
  dbf->BeginTransaction();
  dbf->UpdatePatient(&p);
  dbf->UpdateWord(&w, true);
  dbf->UpdateGroup(&g, true);
  EXPECT_EQ(dbf->Database()->Connection()->TransactionLevel(), 1);  // no own transaction was begun
  dbf->CommitTransaction();
  EXPECT_EQ(Query(*dbf, L"select imie from Pacjenci"), (Table{{"Jan"}}));
  EXPECT_EQ(Query(*dbf, L"select napis from Slowa"), (Table{{"kot"}}));
  EXPECT_EQ(Query(*dbf, L"select nazwa from Grupy"), (Table{{"zwierzęta"}}));
}

// Each part loads a record, changes some fields and writes it back. Fields that were not touched
// go back as they were loaded, so Jan Kowalski keeps both names while the birth date and kobieta
// are filled in.
TEST(Statements, UpdatesWriteEveryValueTheRecordHolds) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  LibraryBuilder lib(*dbf);
  int32_t id = lib.Group(L"stara");
  auto groups = dbf->LoadGroupRecords(-10, -10);
  // The reference points into a record held by the loaded map, so the map has to outlive it.
  CGrupa& g = *groups->at(id);
  g.nazwa.SetString(L"nowa");
  g.nazwaWyswietlana.SetString(L"Nowa wyświetlana");
  dbf->UpdateGroup(&g, true);
  EXPECT_EQ(Query(*dbf, L"select nazwa, nazwaWyswietlana from Grupy"), (Table{{"nowa", "Nowa wyświetlana"}}));

  int32_t patient = lib.Patient(L"Jan", L"Kowalski");
  auto patients = dbf->LoadPatients();
  CPacjent& p = *patients->at(patient);
  // Only a year, month and day are given, and the stored text then carries midnight as its time.
  p.dataUrodzenia.SetDateTime(platform::EncodeDateTime({2015, 6, 1}));
  // 0 is a value and not a missing one, so it has to reach the column as 0 and not as NULL.
  p.kobieta.SetInteger(0);
  dbf->UpdatePatient(&p);
  EXPECT_EQ(Query(*dbf, L"select imie, nazwisko, dataUrodzenia, kobieta from Pacjenci"),
            (Table{{"Jan", "Kowalski", "2015-06-01 00:00:00.000", "0"}}));

  int32_t word = lib.Word(L"kot");
  auto words = dbf->LoadWordRecords(-10, -10);
  words->at(word)->napis.SetString(L"kotek");
  // false leaves the update pending in the shared transaction. The rollback therefore brings back
  // kot in the table, while the loaded record still says kotek.
  dbf->UpdateWord(words->at(word).get(), false);
  dbf->RollbackTransaction();
  EXPECT_EQ(Query(*dbf, L"select napis from Slowa"), (Table{{"kot"}}));
}

TEST(Statements, APatientWithTasksCannotBeDeleted) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  LibraryBuilder lib(*dbf);
  int32_t patient = lib.Patient(L"Jan", L"Kowalski");
  int32_t task = lib.PatientTask(patient, 1);
  EXPECT_THROW(dbf->DeletePatient(patient), Exception);
  EXPECT_EQ(dbf->LoadPatients()->size(), 1u);
  EXPECT_EQ(dbf->LoadPatientTasks(patient)->size(), 1u);
  // A refused delete must not leave its transaction open, or the calls that follow would run
  // inside it.
  EXPECT_FALSE(dbf->Database()->Connection()->InTransaction());
  // With the only task gone the same patient can be deleted, so tasks have to go before their
  // patient.
  dbf->DeletePatientTask(task, true);
  dbf->DeletePatient(patient);
  EXPECT_TRUE(dbf->LoadPatients()->empty());
}

TEST(Statements, DeletesOfWordsAndMediaAreAllOrNothing) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  LibraryBuilder lib(*dbf);
  int32_t word = lib.Word(L"kot");
  int32_t item = lib.Media(1, L"kot.jpg");
  int32_t group = lib.Group(L"zwierzęta");
  lib.Link(word, item).Member(word, group);
  dbf->InsertAuthorMultimedia(item, 1, true);
  // The trigger makes the delete of the media row itself fail. In SQLite raise(abort) undoes just
  // the statement that met it and leaves the transaction open, so anything already removed from
  // the link tables comes back only if the whole transaction is rolled back.
  rivo::test::Exec(*dbf, L"create trigger NoDelete before delete on Multimedia begin select raise(abort, 'nie'); end");
  EXPECT_THROW(dbf->DeleteMultimedia(item, true), Exception);
  EXPECT_EQ(Query(*dbf, L"select count(*) from TworcyMultimediow"), (Table{{"1"}}));
  EXPECT_EQ(Query(*dbf, L"select count(*) from MultimediaSlowa"), (Table{{"1"}}));

  // The trigger is still in place, so this call also shows that deleting a word does not delete
  // the media linked to it.
  dbf->DeleteWord(word, true);
  // Counts cannot be negative, so a sum of 0 proves that all three tables are empty.
  EXPECT_EQ(Query(*dbf, L"select (select count(*) from Slowa) + (select count(*) from MultimediaSlowa) + (select "
                        L"count(*) from PrzynaleznosciDoGrupy)"),
            (Table{{"0"}}));
  // A group's delete removes its memberships (the schema cascades).
  int32_t other = lib.Word(L"pies");
  lib.Member(other, group);
  // false starts the shared transaction and leaves it open, which is why the test commits it
  // itself before counting.
  dbf->DeleteGroup(group, false);
  EXPECT_TRUE(dbf->InTransaction());
  dbf->CommitTransaction();
  EXPECT_EQ(Query(*dbf, L"select count(*) from PrzynaleznosciDoGrupy"), (Table{{"0"}}));
}

TEST(Statements, MembershipPairsAndWordMediaRows) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  LibraryBuilder lib(*dbf);
  // Five words and eight groups give real rows to the highest ids used below, word 5 and group 8.
  for (int i = 0; i < 5; ++i) lib.Word(L"w");
  for (int i = 0; i < 8; ++i) lib.Group(L"g");
  // The lists are paired by position: (5,7), (0,7), (5,8) and (-1,3). The pairs with word 0 and
  // word -1 are skipped, which leaves two rows.
  dbf->AddWordsToGroups({5, 0, 5, -1}, {7, 7, 8, 3}, true);
  EXPECT_EQ(Query(*dbf, L"select idSlowa, idGrupy from PrzynaleznosciDoGrupy order by idGrupy"),
            (Table{{"5", "7"}, {"5", "8"}}));
  EXPECT_THROW(dbf->AddWordsToGroups({1, 2}, {3}, false), EArgumentOutOfRangeException);
  EXPECT_FALSE(dbf->InTransaction());  // refused before anything began
  // An empty list of groups is allowed and writes nothing, so word 2 has no row in the result
  // below.
  dbf->AddWordToGroups(2, {}, true);
  dbf->AddWordToGroups(1, {1, 2}, false);
  // This joins the transaction the line above began. It removes (5,7), the -1 is passed over
  // without an error, and (5,8) stays.
  dbf->RemoveWordFromGroups(5, {7, -1}, false);
  dbf->CommitTransaction();
  EXPECT_EQ(Query(*dbf, L"select idSlowa, idGrupy from PrzynaleznosciDoGrupy order by idSlowa, idGrupy"),
            (Table{{"1", "1"}, {"1", "2"}, {"5", "8"}}));

  lib.Media(1, L"a.jpg");
  // The third argument is the piorytet, an ordinary value that is stored as given, so -1 is kept
  // here and does not mean an id to skip.
  dbf->InsertWordMultimedia(1, 1, -1, true);
  dbf->InsertWordMultimedia(2, 1, 1, true);
  EXPECT_EQ(Query(*dbf, L"select piorytet from MultimediaSlowa order by idSlowa"), (Table{{"-1"}, {"1"}}));
  EXPECT_EQ(dbf->CountMultimediaUses(1), 2);
  // No media row has id 9, and the count is then 0 and not an error.
  EXPECT_EQ(dbf->CountMultimediaUses(9), 0);
  dbf->DeleteWordMultimedia(1, 1, true);
  EXPECT_EQ(dbf->CountMultimediaUses(1), 1);
}

TEST(Statements, LinkingLoadedRecords) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  LibraryBuilder lib(*dbf);
  int32_t kot = lib.Word(L"kot"), pies = lib.Word(L"pies"), predefined = lib.Word(L"mysz", 1, 1);
  // 99 is the id of no group, so the last of these has a parent that cannot be found.
  int32_t top = lib.Group(L"zwierzęta"), sub = lib.Group(L"domowe", top), orphan = lib.Group(L"sierota", 99);
  int32_t photo = lib.Media(2, L"kot.jpg");
  lib.Link(kot, photo).Link(kot, photo).Link(predefined, photo);
  lib.Member(kot, sub).Member(pies, sub).Member(predefined, top);

  // The 0 leaves the predefined word out of the map, while the link tables still name it. The
  // linkers have to skip such rows.
  auto words = dbf->LoadWordRecords(-10, 0);
  auto groups = dbf->LoadGroupRecords(-10, -10);
  auto media = dbf->LoadMultimediaRecords(-10, -10);
  // Linking stores plain pointers between the records of the maps, so the maps must live as long
  // as the links are followed.
  dbf->LinkWordsAndMultimedia(*words, *media);
  dbf->LinkWordsAndGroups(*words, *groups);
  dbf->LinkGroupParents(*groups);
  EXPECT_EQ(words->at(kot)->multimedia.size(), 2u);  // a link stored twice links twice
  EXPECT_EQ(media->at(photo)->slowa.size(), 2u);     // the predefined word was not loaded
  EXPECT_EQ(groups->at(sub)->slowa.size(), 2u);
  // The only member of this group is the predefined word, which is not in the map.
  EXPECT_TRUE(groups->at(top)->slowa.empty());
  EXPECT_EQ(words->at(pies)->grupy, std::vector<CGrupa*>{groups->at(sub).get()});
  EXPECT_EQ(groups->at(sub)->parent, groups->at(top).get());
  EXPECT_EQ(groups->at(top)->parent, nullptr);
  // A parent id without a group ends as null, just like having no parent, so callers cannot tell
  // the two apart by the pointer.
  EXPECT_EQ(groups->at(orphan)->parent, nullptr);

  int32_t patient = lib.Patient(L"Jan", L"K");
  int32_t memory = lib.PatientTask(patient, 1);
  // No task has the id 42. The row is still loaded, and linking leaves its zadanie null instead of
  // failing.
  int32_t unknownKind = lib.PatientTask(patient, 42);
  auto tasks = dbf->LoadTasks();
  auto patientTasks = dbf->LoadPatientTasks(patient);
  dbf->LinkPatientTasksToTasks(*tasks, *patientTasks);
  EXPECT_EQ(patientTasks->at(memory)->zadanie, tasks->at(1).get());
  // The link is set in both directions, and the task lists only the patient tasks that were
  // matched to it.
  EXPECT_EQ(tasks->at(1)->zadaniaPacjenta, std::vector<CZadaniePacjenta*>{patientTasks->at(memory).get()});
  EXPECT_EQ(patientTasks->at(unknownKind)->zadanie, nullptr);
}

TEST(Statements, AuthorsAndTaskOptions) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  EXPECT_EQ(dbf->FindAuthor(0, true), nullptr);
  CTworca local;
  local.imie.SetString(L"Lokalny");
  local.lokalny.SetInteger(1);
  dbf->InsertAuthor(&local, true, true);
  CTworca other;
  other.imie.SetString(L"Inny");
  // This insert stays pending until the commit below, and its id is read back inside the
  // transaction.
  dbf->InsertAuthor(&other, true, false);
  dbf->CommitTransaction();
  EXPECT_EQ(other.idTworcy.AsInteger(), 2);
  // With true the id is not looked at: 12345 belongs to nobody, and the local author is found.
  // With false the id alone decides.
  EXPECT_EQ(dbf->FindAuthor(12345, true)->imie.AsString(), L"Lokalny");
  EXPECT_EQ(dbf->FindAuthor(2, false)->imie.AsString(), L"Inny");
  EXPECT_TRUE(dbf->FindAuthor(2, false)->uniqueId.IsNull());
  EXPECT_EQ(dbf->FindAuthor(3, false), nullptr);
  EXPECT_EQ(dbf->LoadAuthors()->size(), 2u);

  // Options belong to stored tasks (4 and 5 of a patient).
  rivo::test::Exec(*dbf, L"insert or ignore into Pacjenci (idPacjenta, imie) values (1, 'Ala')");
  rivo::test::Exec(*dbf, L"insert into ZadaniePacjenta (idZadaniaPacjenta, idZadania, idPacjenta) values "
                         L"(4, 3, 1), (5, 3, 1)");
  rivo::test::Exec(*dbf, L"insert into OpcjeZadaniaPacjenta (idZadaniaPacjenta, idOpcjiZadania, wartosc) values "
                         L"(4, 28, '1'), (4, 29, '2'), (5, 28, '3')");
  auto options = dbf->LoadPatientTaskOptions(4);
  // The map is keyed by the option's id, which repeats between tasks: 28 belongs to both 4 and 5.
  // That is why the options are loaded one task at a time.
  EXPECT_EQ(Keys(*options), (std::set<int32_t>{28, 29}));
  EXPECT_EQ(options->at(29)->wartosc.AsString(), L"2");
  // The three deletes share one transaction. No resources were stored for task 4, so the last two
  // find nothing and must still succeed.
  dbf->DeletePatientTaskOptions(4, false);
  dbf->DeleteTaskResources(4, false);
  dbf->DeleteExtraTaskResources(4, false);
  dbf->CommitTransaction();
  EXPECT_TRUE(dbf->LoadPatientTaskOptions(4)->empty());
  EXPECT_EQ(dbf->LoadPatientTaskOptions(5)->size(), 1u);
}

TEST(Statements, UsersJoinGroupsOfTheWorkgroupByBoundNames) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  dbf->AddUserToGroup(L"application", L"Admins", true);
  EXPECT_EQ(Query(*dbf, L"select grp from workgroup.members where user = 'application' order by grp"),
            (Table{{"Admins"}, {"Users"}}));
  // Bound as a value, this is just the name of a user who does not exist, so the call raises.
  // Pasted into the SQL it would change the condition instead.
  EXPECT_THROW(dbf->AddUserToGroup(L"x' OR '1'='1", L"Admins", true), Exception);
  // An unknown group raises as well, so a caller learns that nobody was added.
  EXPECT_THROW(dbf->AddUserToGroup(L"application", L"Nie ma", true), Exception);
  dbf->BeginTransaction();
  EXPECT_THROW(dbf->AddUserToGroup(L"application", L"Admins", false), Exception);  // already a member
  dbf->RollbackTransaction();
}

}  // namespace
