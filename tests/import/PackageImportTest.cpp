// The import of resource packages into a fixture installation: the rows and
// files of the sample package, merging on a second import, one table of bad
// packages that change nothing, the progress texts, and the refresh of the
// loaded library against a fresh start-up load.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "app/manager/LibraryRefresh.h"
#include "app/manager/PackageImport.h"
#include "app/manager/ResourcePackage.h"
#include "platform/Paths.h"
#include "shared/db/DataEncryption.h"
#include "shared/db/XMLParser.h"
#include "shared/model/GrupaExtended.h"
#include "shared/model/Library.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/Tworca.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace rivo::test;

namespace {

// Keeps the accepted texts in a list for the tests to compare, and takes its time from the `now`
// field, so that no test depends on how fast the machine is. Nothing in this class moves `now`.
class RecordingProgress : public manager::ImportProgress {
 public:
  // With the throttle on, a text that comes less than 1000 ms after the last accepted one is
  // dropped and leaves no trace: neither `shown_`, `last_` nor `texts` changes. Example: throttle
  // set at 0, a text at 999 is lost, one at 1000 is kept and the next is accepted from 2000 on.
  void SetText(const UnicodeString& text) override {
    if (throttle_ && now - last_ < 1000) return;
    if (throttle_) last_ = now;
    shown_ = text;
    texts.push_back(platform::WideToUtf8(text));
  }
  // Gives back the last accepted text, not the last one sent. A caller that lengthens what it
  // reads here therefore builds on a text that was really shown.
  UnicodeString Text() const override { return shown_; }
  // Switching the throttle either way starts a new waiting second at `now`. While the clock stands
  // still, the first text after switching it on is therefore dropped too.
  void SetThrottle(bool on) override {
    throttle_ = on;
    last_ = now;
  }
  std::vector<std::string> texts;
  // The fixture's `progress_` leaves this at 0, so while its throttle is on it drops whatever
  // comes. A test that wants the throttled texts uses SecondApartProgress instead.
  int64_t now = 0;  // milliseconds; the test moves it

 private:
  bool throttle_ = false;
  int64_t last_ = 0;
  UnicodeString shown_;
};

// A second passes before every text, so the throttle drops none.
struct SecondApartProgress : RecordingProgress {
  // The clock must move before the base class looks at it: the distance to `last_` is then at
  // least 1000, and the base drops a text only below 1000. The base call is qualified, as a plain
  // SetText would call this override again without end.
  void SetText(const UnicodeString& text) override {
    now += 1000;
    RecordingProgress::SetText(text);
  }
};

// Maps each path below the folder, relative to it, to the file's bytes. Comparing two snapshots
// shows files that were added, removed, renamed or changed. What is not a regular file gets the
// mark "<dir>", so folders count by their presence alone.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  // The directory iterator throws on a folder that does not exist; here a missing folder simply
  // compares as an empty one.
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    files[entry.path().lexically_relative(folder).string()] =
        entry.is_regular_file() ? ReadWholeFile(entry.path()) : std::string("<dir>");
  return files;
}

// The name takes part in the encoding, so pass the name under which the file lies in the data
// folder. The second-import test passes "jez_1.+jpg", not the "jez.+jpg" of the package.
std::string Decode(const std::string& name, const std::string& stored) {
  // Encoding is its own inverse under one key.
  return EncodeAsStored(name, stored);
}

// Each test gets its own installation, database and packages folder, because the test framework
// builds a new fixture object per test. Within one test several imports go into the same
// installation, and the merging tests rely on that.
class PackageImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = fixture_.Open();
    // A plain installation's top groups: the lower id takes the merge.
    Exec(*db_, L"insert into Grupy (idGrupy, nazwaWyswietlana, predefiniowana, dostepny) values (5, 'Zwierzęta', 0, 1)");
    // With these two groups and the two that the sample creates below group 5, an import ends with
    // 4 groups. Changing the groups here changes that count in several tests.
    Exec(*db_, L"insert into Grupy (idGrupy, nazwaWyswietlana, predefiniowana, dostepny) values (7, 'Inne', 0, 1)");
    // The sample has one file for each of these ten media folders. They exist beforehand; the
    // progress test removes the data folder to see them made again.
    for (const char* folder : {"obr", "zd", "mig", "lek", "oto", "ono", "pal", "fon", "pic", "sce"})
      fs::create_directories(fixture_.Folder() / "data" / folder);
    settings_.programFolder = fixture_.Folder();
    // The importer asks this hook for the free space, and the hook reads `freeBytes_` at the time
    // of the call. A test can thus change the field between two imports, and an empty optional
    // plays the failed query.
    settings_.freeSpace = [this](const fs::path&) { return freeBytes_; };
  }

  // Writes the package into a new folder p1, p2 and so on, then imports it from there. The result
  // is empty on success, so ASSERT_FALSE(Import(p)) demands that the import worked.
  std::optional<manager::ImportFailure> Import(const PackageBuilder& package, const std::string& xmlName = "pakiet.xml") {
    const fs::path xml = package.Write(packages_.Path() / ("p" + std::to_string(++count_)), xmlName);
    return manager::ImportResourcePackage(*db_, platform::PathToWide(xml), settings_, progress_, imported_);
  }

  // Counts the rows of each table the database lists, so a table added to the schema is covered
  // with no change here. It compares numbers of rows, not their values: an update in place would
  // not show.
  std::map<std::string, int64_t> RowCounts() {
    std::map<std::string, int64_t> counts;
    for (const auto& row : Query(*db_, L"select name from sqlite_master where type = 'table'"))
      counts[row[0]] = QueryInt(*db_, L"select count(*) from \"" + platform::Utf8ToWide(row[0]) + L"\"");
    return counts;
  }

  // The order of these members matters at the end of a test: they are destroyed in reverse, so
  // `db_` goes before the fixture it was opened from.
  DatabaseFixture fixture_;
  std::unique_ptr<CDBFExtended> db_;
  TempDir packages_;
  manager::ImportSettings settings_;
  RecordingProgress progress_;
  // Written by the import, then read by the refresh and by the report of words without groups. One
  // object serves all imports of a test, so it describes the latest one.
  manager::ImportedData imported_;
  // 2 to the power of 40 bytes, far more than the packages here need, so the space check passes
  // unless a test lowers the value.
  std::optional<uint64_t> freeBytes_ = uint64_t{1} << 40;
  // Numbers the package folders. Import and the tests that write their packages themselves share
  // it, so no two packages of one test mix their files.
  int count_ = 0;
  // Set by rows of the bad-package table that need a special file.
  bool outsideLink_ = false;
  // A row's `edit` runs before the package is on disk and so cannot place a FIFO or a link. It
  // sets a flag, and the loop makes the special file after writing the package.
  bool fifo_ = false;
  bool linkedFolder_ = false;
};

