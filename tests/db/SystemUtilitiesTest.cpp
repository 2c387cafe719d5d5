// The system utilities: the settings store's values, files and disk space,
// little-endian streams, the volume over the null mixer and the Polish text
// functions.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/Mixer.h"
#include "platform/Paths.h"
#include "shared/db/SystemUtilities.h"
#include "tests/support/TempDir.h"

namespace {
const AnsiString kKey = "SOFTWARE\\Vantrel\\Rivo.Zenara\\Options\\main";
}

// A value is either a number or a text, and reading it as the other kind returns false and clears
// the output. Names are matched without regard to case, so "sm" is found as "SM".
TEST(Registry, ValuesKeepTheirTypes) {
  ASSERT_TRUE(RegistryCreateKey(HKEY_LOCAL_MACHINE, kKey));
  EXPECT_TRUE(RegistryWriteBool(HKEY_LOCAL_MACHINE, kKey, "sm", 1));
  // Quotes, a backslash and Polish letters all have to come back unchanged from the stored form.
  EXPECT_TRUE(RegistryWriteString(HKEY_LOCAL_MACHINE, kKey, "name", platform::Utf8ToAnsi("żółw \"x\"\\y")));

  // The starting 7 and "stale" are results no call here should give, so an output left untouched
  // is noticed.
  int32_t v = 7;
  AnsiString s = "stale";
  EXPECT_TRUE(RegistryReadValue(HKEY_LOCAL_MACHINE, kKey, "SM", v));
  EXPECT_EQ(v, 1);
  EXPECT_FALSE(RegistryReadString(HKEY_LOCAL_MACHINE, kKey, "sm", s));  // a number read as a text
  EXPECT_EQ(s, "");
  EXPECT_FALSE(RegistryReadValue(HKEY_LOCAL_MACHINE, kKey, "name", v));  // a text read as a number
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(RegistryReadString(HKEY_LOCAL_MACHINE, kKey, "name", s, true));
  EXPECT_EQ(platform::AnsiToUtf8(s), "żółw \"x\"\\y");

  uint32_t type = 0;
  EXPECT_TRUE(RegistryValueExists(HKEY_LOCAL_MACHINE, kKey, "sm", &type));
  EXPECT_EQ(type, REG_DWORD);
  // The type may be left out by passing null when only the existence matters.
  EXPECT_TRUE(RegistryValueExists(HKEY_LOCAL_MACHINE, kKey, "name", nullptr));
  EXPECT_FALSE(RegistryValueExists(HKEY_LOCAL_MACHINE, kKey, "missing", &type));
}

