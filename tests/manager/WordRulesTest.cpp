// The word text and syllable rules: the two fields' character sets, the
// normalisations and the syllable count, each as one table of cases.
#include <gtest/gtest.h>

#include "app/manager/WordRules.h"
#include "platform/Text.h"

namespace {

using manager::CountSyllables;
using manager::IsSyllableText;
using manager::IsWordText;
using manager::NormalizeSyllableText;
using manager::NormalizeWordText;

// The syllable field takes what the word field takes plus the comma. Polish diacritics pass in
// both cases but "é" does not, and a space passes while a tab does not.
TEST(WordRulesTest, CharacterSets) {
  struct Case {
    const wchar_t* text;
    bool word, syllables;
  } cases[] = {
      {L"", true, true},
      {L"kalendarz", true, true},
      {L"żółte banany", true, true},
      {L"ĄĘÓŚŻŹĆŁŃ ąęóśżźćłń", true, true},
      {L"ka,len,darz", false, true},
      {L"żół,te ba,na,ny", false, true},
      {L"kot1", false, false},
      {L"ko-tek", false, false},
      {L"ko'tek", false, false},
      {L"kot.", false, false},
      {L"ko;t", false, false},
      {L"é", false, false},
      {L"kot\t", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsWordText(c.text), c.word) << platform::WideToUtf8(c.text);
    EXPECT_EQ(IsSyllableText(c.text), c.syllables) << platform::WideToUtf8(c.text);
  }
}

// Whitespace at the ends goes, tabs and line breaks included, but inside only runs of spaces
// shrink to one. An inner tab stays, and IsWordText then refuses it.
TEST(WordRulesTest, NormalizeWordText) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"  ala   ma  kota ", L"ala ma kota"},
      {L"   ", L""},
      {L"", L""},
      {L" kotek  ", L"kotek"},
      {L"\t\nkot\r", L"kot"},
      {L"a\tb", L"a\tb"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(NormalizeWordText(in), out) << platform::WideToUtf8(in);
}

// Separators at the ends go, and a run of commas becomes one. Where a comma meets a space the
// space wins, so ",ka,,len, darz," ends as "ka,len darz".
TEST(WordRulesTest, NormalizeSyllableText) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L",ka,,len, darz,", L"ka,len darz"},
      {L"ka ,len", L"ka len"},
      {L"  żół,te   ba,na,ny ", L"żół,te ba,na,ny"},
      {L",", L""},
      {L",,a", L"a"},
      {L"a,,b", L"a,b"},
      {L"a, b", L"a b"},
      {L"ka,len,darz", L"ka,len,darz"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(NormalizeSyllableText(in), out) << platform::WideToUtf8(in);
}

// Commas and spaces both separate syllables: "żół,te ba,na,ny" gives 2 + 3 = 5. Without its commas
// the text must equal the word, case included.
TEST(WordRulesTest, CountSyllables) {
  struct Case {
    const wchar_t* syllables;
    const wchar_t* word;
    // -1 marks a mismatch; empty syllables give 0 even beside a non-empty word.
    int count;
  } cases[] = {
      {L"ka,len,darz", L"kalendarz", 3}, {L"żół,te ba,na,ny", L"żółte banany", 5},
      {L"ka,len,darz", L"kalendarze", -1}, {L"", L"kot", 0},
      {L"", L"", 0},                      {L"a,la ma", L"ala ma", 3},
      {L"Ala", L"ala", -1},               {L"kot", L"kot", 1},
      {L"a", L"", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CountSyllables(c.syllables, c.word), c.count) << platform::WideToUtf8(c.syllables);
}

}  // namespace
