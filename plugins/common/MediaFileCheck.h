// CMediaFileCheck: whether the file of a media item that a drill's step
// shows or plays is on disk, and the box every drill shows when it is not.
// A drill checks the items a step needs before it takes the word for the
// step: a word whose file is missing is passed over for that step (the
// drill goes on with its next word) and the box tells the therapist, so no
// step is shown with a blank tile or a card without a face.
//
// Only the kinds a drill plays or shows from a file need one: sounds,
// pictures and videos (MediaKindOfType 1 to 3). The caption text and the
// letter pictures are drawn from the word's text, and a virtual item has no
// file. An item whose stored name is no plain file name has no file the
// program may open: it counts as missing.
//
// Tests that build words without files put their own probe in place
// (SetProbe) and take it away again (SetProbe({})).
#pragma once

#include <functional>

class CMultimediaExtended;

namespace plugin {

inline constexpr wchar_t kMissingFileCaption[] = L"Plik nieistnieje";
inline constexpr wchar_t kMissingFileText[] = L"Próba otwarcia pliku niepowiodła się, brak zasobu";

class CMediaFileCheck {
 public:
  using TProbe = std::function<bool(const CMultimediaExtended& item)>;

  // True for no item, an item that needs no file, or one whose file is
  // there.
  static bool Present(const CMultimediaExtended* item);
  // The probe asked for items that need a file; empty: the disk again.
  static void SetProbe(TProbe probe);
};

}  // namespace plugin
