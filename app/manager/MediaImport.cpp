// The import of one media file and the transliteration of a word's text.
#include "app/manager/MediaImport.h"

#include <cstdlib>
#include <filesystem>

#include "app/manager/MediaCopy.h"
#include "app/manager/MediaJournal.h"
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

UnicodeString ImportMediaFile(const UnicodeString& source, const UnicodeString& folder, MediaJournal* journal,
                              UnicodeString* failure) {
  auto refuse = [failure](const UnicodeString& why) {
    if (failure) *failure = why;
    return UnicodeString();
  };
  const UnicodeString extension = LowerExtension(source);
  const bool video = extension == L"mpg";
  const UnicodeString marker = video ? L"" : L"+";
  UnicodeString name = L"__";
  for (int i = 0; i < kMediaNameLength; ++i) name += DrawNameCharacter();

  const fs::path sourcePath = platform::ResolveFileName(source);
  const fs::path folderPath = platform::ResolveFileName(folder);
  std::error_code ec;
  if (!fs::is_directory(folderPath, ec))
    return refuse(L"Folder \"" + platform::PathToWide(folderPath) + L"\" nie istnieje albo nie jest folderem.");
  if (!fs::is_regular_file(sourcePath, ec))
    return refuse(L"Plik \"" + platform::PathToWide(sourcePath) + L"\" nie istnieje albo nie jest plikiem.");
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
    if (journal) journal->AddFile(target);
    try {
      CopyMediaFile(sourcePath, target, coding, UnicodeString(), MediaKeyText(stored));
    } catch (const EMediaCopyError& error) {
      // A name taken meanwhile grows; any other failure stores nothing.
      if (!fs::exists(fs::symlink_status(target, ec))) return refuse(error.Message());
      name += DrawNameCharacter();
      continue;
    }
    if (video && !IsStoredVideoEncoded(target)) {
      fs::remove(target, ec);
      return refuse(L"Nie można zakodować pliku \"" + platform::PathToWide(target) + L"\".");
    }
    if (journal) journal->Written(target);
    return stored;
  }
}
}  // namespace manager
