// The version-10 structure of the main database.
//
// Ids are AUTOINCREMENT, so an id is never given twice while its row lives
// or after its delete. Text columns the statements sort by use the Polish
// collation that every connection registers. Patients cannot be deleted while
// tasks or examinations refer to them; memberships and occurrence counts go
// with their word, group or patient; a task's options and resources with
// the task.
#include "shared/db/Schema.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/ErrorTexts.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "shared/db/DatabaseErrors.h"

namespace db {
namespace {

// One text of many statements, which sqlite3_exec runs in order up to the first error. Each is a
// plain create, so it fits only a database without these tables. The indexes on idPacjenta,
// idSlowa and idGrupy also serve the foreign keys: SQLite looks up the referring rows by them when
// a patient, word or group is deleted. LiczbaWystapien has two, because the one that begins with
// idPacjenta does not help a search by idSlowa. The idSlowa index of MultimediaSlowa comes from
// kWordLinkIndex.
const char kStructure[] = R"SQL(
create table DatabaseInfo (app CHAR(6),ver int, dbVer int);

create table Pacjenci (
  idPacjenta INTEGER PRIMARY KEY AUTOINCREMENT,
  imie TEXT, nazwisko TEXT, telefon TEXT, miejscowosc TEXT, wies TEXT, ulica TEXT, kodPocztowy TEXT,
  placowkaNazwa TEXT, placowkaMiejscowosc TEXT, placowkaWies TEXT, placowkaUlica TEXT, placowkaKodPocztowy TEXT,
  dataUrodzenia DATETIME, wiekLata INTEGER, wiekMiesiace INTEGER, opis TEXT, kobieta INTEGER);

create table Badania (
  idBadania INTEGER PRIMARY KEY AUTOINCREMENT,
  idPacjenta INTEGER REFERENCES Pacjenci (idPacjenta) ON DELETE RESTRICT,
  dataBadania DATETIME, lat_reka INTEGER, lat_ucho INTEGER, lat_oko INTEGER,
  mowa_prawidlowa INTEGER, mowa_sygmatyzm INTEGER, mowa_sygmatyzmDef TEXT, mowa_rotacyzm INTEGER,
  mowa_rotacyzmDef TEXT, mowa_dyslalia INTEGER, mowa_jakanie INTEGER, mowa_orm INTEGER, mowa_inne TEXT);
create index IX_Badania_idPacjenta on Badania (idPacjenta);

create table Tworcy (
  idTworcy INTEGER PRIMARY KEY AUTOINCREMENT,
  imie TEXT, nazwisko TEXT, instytucja TEXT, typ INTEGER, uwagi TEXT, dataDodania DATETIME, dataEdycji DATETIME,
  predefiniowany INTEGER, uniqueId TEXT, lokalny INTEGER, edytowalne INTEGER);

create table Slowa (
  idSlowa INTEGER PRIMARY KEY AUTOINCREMENT,
  idTworcy INTEGER, powiazanie INTEGER, opcjeSlowa INTEGER, nazwa TEXT, napis TEXT COLLATE POLISH,
  napisBezOgonkow TEXT, liczbaSylab INTEGER, przesylabowane TEXT, opis TEXT, uwagi TEXT, predefiniowane INTEGER,
  dataDodania DATETIME, dataEdycji DATETIME, dostepny INTEGER);

create table TypyMultimediow (
  idTypu INTEGER PRIMARY KEY AUTOINCREMENT,
  nazwa TEXT, nazwaWyswietlana TEXT, nazwaSkrocona TEXT, opis TEXT, dostepny INTEGER, kolejnosc INTEGER);

create table Multimedia (
  idMultimedia INTEGER PRIMARY KEY AUTOINCREMENT,
  idTypu INTEGER, uwagi TEXT, uri TEXT COLLATE POLISH, rozdzielczoscX INTEGER, rozdzielczoscY INTEGER, FPS REAL,
  schematKolorow TEXT, czestotliwosc INTEGER, predefiniowana INTEGER, dataDodania DATETIME, dataEdycji DATETIME,
  virtual INTEGER, dostepny INTEGER);
create index IX_Multimedia_idTypu on Multimedia (idTypu);

create table MultimediaSlowa (idSlowa INTEGER, idMultimedia INTEGER, piorytet INTEGER);
create index IX_MultimediaSlowa_idMultimedia on MultimediaSlowa (idMultimedia);

create table TworcyMultimediow (idMultimedia INTEGER, idTworcy INTEGER);
create index IX_TworcyMultimediow_idMultimedia on TworcyMultimediow (idMultimedia);
create index IX_TworcyMultimediow_idTworcy on TworcyMultimediow (idTworcy);

create table Grupy (
  idGrupy INTEGER PRIMARY KEY AUTOINCREMENT,
  nadGrupa INTEGER, idTworcy INTEGER, nazwa TEXT, nazwaWyswietlana TEXT, opis TEXT, predefiniowana INTEGER,
  dataDodania DATETIME, dataEdycji DATETIME, dostepny INTEGER);

create table PrzynaleznosciDoGrupy (
  idSlowa INTEGER REFERENCES Slowa (idSlowa) ON DELETE CASCADE,
  idGrupy INTEGER REFERENCES Grupy (idGrupy) ON DELETE CASCADE);
create index IX_PrzynaleznosciDoGrupy_idSlowa on PrzynaleznosciDoGrupy (idSlowa);
create index IX_PrzynaleznosciDoGrupy_idGrupy on PrzynaleznosciDoGrupy (idGrupy);

create table Informacje (idInformacji INTEGER PRIMARY KEY AUTOINCREMENT, idSlowa INTEGER);
create index IX_Informacje_idSlowa on Informacje (idSlowa);
create table SlowaKluczoweSlowa (idSlowa INTEGER, idSlowaKluczowego INTEGER);
create index IX_SlowaKluczoweSlowa_idSlowa on SlowaKluczoweSlowa (idSlowa);
create table GloskiSlowa (idSlowa INTEGER, idGloski INTEGER);
create index IX_GloskiSlowa_idSlowa on GloskiSlowa (idSlowa);

create table Szablony (
  idSzablonu INTEGER PRIMARY KEY AUTOINCREMENT, nazwa TEXT, typ INTEGER, opis TEXT, wpisano INTEGER);
create table SlowaWSzablonie (idSlowa INTEGER, idSzablonu INTEGER, idMultimedia INTEGER, kolejnosc INTEGER);
create index IX_SlowaWSzablonie_idSzablonu on SlowaWSzablonie (idSzablonu);
create index IX_SlowaWSzablonie_idMultimedia on SlowaWSzablonie (idMultimedia);

create table LiczbaWystapien (
  idSlowa INTEGER REFERENCES Slowa (idSlowa) ON DELETE CASCADE,
  idPacjenta INTEGER REFERENCES Pacjenci (idPacjenta) ON DELETE CASCADE,
  liczba INTEGER);
create index IX_LiczbaWystapien_idPacjenta on LiczbaWystapien (idPacjenta, idSlowa);
create index IX_LiczbaWystapien_idSlowa on LiczbaWystapien (idSlowa);

create table Zadania (
  idZadania INTEGER PRIMARY KEY AUTOINCREMENT,
  nazwa TEXT, nazwaWyswietlana TEXT, opis TEXT, uwagi TEXT, typ INTEGER);

create table OpcjeZadania (
  idOpcjiZadania INTEGER PRIMARY KEY AUTOINCREMENT, idZadania INTEGER, nazwa TEXT, opis TEXT);
create index IX_OpcjeZadania_idZadania on OpcjeZadania (idZadania);

create table ZadaniePacjenta (
  idZadaniaPacjenta INTEGER PRIMARY KEY AUTOINCREMENT,
  idSzablonu INTEGER, idZadania INTEGER,
  idPacjenta INTEGER REFERENCES Pacjenci (idPacjenta) ON DELETE RESTRICT,
  dataRozpoczecia DATETIME, dataZakonczenia DATETIME, dataWznowienia DATETIME, liczbaZatrzyman INTEGER,
  czasWykonania INTEGER, czasWznowienia INTEGER, poprawne INTEGER, bledy INTEGER, niewykonane INTEGER,
  col1 INTEGER, col2 INTEGER, col3 INTEGER, col4 INTEGER, col5 INTEGER, col6 INTEGER, col7 INTEGER,
  col8 INTEGER, col9 INTEGER, col10 INTEGER, col11 INTEGER, col12 INTEGER, col13 INTEGER, col14 INTEGER,
  col15 INTEGER, col16 INTEGER, col17 INTEGER, col18 INTEGER, col19 INTEGER, col20 INTEGER);
create index IX_ZadaniePacjenta_idPacjenta on ZadaniePacjenta (idPacjenta);
create index IX_ZadaniePacjenta_idSzablonu on ZadaniePacjenta (idSzablonu);

)SQL";

// The option and resource rows of a patient's task go with the task: a task
// is deleted by its row alone for some kinds.
const char kTaskRowTables[] = R"SQL(
create table OpcjeZadaniaPacjenta (
  idOpcjiZadaniaPacjenta INTEGER PRIMARY KEY AUTOINCREMENT,
  idZadaniaPacjenta INTEGER REFERENCES ZadaniePacjenta (idZadaniaPacjenta) ON DELETE CASCADE,
  idOpcjiZadania INTEGER, wartosc TEXT);

create table ZasobyZadania (
  idZasobu INTEGER PRIMARY KEY AUTOINCREMENT,
  idZadaniaPacjenta INTEGER REFERENCES ZadaniePacjenta (idZadaniaPacjenta) ON DELETE CASCADE,
  idSlowa INTEGER, idMultimedia INTEGER, krok INTEGER, kolejnosc INTEGER, stan INTEGER);
)SQL";

