// The word editor's eight media slots: caption, media type, folder and kind,
// indexed by the slot number that every per-slot list of the editor and the
// save use.
#pragma once

#include <cstdint>

namespace manager {

enum class SlotKind { kPicture, kVideo, kSound };

struct WordSlot {
  const wchar_t* caption;
  int32_t idTypu;
  const wchar_t* folder;
  SlotKind kind;
  // The sound slots' play button ("bLektor", …); unused otherwise.
  const wchar_t* playName;
};

inline constexpr WordSlot kWordSlots[8] = {
    {L"Obrazek", 1, L"data\\obr\\", SlotKind::kPicture, nullptr},
    {L"Zdjęcie", 2, L"data\\zd\\", SlotKind::kPicture, nullptr},
    {L"J. migowy", 3, L"data\\mig\\", SlotKind::kVideo, nullptr},
    {L"Fonogest", 10, L"data\\fon\\", SlotKind::kVideo, nullptr},
    {L"Lektor", 4, L"data\\lek\\", SlotKind::kSound, L"bLektor"},
    {L"Otoczenie", 5, L"data\\oto\\", SlotKind::kSound, L"bOtoczenie"},
    {L"Onomatopeja", 6, L"data\\ono\\", SlotKind::kSound, L"bOnomatopeja"},
    {L"Scenka", 12, L"data\\sce\\", SlotKind::kVideo, nullptr},
};

// The slot of a media type, or -1 for a type without a slot.
inline int SlotOfType(int32_t idTypu) {
  for (int i = 0; i < 8; ++i)
    if (kWordSlots[i].idTypu == idTypu) return i;
  return -1;
}

// The types a word derives from its text: finger alphabet and caption.
inline constexpr int32_t kFingerAlphabetType = 9;
inline constexpr int32_t kCaptionType = 13;

}  // namespace manager

#include "platform/Text.h"

namespace manager {

// The size of a regular file, opened for reading (a folder or a FIFO is no
// file to read, nor one this user may not read); false
// with the system's error code otherwise.
bool ReadFileSize(const UnicodeString& path, int64_t& size, int& error);
// "Błąd odczytu pliku "<path>". Nr błędu: <error>", the path shown as the
// file lies here (platform::ShownPath).
UnicodeString ReadErrorText(const UnicodeString& path, int error);

}  // namespace manager