// Imports into an installation whose media folders are still empty, so no name is taken and each
// file keeps its own. The renaming is the subject of the next test.
TEST_F(PackageImportTest, TheSamplePackageGivesExactlyItsRowsAndFiles) {
  const PackageBuilder sample = PackageBuilder::Sample();
  ASSERT_FALSE(Import(sample));

  // Yes is stored as -1 in this column: the second author is predefined, the first is not. Query
  // returns values as text, which is why the numbers are compared as strings.
  EXPECT_EQ(Query(*db_, L"select uniqueId, lokalny, predefiniowany from Tworcy order by idTworcy"),
            (std::vector<std::vector<std::string>>{{"pakiet-autor-1", "0", "0"}, {"pakiet-autor-2", "0", "-1"}}));
  // The database gives out the author's id, so it is looked up by the `uniqueId` that the package
  // brings. The groups and words below must point to this id and not to the package's own number.
  const std::string author1 = std::to_string(QueryInt(*db_, L"select idTworcy from Tworcy where uniqueId = 'pakiet-autor-1'"));
  // "Zwierzęta" merged into group 5, "Leśne" and "Ptaki" made below it.
  EXPECT_EQ(QueryInt(*db_, L"select count(*) from Grupy"), 4);
  const auto lesne = Query(*db_, L"select idGrupy, nadGrupa, idTworcy, opis, dostepny, predefiniowana from Grupy where nazwaWyswietlana = 'Leśne'");
  ASSERT_EQ(lesne.size(), 1u);
  // The parent is the id of the installation's group, 5, which shows that the package's group ids
  // are translated while the tree is stored.
  EXPECT_EQ(lesne[0][1], "5");
  EXPECT_EQ(lesne[0][2], author1);
  EXPECT_EQ(lesne[0][3], "Zwierzęta lasu");
  EXPECT_EQ(lesne[0][4], "1");
  EXPECT_EQ(lesne[0][5], "0");
  EXPECT_EQ(Query(*db_, L"select nadGrupa from Grupy where nazwaWyswietlana = 'Ptaki'")[0][0], lesne[0][0]);

  // Ordered by id, the words come in the package's order. `napisBezOgonkow` holds the word without
  // Polish letters: "jeż" gives "jez" and "wiewiórka" gives "wiewiorka".
  EXPECT_EQ(Query(*db_, L"select napis, napisBezOgonkow, idTworcy, dostepny, predefiniowane from Slowa order by idSlowa"),
            (std::vector<std::vector<std::string>>{{"jeż", "jez", author1, "1", "0"},
                                                   {"wiewiórka", "wiewiorka", author1, "1", "0"}}));
  // Dates are stored as dates, not as the package's text.
  const auto dates = Query(*db_, L"select typeof(dataDodania), dataDodania from Slowa");
  EXPECT_NE(dates[0][0], "null");
  EXPECT_NE(dates[0][1], "03-04-2021 10:20");
  // "jeż" has one membership and "wiewiórka" two, three rows in all. Within one word the order is
  // by group id, and "Leśne" comes first because it was created before the "Ptaki" below it.
  EXPECT_EQ(Query(*db_, L"select g.nazwaWyswietlana from PrzynaleznosciDoGrupy p join Grupy g on g.idGrupy = p.idGrupy "
                        L"join Slowa s on s.idSlowa = p.idSlowa order by s.idSlowa, g.idGrupy"),
            (std::vector<std::vector<std::string>>{{"Leśne"}, {"Leśne"}, {"Ptaki"}}));
  // Twelve items are ten with a file and two virtual ones, counted below. Each has one link to a
  // word and one to an author, hence the same 12 in the next two counts.
  EXPECT_EQ(QueryInt(*db_, L"select count(*) from Multimedia"), 12);
  EXPECT_EQ(QueryInt(*db_, L"select count(*) from MultimediaSlowa where piorytet = -1"), 12);
  EXPECT_EQ(QueryInt(*db_, L"select count(*) from TworcyMultimediow"), 12);
  EXPECT_EQ(QueryInt(*db_, L"select count(*) from Multimedia where virtual = 1"), 2);

  // Kept names, byte for byte.
  for (const auto& [relative, bytes] : sample.files)
    EXPECT_EQ(ReadWholeFile(fixture_.Folder() / relative), bytes) << relative;
  // The name is free in data/obr, so the uri is stored without a "_1". The second-import test sees
  // the other case.
  EXPECT_EQ(Query(*db_, L"select uri from Multimedia where idTypu = 1")[0][0], "jez.+jpg");
}

// A group or author that is already there is used again, while words and files are added once
// more. The groups stay at 4 and the authors at 2, the words go from 2 to 4 and the memberships
// from 3 to 6.
TEST_F(PackageImportTest, ASecondImportMergesTheGroupsAndStoresRenamedFilesThatDecode) {
  const PackageBuilder sample = PackageBuilder::Sample();
  ASSERT_FALSE(Import(sample));
  // Taken between the two imports, so that the loop below can tell an overwritten file of the
  // first import from a new one of the second.
  const auto firstFiles = Snapshot(fixture_.Folder() / "data");
  ASSERT_FALSE(Import(sample));

  EXPECT_EQ(QueryInt(*db_, L"select count(*) from Grupy"), 4);
  EXPECT_EQ(QueryInt(*db_, L"select count(*) from Tworcy"), 2);
  EXPECT_EQ(QueryInt(*db_, L"select count(*) from Slowa"), 4);
  EXPECT_EQ(QueryInt(*db_, L"select count(*) from PrzynaleznosciDoGrupy"), 6);
  // Nothing of the first import changed.
  for (const auto& [name, bytes] : firstFiles) {
    if (bytes != "<dir>") {
      EXPECT_EQ(ReadWholeFile(fixture_.Folder() / "data" / name), bytes) << name;
    }
  }
  // `plain` holds the contents before encoding, under the same relative paths as `files`.
  // Comparing with these shows that a renamed file can still be read under its new name.
  for (const auto& [relative, plain] : sample.plain) {
    const fs::path path(relative);
    const std::string name = path.filename().string();
    // The suffix goes before the last dot: "jez.+jpg" has it at position 3 and becomes
    // "jez_1.+jpg". The "+" belongs to the extension and stays there.
    const size_t dot = name.rfind('.');
    const std::string renamed = name.substr(0, dot) + "_1" + name.substr(dot);
    const fs::path stored = fixture_.Folder() / path.parent_path() / renamed;
    ASSERT_TRUE(fs::exists(stored)) << stored;
    const std::string bytes = ReadWholeFile(stored);
    // A video is decoded in place on disk with a key text made from its new name, the other files
    // in memory. The decoding therefore works on a copy, which leaves the stored file as the
    // import wrote it.
    if (name.ends_with(".mpg")) {
      const fs::path copy = packages_.Path() / "decoded.mpg";
      fs::copy_file(stored, copy, fs::copy_options::overwrite_existing);
      CDataEncryption::VideoFileEncodeDecode(platform::PathToWide(copy), MediaKeyText(platform::Utf8ToWide(renamed)),
                                             false);
      EXPECT_TRUE(ReadWholeFile(copy) == plain) << renamed;
    } else {
      EXPECT_EQ(Decode(renamed, bytes), plain) << renamed;
    }
    // At least one row must name the renamed file; a file that lies in the folder but is named by
    // no item would be of no use to a word.
    EXPECT_GE(QueryInt(*db_, L"select count(*) from Multimedia where uri = '" + platform::Utf8ToWide(renamed) + L"'"), 1)
        << renamed;
  }
  // Every file item of the second import names its renamed file.
  EXPECT_EQ(QueryInt(*db_, L"select count(*) from Multimedia where uri like '%!_1.%' escape '!'"), 10);
}

