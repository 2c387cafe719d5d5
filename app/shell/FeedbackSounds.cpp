// Scanning the feedback-sound folders.
#include "app/shell/FeedbackSounds.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/Exception.h"
#include "platform/Paths.h"

namespace shell {

namespace {

// The name must be longer than the extension, so a file called just ".+wav" (five characters
// against five) is refused, while "a.+WAV" passes once its last five characters are lowered.
bool IsEncodedWave(const UnicodeString& name) {
  constexpr std::wstring_view kExtension = L".+wav";
  return name.size() > kExtension.size() &&
         platform::LowerCase(std::wstring_view(name).substr(name.size() - kExtension.size())) == kExtension;
}

}  // namespace

std::vector<UnicodeString> ScanFeedbackSounds(const UnicodeString& folder) {
  namespace fs = std::filesystem;
  std::vector<UnicodeString> names;
  std::error_code ec;
  // A missing folder sets the error code at once, so the loop body never runs and the list comes
  // back empty.
  for (fs::directory_iterator it(platform::ResolveProgramPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const UnicodeString name = platform::PathToWide(it->path().filename());
    if (IsEncodedWave(name)) names.push_back(name);
  }
  // A directory is read in no promised order; sorting gives the callers the same order each time.
  std::sort(names.begin(), names.end());
  for (UnicodeString& name : names) name = folder + name;
  return names;
}

FeedbackSounds LoadFeedbackSounds() {
  FeedbackSounds sounds{ScanFeedbackSounds(kPraiseSoundFolder), ScanFeedbackSounds(kErrorSoundFolder)};
  if (sounds.praise.empty() || sounds.error.empty()) throw Exception(kMissingResourcesMessage);
  return sounds;
}

}  // namespace shell
