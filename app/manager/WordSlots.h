// The word editor's eight media slots: caption, media type, folder and kind,
// indexed by the slot number that every per-slot list of the editor and the
// save use.
#pragma once

#include <cstdint>

#include "shared/model/MediaTypeIds.h"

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
    {L"Obrazek", kTypePicture, L"data\\obr\\", SlotKind::kPicture, nullptr},
    {L"Zdjęcie", kTypePhoto, L"data\\zd\\", SlotKind::kPicture, nullptr},
    {L"J. migowy", kTypeSignVideo, L"data\\mig\\", SlotKind::kVideo, nullptr},
    {L"Fonogest", kTypePhonogest, L"data\\fon\\", SlotKind::kVideo, nullptr},
    {L"Lektor", kTypeNarrator, L"data\\lek\\", SlotKind::kSound, L"bLektor"},
    {L"Otoczenie", kTypeSurroundings, L"data\\oto\\", SlotKind::kSound, L"bOtoczenie"},
    {L"Onomatopeja", kTypeOnomatopoeia, L"data\\ono\\", SlotKind::kSound, L"bOnomatopeja"},
    {L"Scenka", kTypeScene, L"data\\sce\\", SlotKind::kVideo, nullptr},
};

// The slot of a media type, or -1 for a type without a slot.
inline int SlotOfType(int32_t idTypu) {
  for (int i = 0; i < 8; ++i)
    if (kWordSlots[i].idTypu == idTypu) return i;
  return -1;
}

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
