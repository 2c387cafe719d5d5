// The word text and syllable rules of the word editor.
#include "app/manager/WordRules.h"

#include <boost/regex.hpp>

namespace manager {

namespace {

// Decides which characters the word and syllable fields admit, tidies their texts and counts the
// syllables. The character tests run on every filtered input, while the save first normalises both
// texts and then calls CountSyllables. That order matters, because the count compares the texts
// exactly and a stray space would make them differ.
bool MatchesWhole(const UnicodeString& text, const boost::wregex& expression) {
  return boost::regex_match(text, expression);
}

UnicodeString TrimAndCollapse(const UnicodeString& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && text[first] <= L' ') ++first;
  while (last > first && text[last - 1] <= L' ') --last;
  UnicodeString result;
  for (size_t i = first; i < last; ++i) {
    const wchar_t c = text[i];
    if (c == L' ' && (result.empty() || result.back() == L' ')) continue;
    result.push_back(c);
  }
  return result;
}

}  // namespace

bool IsWordText(const UnicodeString& text) {
  // Compiled once, on the first call. The star admits an empty text, so the field can be cleared.
  static const boost::wregex expression(L"([ A-Za-ząĄęĘóÓśŚżŻźŹćĆłŁńŃ])*");
  return MatchesWhole(text, expression);
}

bool IsSyllableText(const UnicodeString& text) {
  static const boost::wregex expression(L"([ ,A-Za-ząĄęĘóÓśŚżŻźŹćĆłŁńŃ])*");
  return MatchesWhole(text, expression);
}

UnicodeString NormalizeWordText(const UnicodeString& text) { return TrimAndCollapse(text); }

UnicodeString NormalizeSyllableText(const UnicodeString& text) {
  UnicodeString kept;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const wchar_t c = text[i];
    if (c != L',') {
      kept.push_back(c);
      continue;
    }
    const bool atEnd = i == 0 || i + 1 == n;
    // atEnd is tested first and keeps both neighbour lookups in range. "ka,,len, darz" becomes
    // "ka,len darz".
    const bool dropped = atEnd || text[i + 1] == L',' || text[i - 1] == L' ' || text[i + 1] == L' ' ||
                         kept.empty() || kept.back() == L' ' || kept.back() == L',';
    if (!dropped) kept.push_back(c);
  }
  return TrimAndCollapse(kept);
}

// "żół,te ba,na,ny" gives 1 + 3 commas + 1 space = 5 for "żółte banany".
int CountSyllables(const UnicodeString& syllables, const UnicodeString& word) {
  if (syllables.empty()) return 0;
  int count = 1;
  UnicodeString joined;
  for (const wchar_t c : syllables) {
    if (c == L',') {
      ++count;
      continue;
    }
    if (c == L' ') ++count;
    joined.push_back(c);
  }
  return joined == word ? count : -1;
}

}  // namespace manager
