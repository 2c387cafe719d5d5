// Text conversion: Polish letters through every form, unmappable and invalid
// input, UTF-8 validity and case folding.
#include <gtest/gtest.h>

#include "platform/Text.h"

using namespace platform;

TEST(Text, PolishLettersRoundTripThroughEveryForm) {
  const UnicodeString letters = L"ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ";
  const unsigned char cp1250[] = {0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF, 0x20,
                                  0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF};
  const AnsiString ansi(reinterpret_cast<const char*>(cp1250), sizeof cp1250);
  EXPECT_EQ(WideToAnsi(letters), ansi);
  EXPECT_EQ(AnsiToWide(ansi), letters);
  EXPECT_EQ(Utf8ToWide(WideToUtf8(letters)), letters);
  // A plain run before, between and after the letters; none at all.
  EXPECT_EQ(Utf8ToWide("kot_żółw.bmp"), UnicodeString(L"kot_żółw.bmp"));
  EXPECT_EQ(Utf8ToWide("ż2026-12-16"), UnicodeString(L"ż2026-12-16"));
  EXPECT_EQ(Utf8ToWide(""), UnicodeString());
  EXPECT_EQ(WideToUtf8(letters), "ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ");
  EXPECT_EQ(Utf8ToAnsi("ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ"), ansi);
  EXPECT_EQ(AnsiToUtf8(ansi), "ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ");
}

TEST(Text, UnmappableAndInvalidInputKeepTheirPlace) {
  // A character the code page lacks becomes '?', one for one.
  EXPECT_EQ(WideToAnsi(L"a\u4E2Db\U0001F600c"), "a?b?c");
  // Invalid UTF-8 bytes become U+FFFD, one per byte; nothing is dropped.
  EXPECT_EQ(Utf8ToWide("a\xFF" "b\xC3"), UnicodeString(L"a\uFFFDb\uFFFD"));
  EXPECT_EQ(Utf8ToWide("\xE2\x82"), UnicodeString(L"\uFFFD\uFFFD"));
  EXPECT_EQ(Utf8ToWide("\xC0\xAF"), UnicodeString(L"\uFFFD\uFFFD"));  // overlong '/'
  // The byte values Windows-1250 leaves undefined.
  EXPECT_EQ(AnsiToWide("\x81"), UnicodeString(L"\uFFFD"));
}

TEST(Text, OnlyWellFormedUtf8IsValid) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"kot", true},
      {"żółw \xE2\x82\xAC \xF0\x9F\x98\x80", true},  // two, three and four bytes
      {platform::Utf8ToAnsi("żółw"), false},         // the Polish code page's bytes
      {"a\xC3", false},                              // cut short at the end
      {std::string("\xE2\x82") + "a", false},        // cut short inside
      {"\xC0\xAF", false},                           // overlong
      {"\xED\xA0\x80", false},                       // a surrogate
      {"\xF4\x90\x80\x80", false},                   // beyond U+10FFFF
      {"\x80", false},                               // a stray continuation byte
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(IsValidUtf8(text), valid) << ::testing::PrintToString(text);
}

TEST(Text, CaseFoldingCoversPolishLetters) {
  EXPECT_TRUE(EqualsNoCase(L"ŻÓŁW.bmp", L"żółw.BMP"));
  EXPECT_FALSE(EqualsNoCase(L"zolw", L"żółw"));
  EXPECT_TRUE(EqualsNoCaseUtf8("Data", "dATA"));
}
