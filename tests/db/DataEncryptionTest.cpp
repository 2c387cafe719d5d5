// Encoded media files in memory and the in-place coding of videos.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/Paths.h"
#include "shared/db/DataEncryption.h"
#include "shared/db/FileCipher.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Checks the coding of media files, both in a memory buffer held by CDataEncryption and in place
// for videos. Pattern gives repeatable bytes, and Transformed applies the cipher directly to build
// the expected contents, so the tests settle which bytes are coded with which key and not whether
// the cipher is right. The buffered path runs from loading through decoding or encoding to saving,
// with the encoded flag deciding both whether coding happens and how the stored name is spelled.
// Videos carry their state in the first byte of the file instead.
std::vector<uint8_t> Pattern(size_t n) {
  std::vector<uint8_t> b(n);
  for (size_t i = 0; i < n; ++i) b[i] = uint8_t(i * 31 + 7);
  return b;
}

std::string Str(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

std::vector<uint8_t> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

UnicodeString W(const fs::path& p) { return platform::PathToWide(p); }

// Takes the bytes by value, so the caller's plain copy stays usable for comparison.
std::vector<uint8_t> Transformed(std::vector<uint8_t> b, const UnicodeString& key) {
  TransformBuffer(key, b.data(), int64_t(b.size()));
  return b;
}

struct timespec MTime(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mtim;
}

void SetMTime(const fs::path& p, time_t seconds, long nanos) {
  // The first entry is the access time and the second the modification time; both get the same
  // value.
  struct timespec times[2] = {{seconds, nanos}, {seconds, nanos}};
  ::utimensat(AT_FDCWD, p.c_str(), times, 0);
}

uint8_t ByteAt(const fs::path& p, off_t at) {
  int fd = ::open(p.c_str(), O_RDONLY);
  // The start value makes a failed read recognisable in the comparison that follows.
  uint8_t b = 0xEE;
  EXPECT_EQ(::pread(fd, &b, 1, at), 1);
  ::close(fd);
  return b;
}

}  // namespace

