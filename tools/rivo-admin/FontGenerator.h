// Makes the caption exercise's two bitmap-font set files for an
// installation: "pislit_ari.tfs" (printed letters, "ari10" … "ari520", from
// Liberation Sans, the system's Arial) and "pislit.tfs" (handwritten
// letters, "pislit10" … "pislit520", from Kaushan Script). No font files
// ship with the system; every installation gets them from here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace admin {

// The characters every font holds, as CP1250 bytes: printable ASCII and the
// 18 Polish letters. Every other byte maps to glyph 0, a blank.
inline const std::string& FontCharacters() {
  static const std::string characters = [] {
    std::string s;
    for (int c = 0x20; c <= 0x7E; ++c) s += static_cast<char>(c);
    s += "\xA5\xB9\xC6\xE6\xCA\xEA\xA3\xB3\xD1\xF1\xD3\xF3\x8C\x9C\x8F\x9F\xAF\xBF";  // ĄąĆćĘęŁłŃńÓóŚśŹźŻż
    return s;
  }();
  return characters;
}

struct FontFileReport {
  std::filesystem::path file;
  uintmax_t bytes = 0;
};

// Writes both files into the folder, each to a temporary name first and
// renamed when complete. Raises Exception naming the face and the character
// when a face is missing or lacks a character.
std::vector<FontFileReport> GenerateFonts(const std::filesystem::path& folder);

}  // namespace admin
