// rivo-admin demo, run as a program: the small demo's rows, read back through
// the system's loaders, each media file decoded with the cipher to a valid
// file of its kind, the two templates' files and mirror rows, and the
// command's refusals and clean-up.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

#include "platform/Paths.h"
#include "platform/graphics/Bitmap.h"
#include "platform/video/VideoDecoder.h"
#include "shared/db/DBFExtended.h"
#include "shared/db/DataEncryption.h"
#include "shared/db/DatabaseSettings.h"
#include "shared/db/PictureLoaders.h"
#include "shared/db/TemplateStore.h"
#include "shared/model/Grupa.h"
#include "shared/model/Multimedia.h"
#include "shared/model/Pacjent.h"
#include "shared/model/Slowo.h"
#include "shared/model/SzablonExtended.h"
#include "shared/model/Tworca.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using Outcome = rivo::test::CommandOutcome;
using rivo::test::ReadWholeFile;
using rivo::test::RunAdmin;
using rivo::test::ShellQuote;

// Gathers the paths of files and folders at every depth, but no contents, so comparing two results
// shows entries added, removed or renamed; changed bytes need a check of their own. The set sorts
// the paths, so the unspecified order of the directory iterator does not matter.
std::set<fs::path> Tree(const fs::path& folder) {
  std::set<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) files.insert(e.path());
  return files;
}

// Keyed by media type, relative to the installation's folder. The closing slash is needed because
// the item's uri is appended as plain text: type 1 with "x.jpg" gives "data/obr/x.jpg". Types 9
// and 13 have no entry, since their items are virtual.
const std::map<int, std::string> kFolders = {{1, "data/obr/"}, {2, "data/zd/"},  {4, "data/lek/"},
                                             {5, "data/oto/"}, {6, "data/ono/"}, {12, "data/sce/"}};

// One small demo for the whole suite: it takes a few seconds to make.
class DemoTest : public ::testing::Test {
 protected:
  // GoogleTest calls this once before the first case of the suite. It cannot fail a single case
  // from here, so it keeps the outcome and leaves the judging to SetUp.
  static void SetUpTestSuite() {
    // Made once per build (ctest runs each case in a process of its own);
    // the suite works on its own copy.
    dir_ = new rivo::test::TempDir;
    const rivo::test::CachedInstallation demo = rivo::test::CachedAdminInstallation("demo-small", "demo --small");
    outcome_ = new Outcome(demo.outcome);
    // A failed copy is folded into the command's status as -1, so the one check in SetUp covers
    // both a demo that was not made and a copy that did not succeed.
    if (outcome_->status == 0 && !rivo::test::CopyInstallation(demo, Home())) outcome_->status = -1;
  }
  static void TearDownTestSuite() {
    delete outcome_;
    delete dir_;
  }
  // Dereferences dir_, so it is valid only between SetUpTestSuite and TearDownTestSuite.
  static fs::path Home() { return dir_->Path() / "Demo"; }

  // A fatal failure here makes GoogleTest skip the case's body, so the bodies may take for granted
  // that the installation is in place.
  void SetUp() override { ASSERT_EQ(outcome_->status, 0) << outcome_->output; }

  // Static because GoogleTest makes a new fixture object for each case. The cases share one
  // installation folder, so a case must leave it as it found it.
  static rivo::test::TempDir* dir_;
  static Outcome* outcome_;
};

rivo::test::TempDir* DemoTest::dir_ = nullptr;
Outcome* DemoTest::outcome_ = nullptr;