// Text values go to their columns as the database layer converts them: the
// yes/no words, the ISO date the program stores (milliseconds and all); an
// item without a file keeps its "uri" as written, a folder part included.
TEST_F(PackageImportTest, ValuesAreReadAsTheirColumnsConvertThem) {
  PackageBuilder p = PackageBuilder::Sample();
  // This points into the package tree. The edits below add children to this node but no further
  // child to its parent, so the pointer stays good up to the import.
  PackageNode* jez = p.root.Find("slowo", "napis", "jeż");
  // The yes/no words are accepted in different cases, as "True", "TRUE" and "false" here, and are
  // stored as -1 or 0. The bad-package table has "tak" as a word that is refused.
  jez->Set("dostepny", "True");
  p.root.Find("multi", "uri", "jez.+jpg")->Set("dostepny", "false").Set("dataEdycji", "2021-04-03T10:20:30");
  p.root.Find("grupa", "idGrupy", "12")->Set("dostepny", "TRUE");
  p.root.Find("slowo", "napis", "wiewiórka")->Set("dataDodania", "2021-04-03 10:20:30.500");
  // As a file item this uri would be refused for its folder part. Nothing is copied for a virtual
  // item, so its text may look like a path.
  jez->Add("multi").Set("idTypu", "9").Set("uri", "obr/napis.txt").Set("virtual", "1");
  jez->Add("multi").Set("idTypu", "13").Set("uri", "..\\x");
  ASSERT_FALSE(Import(p));
  EXPECT_EQ(Query(*db_, L"select dostepny from Slowa where napis = 'jeż'")[0][0], "-1");
  EXPECT_EQ(Query(*db_, L"select dostepny from Multimedia where uri = 'jez.+jpg'")[0][0], "0");
  EXPECT_EQ(Query(*db_, L"select g.dostepny from Grupy g where g.nazwaWyswietlana = 'Ptaki'")[0][0], "-1");
  // The first 23 characters reach to the milliseconds: 10 for the date, one space and 12 for
  // "10:20:30.500". The other date is cut at 19, its full seconds, and comes back with a space
  // where the package had a "T".
  EXPECT_EQ(Query(*db_, L"select substr(dataDodania, 1, 23) from Slowa where napis = 'wiewiórka'")[0][0],
            "2021-04-03 10:20:30.500");
  EXPECT_EQ(Query(*db_, L"select substr(dataEdycji, 1, 19) from Multimedia where uri = 'jez.+jpg'")[0][0],
            "2021-04-03 10:20:30");
  EXPECT_EQ(Query(*db_, L"select uri from Multimedia where virtual = 1 and (uri like '%x' or uri like '%napis%') order by uri"),
            (std::vector<std::vector<std::string>>{{"..\\x"}, {"obr/napis.txt"}}));
}

// Group 9 has the same name and parent as the package's "Leśne", so it is matched instead of a
// second one being made. It becomes available, and "Ptaki" is hung below 9.
TEST_F(PackageImportTest, AnUnavailableMatchingSubgroupBecomesAvailable) {
  Exec(*db_, L"insert into Grupy (idGrupy, nadGrupa, nazwaWyswietlana, predefiniowana, dostepny) values (9, 5, 'Leśne', 0, 0)");
  ASSERT_FALSE(Import(PackageBuilder::Sample()));
  EXPECT_EQ(Query(*db_, L"select idGrupy, dostepny from Grupy where nazwaWyswietlana = 'Leśne'"),
            (std::vector<std::vector<std::string>>{{"9", "1"}}));
  EXPECT_EQ(Query(*db_, L"select nadGrupa from Grupy where nazwaWyswietlana = 'Ptaki'")[0][0], "9");
}

// The counterpart of the test before: the match is the same, but the package's own "False" leaves
// the 0 in place. An import never makes available here what the package itself calls unavailable.
TEST_F(PackageImportTest, AMatchingSubgroupThePackageCallsUnavailableStaysSo) {
  Exec(*db_, L"insert into Grupy (idGrupy, nadGrupa, nazwaWyswietlana, predefiniowana, dostepny) values (9, 5, 'Leśne', 0, 0)");
  PackageBuilder p = PackageBuilder::Sample();
  p.root.Find("grupa", "nazwaWyswietlana", "Leśne")->Set("dostepny", "False");
  ASSERT_FALSE(Import(p));
  EXPECT_EQ(Query(*db_, L"select idGrupy, dostepny from Grupy where nazwaWyswietlana = 'Leśne'"),
            (std::vector<std::vector<std::string>>{{"9", "0"}}));
}

TEST_F(PackageImportTest, RenamedPlainAndUpperCaseFilesKeepTheirBytesRight) {
  // Both items get a name that is already taken in the installation, which forces the renaming of
  // a file without the "+" extension and of a video in capitals.
  PackageBuilder p = PackageBuilder::Sample();
  // A plain picture and an upper-case video, both already present.
  PackageNode* jez = p.root.Find("multi", "uri", "jez.+jpg");
  jez->Set("uri", "kot.jpg");
  p.AddFile("data/obr/kot.jpg", MediaBytes(500, 3));
  PackageNode* film = p.root.Find("multi", "uri", "jez.mpg");
  film->Set("uri", "FILM.MPG");
  p.AddFile("data/mig/FILM.MPG", MediaBytes(7000, 4, true));
  // Replaces the bytes that AddFile entered: the package carries its video encoded under the name
  // in small letters, although the file itself is called FILM.MPG.
  p.files["data/mig/FILM.MPG"] = EncodeAsStored("film.mpg", MediaBytes(7000, 4, true));
  std::ofstream(fixture_.Folder() / "data" / "obr" / "kot.jpg") << "stary";
  // The taken name is in small letters and the package's in capitals, yet FILM_1.MPG is expected.
  // Names that differ in case alone thus count as the same, even where the file system would keep
  // both.
  std::ofstream(fixture_.Folder() / "data" / "mig" / "film.mpg") << "stary";
  ASSERT_FALSE(Import(p));
  EXPECT_EQ(ReadWholeFile(fixture_.Folder() / "data" / "obr" / "kot_1.jpg"), MediaBytes(500, 3));
  const fs::path video = fixture_.Folder() / "data" / "mig" / "FILM_1.MPG";
  ASSERT_TRUE(fs::exists(video));
  // Decodes the stored video where it lies, so from here on the file holds plain bytes and can no
  // longer serve as what the import wrote.
  CDataEncryption::VideoFileEncodeDecode(platform::PathToWide(video), L"", false);
  EXPECT_EQ(ReadWholeFile(video), MediaBytes(7000, 4, true));
  EXPECT_EQ(ReadWholeFile(fixture_.Folder() / "data" / "obr" / "kot.jpg"), "stary");
}

// A whole picture is stored as it came, its end marker missing or bytes
// after it, encoded or plain; the sample's other files are no pictures and
// are never decoded.
TEST_F(PackageImportTest, WholePicturesAreStoredWithoutTheirEndMarkerOrWithBytesAfterThem) {
  // The end marker of a JPEG is its last two bytes, so cutting two leaves the picture data
  // complete. The bad-package table cuts into the data itself and expects a refusal.
  PackageBuilder p = PackageBuilder::Sample();
  const std::string whole = JpegBytes(320, 240, 3);
  p.AddFile("data/obr/jez.+jpg", whole.substr(0, whole.size() - 2));
  // The length 4 is given because one of the bytes is a zero, which would end the string early if
  // it were taken as ordinary text.
  p.AddFile("data/zd/wiewiorka.+jpg", whole + std::string("\x12\x34\x00\xFF", 4));
  p.RemoveFile("data/pic/wiewiorka_pic.+jpg");
  // The item and the file must change their names together, or the item would name a file that the
  // package does not hold and the import would fail as with "missing file".
  p.root.Find("multi", "uri", "wiewiorka_pic.+jpg")->Set("uri", "wiewiorka_pic.jpg");
  p.AddFile("data/pic/wiewiorka_pic.jpg", whole);
  ASSERT_FALSE(Import(p));
  for (const auto& [relative, bytes] : p.files)
    EXPECT_EQ(ReadWholeFile(fixture_.Folder() / relative), bytes) << relative;
}