// Holds all three columns, so the start-up reads a word's links in their
// order from the index alone.
const char kWordLinkIndex[] =
    "create index if not exists IX_MultimediaSlowa_idSlowa_piorytet_idMultimedia on MultimediaSlowa "
    "(idSlowa, piorytet, idMultimedia)";

// Runs after kTaskRowTables, whose tables it names. The three-column index finds a task's
// resources and yields them by krok and then kolejnosc without a sort; its first column also
// serves the cascade from ZadaniePacjenta.
const char kTaskRowIndexes[] = R"SQL(
create index IX_OpcjeZadaniaPacjenta_idZadaniaPacjenta on OpcjeZadaniaPacjenta (idZadaniaPacjenta);
create index IX_ZasobyZadania_idZadaniaPacjenta on ZasobyZadania (idZadaniaPacjenta, krok, kolejnosc);
create index IX_ZasobyZadania_idSlowa on ZasobyZadania (idSlowa);
create index IX_ZasobyZadania_idMultimedia on ZasobyZadania (idMultimedia);
)SQL";

// Kept apart from kTaskRowIndexes because its table comes from CreateExtraTaskResourcesStatement
// and must exist first.
const char kIndexesAfterExtraResources[] = R"SQL(
create index IX_DodatkoweZasobyZadania_idZadaniaPacjenta on DodatkoweZasobyZadania (idZadaniaPacjenta);
)SQL";

