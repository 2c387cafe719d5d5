// The import of one media file and the transliteration of a word's text.
#include "app/manager/MediaImport.h"

#include <cstdlib>
#include <filesystem>

#include "app/manager/MediaCopy.h"
#include "platform/Paths.h"
#include "shared/db/DataEncryption.h"

namespace fs = std::filesystem;

namespace manager {

namespace {

wchar_t DrawNameCharacter() {
  constexpr int count = static_cast<int>(sizeof(kMediaNameAlphabet) / sizeof(wchar_t)) - 1;
  return kMediaNameAlphabet[std::rand() % count];
}

UnicodeString LowerExtension(const UnicodeString& source) {
  const UnicodeString name = platform::PathToWide(platform::WideToPath(source).filename());
  const size_t dot = name.rfind(L'.');
  return dot == UnicodeString::npos ? UnicodeString() : platform::LowerCase(name.substr(dot + 1));
}

// An empty file has no marker and counts as not encoded.
bool IsStoredVideoEncoded(const fs::path& file) {
  try {
    return CDataEncryption::IsVideoFileEncoded(platform::PathToWide(file));
  } catch (const Exception&) {
    return false;
  }
}

}  // namespace

UnicodeString ImportMediaFile(const UnicodeString& source, const UnicodeString& folder) {
  const UnicodeString extension = LowerExtension(source);
  const bool video = extension == L"mpg";
  const UnicodeString marker = video ? L"" : L"+";
  UnicodeString name = L"__";
  for (int i = 0; i < kMediaNameLength; ++i) name += DrawNameCharacter();

  const fs::path sourcePath = platform::ResolveFileName(source);
  const fs::path folderPath = platform::ResolveFileName(folder);
  std::error_code ec;
  if (!fs::is_directory(folderPath, ec) || !fs::is_regular_file(sourcePath, ec)) return UnicodeString();
  // The test looks for the stored form under the folder's case rules; a
  // name taken between the test and the write is refused by the write, and
  // the name grows all the same.
  for (;;) {
    const UnicodeString stored = name + L"." + marker + extension;
    const fs::path target = platform::ResolvePath(folderPath, stored);
    if (fs::exists(fs::symlink_status(target, ec))) {
      name += DrawNameCharacter();
      continue;
    }
    const MediaCoding coding = video ? MediaCoding::kVideo : CodingOfStoredName(stored);
    try {
      CopyMediaFile(sourcePath, target, coding, UnicodeString(), MediaKeyText(stored));
    } catch (const EMediaCopyError&) {
      // A name taken meanwhile grows; any other failure stores nothing.
      if (!fs::exists(fs::symlink_status(target, ec))) return UnicodeString();
      name += DrawNameCharacter();
      continue;
    }
    if (video && !IsStoredVideoEncoded(target)) {
      fs::remove(target, ec);
      return UnicodeString();
    }
    return stored;
  }
}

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

}  // namespace manager
