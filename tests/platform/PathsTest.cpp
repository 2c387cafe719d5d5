// The path resolver: names matched ignoring case, missing folders made with the
// system's spelling, names that cannot leave their folder, the program folder
// and the shown path.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Paths.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace platform;

// Runs the path functions on real files in a temporary folder, asking with one spelling and
// expecting the spelling on disk. ResolvePath starts from a given root, ResolveInside also refuses
// to leave its folder, and ResolveFileName and ShownPath start from the current folder. That
// folder and RIVO_HOME belong to the whole process, so the tests that set them put back the folder
// or unset the variable at their end.
TEST(Paths, SystemPathsMatchExistingNamesIgnoringCase) {
  rivo::test::TempDir dir;
  dir.Write("Data/sh/Szablony.de", "x");
  dir.Write("media/OBR/Żółw.+bmp", "y");
  struct Case {
    const wchar_t* winPath;
    const char* expected;
  } cases[] = {
      {L"Data\\sh\\szablony.de", "Data/sh/Szablony.de"},
      {L"\\DATA\\SH\\SZABLONY.DE", "Data/sh/Szablony.de"},
      {L"Media\\obr\\żółw.+BMP", "media/OBR/Żółw.+bmp"},
      {L"Data\\sh\\nowy", "Data/sh/nowy"},           // a new name keeps its spelling
      {L"Data\\backupDb\\rivo.od", "Data/backupDb/rivo.od"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolvePath(dir.Path(), c.winPath), dir.Path() / c.expected) << c.expected;
}

TEST(Paths, CreatesMissingFoldersWithTheSystemsSpelling) {
  rivo::test::TempDir dir;
  dir.Write("Data/x", "");
  // With true the missing parent folders are made: data matches the existing Data, backupDb is
  // created as spelled, and the file itself is not created.
  fs::path p = ResolvePath(dir.Path(), L"data\\backupDb\\rivo.od", true);
  EXPECT_EQ(p, dir.Path() / "Data/backupDb/rivo.od");
  EXPECT_TRUE(fs::is_directory(dir.Path() / "Data/backupDb"));
  EXPECT_FALSE(fs::exists(p));
}

TEST(Paths, NamesFromOutsideCannotLeaveTheirFolder) {
  rivo::test::TempDir dir;
  dir.Write("data/obr/kot.+bmp", "");
  dir.Write("secret", "");
  fs::create_directories(dir.Path() / "data/obr");
  // The link lies inside the folder but its target does not, so checking the name alone would let
  // it through.
  fs::create_symlink(dir.Path() / "secret", dir.Path() / "data/obr/link.+bmp");
  fs::path folder = dir.Path() / "data/obr";
  EXPECT_EQ(ResolveInside(folder, L"KOT.+bmp"), folder / "kot.+bmp");
  // Parent steps, absolute paths, a drive letter and the link must all throw; a\..\..\x goes down
  // one level and up two, ending outside.
  for (const wchar_t* bad : {L"..\\..\\secret", L"/etc/passwd", L"C:\\x", L"a\\..\\..\\x", L"link.+bmp"})
    EXPECT_THROW(ResolveInside(folder, bad), EPathOutside) << WideToUtf8(bad);
}

TEST(Paths, ProgramFolderFollowsRivoHome) {
  setenv("RIVO_HOME", "/tmp/rivo-home-test", 1);
  EXPECT_EQ(ProgramFolder(), fs::path("/tmp/rivo-home-test"));
  unsetenv("RIVO_HOME");
  // Without the variable the folder is found another way, and only its existence is checked, since
  // it depends on the machine.
  EXPECT_TRUE(fs::exists(ProgramFolder()));
}

TEST(Paths, FileNamesFromTheRootOrTheCurrentFolder) {
  rivo::test::TempDir dir;
  dir.Write("Data/Sh/12", "");
  const fs::path before = fs::current_path();
  fs::current_path(dir.Path());
  // Compared with current_path() and not dir.Path(), because the system reports the current folder
  // with symbolic links resolved, which may differ from the temporary folder's name.
  EXPECT_EQ(ResolveFileName(L"data\\sh\\12"), fs::current_path() / "Data/Sh/12");
  const UnicodeString absolute = PathToWide(dir.Path() / "DATA/sh/12");
  EXPECT_EQ(ResolveFileName(absolute), dir.Path() / "Data/Sh/12");
  UnicodeString backslashed = absolute;
  // Turns the leading slash round too, so the absolute path starts with a backslash and must still
  // resolve from the root.
  for (wchar_t& c : backslashed) c = c == L'/' ? L'\\' : c;
  EXPECT_EQ(ResolveFileName(backslashed), dir.Path() / "Data/Sh/12");
  fs::current_path(before);
}

TEST(Paths, AShownPathHasOneSeparatorAndTheNamesAsTheyLie) {
  rivo::test::TempDir dir;
  dir.Write("data/obr/Kot.+jpg", "");
  const fs::path before = fs::current_path();
  fs::current_path(dir.Path());
  // Read after the change of folder, so the expected texts carry the same prefix that relative
  // names get.
  const UnicodeString here = PathToWide(fs::current_path());
  struct Case {
    UnicodeString systemPath;
    UnicodeString shown;
  } cases[] = {
      {L"data\\obr\\kot.+jpg", here + L"/data/obr/Kot.+jpg"},
      {L"data\\obr\\brak.+jpg", here + L"/data/obr/brak.+jpg"},  // a missing file as named
      {here + L"/data\\obr\\kot.+jpg", here + L"/data/obr/Kot.+jpg"},
      {here + L"/data/obr/Kot.+jpg", here + L"/data/obr/Kot.+jpg"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownPath(c.systemPath), c.shown) << WideToUtf8(c.systemPath);
  fs::current_path(before);
}