// Media types 1 to 13 with their display and short names and their column
// order; all available.
const char kSeedRows[] = R"SQL(
insert into TypyMultimediow (idTypu, nazwa, nazwaWyswietlana, nazwaSkrocona, opis, dostepny, kolejnosc) values
  (1, 'obrazek', 'Obrazek', 'Obr.', 'Obrazek słowa', 1, 1),
  (2, 'zdjecie', 'Zdjęcie', 'Zdj.', 'Zdjęcie słowa', 1, 2),
  (3, 'migowy', 'J. migowy', 'Mig.', 'Film w języku migowym', 1, 7),
  (4, 'lektor', 'Lektor', 'Lek.', 'Nagranie lektora', 1, 3),
  (5, 'otoczenie', 'Otoczenie', 'Oto.', 'Dźwięk otoczenia', 1, 4),
  (6, 'onomatopeja', 'Onomatopeja', 'Ono.', 'Dźwięk onomatopeiczny', 1, 5),
  (7, 'dzwiek7', 'Dźwięk', 'Dźw.', 'Dźwięk bez własnego folderu', 1, 11),
  (8, 'dzwiek8', 'Dźwięk dodatkowy', 'Dźw. d.', 'Dźwięk bez własnego folderu', 1, 12),
  (9, 'litery', 'Litery', 'Lit.', 'Słowo ułożone z obrazków liter', 1, 9),
  (10, 'fonogest', 'Fonogest', 'Fon.', 'Film z fonogestami', 1, 6),
  (11, 'obrazek2', 'Obrazek dodatkowy', 'Obr. d.', 'Dodatkowy obrazek', 1, 13),
  (12, 'scenka', 'Scenka', 'Sce.', 'Film ze scenką', 1, 8),
  (13, 'podpis', 'Podpis', 'Pod.', 'Napis słowa', 1, 10);
