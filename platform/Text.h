// Stands in for the class library's string types and the Windows code-page
// conversions (MultiByteToWideChar / WideCharToMultiByte).
// Supports: UTF-8 <-> wide text <-> Windows-1250 (the Polish "ANSI" code page).
// Leaves out: every other code page.
//
// Conversion rules, relied on by every caller:
//  - UnicodeString holds one code point per element (wchar_t is 32 bits here).
//  - Invalid UTF-8 bytes become U+FFFD, one per bad byte; nothing is dropped.
//  - A character Windows-1250 cannot hold becomes '?' (as the Windows default
//    character), one per character, so lengths are kept.
#pragma once

#include <string>
#include <string_view>

#include "platform/Api.h"

using UnicodeString = std::wstring;
// 8-bit text in the system's ANSI code page (Windows-1250 bytes).
using AnsiString = std::string;

namespace platform {

RIVO_API UnicodeString Utf8ToWide(std::string_view utf8);
RIVO_API std::string WideToUtf8(std::wstring_view wide);
RIVO_API UnicodeString AnsiToWide(std::string_view cp1250);
RIVO_API AnsiString WideToAnsi(std::wstring_view wide);
RIVO_API AnsiString Utf8ToAnsi(std::string_view utf8);
RIVO_API std::string AnsiToUtf8(std::string_view cp1250);
// True when every byte belongs to a well-formed UTF-8 sequence (no stray,
// overlong, surrogate or cut-short one): only then is a text that claims to
// be UTF-8 read as such.
RIVO_API bool IsValidUtf8(std::string_view text);

// Lower case of one code point the way file and registry names compare:
// case-insensitively, Polish letters included.
RIVO_API wchar_t FoldCase(wchar_t c);
// The text with every character folded by FoldCase.
RIVO_API UnicodeString LowerCase(std::wstring_view text);
RIVO_API bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
RIVO_API bool EqualsNoCaseUtf8(std::string_view a, std::string_view b);

}  // namespace platform