// The picture is named by items of two words. Since "jez.+jpg" is taken by other contents, it is
// stored as "jez_1.+jpg", and both rows must get that new name.
TEST_F(PackageImportTest, TwoItemsOfOneFileShareOneStoredFile) {
  PackageBuilder p = PackageBuilder::Sample();
  PackageNode* second = p.root.Find("slowo", "napis", "wiewiórka");
  second->Add("multi").Set("idTypu", "1").Set("uri", "jez.+jpg").Set("virtual", "0");
  std::ofstream(fixture_.Folder() / "data" / "obr" / "jez.+jpg") << "inny";
  ASSERT_FALSE(Import(p));
  EXPECT_EQ(QueryInt(*db_, L"select count(*) from Multimedia where uri = 'jez_1.+jpg'"), 2);
  // A second copy would have become "jez_2.+jpg". Its absence shows that the file was stored once
  // and not once per item.
  EXPECT_FALSE(fs::exists(fixture_.Folder() / "data" / "obr" / "jez_2.+jpg"));
}

// One row of the table: how the package or the installation is spoiled, and the message box that
// must follow. A text without "~" is compared whole, which suits messages without a path that
// changes from run to run.
struct BadPackage {
  const char* name;
  std::function<void(PackageBuilder&, const fs::path& program)> edit;
  const char* caption;
  // The text, or a part of it after "~".
  std::string text;
};

// The rows run one after another on the same installation. Each must leave the rows and files as
// it found them, so a new row that changes the installation itself has to be undone at the end of
// the loop.
TEST_F(PackageImportTest, ABadPackageChangesNothing) {
  auto multi = [](PackageBuilder& p, const char* uri) { return p.root.Find("multi", "uri", uri); };
  std::vector<BadPackage> table = {
      // An XML refusal names the file and its folder (checked below), then
      // where and why.
      {"no declaration", [](PackageBuilder& p, const fs::path&) { p.declaration.clear(); }, "Błąd importowania",
       "~\"\nBrak deklaracji <?xml ?>."},
      {"broken XML", [](PackageBuilder& p, const fs::path&) { p.declaration += "<root><slowo></root>"; },
       "Błąd importowania", "~\"\nWiersz 1, kolumna 61: znacznik zamykający nie pasuje do otwartego elementu."},
      {"an unclosed root",
       [](PackageBuilder& p, const fs::path&) { p.declaration += "\n<root><slowo napis=\"kot\"/>"; },
       "Błąd importowania", "~: element <root> nie jest zamknięty, a plik już się kończy."},
      // Not XML, each once read in part: words lost, changed or kept as
      // written. Refused whole, with the place.
      {"two roots",
       [](PackageBuilder& p, const fs::path&) { p.declaration += "\n<root><slowo napis=\"kot\"/></root>"; },
       "Błąd importowania", "~\nWiersz 3, kolumna 1: treść po elemencie głównym"},
      {"a control character in a name",
       [](PackageBuilder& p, const fs::path&) { p.root.Find("slowo", "napis", "jeż")->Set("nazwa", "je\x01"); },
       "Błąd importowania", "~: niedozwolony znak albo błąd składni."},
      {"a repeated attribute",
       [](PackageBuilder& p, const fs::path&) {
         // Appended to the list directly, so that "napis" stands there twice, next to the value
         // the sample already has.
         p.root.Find("slowo", "napis", "jeż")->attributes.emplace_back("napis", "kot");
       },
       "Błąd importowania", "~: powtórzony atrybut."},
      {"an undefined entity", [](PackageBuilder& p, const fs::path&) { p.root.Add("slowo napis=\"&nbsp;kot&foo;\""); },
       "Błąd importowania", "~: nieznana encja."},
      {"no root", [](PackageBuilder& p, const fs::path&) { p.root.name = "korzen"; }, "Błąd importowania",
       "CXMLNodeIterator: ConteinerElement jest pusty!"},
      {"missing file", [](PackageBuilder& p, const fs::path&) { p.RemoveFile("data/lek/jez.+wav"); },
       "Błąd importowania", "~/data/lek/jez.+wav\". Nr błędu: 2 (Nie ma takiego pliku ani folderu)."},
      {"unsafe file uri",
       [&](PackageBuilder& p, const fs::path&) { multi(p, "jez.+jpg")->Set("uri", "..\\..\\x.+jpg"); },
       "Błąd importowania",
       "Nazwa pliku \"..\\..\\x.+jpg\" w elemencie <multi> jest niedozwolona: musi to być sama nazwa pliku, bez "
       "folderu i znaków sterujących."},
      {"file item of type 13", [&](PackageBuilder& p, const fs::path&) { multi(p, "jez.+jpg")->Set("idTypu", "13"); },
       "Błąd importowania", "~Nr błędu: 2"},
      {"non-numeric idTworcy", [](PackageBuilder& p, const fs::path&) { p.root.children[0].Set("idTworcy", "x1"); },
       "Błąd importowania", "Nieprawidłowa wartość \"x1\" atrybutu \"idTworcy\"."},
      {"non-numeric idG",
       [](PackageBuilder& p, const fs::path&) { p.root.Find("grupa", "idG", "12")->Set("idG", "dwanaście"); },
       "Błąd importowania", "Nieprawidłowa wartość \"dwanaście\" atrybutu \"idG\"."},
      {"bad date",
       [](PackageBuilder& p, const fs::path&) {
         p.root.Find("slowo", "napis", "jeż")->Set("dataDodania", "32-13-2020");
       },
       "Błąd importowania", "Nieprawidłowa wartość \"32-13-2020\" atrybutu \"dataDodania\"."},
      {"non-numeric dostepny",
       [](PackageBuilder& p, const fs::path&) { p.root.Find("slowo", "napis", "jeż")->Set("dostepny", "tak"); },
       "Błąd importowania", "Nieprawidłowa wartość \"tak\" atrybutu \"dostepny\"."},
      {"a folder as a file",
       [](PackageBuilder& p, const fs::path&) {
         p.RemoveFile("data/lek/jez.+wav");
         // A file below "jez.+wav" turns that name into a folder when the package is written. The
         // message then carries the system's error 21, "is a directory".
         p.files["data/lek/jez.+wav/x"] = "x";
       },
       "Błąd importowania", "~Nr błędu: 21"},
      {"a link out of the package",
       [this](PackageBuilder& p, const fs::path&) {
         p.RemoveFile("data/lek/jez.+wav");
         outsideLink_ = true;
       },
       "Błąd importowania", "~/data/lek/jez.+wav\" prowadzi poza folder pakietu (przez dowiązanie symboliczne)"},
      // A media folder linked from elsewhere: the same, and the path in one
      // form ("/" alone).
      {"a linked media folder",
       [this](PackageBuilder& p, const fs::path&) {
         p.RemoveFile("data/lek/jez.+wav");
         linkedFolder_ = true;
       },
       "Błąd importowania", "~\" prowadzi poza folder pakietu (przez dowiązanie symboliczne)"},
      {"a FIFO as a file",
       [this](PackageBuilder& p, const fs::path&) {
         p.RemoveFile("data/lek/jez.+wav");
         fifo_ = true;
       },
       "Błąd importowania", "~Nr błędu: 22"},
      {"groups 10,000 deep",
       [](PackageBuilder& p, const fs::path&) {
         // `g` moves to the newly added child each time, so the groups form one chain and not a
         // wide list. A node gets a single child here, so the pointers into the tree stay good
         // while it grows.
         PackageNode* g = p.root.Find("grupa", "idGrupy", "12");
         for (int i = 0; i < 10000; ++i) g = &g->Add("grupa").Set("idGrupy", std::to_string(100 + i));
       },
       "Błąd importowania", "Zbyt głębokie zagnieżdżenie grup w pliku XML."},
      // A picture whose data ends before its last line would be grey below
      // the cut: refused, stored encoded or plain, cut to a third or to 5 %.
      {"a picture cut short",
       [](PackageBuilder& p, const fs::path&) {
         const std::string whole = JpegBytes(320, 240, 1);
         p.AddFile("data/obr/jez.+jpg", whole.substr(0, whole.size() / 3));
       },
       "Błąd importowania", "~/data/obr/jez.+jpg\". Błąd obrazu JPEG: Plik obrazu jest niepełny"},
      {"a plain picture cut short",
       [&](PackageBuilder& p, const fs::path&) {
         // The refusal must not depend on the encoding: this picture is stored plain. A twentieth
         // of it keeps the 5 % named above, the row before keeps a third.
         const std::string whole = JpegBytes(320, 240, 2);
         p.RemoveFile("data/pic/wiewiorka_pic.+jpg");
         multi(p, "wiewiorka_pic.+jpg")->Set("uri", "wiewiorka_pic.jpg");
         p.AddFile("data/pic/wiewiorka_pic.jpg", whole.substr(0, whole.size() / 20));
       },
       "Błąd importowania", "~/data/pic/wiewiorka_pic.jpg\". Błąd obrazu JPEG: Plik obrazu jest niepełny"},
      {"a picture cut inside its header",
       [](PackageBuilder& p, const fs::path&) { p.AddFile("data/obr/jez.+jpg", JpegBytes(320, 240, 1).substr(0, 100)); },
       "Błąd importowania", "~/data/obr/jez.+jpg\". Błąd obrazu JPEG: "},
      {"a media folder that is a file",
       [](PackageBuilder&, const fs::path& program) {
         // This row spoils the installation and leaves the package whole. The copy into data/sce
         // then fails after other files have been copied, and those must be taken away again.
         fs::remove_all(program / "data" / "sce");
         std::ofstream(program / "data" / "sce") << "plik";
       },
       "Błąd importowania", "~Błąd przy próbie skopiowania pliku"},
  };
  for (BadPackage& row : table) {
    SCOPED_TRACE(row.name);
    // The flags belong to the fixture and outlive a row; without this reset the next packages
    // would get the link or FIFO of an earlier one.
    outsideLink_ = fifo_ = linkedFolder_ = false;
    PackageBuilder p = PackageBuilder::Sample();
    // The edit comes before the two snapshots, so a change that the row itself makes to the
    // installation is part of the expected state and is not taken for a trace of the import.
    row.edit(p, fixture_.Folder());
    const auto rows = RowCounts();
    const auto files = Snapshot(fixture_.Folder() / "data");
    const fs::path folder = packages_.Path() / ("bad" + std::to_string(++count_));
    const fs::path xml = p.Write(folder);
    // Writing the package may leave no "lek" folder once its file is removed, and the link or FIFO
    // needs one. Where the folder exists this does nothing.
    fs::create_directories(folder / "data" / "lek");
    if (outsideLink_) {
      std::ofstream(packages_.Path() / "outside.wav") << "poza pakietem";
      fs::create_symlink(packages_.Path() / "outside.wav", folder / "data" / "lek" / "jez.+wav");
    }
    if (linkedFolder_) {
      const fs::path elsewhere = packages_.Path() / ("elsewhere" + std::to_string(count_));
      // The real folder moves out of the package and a link takes its place. The file is there and
      // readable through the link, so the refusal comes from where the path leads and not from a
      // missing file.
      fs::rename(folder / "data" / "lek", elsewhere);
      std::ofstream(elsewhere / "jez.+wav") << "poza pakietem";
      fs::create_directory_symlink(elsewhere, folder / "data" / "lek");
    }
    if (fifo_) {
      ASSERT_EQ(::mkfifo((folder / "data" / "lek" / "jez.+wav").c_str(), 0600), 0);
    }
    // The import is called directly and not through Import, because the special files have to be
    // placed between writing the package and reading it.
    const auto failure = manager::ImportResourcePackage(*db_, platform::PathToWide(xml), settings_, progress_, imported_);
    ASSERT_TRUE(failure);
    EXPECT_EQ(platform::WideToUtf8(failure->caption), row.caption);
    const std::string text = platform::WideToUtf8(failure->text);
    if (text.starts_with("Błąd odczytu pliku XML.")) {
      EXPECT_TRUE(
          text.starts_with("Błąd odczytu pliku XML.\nPlik: \"pakiet.xml\"\nFolder: \"" + folder.string() + "\"\n"))
          << text;
    }
    // After "~" stands the part that must occur somewhere in the text. These texts may not contain
    // a backslash either, so paths are shown with "/" alone. The row about the uri with
    // backslashes is compared whole and does not come here.
    if (row.text.starts_with("~")) {
      EXPECT_NE(text.find(row.text.substr(1)), std::string::npos) << text;
      EXPECT_EQ(text.find('\\'), std::string::npos) << text;
    } else {
      EXPECT_EQ(text, row.text);
    }
    EXPECT_EQ(RowCounts(), rows);
    EXPECT_EQ(Snapshot(fixture_.Folder() / "data"), files);
    // A refused import must not leave its transaction open, or the next row's import would start
    // inside it.
    EXPECT_FALSE(db_->InTransaction());
    // A failure leaves no words to be taken over into the loaded library: the list is either
    // absent or empty.
    EXPECT_TRUE(imported_.words == nullptr || imported_.words->empty());
    // The folder test leaves a file in place of data/sce; the next rows need the folder.
    if (fs::is_regular_file(fixture_.Folder() / "data" / "sce")) {
      fs::remove(fixture_.Folder() / "data" / "sce");
      fs::create_directories(fixture_.Folder() / "data" / "sce");
    }
  }
}

