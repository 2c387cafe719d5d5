// The letter-font choice: sizes, script kinds and the two failures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Exception.h"
#include "plugins/caption/LetterFont.h"
#include "plugins/caption/TfsWriter.h"
#include "tests/caption/SmallFont.h"
#include "tests/support/TempDir.h"

namespace {

// Sizes are cut down, not rounded: 59 gives 50. The result then stays within 10 to 520, so 5 and
// -3 both give 10, and 5000 gives 520.
TEST(LetterFont, SizesAreCutToTensAndClamped) {
  const std::pair<int, int> cases[] = {{5, 10}, {59, 50}, {60, 60}, {523, 520}, {5000, 520}, {-3, 10}, {10, 10}};
  for (const auto& [size, chosen] : cases) EXPECT_EQ(caption::LetterFontSize(size), chosen) << size;
}

TEST(LetterFont, ScriptKindsChooseFileAndName) {
  struct Case {
    int size, kind;
    const char* file;
    const char* name;
  } cases[] = {
      {60, 0, "pislit_ari.tfs", "ari60"},
      {127, 1, "pislit_ari.tfs", "ari120"},
      {60, 2, "pislit.tfs", "pislit60"},
      {5000, 3, "pislit.tfs", "pislit520"},
  };
  // Kinds 0 and 1 share one file and name stem, 2 and 3 the other. The number in the name is the
  // size after cutting, so 127 asks for "ari120".
  for (const Case& c : cases) {
    const caption::LetterFontChoice choice = caption::ChooseLetterFont(c.size, c.kind);
    EXPECT_EQ(choice.file, c.file) << c.kind;
    EXPECT_EQ(choice.name, c.name) << c.kind;
  }
}

TEST(LetterFont, LoadsAndReportsFailures) {
  rivo::test::TempDir home;
  setenv("RIVO_HOME", home.Path().c_str(), 1);
  CTransFont font;
  // No file at all: the file-open error, unchanged.
  EXPECT_THROW(caption::LoadLetterFont(font, 60, 0), EFOpenError);
  const tfs::Bytes set = rivo::test::SmallSet();  // holds "ari60" only
  home.Write("pislit_ari.tfs", std::string(set.begin(), set.end()));
  // 64 is cut to 60 and kind 1 uses the "ari" names, so this finds the only font in the set.
  caption::LoadLetterFont(font, 64, 1);
  EXPECT_EQ(font.name, "ari60");
  // The file stores height 12, so 99 can vanish only if the font is read again.
  font.height = 99;
  caption::LoadLetterFont(font, 60, 0);  // reloaded even when already loaded
  EXPECT_EQ(font.height, 12);
  try {
    caption::LoadLetterFont(font, 70, 0);
    ADD_FAILURE() << "ari70 is not in the file";
  } catch (const EFOpenError&) {
    ADD_FAILURE() << "the file exists";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), L"Nie mogę załadować czcionki");
  }
  // The variable belongs to the whole process and would otherwise reach later tests.
  unsetenv("RIVO_HOME");
}

}  // namespace
