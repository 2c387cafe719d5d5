// Text and number helpers.
#include "platform/Random.h"
#include "shared/db/SystemUtilities.h"

// Letters a to z drop by 32, their distance from the capitals; the Polish ones go through two
// strings paired by index, so both must keep the same length and order. Every other character
// stays as it is.
UnicodeString UpperCasePolish(const UnicodeString& text) {
  static const wchar_t kSmall[] = L"ąćęłńóśźż";
  static const wchar_t kCapital[] = L"ĄĆĘŁŃÓŚŹŻ";
  UnicodeString out = text;
  for (wchar_t& c : out) {
    if (c >= L'a' && c <= L'z') {
      c = static_cast<wchar_t>(c - 32);
      continue;
    }
    for (int i = 0; kSmall[i]; ++i)
      if (c == kSmall[i]) c = kCapital[i];
  }
  return out;
}

// Each Polish letter becomes a Latin one followed by "^", so "żółw" gives "z^o^l^w". The mark
// keeps "ó" distinct from a plain "o", and ź maps to x because ż already takes z.
UnicodeString TransliteratePolish(const UnicodeString& text) {
  static constexpr struct {
    wchar_t letter;
    wchar_t latin;
  } kTable[] = {{L'ą', L'a'}, {L'ć', L'c'}, {L'ę', L'e'}, {L'ł', L'l'}, {L'ń', L'n'}, {L'ó', L'o'},
                {L'ś', L's'}, {L'ź', L'x'}, {L'ż', L'z'}, {L'Ą', L'A'}, {L'Ć', L'C'}, {L'Ę', L'E'},
                {L'Ł', L'L'}, {L'Ń', L'N'}, {L'Ó', L'O'}, {L'Ś', L'S'}, {L'Ź', L'X'}, {L'Ż', L'Z'}};
  UnicodeString result;
  result.reserve(text.size());
  for (wchar_t c : text) {
    bool replaced = false;
    for (const auto& entry : kTable) {
      if (entry.letter != c) continue;
      result += entry.latin;
      result += L'^';
      replaced = true;
      break;
    }
    if (!replaced) result += c;
  }
  return result;
}

// Positions count from 1, so 0 is free to mean that the character is absent.
int CharPosition(const UnicodeString& text, wchar_t c) {
  size_t p = text.find(c);
  return p == UnicodeString::npos ? 0 : static_cast<int>(p) + 1;
}

// Each space closes a piece, even an empty one: "a  b" with two spaces gives "a", "" and "b".
std::vector<UnicodeString> SplitBySpace(const UnicodeString& text) {
  std::vector<UnicodeString> out;
  UnicodeString cur;
  for (wchar_t c : text) {
    if (c == L' ') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // A trailing space therefore adds no empty last piece, and an empty text gives an empty list.
  if (!cur.empty()) out.push_back(cur);
  return out;
}

int HighestBitIndex(int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  // __builtin_clz is undefined for zero, hence the separate answer. A negative value has bit 31
  // set and gives 31; 10 gives 3.
  if (v == 0) return -1;
  return 31 - __builtin_clz(v);
}

// Writes the value in base 16 with A to P as digits, highest first: 31 gives "BP", and with
// minLength 4 "AABP". Longer codes are never cut, and zero still yields one "A".
AnsiString NumberToLetterCode(uint32_t value, int minLength) {
  AnsiString digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('A' + (value & 15)));
    value >>= 4;
  } while (value != 0);
  while (static_cast<int>(digits.size()) < minLength) digits.insert(digits.begin(), 'A');
  return digits;
}

// Both letter cases pass, and so does an empty text. Eight letters of four bits each are what a
// 32-bit value can fill.
bool IsLetterCode(const UnicodeString& text, bool atMost8) {
  AnsiString a = platform::WideToAnsi(text);
  if (atMost8 && a.size() > 8) return false;
  for (char c : a)
    if (!((c >= 'A' && c <= 'P') || (c >= 'a' && c <= 'p'))) return false;
  return true;
}

// Packs 128 bits into 22 characters of six bits. Three bytes give four characters: the low six
// bits of each, then their three top bit pairs together, so FF 00 00 becomes "]003". Letter case
// carries information, so these texts must be compared exactly.
UnicodeString CompactGuidText(const uint8_t b[16]) {
  int d[22];
  for (int g = 0; g < 5; ++g) {
    uint8_t x = b[3 * g], y = b[3 * g + 1], z = b[3 * g + 2];
    d[4 * g] = x & 63;
    d[4 * g + 1] = y & 63;
    d[4 * g + 2] = z & 63;
    d[4 * g + 3] = (x >> 6) | ((y >> 6) << 2) | ((z >> 6) << 4);
  }
  // The sixteenth byte stands alone; its top two bits are shifted by 4, so the last character is
  // one of 0, G, W and m.
  d[20] = b[15] & 63;
  d[21] = (b[15] >> 6) << 4;
  UnicodeString out;
  for (int v : d) {
    wchar_t c = v < 10 ? L'0' + v : v < 36 ? L'A' + (v - 10) : v < 62 ? L'a' + (v - 36) : v == 62 ? L'[' : L']';
    out += c;
  }
  return out;
}

UnicodeString NewCompactGuid() {
  uint8_t bytes[16];
  platform::RandomBytes(bytes, sizeof bytes);
  return CompactGuidText(bytes);
}
