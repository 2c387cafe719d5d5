// Storing a chosen media file under a drawn name, the streamed re-coding
// against the whole-buffer cipher, and the transliteration table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/manager/MediaCopy.h"
#include "app/manager/MediaImport.h"
#include "platform/Paths.h"
#include "shared/db/DataEncryption.h"
#include "shared/db/SystemUtilities.h"
#include "shared/db/FileCipher.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using rivo::test::ReadWholeFile;
using rivo::test::TempDir;

namespace {

// Byte i is (131·i + 17·seed + i/512) mod 256. Because 131 is odd, any 256 neighbouring bytes
// inside one 512-byte block are all different, and the i >> 9 term moves each following block on
// by one, so blocks next to each other never match. With seed 1, byte 0 is 17, byte 1 is 148 and
// byte 512 is 18.
std::string Pattern(size_t n, unsigned seed = 1) {
  std::string b(n, '\0');
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<char>((i * 131 + seed * 17 + (i >> 9)) & 0xFF);
  return b;
}

// Every file below a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  // Folders are recorded too, as "<dir>", so comparing two snapshots also shows a folder that was
  // made or removed.
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    files[entry.path().lexically_relative(folder).string()] =
        entry.is_regular_file() ? ReadWholeFile(entry.path()) : std::string("<dir>");
  return files;
}

// The ten characters the generator gives after srand(seed).
std::string DrawnCharacters(unsigned seed, int count) {
  // Drawing uses up the sequence, so a test must call srand with the same seed again just before
  // the import it wants to predict. A count above ten gives the characters the import goes on to
  // add when a name is taken.
  std::srand(seed);
  std::string name;
  for (int i = 0; i < count; ++i) name += static_cast<char>(manager::kMediaNameAlphabet[std::rand() % 36]);
  return name;
}

// The bytes of a stored file decoded as the loaders decode it.
std::string Decoded(const fs::path& stored) {
  const UnicodeString name = platform::PathToWide(stored);
  if (manager::CodingOfStoredName(name) == manager::MediaCoding::kVideo) {
    // The video is decoded in place on disk, so a copy is used and the stored file keeps its
    // encoded bytes.
    const fs::path copy = stored.parent_path() / "decoded.mpg";
    fs::copy_file(stored, copy, fs::copy_options::overwrite_existing);
    // The key text comes from the stored name, not from that of the temporary copy.
    CDataEncryption::VideoFileEncodeDecode(platform::PathToWide(copy), MediaKeyText(name), false);
    std::string bytes = ReadWholeFile(copy);
    // The copy lies beside the stored file and has to go before the caller takes its next
    // snapshot, or it would count as a new file.
    fs::remove(copy);
    return bytes;
  }
  CDataEncryption file;
  file.LoadFromFile(name, true);
  file.DecodeByType(file.GetKeyName());
  const auto& bytes = file.Buffer()->Bytes();
  return std::string(bytes.begin(), bytes.end());
}

class MediaImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    // The imports below name their target folders relatively ("data\\obr\\"), so the current
    // folder must be the program folder.
    fs::current_path(program_.Path());
    fs::create_directories(program_.Path() / "data" / "obr");
    fs::create_directories(program_.Path() / "data" / "lek");
    fs::create_directories(program_.Path() / "data" / "sce");
  }
  // Runs before the members are destroyed, so the process has already left program_ when its
  // TempDir goes.
  void TearDown() override { fs::current_path(previous_); }

  // Sources are written outside the program folder and so never appear in its snapshots.
  UnicodeString Source(const std::string& name, const std::string& bytes) {
    return platform::PathToWide(outside_.Write(name, bytes));
  }

  TempDir program_;
  TempDir outside_;
  fs::path previous_;
};