// Words are matched by their text and not by id, so the test does not depend on the ids the demo
// hands out.
TEST_F(DemoTest, TheDatabaseHoldsTheWordsGroupsMediaPatientsAndAuthor) {
  rivo::test::InstallationDatabase db(Home());
  auto words = db->LoadWordRecords(-10, -10);
  auto groups = db->LoadGroupRecords(-10, -10);
  auto media = db->LoadMultimediaRecords(-10, -10);
  auto patients = db->LoadPatients();
  auto authors = db->LoadAuthors();
  // The loaders return separate collections; the two link calls join them. They must come before
  // the loop below, which reads each word's grupy and multimedia.
  db->LinkWordsAndGroups(*words, *groups);
  db->LinkWordsAndMultimedia(*words, *media);

  // word: its group and the media types it has
  const std::map<std::wstring, std::pair<std::wstring, std::set<int>>> expected = {
      {L"kot", {L"Zwierzęta", {1, 2, 4, 6, 9, 12, 13}}},
      {L"krowa", {L"Zwierzęta", {1, 2, 4, 5, 6, 9, 13}}},
      {L"jabłko", {L"Owoce", {1, 2, 4, 9, 13}}},
      {L"samochód", {L"Pojazdy", {1, 2, 4, 5, 6, 9, 12, 13}}},
  };
  ASSERT_EQ(words->size(), expected.size());
  EXPECT_EQ(groups->size(), 3u);
  // Fatal, because the next line dereferences the first entry and an empty collection has none.
  ASSERT_EQ(authors->size(), 1u);
  const CTworca& author = *authors->begin()->second;
  EXPECT_NE(author.lokalny.AsInteger(), 0);  // the resource manager adds under it
  for (const auto& [id, word] : *words) {
    const std::wstring napis = word->napis.AsString();
    auto it = expected.find(napis);
    ASSERT_NE(it, expected.end()) << platform::WideToUtf8(napis);
    EXPECT_EQ(word->idTworcy.AsInteger(), author.idTworcy.AsInteger());
    EXPECT_GT(word->liczbaSylab.AsInteger(), 0);
    // The letter tiles' notation keeps the Polish letters ("jabl^ko").
    const std::map<std::wstring, std::wstring> letters = {
        {L"kot", L"kot"}, {L"krowa", L"krowa"}, {L"jabłko", L"jabl^ko"}, {L"samochód", L"samocho^d"}};
    // letters has the same four keys as expected, so at() cannot throw once the lookup above has
    // succeeded.
    EXPECT_EQ(word->napisBezOgonkow.AsString(), letters.at(napis)) << platform::WideToUtf8(napis);
    EXPECT_EQ(word->dostepny.AsInteger(), 1);
    // Fatal, since the next line reads element 0.
    ASSERT_EQ(word->grupy.size(), 1u) << platform::WideToUtf8(napis);
    EXPECT_EQ(word->grupy[0]->nazwaWyswietlana.AsString(), it->second.first);
    // A set, so several items of one type count once: the check is about which types a word has,
    // not how many items.
    std::set<int> types;
    for (const CMultimedia* m : word->multimedia) types.insert(m->idTypu.AsInteger());
    EXPECT_EQ(types, it->second.second) << platform::WideToUtf8(napis);
  }
  // Every item is tied to the author; letters and captions have no file.
  EXPECT_EQ(rivo::test::QueryInt(*db, L"select count(*) from TworcyMultimediow"), int64_t(media->size()));
  for (const auto& [id, item] : *media) {
    const int type = item->idTypu.AsInteger();
    // The comparisons bind tighter than the conditional, so types 9 and 13 expect 1 and the
    // others, such as 4, expect 0. The file test below relies on this flag to leave out items
    // without a file.
    EXPECT_EQ(item->virtual_.AsInteger(), type == 9 || type == 13 ? 1 : 0) << type;
  }

  ASSERT_EQ(patients->size(), 2u);
  for (const auto& [id, patient] : *patients) {
    EXPECT_FALSE(patient->imie.AsString().empty());
    EXPECT_FALSE(patient->nazwisko.AsString().empty());
    EXPECT_FALSE(patient->dataUrodzenia.IsNull());
  }
}