insert into Zadania (idZadania, nazwa, nazwaWyswietlana, opis, uwagi, typ) values
  (1, 'Memory', 'Memory', 'Gra memory', null, 1),
  (2, 'Pokaz', 'Pokaz', 'Pokaz słów z ich multimediami.', null, 2),
  (3, 'Cwiczenia', 'Cwiczenia', 'Cwiczenia', null, 3),
  (4, 'Test', 'Test', 'Test', null, 4),
  (5, 'Podpisywanie', 'Podpisywanie', 'Podpisywanie lub układanie.', null, 5),
  (6, 'Wybieranie', 'Wybieranie', 'Wybieranie niepasującego elementu.', null, 6);
)SQL";

// Fills up with blanks on the right and never cuts: "col1" at width 21 gets 17 blanks. A text of
// the full width or more comes back unchanged, so a column name of 21 letters would run straight
// into the type that follows it.
UnicodeString Pad(const UnicodeString& s, size_t width) {
  UnicodeString r = s;
  if (r.size() < width) r.append(width - r.size(), L' ');
  return r;
}

// Owns one SQLite connection for the length of a scope and turns SQLite's error codes into
// EDatabase. Copying is ruled out because two owners would close the same connection twice.
class Handle {
 public:
  explicit Handle(const std::filesystem::path& file) {
    // Without SQLITE_OPEN_CREATE the file must already be there; CreateMainDatabase makes it
    // first. SQLite takes a file of zero bytes as a new, empty database.
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) Fail();
  }
  // Closing with a transaction still open rolls it back, which is what happens when a statement
  // between BEGIN and COMMIT throws.
  ~Handle() { sqlite3_close_v2(db_); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  // Takes several statements separated by semicolons. With no callback, rows that a statement
  // returns are dropped, so this suits only statements run for their effect.
  void Exec(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
  }
  sqlite3* Get() const { return db_; }

 private:
  // Reads the code and text of the latest failure from the connection, so it has to be called
  // before anything else uses db_. The handle is null only when SQLite had no memory to make one,
  // and then there is no connection to ask.
  [[noreturn]] void Fail() {
    throw EDatabase(db_ ? platform::SqliteErrorText(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_))
                        : platform::SqliteErrorText(SQLITE_NOMEM, "out of memory"));
  }
  sqlite3* db_ = nullptr;
};

// Schema statements need the collation only by name; the connections of the
// system register the real one. Plain byte order serves while creating.
int ByteOrder(void*, int aLen, const void* a, int bLen, const void* b) {
  // The texts come with lengths and without a closing zero, so only the shared part is compared.
  // When that is equal the shorter one sorts first: "ab" against "abc" gives 2 - 3 = -1.
  int c = std::memcmp(a, b, static_cast<size_t>(std::min(aLen, bLen)));
  return c != 0 ? c : aLen - bLen;
}

}  // namespace

// These three hand out constants that live as long as the program; the caller frees nothing. The
// tables' statement has to run before the indexes' one, and neither can be repeated on the same
// database, whereas the word link index can.
const char* TaskRowTablesStatement() { return kTaskRowTables; }
const char* TaskRowIndexesStatement() { return kTaskRowIndexes; }
const char* WordLinkIndexStatement() { return kWordLinkIndex; }