TEST_F(PackageImportTest, WithoutGroupsAWordsGroupReferenceIsIgnored) {
  // Nothing to compare "idG" with: not even a non-numeric one is read.
  PackageBuilder p = PackageBuilder::Sample();
  // Takes away the groups at the top of the package but not the `grupa` elements inside the words.
  // These are the references, and they now point to nothing.
  std::erase_if(p.root.children, [](const PackageNode& n) { return n.name == "grupa"; });
  // With the top groups gone, the search finds the reference inside a word. The same text
  // "dwanaście" is refused in the bad-package table, where there are groups to compare it with.
  p.root.Find("grupa", "idG", "11")->Set("idG", "dwanaście");
  const int64_t memberships = QueryInt(*db_, L"select count(*) from PrzynaleznosciDoGrupy");
  const int64_t groups = QueryInt(*db_, L"select count(*) from Grupy");
  ASSERT_FALSE(Import(p));
  EXPECT_EQ(QueryInt(*db_, L"select count(*) from Slowa where napis in ('jeż', 'wiewiórka')"), 2);
  EXPECT_EQ(QueryInt(*db_, L"select count(*) from PrzynaleznosciDoGrupy"), memberships);
  EXPECT_EQ(QueryInt(*db_, L"select count(*) from Grupy"), groups);
}