// Each template's selection is checked in two places: the pairs themselves in its file, and the
// number of rows in the mirror.
TEST_F(DemoTest, TheTwoTemplatesSelectTheirGroupsPairsInFileAndMirror) {
  rivo::test::InstallationDatabase db(Home());
  auto templates = db->LoadTemplates(0, 0);
  auto words = db->LoadWordRecords(-10, -10);
  auto media = db->LoadMultimediaRecords(-10, -10);
  // template: its (word, media type) pairs
  using Selection = std::set<std::pair<std::wstring, int>>;
  const std::map<std::wstring, Selection> expected = {
      {L"Zwierzęta: obrazki i lektor", {{L"kot", 1}, {L"kot", 4}, {L"krowa", 1}, {L"krowa", 4}}},
      {L"Owoce i pojazdy: zdjęcia i podpisy",
       {{L"jabłko", 2}, {L"jabłko", 13}, {L"samochód", 2}, {L"samochód", 13}}},
  };
  ASSERT_EQ(templates->size(), expected.size());
  auto mirror = db::OpenTemplateMirror();
  for (const auto& [id, t] : *templates) {
    const std::wstring name = t->nazwa.AsString();
    SCOPED_TRACE(platform::WideToUtf8(name));
    // Guards the at() call further down, which would throw on an unknown name.
    ASSERT_EQ(expected.count(name), 1u);
    EXPECT_EQ(t->wpisano.AsInteger(), 3);
    Selection pairs;
    size_t count = 0;
    db::TTemplateFileReader file(id);
    // count goes up for each entry read, while the set keeps equal pairs once.
    for (db::TTemplatePair p; file.Next(p); ++count) {
      // An id in the file that matches no loaded word or item ends the test here as a failure,
      // before the at() calls below could throw.
      ASSERT_EQ(words->count(p.idSlowa), 1u);
      ASSERT_EQ(media->count(p.idMultimedia), 1u);
      const CMultimedia& item = *media->at(p.idMultimedia);
      pairs.emplace(words->at(p.idSlowa)->napis.AsString(), item.idTypu.AsInteger());
    }
    EXPECT_EQ(pairs, expected.at(name));
    // Catches repeats: if one of the four pairs were stored twice, count would be 5 and the set
    // would still hold 4.
    EXPECT_EQ(count, pairs.size());
    int32_t code = 0;
    auto rows = mirror->ExecuteQuery(L"select count(*) from SlowaWSzablonie where kolejnosc = 1 and idSzablonu = " +
                                         std::to_wstring(id),
                                     code);
    ASSERT_EQ(code, 0);
    // Compared with the entries read from this template's file, so with four pairs the query must
    // return 4.
    EXPECT_EQ(rows->rows.at(0).at(0).AsInteger(), int32_t(count));
  }
  EXPECT_NE(outcome_->output.find("szablony: 2"), std::string::npos) << outcome_->output;
}

TEST_F(DemoTest, EveryMediaFileDecodesToAFileOfItsKind) {
  // Holds copies of type and uri, so that the database object and its records can go at the end of
  // the block below, before the files are read.
  std::vector<std::pair<int, std::wstring>> items;
  {
    rivo::test::InstallationDatabase db(Home());
    auto media = db->LoadMultimediaRecords(-10, -10);
    for (const auto& [id, item] : *media)
      if (item->virtual_.AsInteger() == 0) items.emplace_back(item->idTypu.AsInteger(), item->uri.AsString());
  }
  // Without this an empty list would let the loop pass with nothing checked.
  ASSERT_FALSE(items.empty());
  // Filled in the loop and used at the end for the reverse check: the loop proves that each item
  // has a file, the last one that each file has an item.
  std::set<fs::path> seen;
  for (const auto& [type, uri] : items) {
    SCOPED_TRACE(platform::WideToUtf8(uri));
    ASSERT_EQ(kFolders.count(type), 1u) << type;
    const fs::path file = Home() / (kFolders.at(type) + platform::WideToUtf8(uri));
    ASSERT_TRUE(fs::is_regular_file(file));
    seen.insert(file);
    const std::string raw = ReadWholeFile(file);
    if (type == 1 || type == 2) {
      EXPECT_NE(raw.substr(0, 2), "\xFF\xD8");  // stored coded, not as a plain JPEG
      TBitmap picture;
      LoadPictureFile(&picture, platform::PathToWide(file), 1);
      // The size proves that the decoded data is a real picture: 400 by 300 for type 1, 640 by 480
      // for type 2.
      EXPECT_EQ(picture.Width(), type == 1 ? 400 : 640);
      EXPECT_EQ(picture.Height(), type == 1 ? 300 : 480);
    } else if (type == 12) {
      EXPECT_TRUE(CDataEncryption::IsVideoFileEncoded(platform::PathToWide(file)));
      // Video is decoded in place, under the same path, so the work is done on a copy; the shared
      // installation must keep its coded file.
      rivo::test::TempDir plain;
      const fs::path copy = plain.Path() / file.filename();
      fs::copy_file(file, copy);
      CDataEncryption::VideoFileEncodeDecode(platform::PathToWide(copy), L"", false);
      platform::TVideoDecoder video;
      video.Open(copy);
      EXPECT_EQ(video.Width(), 320);
      EXPECT_EQ(video.Height(), 240);
      EXPECT_GE(video.FrameCount(), 25);
    } else {
      // Of the types in kFolders, 4, 5 and 6 get here, and they are all sounds.
      EXPECT_NE(raw.substr(0, 4), "RIFF");
      CDataEncryption sound;
      sound.LoadAndDecodeSound(platform::PathToWide(file));
      const auto& bytes = sound.Buffer()->Bytes();
      // Fatal, because the reads below go to fixed offsets, the last at bytes 34 and 35.
      ASSERT_GT(bytes.size(), 44u);
      const std::string head(bytes.begin(), bytes.begin() + 16);
      EXPECT_EQ(head.substr(0, 4), "RIFF");
      // Bytes 4 to 7 hold the RIFF size and are passed over. "fmt " directly after "WAVE" is what
      // makes the fixed offsets below valid: format at 20, bits per sample at 34.
      EXPECT_EQ(head.substr(8, 8), "WAVEfmt ");
      uint16_t format = 0, bits = 0;
      std::memcpy(&format, &bytes[20], 2);
      std::memcpy(&bits, &bytes[34], 2);
      EXPECT_EQ(format, 1);  // PCM
      EXPECT_EQ(bits, 16);
      EXPECT_GT(bytes.size(), 8000u);  // a fraction of a second at least
    }
  }
  // No stray file: the media folders hold exactly the items' files.
  for (const auto& [type, folder] : kFolders)
    for (const auto& e : fs::directory_iterator(Home() / folder)) EXPECT_EQ(seen.count(e.path()), 1u) << e.path();
}