// Builds the text column by column. SQLite stores a create statement's text in the database,
// blanks included, so a change of the widths changes the stored text though not the columns.
UnicodeString CreateExtraTaskResourcesStatement() {
  UnicodeString s = L"create table DodatkoweZasobyZadania(";
  // SQLite allows autoincrement only on a primary key whose type is exactly INTEGER; the blanks
  // after the word do not count as part of the type.
  s += Pad(L"idZasobu", 21) + Pad(L"INTEGER", 16) +
       L"not null constraint PK_DODATKOWEZASOBYZADANIA primary key autoincrement";
  s += L"," + Pad(L"idZadaniaPacjenta", 21) + L"INTEGER";
  for (int i = 1; i <= 26; ++i) {
    // col1 to col18 are INTEGER, col19 to col22 DATETIME and col23 to col26 TEXT(255). SQLite does
    // not enforce the 255.
    const wchar_t* type = i <= 18 ? L"INTEGER" : i <= 22 ? L"DATETIME" : L"TEXT(255)";
    s += L"," + Pad(L"col" + std::to_wstring(i), 21) + type;
  }
  // No delete action is given, so where foreign keys are enforced a task with rows here cannot be
  // deleted before them, unlike the cascading tables of kTaskRowTables. The last bracket closes
  // the column list opened at the start.
  s += L",constraint FK_DODATKOW_REFERENCE_ZADANIEP foreign key (idZadaniaPacjenta) references ZadaniePacjenta "
       L"(idZadaniaPacjenta));";
  return s;
}

void CreateMainDatabase(const std::filesystem::path& file, const UnicodeString& applicationCode,
                        int32_t programVersion) {
  // O_EXCL makes the check for an existing file and the creation a single step. This stays outside
  // the try block, because the handler there deletes by name and must only ever meet a file that
  // this call made. Only the owner may read or write it.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw EFOpenError(L"Nie można utworzyć pliku bazy danych " + platform::PathToWide(file) + L".");
  ::close(fd);
  try {
    // Declared inside the try block, so the connection is already closed when the handler removes
    // the files.
    Handle db(file);
    // Belongs to this connection only and is not saved in the file. The seed rows go into tables
    // without a POLISH column, so byte order decides nothing that is stored.
    sqlite3_create_collation(db.Get(), "POLISH", SQLITE_UTF8, nullptr, ByteOrder);
    // Has to come before BEGIN, as SQLite cannot switch to WAL inside a transaction. The mode is
    // kept in the file, so later connections find it set.
    db.Exec("PRAGMA journal_mode=WAL");
    // One transaction around everything spares a separate commit for each statement and makes the
    // structure, seed rows and version row appear together.
    db.Exec("BEGIN");
    db.Exec(kStructure);
    db.Exec(kWordLinkIndex);
    db.Exec(kTaskRowTables);
    db.Exec(kTaskRowIndexes);
    db.Exec(platform::WideToUtf8(CreateExtraTaskResourcesStatement()));
    db.Exec(kIndexesAfterExtraResources);
    // The explicit ids also move the AUTOINCREMENT counters: the next idTypu given is 14 and the
    // next idZadania 7.
    db.Exec(kSeedRows);
    std::string app;
    // Doubles each quote so that the code stays inside its SQL literal: A'B becomes A''B. Going
    // byte by byte is sound in UTF-8, where no byte of a multi-byte character equals a quote.
    for (char c : platform::WideToUtf8(applicationCode)) app += c == '\'' ? std::string("''") : std::string(1, c);
    // The 10 is the structure version and has to change together with the statements above.
    db.Exec("insert into DatabaseInfo (app,ver,dbVer) values ('" + app + "'," + std::to_string(programVersion) +
            ",10)");
    db.Exec("COMMIT");
  } catch (...) {
    // The error_code form of remove does not throw, so a file that is not there or cannot be
    // removed does not replace the error being handled.
    std::error_code ec;
    std::filesystem::remove(file, ec);
    // In WAL mode SQLite keeps these two files beside the database under its full name plus the
    // suffix; they may remain after a failure.
    std::filesystem::remove(file.string() + "-wal", ec);
    std::filesystem::remove(file.string() + "-shm", ec);
    throw;
  }
}

}  // namespace db