// Writing into a missing key returns false and does not make the key, so RegistryCreateKey has to
// come first.
TEST(Registry, WritersNeverCreateKeysAndParentsExist) {
  EXPECT_FALSE(RegistryWriteString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nowhere", "a", "b"));
  EXPECT_FALSE(RegistryWriteBool(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nowhere", "a", 1));
  AnsiString s;
  EXPECT_FALSE(RegistryReadString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nowhere", "a", s));
  // Creating the deepest key also creates the ones above it: the write below goes into A, which
  // was never created by itself, and finds it in lower case.
  ASSERT_TRUE(RegistryCreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\A\\B\\C"));
  // Despite its name the writer stores a whole signed number, and -5 comes back as -5.
  EXPECT_TRUE(RegistryWriteBool(HKEY_LOCAL_MACHINE, "software\\a", "n", -5));
  int32_t v = 0;
  EXPECT_TRUE(RegistryReadValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\A", "N", v));
  EXPECT_EQ(v, -5);
}

TEST(Registry, FileIsPrivateAndSurvivesAReload) {
  ASSERT_TRUE(RegistryCreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Reload"));
  // The line break is part of the value, so the saved file must keep it from being read as the end
  // of an entry.
  ASSERT_TRUE(RegistryWriteString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Reload", "line", "a\r\nb"));
  struct stat st {};
  ASSERT_EQ(::stat(platform::RegistryFile().c_str(), &st), 0);
  // The mask drops the file type bits. 0600 lets only the owner read and write.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Another writer of the file (another process) is seen on the next read.
  {
    rivo::test::TempDir other;
    std::filesystem::copy_file(platform::RegistryFile(), other.Path() / "copy.ini");
    // The text is copied into a string because setenv may invalidate the pointer getenv gave. The
    // variable has to be set before this test runs.
    std::string saved = getenv("RIVO_REGISTRY");
    // The store follows the variable to another file, so the value read next comes from the copy
    // on disk and not from what this process remembers.
    setenv("RIVO_REGISTRY", (other.Path() / "copy.ini").c_str(), 1);
    AnsiString s;
    EXPECT_TRUE(RegistryReadString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Reload", "line", s));
    EXPECT_EQ(s, "a\r\nb");
    // Puts the old path back, so that later tests in this process do not go on using the copy.
    setenv("RIVO_REGISTRY", saved.c_str(), 1);
  }
}

// A value written again unchanged leaves the file as it is; a new number,
// text or type is written.
TEST(Registry, AnUnchangedValueIsNotWrittenAgain) {
  const AnsiString key = "SOFTWARE\\Unchanged";
  ASSERT_TRUE(RegistryCreateKey(HKEY_LOCAL_MACHINE, key));
  // A save replaces the file with a new one, so its inode number shows whether anything was
  // written, which comparing the contents would not. The check is an EXPECT because a fatal
  // assertion cannot be used in a function that returns a value.
  auto inode = [] {
    struct stat st {};
    EXPECT_EQ(::stat(platform::RegistryFile().c_str(), &st), 0);
    return st.st_ino;
  };
  ASSERT_TRUE(RegistryWriteBool(HKEY_LOCAL_MACHINE, key, "n", 1));
  ASSERT_TRUE(RegistryWriteString(HKEY_LOCAL_MACHINE, key, "t", "a"));
  const auto written = inode();
  // The name differs only in case and still counts as the same value, so nothing is written.
  EXPECT_TRUE(RegistryWriteBool(HKEY_LOCAL_MACHINE, key, "N", 1));
  EXPECT_TRUE(RegistryWriteString(HKEY_LOCAL_MACHINE, key, "t", "a"));
  EXPECT_EQ(inode(), written);

  struct Change {
    const char* name;
    bool number;
    int32_t value;
    AnsiString text;
  };
  // The changes build on each other. The last one writes the text "2" over the number 2: it looks
  // the same but has another type, so it has to be saved.
  const Change changes[] = {{"n", true, 2, ""}, {"t", false, 0, "b"}, {"n", false, 0, "2"}};
  for (const Change& c : changes) {
    const auto before = inode();
    EXPECT_TRUE(c.number ? RegistryWriteBool(HKEY_LOCAL_MACHINE, key, c.name, c.value)
                         : RegistryWriteString(HKEY_LOCAL_MACHINE, key, c.name, c.text));
    EXPECT_NE(inode(), before) << c.name;
  }
  AnsiString s;
  EXPECT_TRUE(RegistryReadString(HKEY_LOCAL_MACHINE, key, "n", s));
  EXPECT_EQ(s, "2");
}

TEST(Files, BackslashesExistenceAndDiskSpace) {
  // Exactly one backslash ends the result: it is added when missing, even to an empty text, and
  // not doubled when already there.
  EXPECT_EQ(IncludeTrailingBackslash(L""), L"\\");
  EXPECT_EQ(IncludeTrailingBackslash(L"data\\obr"), L"data\\obr\\");
  EXPECT_EQ(IncludeTrailingBackslash(L"data\\obr\\"), L"data\\obr\\");

  rivo::test::TempDir dir;
  UnicodeString file = platform::PathToWide(dir.Path() / "pusty.dat");
  EXPECT_FALSE(AnsiFileExists(file));
  EXPECT_TRUE(CreateEmptyFile(file));
  EXPECT_TRUE(AnsiFileExists(file));
  EXPECT_EQ(std::filesystem::file_size(dir.Path() / "pusty.dat"), 0u);
  EXPECT_TRUE(RemoveFile(file));
  // The second removal finds no file and returns false, so a missing file does not count as
  // removed.
  EXPECT_FALSE(RemoveFile(file));

  uint64_t total = 0, freeBytes = 0;
  EXPECT_TRUE(GetDiskSpace(platform::PathToWide(dir.Path()), &total, &freeBytes));
  EXPECT_GT(total, 0u);
  EXPECT_LE(freeBytes, total);
  // Either figure may be left out by passing null.
  EXPECT_TRUE(GetDiskSpace(platform::PathToWide(dir.Path()), nullptr, &freeBytes));
  // Both start at 1 so that the zeros below prove that a failed call clears them.
  total = freeBytes = 1;
  EXPECT_FALSE(GetDiskSpace(L"/no/such/folder", &total, &freeBytes));
  EXPECT_EQ(total, 0u);
  EXPECT_EQ(freeBytes, 0u);
}

TEST(Streams, Int32LittleEndianAndShortStreams) {
  TMemoryStream s;
  StreamWriteInt32(s, 0x01020304);
  StreamWriteInt32(s, -2);
  // The lowest byte comes first. 0x01020304 gives 4, 3, 2, 1, and -2 is 0xFFFFFFFE, which gives FE
  // FF FF FF.
  EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF}));
  // Writing leaves the position at the end, so reading needs it moved back first.
  s.SetPosition(0);
  EXPECT_EQ(StreamReadInt32(s), 0x01020304);
  EXPECT_EQ(StreamReadInt32(s), -2);

  // Three bytes are one short of a number, and the read must raise instead of returning a value
  // made from part of them.
  TMemoryStream three(std::vector<uint8_t>{1, 2, 3});
  try {
    StreamReadInt32(three);
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), L"Błąd odczytu ze strumienia!");
  }
}

namespace {
// A stream that takes only a few bytes, like a full disk.
class FullStream : public TMemoryStream {
 public:
  // Takes at most 2 bytes of a request and does not throw, so a writer of four bytes learns of the
  // loss only from the returned count.
  int64_t Write(const void* b, int64_t n) override { return TMemoryStream::Write(b, n < 2 ? n : 2); }
};
}  // namespace

TEST(Streams, ShortWriteRaises) {
  FullStream s;
  try {
    StreamWriteInt32(s, 5);
    FAIL();
  } catch (const EWriteError& e) {
    EXPECT_EQ(e.Message(), L"Błąd zapisu do strumienia!");
    EXPECT_EQ(e.ClassName(), L"EWriteError");
  }
}

// A file that cannot take its bytes (a full disk) is named with the
// system's reason, wherever the write stops: in the buffer or at the flush.
TEST(Streams, AFileWriteThatFailsNamesTheFileAndTheCause) {
  TMemoryStream bytes(std::vector<uint8_t>(100000, 7));
  // On Linux /dev/full refuses every write as if the disk were full. 8 bytes fit in a usual file
  // buffer and fail when it is flushed, while 100000 overflow it and fail earlier.
  for (const size_t size : {size_t{8}, size_t{100000}}) {
    bytes.Bytes().resize(size);
    try {
      bytes.SaveToFile("/dev/full");
      ADD_FAILURE() << "written";
    } catch (const EWriteError& e) {
      EXPECT_EQ(e.Message(), L"Nie można zapisać pliku \"/dev/full\": Brak miejsca na dysku.") << size;
    }
  }
}

TEST(Volume, PercentArithmeticOverTheNullMixer) {
  int32_t p = -1;
  // The volume word has two 16-bit halves, set alike here. 32767 of 65535 is a little under 50
  // percent, which reads as 49.
  ASSERT_TRUE(platform::MixerSetVolume(32767u | (32767u << 16)));
  ASSERT_TRUE(GetWaveVolume(p));
  EXPECT_EQ(p, 49);  // the read truncates
  uint32_t word = 0;
  ASSERT_TRUE(SetWaveVolume(50));
  ASSERT_TRUE(platform::MixerGetVolume(word));
  // Half of 65535 is 32767.5, and the write takes the step above. The step below would read back
  // as 49, as shown before.
  EXPECT_EQ(word, 32768u | (32768u << 16));
  ASSERT_TRUE(SetWaveVolume(100));
  ASSERT_TRUE(GetWaveVolume(p));
  EXPECT_EQ(p, 100);
}

// Muting and putting the read volume back must not lower it.
TEST(Volume, EveryPercentReadsBackAsSet) {
  // Since the read truncates, the write has to round up. 1 percent of 65535 is 655.35: stored as
  // 655 it would read as 0, stored as 656 it reads as 1.
  for (int32_t set = 0; set <= 100; ++set) {
    int32_t read = -1;
    ASSERT_TRUE(SetWaveVolume(set));
    ASSERT_TRUE(GetWaveVolume(read));
    EXPECT_EQ(read, set);
  }
}

// Real cards' master elements have their own ranges; reading the percent,
// muting and putting the percent read back must restore that percent on
// each, or every exercise run takes a step off the therapist's volume.
TEST(Volume, ThePercentPutBackIsThePercentReadOnEveryElementRange) {
  struct Range {
    const char* mixer;
    bool everyPercent;  // enough steps for each percent to have an element
  };
  // The two figures are the lowest and highest value of the element. 0 to 87 has only 88 steps for
  // 101 percents, 0 to 100 has just enough, and -6400 to 0 shows that a range need not start at
  // zero.
  const Range ranges[] = {{"null:0:3", false},  {"null:0:87", false},     {"null:0:100", true},
                          {"null:0:127", true}, {"null:0:255", true},     {"null:-6400:0", true},
                          {"null:0:65535", true}, {"null:0:65536", true}, {"null:0:1000000", true}};
  for (const Range& r : ranges) {
    SCOPED_TRACE(r.mixer);
    ::setenv("RIVO_MIXER", r.mixer, 1);
    for (int32_t set = 0; set <= 100; ++set) {
      int32_t read = -1, again = -1;
      uint32_t element = 0, restored = 0;
      ASSERT_TRUE(SetWaveVolume(set));
      ASSERT_TRUE(GetWaveVolume(read));
      ASSERT_TRUE(platform::MixerGetVolume(element));
      // On a coarse element several settings share one step, so the percent read may differ from
      // the one set. There only the round trip below is checked.
      if (r.everyPercent) {
        EXPECT_EQ(read, set);
      }
      // The round trip of the callers: mute, then the percent read.
      ASSERT_TRUE(SetWaveVolume(0));
      // The percent put back is the one read, not the one set, because that is all a caller knows.
      ASSERT_TRUE(SetWaveVolume(read));
      ASSERT_TRUE(GetWaveVolume(again));
      ASSERT_TRUE(platform::MixerGetVolume(restored));
      EXPECT_EQ(again, read) << "set " << set;
      // On a fine range many steps read as the same percent, so equal percents alone could hide a
      // small drift of the element.
      EXPECT_EQ(restored, element) << "set " << set;
    }
  }
  ::setenv("RIVO_MIXER", "null", 1);
}

TEST(TextFunctions, UpperCasePolishAndCharPosition) {
  EXPECT_EQ(UpperCasePolish(L"żółw ąćęłńśź abc"), L"ŻÓŁW ĄĆĘŁŃŚŹ ABC");
  // Digits, punctuation and letters outside the Polish alphabet stay as they are.
  EXPECT_EQ(UpperCasePolish(L"12,.!äß"), L"12,.!äß");
  // Positions count from 1, which leaves 0 free to mean that the character is not there.
  EXPECT_EQ(CharPosition(L"kot", L'o'), 2);
  EXPECT_EQ(CharPosition(L"kot", L'x'), 0);
  EXPECT_EQ(CharPosition(L"", L'x'), 0);
}

TEST(TextFunctions, SplitBySpace) {
  using V = std::vector<UnicodeString>;
  // Two spaces in a row give an empty piece, and so does a leading space, but a trailing space
  // adds none. An empty text gives no pieces at all.
  struct Case {
    const wchar_t* text;
    V expected;
  } cases[] = {
      {L"1 2 3", V{L"1", L"2", L"3"}},
      {L"1  2", V{L"1", L"", L"2"}},
      {L" 1", V{L"", L"1"}},
      {L"1 ", V{L"1"}},
      {L"", V{}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitBySpace(c.text), c.expected) << platform::WideToUtf8(c.text);
}

TEST(TextFunctions, BitsAndLetterCodes) {
  // 0 has no bit set and gives -1, and a negative number has its sign bit, 31. 0x50 is 1010000 in
  // binary, so its highest bit is 6.
  struct {
    int32_t v;
    int bit;
  } bits[] = {{1, 0}, {0, -1}, {-1, 31}, {INT32_MIN, 31}, {0x50, 6}};
  for (auto b : bits) EXPECT_EQ(HighestBitIndex(b.v), b.bit) << b.v;

  // Each hexadecimal digit becomes a letter, from A for 0 to P for 15, and the second argument is
  // the least length, filled with A. 31 is 1F, so BP becomes AABP. A longer code is not cut, and 0
  // still gives one letter.
  EXPECT_EQ(NumberToLetterCode(31, 4), "AABP");
  EXPECT_EQ(NumberToLetterCode(0, 0), "A");
  EXPECT_EQ(NumberToLetterCode(65535, 2), "PPPP");
  EXPECT_EQ(NumberToLetterCode(0xFFFFFFFFu, 0), "PPPPPPPP");

  // Letters from A to P in either case are accepted, and so is an empty text. With true, nine
  // letters are too many, as a 32-bit number needs at most eight.
  EXPECT_TRUE(IsLetterCode(L"", true));
  EXPECT_FALSE(IsLetterCode(L"ABCDEFGHI", true));
  EXPECT_TRUE(IsLetterCode(L"ABCDEFGHI", false));
  EXPECT_TRUE(IsLetterCode(L"aPpA", true));
  EXPECT_FALSE(IsLetterCode(L"AB1", false));
  EXPECT_FALSE(IsLetterCode(L"ABQ", false));
  EXPECT_FALSE(IsLetterCode(L"ABą", false));
}

TEST(TextFunctions, CompactGuid) {
  uint8_t zero[16] = {};
  EXPECT_EQ(CompactGuidText(zero), L"0000000000000000000000");
  uint8_t ones[16];
  for (auto& b : ones) b = 0xFF;
  // 128 bits at six per character fill 21 characters and leave two bits for the last. With all
  // bits set the full characters are ']' and the last one differs.
  EXPECT_EQ(CompactGuidText(ones), L"]]]]]]]]]]]]]]]]]]]]]m");
  uint8_t some[16] = {0x41, 0x82, 0xC3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80};
  // 0x41&63=1, 0x82&63=2, 0xC3&63=3, (1)|(2<<2)|(3<<4)=57 -> 'v'
  EXPECT_EQ(CompactGuidText(some).substr(0, 4), L"123v");
  // The last byte, 0x80, stands alone. Its low six bits are 0 and give '0', and its top two bits
  // are 2, which are shifted up by four to 32 and give 'W'.
  EXPECT_EQ(CompactGuidText(some).substr(20), L"0W");
  for (int i = 0; i < 50; ++i) {
    UnicodeString g = NewCompactGuid();
    ASSERT_EQ(g.size(), 22u);
    // The last character holds just two bits shifted up by four, so only the values 0, 16, 32 and
    // 48 can occur, written as 0, G, W and m.
    EXPECT_NE(UnicodeString(L"0GWm").find(g[21]), UnicodeString::npos);
  }
  EXPECT_NE(NewCompactGuid(), NewCompactGuid());
}
