// The praise and error sounds the exercise panels hand their plug-ins: the
// encoded wave files ("*.+wav", the extension in any case) of "data\pPop\"
// and "data\pBla\" below the program folder, each named as the folder
// followed by the file name, in name order. The scan reads the folders
// where they are and never changes the current folder.
#pragma once

#include <vector>

#include "platform/Text.h"

namespace shell {

inline constexpr wchar_t kPraiseSoundFolder[] = L"data\\pPop\\";
inline constexpr wchar_t kErrorSoundFolder[] = L"data\\pBla\\";
// What a panel raises when a folder yields no sound: the installation lacks
// its own files.
inline constexpr wchar_t kMissingResourcesMessage[] = L"Błąd zasobów, przeinstaluj aplikacje";

// The folder's sounds; none for a missing folder.
std::vector<UnicodeString> ScanFeedbackSounds(const UnicodeString& folder);

struct FeedbackSounds {
  std::vector<UnicodeString> praise;
  std::vector<UnicodeString> error;
};

// Both folders; raises Exception kMissingResourcesMessage when either list
// is empty.
FeedbackSounds LoadFeedbackSounds();

}  // namespace shell