// An unknown group does not stop the import: the word is stored, and the report lists the
// references that were not found. The cases run in one database, so words of the same name pile up
// there.
TEST_F(PackageImportTest, WordsInNoGroupOfThePackageAreStoredAndNamedInTheReport) {
  using Report = std::vector<std::pair<std::string, std::vector<std::string>>>;
  // `report` pairs a word with its missing group ids in the package's order, and an empty list of
  // ids means that the word had no reference at all.
  struct Case {
    const char* name;
    std::function<void(PackageBuilder&)> edit;
    Report report;
    // The memberships of "jeż" afterwards.
    int64_t jezGroups;
  };
  const Case cases[] = {
      {"every group found", [](PackageBuilder&) {}, {}, 1},
      {"the only group missing",
       [](PackageBuilder& p) { p.root.Find("grupa", "idG", "11")->Set("idG", "99"); },
       {{"jeż", {"99"}}},
       0},
      {"one of two missing",
       [](PackageBuilder& p) { p.root.Find("slowo", "napis", "jeż")->Add("grupa").Set("idG", "98"); },
       {{"jeż", {"98"}}},
       1},
      {"no groups in the package",
       [](PackageBuilder& p) {
         // The package loses its groups, so the references of both words are reported: the changed
         // one of "jeż" and both of "wiewiórka", 11 and 12.
         std::erase_if(p.root.children, [](const PackageNode& n) { return n.name == "grupa"; });
         p.root.Find("grupa", "idG", "11")->Set("idG", "dwanaście");
       },
       {{"jeż", {"dwanaście"}}, {"wiewiórka", {"11", "12"}}},
       0},
      // No reference at all: stored in no group just the same.
      {"no group reference",
       [](PackageBuilder& p) {
         std::erase_if(p.root.Find("slowo", "napis", "jeż")->children, [](const PackageNode& n) { return n.name == "grupa"; });
       },
       {{"jeż", {}}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PackageBuilder p = PackageBuilder::Sample();
    c.edit(p);
    ASSERT_FALSE(Import(p));
    // Each import adds "jeż" and then "wiewiórka", so the last id but one is the new "jeż".
    // Looking it up by name would also find those of earlier cases; the next check confirms the
    // id.
    const int64_t jez = QueryInt(*db_, L"select max(idSlowa) - 1 from Slowa");
    EXPECT_EQ(Query(*db_, L"select napis from Slowa where idSlowa = " + std::to_wstring(jez))[0][0], "jeż");
    EXPECT_EQ(QueryInt(*db_, L"select count(*) from PrzynaleznosciDoGrupy where idSlowa = " + std::to_wstring(jez)),
              c.jezGroups);
    Report report;
    for (const manager::WordWithoutGroups& word : imported_.withoutGroups) {
      std::vector<std::string> ids;
      for (const UnicodeString& id : word.groupIds) ids.push_back(platform::WideToUtf8(id));
      report.emplace_back(platform::WideToUtf8(word.napis), ids);
    }
    // An exact comparison, so the list must also be free of words from the import of the case
    // before.
    EXPECT_EQ(report, c.report);
    const std::string text = platform::WideToUtf8(manager::WordsWithoutGroupsText(imported_.withoutGroups));
    if (c.report.empty()) {
      EXPECT_EQ(text, "");
    }
    for (const auto& [word, ids] : c.report) {
      // Builds the line a word must have: "(bez grupy)" without a reference, "(grupa 99)" with
      // one, "(grupy 11, 12)" with more. The closing bracket is added in the search below, so a
      // longer list of ids would not match.
      std::string line = "\n\"" + word + (ids.empty() ? "\" (bez grupy" : ids.size() == 1 ? "\" (grupa " : "\" (grupy ");
      for (size_t i = 0; i < ids.size(); ++i) line += (i ? ", " : "") + ids[i];
      EXPECT_NE(text.find(line + ")"), std::string::npos) << text;
    }
  }
}

// Three limits keep the text short: ten words, five ids per word and 40 characters per name. Each
// is exceeded here, the words with 25, the ids with 6 and one name with 60 characters.
TEST_F(PackageImportTest, TheReportOfWordsWithoutGroupsFitsOnAScreen) {
  std::vector<manager::WordWithoutGroups> words;
  for (int i = 0; i < 25; ++i) words.push_back({L"słowo" + std::to_wstring(i), {L"7"}});
  words[0].groupIds = {L"1", L"2", L"3", L"4", L"5", L"6"};
  words[1].napis = UnicodeString(60, L'ż');
  const UnicodeString text = manager::WordsWithoutGroupsText(words);
  // Ten lines for words and one for the remainder, each begun by a line break, give 11. The
  // remainder is 25 - 10 = 15, and "słowo10" is the first word left out.
  EXPECT_EQ(std::count(text.begin(), text.end(), L'\n'), 11);
  EXPECT_NE(text.find(L"\"słowo0\" (grupy 1, 2, 3, 4, 5, …)"), UnicodeString::npos);
  // The cut name keeps 39 letters, and the "…" makes it 40 characters long.
  EXPECT_NE(text.find(L"\"" + UnicodeString(39, L'ż') + L"…\" (grupa 7)"), UnicodeString::npos);
  EXPECT_EQ(text.find(L"słowo10"), UnicodeString::npos);
  EXPECT_TRUE(text.ends_with(L"\nPozostałych takich słów: 15.")) << platform::WideToUtf8(text);
}

TEST_F(PackageImportTest, APackageInUtf8ThatSaysSoStoresItsPolishTexts) {
  PackageBuilder p = PackageBuilder::Sample();
  p.declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  // Has to go with the declaration above: one sets what the file says about its encoding, the
  // other how the builder writes it. Were they to differ, the Polish letters would be read wrongly
  // or refused.
  p.utf8 = true;
  ASSERT_FALSE(Import(p));
  EXPECT_EQ(Query(*db_, L"select napis, opis from Slowa order by idSlowa"),
            (std::vector<std::vector<std::string>>{{"jeż", "Słowo jeż"}, {"wiewiórka", "Słowo wiewiórka"}}));
  EXPECT_EQ(QueryInt(*db_, L"select count(*) from Grupy where nazwaWyswietlana in ('Leśne', 'Ptaki')"), 2);
}

TEST_F(PackageImportTest, AFileFailureAtTheKthCopyLeavesNothing) {
  // The ten files are copied in the package's order: obr, mig, lek, oto,
  // zd (the fifth), ono, pal, fon, pic, sce. A media folder that is a file
  // fails the k-th copy at its start; a file size limit fails the fifth
  // one after its first megabyte is written.
  struct Row {
    const char* name;
    // Counted from 1. The last progress text names the copies finished before the failure, so k =
    // 5 must end with "4/10" and k = 1 with "0/10".
    int k;
    const char* folder;
    const char* source;
    bool partWritten;
  };
  const Row rows[] = {
      {"first copy, folder a file", 1, "obr", "jez.+jpg", false},
      {"fifth copy, folder a file", 5, "zd", "wiewiorka.+jpg", false},
      {"fifth copy, written in part", 5, "zd", "wiewiorka.+jpg", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PackageBuilder p = PackageBuilder::Sample();
    const fs::path media = fixture_.Folder() / "data" / row.folder;
    // 1 MiB. The file for the third row is twice that size, so its copy breaks off in the middle
    // and a partly written file has to be removed.
    constexpr rlim_t kLimit = 1 << 20;
    if (row.partWritten) p.AddFile(std::string("data/") + row.folder + "/" + row.source, MediaBytes(2 * kLimit, 7));
    // The package must be on disk before the size limit is set; its own 2 MiB file could not be
    // written afterwards.
    const fs::path xml = p.Write(packages_.Path() / ("copy" + std::to_string(++count_)));
    if (!row.partWritten) {
      fs::remove_all(media);
      std::ofstream(media) << "plik";
    }
    // Taken after the media folder was replaced by a file, so the snapshot holds the installation
    // just as the import meets it.
    const auto tables = RowCounts();
    const auto files = Snapshot(fixture_.Folder() / "data");
    SecondApartProgress clocked;
    std::optional<manager::ImportFailure> failure;
    if (row.partWritten) {
      // Writing past the limit fails with EFBIG instead of a signal.
      rlimit old{};
      ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
      rlimit limited = old;
      // Lowers the soft limit alone. The hard limit stays, so the process may raise the value back
      // to the old one after the import.
      limited.rlim_cur = kLimit;
      const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
      ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
      failure = manager::ImportResourcePackage(*db_, platform::PathToWide(xml), settings_, clocked, imported_);
      ::setrlimit(RLIMIT_FSIZE, &old);
      // The limit and the signal handler apply to the whole test process. Both are put back before
      // the first check on the result, which could otherwise end the test with them still in
      // force.
      std::signal(SIGXFSZ, oldHandler);
    } else {
      failure = manager::ImportResourcePackage(*db_, platform::PathToWide(xml), settings_, clocked, imported_);
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(platform::WideToUtf8(failure->caption), "Błąd importowania");
    const std::string text = platform::WideToUtf8(failure->text);
    EXPECT_TRUE(text.starts_with("Błąd przy próbie skopiowania pliku \"")) << text;
    EXPECT_NE(text.find(row.source), std::string::npos) << text;
    // The copies before it had been made.
    ASSERT_FALSE(clocked.texts.empty());
    EXPECT_EQ(clocked.texts.back(), "Zapisywanie plików: " + std::to_string(row.k - 1) + "/10");
    EXPECT_EQ(RowCounts(), tables);
    EXPECT_EQ(Snapshot(fixture_.Folder() / "data"), files);
    EXPECT_FALSE(db_->InTransaction());
    // Puts the media folder back, as the next row uses the same installation. After the row with
    // the size limit the folder is still there, and nothing is done.
    if (fs::is_regular_file(media)) {
      fs::remove(media);
      fs::create_directories(media);
    }
  }
}

TEST_F(PackageImportTest, TheSizeLimitIsExactAndAnEmptyRootImportsNothing) {
  PackageBuilder p;
  p.root.children.clear();
  // Padding in a comment brings the file to exactly the limit.
  const fs::path xml = packages_.Path() / "limit.xml";
  // Fills the comment with as many "x" as are missing to `size`: the length so far and the 10
  // characters of "--><root/>" are taken off first. The size is checked before writing, since a
  // byte more or less would test something else.
  auto write = [&](size_t size) {
    std::string padded = p.declaration + "\n<!--";
    padded += std::string(size - padded.size() - std::string("--><root/>").size(), 'x');
    padded += "--><root/>";
    ASSERT_EQ(padded.size(), size);
    std::ofstream(xml, std::ios::binary | std::ios::trunc) << padded;
  };
  // Exactly at the limit the file is still read, and its empty root counts as success. One byte
  // more is refused below, so the limit itself belongs to the permitted sizes.
  write(static_cast<size_t>(kXMLMaxFileSize));
  EXPECT_FALSE(manager::ImportResourcePackage(*db_, platform::PathToWide(xml), settings_, progress_, imported_));
  write(static_cast<size_t>(kXMLMaxFileSize) + 1);
  const auto rows = RowCounts();
  const auto failure = manager::ImportResourcePackage(*db_, platform::PathToWide(xml), settings_, progress_, imported_);
  ASSERT_TRUE(failure);
  EXPECT_EQ(platform::WideToUtf8(failure->caption), "Błąd importowania");
  // The size in the message is rounded up: one byte over 10 MB reads as 11 MB. Rounded down, the
  // text would say that 10 MB is more than 10 MB.
  EXPECT_EQ(platform::WideToUtf8(failure->text),
            "Plik \"" + xml.string() + "\" jest za duży (11 MB): plik XML może mieć najwyżej 10 MB.");
  EXPECT_EQ(RowCounts(), rows);
}

// The drive a message names: the folder where the file system that holds
// the installation is mounted, not the installation's own folder.
bool IsMountPointAbove(const fs::path& drive, const fs::path& folder) {
  struct stat d {}, f {}, up {};
  // Two paths on the same file system have the same device number. A path that cannot be examined
  // gives false, so a wrong drive name fails the check instead of passing unseen.
  if (::stat(drive.c_str(), &d) != 0 || ::stat(folder.c_str(), &f) != 0 || d.st_dev != f.st_dev) return false;
  const fs::path canonical = fs::canonical(folder);
  // Compares whole path components, so "/da" is no beginning of "/data". The folder is made
  // canonical first, because a symbolic link in it would hide the folder it really lies under.
  if (std::mismatch(drive.begin(), drive.end(), canonical.begin(), canonical.end()).first != drive.end()) return false;
  // The root is a mount point by definition. Elsewhere the parent must lie on another device,
  // which means that a file system begins at this very folder.
  return drive == drive.root_path() || (::stat(drive.parent_path().c_str(), &up) == 0 && up.st_dev != d.st_dev);
}

TEST_F(PackageImportTest, TheFreeSpaceCheckNamesTheDriveAndAFailedQueryIsNoFullDisk) {
  const PackageBuilder p = PackageBuilder::Sample();
  // The sum of the package's media files, without the XML file itself. The checks below use it as
  // the exact border: total - 1 is too little, total is enough.
  int64_t total = 0;
  for (const auto& [name, bytes] : p.files) total += static_cast<int64_t>(bytes.size());
  const auto rows = RowCounts();
  const auto files = Snapshot(fixture_.Folder() / "data");
  // Whatever the reason, nothing of the package stays.
  auto quotedDrive = [&](const std::string& text, const std::string& start) {
    EXPECT_EQ(text.substr(0, start.size()), start) << text;
    // Takes what stands between the first two quotation marks as the drive. Before it is returned,
    // the rows and files are compared, so each message examined here is also checked for leaving
    // nothing behind.
    const size_t open = text.find('"'), close = text.find('"', open + 1);
    EXPECT_EQ(RowCounts(), rows);
    EXPECT_EQ(Snapshot(fixture_.Folder() / "data"), files);
    return fs::path(text.substr(open + 1, close - open - 1));
  };

  // One byte short fails, what is needed rounded up so it reads as more
  // than what is there.
  freeBytes_ = static_cast<uint64_t>(total - 1);
  auto failure = Import(p);
  ASSERT_TRUE(failure);
  const std::string shortText = platform::WideToUtf8(failure->text);
  const fs::path drive = quotedDrive(shortText, "Za mało miejsca na dysku \"");
  EXPECT_TRUE(IsMountPointAbove(drive, fixture_.Folder())) << drive;
  // The free space is rounded down to 0 MB and the need up to 1 MB. Rounded alike, the two numbers
  // could be equal and the message would contradict itself.
  EXPECT_EQ(shortText,
            "Za mało miejsca na dysku \"" + drive.string() + "\".\nDostępne miejsce wynosi 0 MB.\nWymagane jest 1 MB.");

  // A query that fails is a read error, not a full disk.
  freeBytes_ = std::nullopt;
  failure = Import(p);
  ASSERT_TRUE(failure);
  EXPECT_EQ(platform::WideToUtf8(failure->caption), "Błąd importowania");
  // The same drive as in the message before, now without amounts, since none is known when the
  // query fails.
  EXPECT_EQ(platform::WideToUtf8(failure->text), "Błąd odczytu wolnego miejsca na dysku \"" + drive.string() + "\".");
  quotedDrive(platform::WideToUtf8(failure->text), "Błąd odczytu");

  // Last in the test because it succeeds: it adds rows and files, after which the snapshots from
  // the beginning no longer hold.
  freeBytes_ = static_cast<uint64_t>(total);
  EXPECT_FALSE(Import(p));
}

TEST_F(PackageImportTest, ADatabaseFailureAtAMediaRowLeavesNothing) {
  // Stops the import inside the database, at the media row with this uri. What was stored before
  // that row must be undone with it. A trigger is not a table, so it does not show in the row
  // counts.
  Exec(*db_, L"create trigger stop_media before insert on Multimedia when new.uri = 'wiewiorka.+wav' "
             L"begin select raise(abort, 'zatrzymane'); end");
  const auto rows = RowCounts();
  const auto files = Snapshot(fixture_.Folder() / "data");
  const auto failure = Import(PackageBuilder::Sample());
  ASSERT_TRUE(failure);
  EXPECT_EQ(platform::WideToUtf8(failure->caption), "Błąd importowania");
  EXPECT_EQ(RowCounts(), rows);
  EXPECT_EQ(Snapshot(fixture_.Folder() / "data"), files);
}

TEST_F(PackageImportTest, AnEntityBombIsRefusedBeforeItIsExpanded) {
  PackageBuilder p = PackageBuilder::Sample();
  std::string bomb = "<!DOCTYPE root [<!ENTITY a0 \"aaaaaaaaaa\">";
  // Each entity repeats the one before ten times: a0 has 10 characters, a1 has 100, and a9 reaches
  // 10 to the power of 10. The file itself stays small, so the size limit for XML files does not
  // catch it.
  for (int i = 1; i < 10; ++i) {
    std::string previous = "&a" + std::to_string(i - 1) + ";";
    std::string value;
    for (int k = 0; k < 10; ++k) value += previous;
    bomb += "<!ENTITY a" + std::to_string(i) + " \"" + value + "\">";
  }
  p.declaration += bomb + "]>";
  // Ten thousand million characters, were it expanded.
  p.root.Add("slowo napis=\"&a9;\"");
  const auto rows = RowCounts();
  const auto failure = Import(p);
  ASSERT_TRUE(failure);
  // The reason is checked and not just the failure: another syntax error in this package would
  // also be refused, without showing that the expansion is limited.
  EXPECT_NE(platform::WideToUtf8(failure->text).find("encje rozwijają się w zbyt długi tekst"), std::string::npos)
      << platform::WideToUtf8(failure->text);
  EXPECT_EQ(RowCounts(), rows);
}

TEST_F(PackageImportTest, TheProgressTextsComeInOrderUnderTheThrottle) {
  // With a second between every text nothing is dropped; the dots of the
  // created groups grow from the phase's text.
  SecondApartProgress clocked;
  const fs::path xml = PackageBuilder::Sample().Write(packages_.Path() / "clocked");
  ASSERT_FALSE(manager::ImportResourcePackage(*db_, platform::PathToWide(xml), settings_, clocked, imported_));
  // Two created groups add two dots to the first one. Words are counted as they are begun, from
  // 1/2 to 2/2, files as they are finished, from 0/10; the end of the last copy brings no 10/10.
  EXPECT_EQ(clocked.texts, (std::vector<std::string>{
                               "Zapisywanie twórców.", "Zapisywanie grup.", "Zapisywanie grup..",
                               "Zapisywanie grup...", "Zapisywanie słów.", "Zapisywanie słów: 1/2",
                               "Zapisywanie słów: 2/2", "Zapisywanie plików.", "Zapisywanie plików: 0/10",
                               "Zapisywanie plików: 1/10", "Zapisywanie plików: 2/10", "Zapisywanie plików: 3/10",
                               "Zapisywanie plików: 4/10", "Zapisywanie plików: 5/10", "Zapisywanie plików: 6/10",
                               "Zapisywanie plików: 7/10", "Zapisywanie plików: 8/10", "Zapisywanie plików: 9/10"}));
  // Within a second the throttled texts are dropped; the phases' own
  // texts come before the throttle and always show. Missing media folders
  // are made.
  fs::remove_all(fixture_.Folder() / "data");
  // The clock of `progress_` stands at 0, so what is sent under the throttle is dropped and the
  // four phase texts remain. This import also has to make the data folder and its media folders
  // anew.
  ASSERT_FALSE(Import(PackageBuilder::Sample()));
  EXPECT_EQ(progress_.texts, (std::vector<std::string>{"Zapisywanie twórców.", "Zapisywanie grup.", "Zapisywanie słów.",
                                                       "Zapisywanie plików."}));
}

// --- The refresh of the loaded library.

struct WordView {
  std::string napis;
  std::set<int32_t> groups;
  // Media type to the ids of the word's items of that type.
  std::map<int32_t, std::set<int32_t>> media;
  bool operator==(const WordView&) const = default;
};

// Reduces a library to plain values. Two libraries hold different objects for the same rows, so
// comparing their pointers would never succeed; names and ids can be compared.
std::map<int32_t, WordView> View(const model::Library& library) {
  std::map<int32_t, WordView> view;
  for (const auto& [id, word] : *library.words) {
    WordView& w = view[id];
    w.napis = platform::WideToUtf8(word->napis.AsString());
    for (const CGrupaExtended* g : word->groups) w.groups.insert(g->idGrupy.AsInteger());
    for (const auto& [type, items] : word->mediaByType)
      for (const auto& [itemId, item] : items) w.media[type].insert(itemId);
  }
  return view;
}

std::set<int32_t> GroupIds(const model::Library& library) {
  std::set<int32_t> ids;
  for (const auto& [id, g] : *library.groups) ids.insert(id);
  return ids;
}

TEST_F(PackageImportTest, AfterTheRefreshTheLibraryEqualsAFreshLoad) {
  PackageBuilder p = PackageBuilder::Sample();
  // An unavailable word is in neither.
  PackageNode& hidden = p.root.Add("slowo").Set("napis", "ukryte").Set("dostepny", "0");
  hidden.Add("grupa").Set("idG", "11");
  // Loaded before the import, so it knows nothing of the new rows. The refresh has to bring them
  // in from `imported_`, and the load after it shows what the result should be.
  std::unique_ptr<model::Library> library = model::LoadLibrary(*db_, {}, {});
  ASSERT_FALSE(Import(p));
  int filled = 0;
  manager::RefreshHooks hooks;
  std::vector<std::string> steps;
  hooks.status = [&](const UnicodeString& text) { steps.push_back(platform::WideToUtf8(text)); };
  // Counts the calls: the tree must be filled once per refresh, not once per step or per group.
  hooks.fillGroupTree = [&] { ++filled; };
  ASSERT_TRUE(manager::RefreshLibrary(*db_, *library, imported_, hooks));
  EXPECT_EQ(filled, 1);
  ASSERT_EQ(steps.size(), 11u);
  EXPECT_EQ(steps.front(), "Aktualizacja danych w programie 1/11.");
  EXPECT_EQ(steps.back(), "Aktualizacja danych w programie 11/11.");

  std::unique_ptr<model::Library> fresh = model::LoadLibrary(*db_, {}, {});
  EXPECT_EQ(View(*library), View(*fresh));
  EXPECT_EQ(GroupIds(*library), GroupIds(*fresh));
  // Guards against two equal but wrong libraries: of the three words imported, the unavailable one
  // is left out and two remain.
  EXPECT_EQ(library->words->size(), 2u);
  for (const auto& [id, group] : *library->groups) {
    const CGrupaExtended* other = fresh->groups->at(id).get();
    // A top group has no parent and is compared as 0. The parents are followed by id, because the
    // pointers lead into two different libraries.
    EXPECT_EQ(group->parentGroup ? group->parentGroup->idGrupy.AsInteger() : 0,
              other->parentGroup ? other->parentGroup->idGrupy.AsInteger() : 0);
  }
}

TEST_F(PackageImportTest, AFailedRefreshStepReportsFailureAndTheRowsStay) {
  // The first, a middle and the last of the 11 steps. Each round imports the sample again, so the
  // rows grow from round to round and are counted anew after each import.
  for (int k : {1, 5, 11}) {
    SCOPED_TRACE(k);
    std::unique_ptr<model::Library> library = model::LoadLibrary(*db_, {}, {});
    ASSERT_FALSE(Import(PackageBuilder::Sample()));
    const auto rows = RowCounts();
    manager::RefreshHooks hooks;
    // Called before a step with its number, counted from 1. The exception stands for a step that
    // fails, and RefreshLibrary must turn it into the result false instead of letting it through.
    hooks.beforeStep = [k](int step) {
      if (step == k) throw Exception(L"krok");
    };
    EXPECT_FALSE(manager::RefreshLibrary(*db_, *library, imported_, hooks));
    // The import was finished before the refresh began, so a failure in the loaded library takes
    // nothing back from the database.
    EXPECT_EQ(RowCounts(), rows);
    library->Release();
  }
}

}  // namespace
