// rivo-admin encode / decode, run as the generators run it: the naming
// rules, the coded content, and a byte-for-byte round trip.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "shared/db/FileCipher.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The shell changes to cwd first, so relative names in the arguments and stderr.txt land there.
// Each call overwrites stderr.txt, so a message must be read before the next run. The arguments
// are not quoted here, which lets one string carry several names. A command that did not exit
// normally gives -1.
int RunAdmin(const fs::path& cwd, const std::string& arguments) {
  std::string command = "cd '" + cwd.string() + "' && '" RIVO_ADMIN_PROGRAM "' " + arguments + " 2>stderr.txt";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using rivo::test::ReadWholeFile;

// Fills up with a pattern that depends on the position: after "BM" index 2 gives 2 * 13 + 1 = 27.
// As 13 is odd, the pattern runs through all 256 byte values before it repeats. A head already at
// the size is returned as it is.
std::string Bytes(const std::string& head, size_t size) {
  std::string b = head;
  for (size_t i = b.size(); i < size; ++i) b += char(i * 13 + 1);
  return b;
}

}  // namespace

TEST(RivoAdminMedia, EncodeThenDecodeRoundTrips) {
  rivo::test::TempDir dir;
  const std::string bmp = Bytes("BM", 3000), jpg = Bytes("\xFF\xD8\xFF\xE0", 5000),
                    wav = Bytes("RIFF\x10\x00\x00\x00WAVEfmt ", 60000), mpg = Bytes(std::string("\0\0\x01\xBA", 4), 7000);
  dir.Write("Kot.bmp", bmp);
  dir.Write("obr/kot.jpg", jpg);
  dir.Write("kot.wav", wav);
  dir.Write("film.mpg", mpg);

  ASSERT_EQ(RunAdmin(dir.Path(), "encode Kot.bmp obr/kot.jpg kot.wav film.mpg"), 0)
      << ReadWholeFile(dir.Path() / "stderr.txt");
  EXPECT_FALSE(fs::exists(dir.Path() / "Kot.bmp"));
  EXPECT_FALSE(fs::exists(dir.Path() / "kot.wav"));
  // The "+" goes before the extension and the name keeps its capital.
  std::string coded = ReadWholeFile(dir.Path() / "Kot.+bmp");
  std::string expected = bmp;
  // The key is the name without extension in lower case: "kot" for Kot.bmp.
  TransformBuffer(L"kot", reinterpret_cast<uint8_t*>(expected.data()), int64_t(expected.size()));
  EXPECT_EQ(coded, expected);
  std::string sound = ReadWholeFile(dir.Path() / "kot.+wav");
  expected = wav;
  TransformBufferStriped(L"kot", reinterpret_cast<uint8_t*>(expected.data()), int64_t(expected.size()),
                         kSoundHeadLength, kSoundGapLength, kSoundStripeLength);
  EXPECT_EQ(sound, expected);
  // The second argument is a length, so this compares bytes 20480 to 41983 of the 60000.
  EXPECT_EQ(sound.substr(20480, 21504), wav.substr(20480, 21504));  // the gap stays plain
  EXPECT_TRUE(fs::exists(dir.Path() / "obr/kot.+jpg"));
  // Video keeps its name; its first byte, 0 before, shows that it was coded.
  EXPECT_EQ(ReadWholeFile(dir.Path() / "film.mpg")[0], '\x10');
  // Encoding again changes nothing.
  ASSERT_EQ(RunAdmin(dir.Path(), "encode Kot.+bmp film.mpg"), 0);
  EXPECT_EQ(ReadWholeFile(dir.Path() / "Kot.+bmp"), coded);

  ASSERT_EQ(RunAdmin(dir.Path(), "decode Kot.+bmp obr/kot.+jpg kot.+wav film.mpg"), 0)
      << ReadWholeFile(dir.Path() / "stderr.txt");
  EXPECT_EQ(ReadWholeFile(dir.Path() / "Kot.bmp"), bmp);
  EXPECT_EQ(ReadWholeFile(dir.Path() / "obr/kot.jpg"), jpg);
  EXPECT_EQ(ReadWholeFile(dir.Path() / "kot.wav"), wav);
  // Also proves that the second encode above did not code the film twice.
  EXPECT_EQ(ReadWholeFile(dir.Path() / "film.mpg"), mpg);
  EXPECT_FALSE(fs::exists(dir.Path() / "Kot.+bmp"));
  EXPECT_FALSE(fs::exists(dir.Path() / "kot.+wav"));
}

TEST(RivoAdminMedia, FailuresEndWithOneLineAndChangeNothing) {
  rivo::test::TempDir dir;
  dir.Write("kot.bmp", "BM plain");
  dir.Write("kot.+bmp", "other coded file");
  dir.Write("zly.mpg", "\x05 not a program stream");

  EXPECT_NE(RunAdmin(dir.Path(), "encode kot.bmp"), 0);  // would overwrite another file
  EXPECT_EQ(ReadWholeFile(dir.Path() / "kot.bmp"), "BM plain");
  EXPECT_EQ(ReadWholeFile(dir.Path() / "kot.+bmp"), "other coded file");
  std::string err = ReadWholeFile(dir.Path() / "stderr.txt");
  EXPECT_NE(err.find("już istnieje"), std::string::npos) << err;

  EXPECT_NE(RunAdmin(dir.Path(), "encode zly.mpg"), 0);
  EXPECT_NE(ReadWholeFile(dir.Path() / "stderr.txt").find("Błędny plik video!"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(dir.Path() / "zly.mpg"), "\x05 not a program stream");

  EXPECT_NE(RunAdmin(dir.Path(), "decode brak.+wav"), 0);
  err = ReadWholeFile(dir.Path() / "stderr.txt");
  // One newline means one line of message.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(RunAdmin(dir.Path(), "encode"), 0);
  // Only the tool's own outputs were added.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 4);
}

// Names of 243 to 254 bytes fit, with the "+" the coded name adds; only the
// old temporary name was too long. Nothing but the two names ever appears.
TEST(RivoAdminMedia, NamesNearTheLengthLimitAreCoded) {
  rivo::test::TempDir dir;
  for (const size_t length : {243u, 250u, 254u}) {
    SCOPED_TRACE(length);
    // Four bytes are left for ".bmp". At length 254 the stem has 250 bytes and the coded name 255,
    // the usual limit for a file name on Linux.
    const std::string stem(length - 4, 'k');
    const std::string bmp = Bytes("BM", 2000);
    dir.Write(stem + ".bmp", bmp);
    ASSERT_EQ(RunAdmin(dir.Path(), "encode " + stem + ".bmp"), 0) << ReadWholeFile(dir.Path() / "stderr.txt");
    EXPECT_TRUE(fs::exists(dir.Path() / (stem + ".+bmp")));
    ASSERT_EQ(RunAdmin(dir.Path(), "decode " + stem + ".+bmp"), 0) << ReadWholeFile(dir.Path() / "stderr.txt");
    EXPECT_EQ(ReadWholeFile(dir.Path() / (stem + ".bmp")), bmp);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);  // and stderr.txt
    // Leaves only stderr.txt, so the count of 2 holds for the next length too.
    fs::remove(dir.Path() / (stem + ".bmp"));
  }
}