TEST_F(MediaImportTest, StoresEachKindUnderADrawnNameThatDecodesToTheSource) {
  struct Case {
    std::string source;
    std::string folder;
    std::string bytes;
    std::string suffix;
  };
  std::string video = Pattern(3000);
  // A video tells its state in its first byte; 0 marks this one as plain, and the stored file must
  // begin with the encoded marker instead.
  video[0] = '\0';
  const Case cases[] = {
      {"Kot.JPG", "data\\obr\\", Pattern(5000), ".+jpg"},
      {"glos.wav", "data\\lek\\", Pattern(70000), ".+wav"},
      {"Scenka.MPG", "data\\sce\\", video, ".mpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto before = Snapshot(program_.Path());
    const UnicodeString stored = manager::ImportMediaFile(Source(c.source, c.bytes), platform::AnsiToWide(c.folder));
    const std::string name = platform::WideToAnsi(stored);
    // Two underscores, ten drawn characters and the suffix: 2 + 10 + 5 = 17 for ".+jpg", 16 for
    // ".mpg".
    ASSERT_EQ(name.size(), 2 + 10 + c.suffix.size());
    EXPECT_EQ(name.substr(0, 2), "__");
    EXPECT_EQ(name.substr(12), c.suffix);
    // Index 12 is the suffix's dot, so everything before it comes from the allowed characters. The
    // upper-case source extensions must come out in lower case.
    EXPECT_EQ(name.find_first_not_of("_abcdefghijklmnopqrstuvwxyz1234567890"), 12u);
    const fs::path file = platform::ResolvePath(program_.Path(), platform::AnsiToWide(c.folder) + stored);
    EXPECT_TRUE(Decoded(file) == c.bytes);
    if (c.suffix == ".mpg") {
      EXPECT_EQ(static_cast<uint8_t>(ReadWholeFile(file)[0]), kVideoMarkerEncoded);
    }
    // Only the stored file is new: no plain copy stays beside it.
    auto after = Snapshot(program_.Path());
    // The count before is taken anew for each case, since the files stored by earlier cases stay
    // in place.
    EXPECT_EQ(after.size(), before.size() + 1);
  }
}

TEST_F(MediaImportTest, ANameThatIsTakenGrowsByOneCharacterAndTheOtherFileStays) {
  // Twelve characters are drawn at once: the first ten and eleven make the names to be taken, all
  // twelve the name expected in the second round.
  const std::string ten = DrawnCharacters(4711, 12);
  const fs::path taken10 = program_.Path() / "data" / "obr" / ("__" + ten.substr(0, 10) + ".+jpg");
  const fs::path taken11 = program_.Path() / "data" / "obr" / ("__" + ten.substr(0, 11) + ".+jpg");
  fs::copy_file(outside_.Write("old10", "stary obrazek"), taken10);

  std::srand(4711);
  UnicodeString stored = manager::ImportMediaFile(Source("a.jpg", Pattern(100)), L"data\\obr\\");
  EXPECT_EQ(platform::WideToAnsi(stored), "__" + ten.substr(0, 11) + ".+jpg");
  // Frees the eleven-character name; copy_file without options would otherwise refuse to put the
  // second old file there.
  fs::remove(platform::ResolvePath(program_.Path(), L"data\\obr\\" + stored));

  fs::copy_file(outside_.Write("old11", "drugi stary"), taken11);
  std::srand(4711);
  stored = manager::ImportMediaFile(Source("a.jpg", Pattern(100)), L"data\\obr\\");
  EXPECT_EQ(platform::WideToAnsi(stored), "__" + ten.substr(0, 12) + ".+jpg");
  EXPECT_EQ(ReadWholeFile(taken10), "stary obrazek");
  EXPECT_EQ(ReadWholeFile(taken11), "drugi stary");
}

TEST_F(MediaImportTest, APlainFileOfTheDrawnNameIsNeitherAClashNorReplaced) {
  const std::string ten = DrawnCharacters(99, 10);
  const fs::path plain = program_.Path() / "data" / "obr" / ("__" + ten + ".jpg");
  fs::copy_file(outside_.Write("plain", "nie ruszać"), plain);
  std::srand(99);
  const UnicodeString stored = manager::ImportMediaFile(Source("b.jpg", Pattern(64)), L"data\\obr\\");
  // The stored name ends in ".+jpg", the plain file in ".jpg", so the two names differ and no
  // eleventh character is added.
  EXPECT_EQ(platform::WideToAnsi(stored), "__" + ten + ".+jpg");
  EXPECT_EQ(ReadWholeFile(plain), "nie ruszać");
}

TEST_F(MediaImportTest, EveryFailureLeavesTheFoldersAsTheyWere) {
  std::string badVideo = Pattern(100);
  badVideo[0] = '\x07';
  const std::string tinyVideo(1, '\0');
  fs::create_directories(program_.Path() / "data" / "zd");
  fs::remove(program_.Path() / "data" / "zd");
  std::ofstream(program_.Path() / "data" / "zd").put('x');  // a file where the folder should be

  // Taken after the file "zd" is in place, so that file belongs to the state that must survive.
  const auto before = Snapshot(program_.Path());
  // These failures are reported by an empty name: a missing source, a missing target folder, a
  // file in the folder's place, a folder given as source, and a video that is a marker without
  // content.
  EXPECT_EQ(manager::ImportMediaFile(L"/nie/ma/takiego.jpg", L"data\\obr\\"), L"");
  EXPECT_EQ(manager::ImportMediaFile(Source("c.jpg", "x"), L"data\\brak\\"), L"");
  EXPECT_EQ(manager::ImportMediaFile(Source("c.jpg", "x"), L"data\\zd\\"), L"");
  EXPECT_EQ(manager::ImportMediaFile(platform::PathToWide(outside_.Path()), L"data\\obr\\"), L"");
  EXPECT_EQ(manager::ImportMediaFile(Source("tiny.mpg", tinyVideo), L"data\\sce\\"), L"");
  // A first byte of 7 is neither the plain nor the encoded marker; this is the one failure here
  // that throws.
  EXPECT_THROW(manager::ImportMediaFile(Source("bad.mpg", badVideo), L"data\\sce\\"), Exception);
  EXPECT_EQ(Snapshot(program_.Path()), before);
}

TEST_F(MediaImportTest, AnEncodedVideoIsStoredUnchanged) {
  std::string encoded = Pattern(500);
  // 0x10 marks the video as already encoded. The rest is an arbitrary pattern, so a second coding
  // would change the bytes and show.
  encoded[0] = '\x10';
  const UnicodeString stored = manager::ImportMediaFile(Source("gotowy.mpg", encoded), L"data\\sce\\");
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(ReadWholeFile(platform::ResolvePath(program_.Path(), L"data\\sce\\" + stored)), encoded);
}

// The streamed copy re-codes chunk by chunk; across chunk, stripe and
// 50,000,000-byte boundaries it must equal the whole-buffer cipher.
TEST(MediaCopyTest, StreamedRecodingEqualsTheWholeBufferCipher) {
  TempDir dir;
  // 2,109,497 bytes: two whole mebibytes and an uneven rest, so the last piece of the copy is a
  // short one.
  const std::string plain = Pattern((1 << 20) * 2 + 12345, 3);
  struct Case {
    const char* from;
    const char* to;
  } cases[] = {{"a.+jpg", "__b_1.+jpg"}, {"a.+wav", "Kopia_2.+WAV"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    const UnicodeString fromKey = MediaKeyText(platform::AnsiToWide(c.from));
    const UnicodeString toKey = MediaKeyText(platform::AnsiToWide(c.to));
    const bool striped = manager::CodingOfStoredName(platform::AnsiToWide(c.from)) == manager::MediaCoding::kStriped;
    // Takes the bytes by value, so plain stays untouched for the next call. The same call codes
    // the source under the old key and builds the expected target under the new one.
    auto code = [&](std::string bytes, const UnicodeString& key) {
      auto* data = reinterpret_cast<uint8_t*>(bytes.data());
      if (striped)
        TransformBufferStriped(key, data, static_cast<int64_t>(bytes.size()), kSoundHeadLength, kSoundGapLength,
                               kSoundStripeLength);
      else
        TransformBuffer(key, data, static_cast<int64_t>(bytes.size()));
      return bytes;
    };
    const fs::path source = dir.Write(c.from, code(plain, fromKey));
    const fs::path target = dir.Path() / c.to;
    // The coding is read from the source's name, while each key comes from its own file's name.
    manager::CopyMediaFile(source, target, manager::CodingOfStoredName(platform::AnsiToWide(c.from)), fromKey, toKey);
    EXPECT_EQ(ReadWholeFile(target), code(plain, toKey));
    // An existing target is refused and kept.
    EXPECT_ANY_THROW(manager::CopyMediaFile(source, target, manager::MediaCoding::kPlain, L"", L""));
    EXPECT_EQ(ReadWholeFile(target), code(plain, toKey));
  }
}

TEST(MediaCopyTest, AVideoIsReKeyedBehindItsMarker) {
  TempDir dir;
  std::string plain = Pattern(3 << 20, 5);
  // Replaces the pattern's own first byte, 5 · 17 = 85, with the plain marker, the state from
  // which the video is encoded.
  plain[0] = '\0';
  const fs::path source = dir.Write("film.mpg", plain);
  CDataEncryption::VideoFileEncodeDecode(platform::PathToWide(source), L"", true);
  const fs::path target = dir.Path() / "film_1.mpg";
  manager::CopyMediaFile(source, target, manager::MediaCoding::kVideo, L"film", L"film_1");
  CDataEncryption::VideoFileEncodeDecode(platform::PathToWide(target), L"", false);
  // The comparison includes byte 0, so decoding must also have set the marker back to plain.
  EXPECT_EQ(ReadWholeFile(target), plain);
}

// Each Polish letter becomes two characters, a base letter and "^", so the text grows: "żółw" has
// four characters, "z^o^l^w" seven. Since ż takes z, ź takes x, which keeps the two apart.
TEST(TransliteratePolishTest, ReplacesTheEighteenLettersAndKeepsTheRest) {
  EXPECT_EQ(::TransliteratePolish(L"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"),
            L"a^c^e^l^n^o^s^x^z^A^C^E^L^N^O^S^X^Z^");
  EXPECT_EQ(::TransliteratePolish(L"żółw"), L"z^o^l^w");
  EXPECT_EQ(::TransliteratePolish(L"Źródło"), L"X^ro^dl^o");
  EXPECT_EQ(::TransliteratePolish(L"kot i pies 12!"), L"kot i pies 12!");
  EXPECT_EQ(::TransliteratePolish(L""), L"");
}

}  // namespace