TEST(DataEncryption, NamesKeysAndStoredNames) {
  rivo::test::TempDir dir;
  std::vector<uint8_t> plain = Pattern(100);
  // The file is coded with the lower-case key, while the load below spells the name Kot; decoding
  // works because the key text is lowered.
  dir.Write("data/zd/kot.+jpg", Str(Transformed(plain, L"kot")));
  fs::path cwd = fs::current_path();
  fs::current_path(dir.Path());

  CDataEncryption file;
  EXPECT_EQ(file.Buffer(), nullptr);
  file.LoadFromFile(L"data\\zd\\Kot.+JPG", true);  // the system's spelling, matched without case
  EXPECT_TRUE(file.IsEncoded());
  EXPECT_EQ(file.Name(), L"data\\zd\\Kot");
  EXPECT_EQ(file.Extension(), L"JPG");
  EXPECT_EQ(file.GetKeyName(), L"kot");
  EXPECT_EQ(file.GetStoredFileName(), L"data\\zd\\Kot.+JPG");
  // Decoding also clears the encoded flag, which is why the plus sign disappears from the stored
  // name.
  file.Decode(file.GetKeyName());
  EXPECT_EQ(file.Buffer()->Bytes(), plain);
  EXPECT_EQ(file.GetStoredFileName(), L"data\\zd\\Kot.JPG");
  file.Decode(L"kot");  // already plain: nothing happens
  EXPECT_EQ(file.Buffer()->Bytes(), plain);
  fs::current_path(cwd);

  struct Case {
    UnicodeString path, name, extension, key, storedPlain;
  };
  // The name splits at the last dot behind the last separator, so KOT.tar.+gz keeps "tar" in its
  // key and the dot in folder.x starts no extension. In ŻÓŁW just the W is lowered.
  const Case cases[] = {
      {L"/x/ŻÓŁW.+Wav", L"/x/ŻÓŁW", L"Wav", L"ŻÓŁw", L"/x/ŻÓŁW.Wav"},
      {L"a.b\\KOT.tar.+gz", L"a.b\\KOT.tar", L"gz", L"kot.tar", L"a.b\\KOT.tar.gz"},
      {L"folder.x/plik", L"folder.x/plik", L"", L"plik", L"folder.x/plik"},
      {L"Kot.+", L"Kot", L"", L"kot", L"Kot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.path));
    CDataEncryption e;
    // The name is taken apart before the file is opened, so name, extension and key are set even
    // though the load raises.
    EXPECT_THROW(e.LoadFromFile(c.path, true), EFOpenError);
    EXPECT_EQ(e.Name(), c.name);
    EXPECT_EQ(e.Extension(), c.extension);
    EXPECT_EQ(e.GetKeyName(), c.key);  // only A to Z are lowered
    EXPECT_EQ(MediaKeyText(c.path), c.key);
    e.Decode(L"");
    EXPECT_EQ(e.GetStoredFileName(), c.storedPlain);
    // A failed load leaves an empty buffer and not a null one.
    ASSERT_NE(e.Buffer(), nullptr);
    EXPECT_EQ(e.Buffer()->Size(), 0);
  }
}

TEST(DataEncryption, LoadErrorsAndStateFromName) {
  rivo::test::TempDir dir;
  CDataEncryption e;
  EXPECT_THROW(e.LoadFromFile(W(dir.Path() / "brak.+bmp"), true), EFOpenError);
  fs::create_directory(dir.Path() / "folder.+bmp");
  // A folder with a matching name is refused in the same way as a missing file.
  EXPECT_THROW(e.LoadFromFile(W(dir.Path() / "folder.+bmp"), true), EFOpenError);

  // Without the state from the name the encoded flag stays as it was.
  fs::path plain = dir.Write("obraz.bmp", "BMabc");
  e.LoadFromFile(W(plain), true);
  EXPECT_FALSE(e.IsEncoded());
  // Sets the encoded flag, so that the next load has a state to keep.
  e.Encode(L"obraz");
  e.LoadFromFile(W(plain), false);
  EXPECT_TRUE(e.IsEncoded());
  EXPECT_EQ(Str(e.Buffer()->Bytes()), "BMabc");
  // Loading leaves the position at the start, ready for a reader.
  EXPECT_EQ(e.Buffer()->Position(), 0);
  e.FreeBuffer();
  EXPECT_EQ(e.Buffer(), nullptr);
  EXPECT_FALSE(e.IsEncoded());
  e.Transform(L"x");  // no buffer: nothing
  // Without a buffer, saving returns quietly and creates no file.
  e.SaveToFile(W(dir.Path() / "nic.bmp"));
  EXPECT_FALSE(fs::exists(dir.Path() / "nic.bmp"));
}

TEST(DataEncryption, EncodeSaveAndTypes) {
  rivo::test::TempDir dir;
  std::vector<uint8_t> bytes = Pattern(50000);
  fs::path wav = dir.Write("Szum.WAV", Str(bytes));
  fs::path bmp = dir.Write("szum.bmp", Str(bytes));

  for (const fs::path& p : {wav, bmp}) {
    CDataEncryption e;
    e.LoadFromFile(W(p), true);
    // The extension picks the coding, without regard to case: WAV is coded in stripes and bmp as a
    // whole.
    e.EncodeByType(e.GetKeyName());
    e.EncodeByType(e.GetKeyName());  // never encodes twice
    // The stored name now has the plus, so Szum.WAV is written to Szum.+WAV beside the original.
    e.SaveToFile(e.GetStoredFileName());
  }
  std::vector<uint8_t> striped = bytes;
  // Both names give the key "szum", as the capital in Szum.WAV is lowered.
  TransformBufferStriped(L"szum", striped.data(), 50000, kSoundHeadLength, kSoundGapLength, kSoundStripeLength);
  EXPECT_EQ(ReadFile(dir.Path() / "Szum.+WAV"), striped);
  EXPECT_EQ(ReadFile(dir.Path() / "szum.+bmp"), Transformed(bytes, L"szum"));

  CDataEncryption sound;
  sound.LoadAndDecodeSound(W(dir.Path() / "Szum.+WAV"));
  EXPECT_EQ(sound.Buffer()->Bytes(), bytes);
  EXPECT_FALSE(sound.IsEncoded());
  // Sounds are always decoded striped, whatever the extension says.
  fs::path odd = dir.Write("dzwiek.+bmp", Str(striped));
  // The key comes from the file name, so the copy has to be called szum before it can be decoded.
  fs::rename(odd, dir.Path() / "szum.+xyz");
  sound.LoadAndDecodeSound(W(dir.Path() / "szum.+xyz"));
  EXPECT_EQ(sound.Buffer()->Bytes(), bytes);

  CDataEncryption pic;
  pic.LoadFromFile(W(dir.Path() / "szum.+bmp"), true);
  pic.DecodeByType(pic.GetKeyName());
  EXPECT_EQ(pic.Buffer()->Bytes(), bytes);
  // The buffer is plain after DecodeByType, so this pair is a full round trip of the striped
  // coding on a picture.
  pic.EncodeStriped(L"szum");
  pic.DecodeStriped(L"szum");
  EXPECT_EQ(pic.Buffer()->Bytes(), bytes);
}

TEST(DataEncryption, VideoMarkersAndSizes) {
  rivo::test::TempDir dir;
  std::vector<uint8_t> body = Pattern(5000);
  std::vector<uint8_t> plain = body;
  // The first byte is the marker: 0x00 stands for a plain video and 0x10 for an encoded one.
  plain[0] = 0x00;
  fs::path video = dir.Write("Film.mpg", Str(plain));
  // A date in the past with nanoseconds shows whether the rewrite restores the full time; the
  // permissions set next are checked likewise.
  SetMTime(video, 1600000001, 123456789);
  fs::permissions(video, fs::perms(0640));

  EXPECT_FALSE(CDataEncryption::IsVideoFileEncoded(W(video)));
  CDataEncryption::VideoFileEncodeDecode(W(video), L"", true);
  std::vector<uint8_t> encoded = ReadFile(video);
  ASSERT_EQ(encoded.size(), plain.size());
  EXPECT_EQ(encoded[0], 0x10);
  // The marker is not part of the coded run, so the key stream begins at the second byte. The key
  // "film" comes from the name Film.mpg.
  std::vector<uint8_t> tail(plain.begin() + 1, plain.end());
  EXPECT_EQ(std::vector<uint8_t>(encoded.begin() + 1, encoded.end()), Transformed(tail, L"film"));
  EXPECT_TRUE(CDataEncryption::IsVideoFileEncoded(W(video)));
  EXPECT_EQ(MTime(video).tv_sec, 1600000001);
  EXPECT_EQ(MTime(video).tv_nsec, 123456789);
  EXPECT_EQ(fs::status(video).permissions(), fs::perms(0640));

  // Already encoded: nothing changes, not even the date.
  SetMTime(video, 1500000000, 0);
  CDataEncryption::VideoFileEncodeDecode(W(video), L"", true);
  EXPECT_EQ(ReadFile(video), encoded);
  EXPECT_EQ(MTime(video).tv_sec, 1500000000);

  CDataEncryption::VideoFileEncodeDecode(W(video), L"", false);
  EXPECT_EQ(ReadFile(video), plain);
  // A plain video is left alone on decoding; a further pass would garble it.
  CDataEncryption::VideoFileEncodeDecode(W(video), L"", false);
  EXPECT_EQ(ReadFile(video), plain);
  // A given key text wins over the name.
  CDataEncryption::VideoFileEncodeDecode(W(video), L"inny", true);
  std::vector<uint8_t> withKey = ReadFile(video);
  EXPECT_EQ(std::vector<uint8_t>(withKey.begin() + 1, withKey.end()), Transformed(tail, L"inny"));
  // Nothing but the video itself is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);

  struct Case {
    std::string content;
    bool raises;
  };
  const Case bad[] = {{"", true}, {"\x01xyz", true}, {"\x00", false}, {"\x10", false}};
  for (const Case& c : bad) {
    fs::path f = dir.Write("zly.mpg", c.content);
    SCOPED_TRACE(c.content.size());
    if (c.content.size() == 1) {
      // One byte: left alone in both directions.
      CDataEncryption::VideoFileEncodeDecode(W(f), L"", c.content[0] == 0);
      EXPECT_EQ(ReadFile(f).size(), 1u);
      EXPECT_EQ(ReadFile(f)[0], uint8_t(c.content[0]));
      continue;
    }
    // A file with no first byte and one whose first byte is neither marker are both refused.
    try {
      CDataEncryption::IsVideoFileEncoded(W(f));
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      // The class is compared by name because a handler for Exception would also accept its
      // subclasses.
      EXPECT_EQ(e.ClassName(), L"Exception");
      EXPECT_EQ(e.Message(), L"CDataEncryption::IsVideoFileEncoded - Błędny plik video!");
    }
    if (!c.content.empty()) {
      try {
        CDataEncryption::VideoFileEncodeDecode(W(f), L"", true);
        ADD_FAILURE() << "no exception";
      } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), L"CDataEncryption::VideoFileEncodeDecode - Błędny plik video!");
      }
      // The refusal comes before any write, so the file keeps its contents.
      EXPECT_EQ(Str(ReadFile(f)), c.content);
    }
  }
  // A missing file raises the open error and not the one for a bad video.
  EXPECT_THROW(CDataEncryption::IsVideoFileEncoded(W(dir.Path() / "brak.mpg")), EFOpenError);
  EXPECT_THROW(CDataEncryption::VideoFileEncodeDecode(W(dir.Path() / "brak.mpg"), L"", true), EFOpenError);
}