TEST_F(DemoTest, AnExistingInstallationIsRefusedAndLeftAsItIs) {
  const std::set<fs::path> before = Tree(Home());
  const std::string data = ReadWholeFile(Home() / "rivo.od");
  UnicodeString password;
  ASSERT_TRUE(db::ReadDatabasePassword(password));

  Outcome again = RunAdmin("demo --small " + ShellQuote(Home()));
  EXPECT_NE(again.status, 0);
  EXPECT_NE(again.output.find("jest już instalacja; nic nie zmieniono"), std::string::npos) << again.output;
  // The settings name this installation: a second one elsewhere is refused too.
  Outcome other = RunAdmin("demo --small " + ShellQuote(dir_->Path() / "Inna"));
  EXPECT_NE(other.status, 0);
  EXPECT_NE(other.output.find("inną instalację"), std::string::npos) << other.output;
  EXPECT_FALSE(fs::exists(dir_->Path() / "Inna"));

  EXPECT_EQ(Tree(Home()), before);
  EXPECT_EQ(ReadWholeFile(Home() / "rivo.od"), data);
  UnicodeString after;
  ASSERT_TRUE(db::ReadDatabasePassword(after));
  EXPECT_EQ(after, password);
  // Beyond equal bytes, the installation must still pass the command's own check.
  EXPECT_EQ(RunAdmin("check " + ShellQuote(Home())).status, 0);
}

// A tool that is missing is found before anything is made; one that fails
// midway undoes the whole installation.
TEST(RivoAdminDemo, AMissingOrFailingToolLeavesNothingBehind) {
  for (const bool present : {false, true}) {
    SCOPED_TRACE(present ? "failing espeak-ng" : "no espeak-ng");
    rivo::test::TempDir dir;
    // This folder becomes the whole PATH of the command, so the test alone decides which tools are
    // found.
    const fs::path bin = dir.Path() / "bin";
    fs::create_directory(bin);
    for (const char* tool : {"sox", "ffmpeg"}) {
      const fs::path found = fs::path("/usr/bin") / tool;
      ASSERT_TRUE(fs::exists(found)) << tool;
      fs::create_symlink(found, bin / tool);
    }
    if (present) {
      dir.Write("bin/espeak-ng", "#!/bin/sh\nexit 3\n");
      // Replaces the mode with 0700; without the execute right the script could not be run to give
      // its status 3.
      fs::permissions(bin / "espeak-ng", fs::perms::owner_all);
    }
    // A store of its own names no installation, so the refusal comes from the tool and not from
    // the suite's demo.
    const fs::path settings = dir.Path() / "settings.ini";
    Outcome o = RunAdmin("demo --small " + ShellQuote(dir.Path() / "Demo"),
                      "PATH=" + ShellQuote(bin) + " RIVO_REGISTRY=" + ShellQuote(settings));
    EXPECT_NE(o.status, 0);
    EXPECT_NE(o.output.find(present ? "Nie udało się przygotować: nagranie lektora" : "Brak programu espeak-ng"),
              std::string::npos)
        << o.output;
    EXPECT_FALSE(fs::exists(dir.Path() / "Demo"));
    // The store may be absent or present without a path; the first test keeps a missing file from
    // being read.
    EXPECT_TRUE(!fs::exists(settings) || ReadWholeFile(settings).find("AppPath") == std::string::npos);
  }
}

}  // namespace
