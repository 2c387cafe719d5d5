// The bitmap-font files that `rivo-admin init` and `rivo-admin fonts` make:
// both sets with every size, every character inked, and a contact sheet of
// the printed and the handwritten letters for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "platform/graphics/Canvas.h"
#include "plugins/caption/LetterFont.h"
#include "plugins/caption/TfsFormat.h"
#include "plugins/caption/TransFont.h"
#include "tests/support/PngFile.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TempDir.h"
#include "tools/rivo-admin/FontGenerator.h"

namespace fs = std::filesystem;

namespace {

using rivo::test::RunAdmin;
using rivo::test::ShellQuote;

// The font names of a set file's directory, in file order.
std::vector<std::string> FontNames(const fs::path& file) {
  TFileStream in(file, TFileStream::fmOpenRead);
  int32_t n = 0, m = 0;
  if (!tfs::ReadTag(in, tfs::kSetTag) || !tfs::ReadInt32(in, n) || !tfs::ReadInt32(in, m)) return {};
  std::vector<uint8_t> lengths(static_cast<size_t>(n));
  std::string names(static_cast<size_t>(m), '\0');
  if (!tfs::ReadBytes(in, lengths.data(), n) || !tfs::ReadBytes(in, names.data(), m)) return {};
  std::vector<std::string> result;
  size_t at = 0;
  for (uint8_t length : lengths) {
    result.push_back(names.substr(at, length));
    at += length;
  }
  return result;
}

// Every character of the font has its glyph, inked except the space, and
// every other byte is the blank glyph 0.
void ExpectEveryCharacterInked(const fs::path& home, const char* name) {
  SCOPED_TRACE(name);
  const bool printed = name[0] == 'a';
  CTransFont font;
  ASSERT_TRUE(font.LoadFromSet((home / (printed ? caption::kPrintedFontFile : caption::kHandwrittenFontFile)).string(),
                               name));
  EXPECT_EQ(font.height, std::stoi(std::string(name).substr(printed ? 3 : 6)));
  for (const char c : admin::FontCharacters()) {
    const uint8_t byte = static_cast<uint8_t>(c);
    SCOPED_TRACE(static_cast<int>(byte));
    ASSERT_NE(font.charMap[byte], 0);
    const CTransFont::CSign& sign = font.glyphs[font.charMap[byte]];
    int ink = 0;
    if (sign.bitmap)
      for (int i = 0; i < sign.bitmap->Width() * sign.bitmap->Height(); ++i) ink += sign.bitmap->Pixels()[i] > 0;
    if (c == ' ') {
      EXPECT_EQ(ink, 0);
      EXPECT_GT(sign.before + sign.after, 0);
    } else {
      EXPECT_GT(ink, 0);
      // Bitmaps start at the line top: none reaches far below the line.
      if (sign.bitmap) {
        EXPECT_LE(sign.bitmap->Height(), font.height * 3 / 2);
      }
    }
  }
  EXPECT_EQ(font.charMap[0x01], 0);
  EXPECT_EQ(font.charMap[0xFF], 0);
  EXPECT_EQ(font.glyphs[0].bitmap, nullptr);
}

// "ari60" and "pislit60" drawing a sample and the board's alphabet, for review.
void SaveContactSheet(const fs::path& home) {
  const AnsiString sample = platform::Utf8ToAnsi("Zażółć gęślą jaźń");
  const AnsiString alphabet = platform::Utf8ToAnsi("aąbcćdeęfghijklłmnńoóprsśtuwyzżź ");
  const AnsiString capitals = platform::Utf8ToAnsi("AĄBCĆDEĘFGHIJKLŁMNŃOÓPRSŚTUWYZŻŹ");
  TBitmap sheet(1400, 540, pf24bit);
  sheet.Canvas()->Brush.Color = clWhite;
  sheet.Canvas()->FillRect(TRect{0, 0, sheet.Width(), sheet.Height()});
  int top = 20;
  for (const char* name : {"ari60", "pislit60"}) {
    CTransFont font;
    ASSERT_TRUE(font.LoadFromSet(
        (home / (name[0] == 'a' ? caption::kPrintedFontFile : caption::kHandwrittenFontFile)).string(), name));
    for (const AnsiString& line : {sample, alphabet, capitals}) {
      int w = 0;
      font.MeasureText(line, &w, nullptr);
      EXPECT_LT(w, sheet.Width() - 40) << name;
      font.DrawText(&sheet, TRect{20, top, sheet.Width(), top + font.height}, line, clBlack, 255);
      top += font.height + 16;
    }
    top += 24;
  }
  rivo::test::SavePng(sheet, rivo::test::ReviewFolder() / "bitmap-fonts.png");
}

// One installation for all checks (init is the expensive part): init
// writes the fonts, and `fonts` then writes them again over a damaged and a
// missing file.
TEST(RivoAdminFonts, InitAndFontsWriteBothSetsThatDrawEveryCharacter) {
  rivo::test::TempDir dir;
  const fs::path home = dir.Path() / "Rivo";
  // Settings of its own: the process's name an installation gone with an
  // earlier test, which an init does not replace.
  const rivo::test::CommandOutcome init =
      RunAdmin("init " + ShellQuote(home), "RIVO_REGISTRY=" + ShellQuote(dir.Path() / "settings.ini"));
  ASSERT_EQ(init.status, 0) << init.output;
  EXPECT_TRUE(fs::is_regular_file(home / caption::kPrintedFontFile));
  EXPECT_TRUE(fs::is_regular_file(home / caption::kHandwrittenFontFile));
  fs::resize_file(home / caption::kPrintedFontFile, 100);
  fs::remove(home / caption::kHandwrittenFontFile);
  const rivo::test::CommandOutcome fonts = RunAdmin("fonts " + ShellQuote(home));
  ASSERT_EQ(fonts.status, 0) << fonts.output;

  for (const auto& [file, prefix] : {std::pair{caption::kPrintedFontFile, caption::kPrintedFontPrefix},
                                     std::pair{caption::kHandwrittenFontFile, caption::kHandwrittenFontPrefix}}) {
    SCOPED_TRACE(file);
    std::vector<std::string> expected;
    for (int size = 10; size <= 520; size += 10) expected.push_back(prefix + std::to_string(size));
    EXPECT_EQ(FontNames(home / file), expected);
    EXPECT_FALSE(fs::exists(home / (std::string(file) + ".tmp")));
  }
  for (const char* name : {"ari10", "ari60", "ari520", "pislit10", "pislit60", "pislit520"})
    ExpectEveryCharacterInked(home, name);
  SaveContactSheet(home);
}

TEST(RivoAdminFonts, NoSkinWritesNoFontsAndABadFolderIsRefused) {
  rivo::test::TempDir dir;
  ASSERT_EQ(RunAdmin("init --no-skin " + ShellQuote(dir.Path() / "Rivo"),
                     "RIVO_REGISTRY=" + ShellQuote(dir.Path() / "settings.ini"))
                .status,
            0);
  EXPECT_FALSE(fs::exists(dir.Path() / "Rivo" / caption::kPrintedFontFile));
  EXPECT_FALSE(fs::exists(dir.Path() / "Rivo" / caption::kHandwrittenFontFile));
  EXPECT_NE(RunAdmin("fonts " + ShellQuote(dir.Path() / "missing")).status, 0);
  EXPECT_NE(RunAdmin("fonts").status, 0);
}

}  // namespace
