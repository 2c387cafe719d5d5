// The rules that keep a word's text and its syllables clean and consistent:
// the characters each field admits, the two normalisations the save applies
// before it checks them, and the syllable count that proves the syllables
// spell the word.
#pragma once

#include "platform/Text.h"

namespace manager {

// The whole text is a word text: spaces, Latin and Polish letters.
bool IsWordText(const UnicodeString& text);
// The whole text is a syllable text: the word text's characters and commas.
bool IsSyllableText(const UnicodeString& text);

// Trimmed of characters up to 32 at both ends, runs of spaces made one.
UnicodeString NormalizeWordText(const UnicodeString& text);
// Commas at the ends, in runs, or beside a space dropped; then as a word text.
UnicodeString NormalizeSyllableText(const UnicodeString& text);
// 1 + commas + spaces; 0 for an empty syllable text; -1 when the syllables
// without their commas are not exactly the word.
int CountSyllables(const UnicodeString& syllables, const UnicodeString& word);

}  // namespace manager
