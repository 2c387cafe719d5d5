// UTF-8 is coded by hand (it is small and must never fail); Windows-1250 goes
// through iconv, one character at a time where a character cannot be mapped.
#include "platform/Text.h"

#include <cerrno>
#include <cstddef>
#include <iconv.h>
#include <stdexcept>
#include <unicode/uchar.h>

namespace platform {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// One iconv descriptor per direction, opened on first use. The platform runs
// on one thread, so the descriptors are never used concurrently.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error("iconv cannot convert between Windows-1250 and wide text");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts one unit; false when it has no counterpart.
  bool One(const char* in, size_t inLen, char* out, size_t outCap, size_t& written) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in);
    char* dst = out;
    size_t left = inLen, room = outCap;
    if (iconv(cd_, &src, &left, &dst, &room) == static_cast<size_t>(-1)) return false;
    written = outCap - room;
    return true;
  }

 private:
  iconv_t cd_;
};

Converter& ToWide() {
  static Converter c("UTF-32LE", "WINDOWS-1250");
  return c;
}
Converter& ToAnsi() {
  static Converter c("WINDOWS-1250", "UTF-32LE");
  return c;
}

// The code point of the well-formed UTF-8 sequence at `i` and its length;
// 0 for a byte that starts none (stray, overlong, surrogate, beyond U+10FFFF
// or cut short).
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& c) {
  const unsigned char b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    c = b;
    return 1;
  }
  const int extra = b >= 0xF5 ? -1 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 ? 1 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) return 0;
  c = b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char cont = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((cont & 0xC0) != 0x80) return 0;
    c = (c << 6) | (cont & 0x3F);
  }
  const bool overlong = (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000);
  if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return static_cast<size_t>(extra) + 1;
}

}  // namespace

UnicodeString Utf8ToWide(std::string_view s) {
  // Most stored texts (file names, dates, notes) are plain ASCII: their
  // leading run of such bytes is widened in one step, the rest decoded.
  size_t i = 0;
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  UnicodeString out(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(i));
  if (i == s.size()) return out;
  out.reserve(s.size());
  while (i < s.size()) {
    char32_t c = 0;
    const size_t length = DecodeUtf8(s, i, c);
    out += length == 0 ? kReplacement : static_cast<wchar_t>(c);
    i += length == 0 ? 1 : length;
  }
  return out;
}

bool IsValidUtf8(std::string_view s) {
  char32_t c = 0;
  for (size_t i = 0, length = 0; i < s.size(); i += length)
    if ((length = DecodeUtf8(s, i, c)) == 0) return false;
  return true;
}

std::string WideToUtf8(std::wstring_view w) {
  std::string out;
  out.reserve(w.size());
  for (wchar_t c : w) AppendUtf8(out, static_cast<char32_t>(c));
  return out;
}

UnicodeString AnsiToWide(std::string_view a) {
  UnicodeString out;
  out.reserve(a.size());
  for (char ch : a) {
    unsigned char b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out += static_cast<wchar_t>(b);
      continue;
    }
    unsigned char buf[4];
    size_t n = 0;
    if (ToWide().One(&ch, 1, reinterpret_cast<char*>(buf), sizeof buf, n) && n == 4)
      out += static_cast<wchar_t>(buf[0] | buf[1] << 8 | buf[2] << 16 | buf[3] << 24);
    else
      out += kReplacement;  // the five byte values Windows-1250 leaves undefined
  }
  return out;
}

AnsiString WideToAnsi(std::wstring_view w) {
  AnsiString out;
  out.reserve(w.size());
  for (wchar_t c : w) {
    if (c < 0x80 && c >= 0) {
      out += static_cast<char>(c);
      continue;
    }
    uint32_t v = static_cast<uint32_t>(c);
    char in[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                  static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
    char b = '?';
    size_t n = 0;
    char res[4];
    if (ToAnsi().One(in, 4, res, sizeof res, n) && n == 1) b = res[0];
    out += b;
  }
  return out;
}

AnsiString Utf8ToAnsi(std::string_view utf8) { return WideToAnsi(Utf8ToWide(utf8)); }
std::string AnsiToUtf8(std::string_view a) { return WideToUtf8(AnsiToWide(a)); }

wchar_t FoldCase(wchar_t c) {
  if (c >= L'A' && c <= L'Z') return c + 32;
  if (c < 0x80) return c;
  return static_cast<wchar_t>(u_tolower(static_cast<UChar32>(c)));
}

UnicodeString LowerCase(std::wstring_view text) {
  UnicodeString out(text);
  for (wchar_t& c : out) c = FoldCase(c);
  return out;
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

bool EqualsNoCaseUtf8(std::string_view a, std::string_view b) {
  return EqualsNoCase(Utf8ToWide(a), Utf8ToWide(b));
}

}  // namespace platform