// More than 50,000,000 bytes: only the first 50,000,000 after the marker are
// coded. The file is sparse, so the test writes little.
TEST(DataEncryption, VideoLongerThanTheCodedRun) {
  rivo::test::TempDir dir;
  fs::path video = dir.Path() / "duzy.mpg";
  // One marker byte and 60,000,000 bytes of body, which is 10,000,000 more than the coded run.
  const off_t size = 60'000'001;
  {
    int fd = ::open(video.c_str(), O_CREAT | O_WRONLY, 0644);
    // Extending the file this way fills it with zeros, so the checks below know the plain value at
    // every offset not marked.
    ASSERT_EQ(::ftruncate(fd, size), 0);
    uint8_t marks[] = {0xAB, 0xCD};
    // Both marks lie behind the coded run and must come through unchanged.
    ASSERT_EQ(::pwrite(fd, &marks[0], 1, 55'000'000), 1);
    ASSERT_EQ(::pwrite(fd, &marks[1], 1, size - 1), 1);
    ::close(fd);
  }
  CDataEncryption::VideoFileEncodeDecode(W(video), L"", true);
  EXPECT_EQ(fs::file_size(video), uint64_t(size));
  std::vector<uint8_t> ks(32, 0);
  // Coding zeros gives the bytes expected in the zero-filled file. Index 0 belongs to file offset
  // 1, so offset 17 matches index 16.
  TransformBuffer(L"duzy", ks.data(), 32);
  EXPECT_EQ(ByteAt(video, 0), 0x10);
  EXPECT_EQ(ByteAt(video, 1), ks[0]);
  EXPECT_EQ(ByteAt(video, 17), ks[16]);
  EXPECT_NE(ByteAt(video, 50'000'000), 0);  // the last coded byte
  // The run covers offsets 1 to 50,000,000, so this is the first byte left plain.
  EXPECT_EQ(ByteAt(video, 50'000'001), 0);
  EXPECT_EQ(ByteAt(video, 55'000'000), 0xAB);
  EXPECT_EQ(ByteAt(video, size - 1), 0xCD);
  // Decoding has to stop at the same offset, otherwise the untouched rest would be changed now.
  CDataEncryption::VideoFileEncodeDecode(W(video), L"", false);
  EXPECT_EQ(ByteAt(video, 0), 0x00);
  EXPECT_EQ(ByteAt(video, 1), 0x00);
  EXPECT_EQ(ByteAt(video, 50'000'000), 0x00);
  EXPECT_EQ(ByteAt(video, 55'000'000), 0xAB);
}
