// CDrillPictures: the pictures of a small drill's window frame, which its
// skin class adds its own to: the background, the button sets (normal,
// over, pressed, disabled each), the results panel's frame, the value
// boxes' frame, the sound face, the results captions and the praise and
// reproach faces. A skin class loads its fixed group with the window (Load)
// and its per-launch group at every launch (LoadForParams, with the drill's
// settings class). Readers take the pictures in place and never free them.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/Exception.h"
#include "platform/graphics/Bitmap.h"
#include "shared/skin/SkinNames.h"
#include "shared/skin/TransBitmap.h"

class CMainParams;
class CScreen;

namespace plugin {

class CDrillPictures {
 public:
  virtual ~CDrillPictures();
  // The fixed group at the screen's prefixes; a missing or broken file
  // raises the loader's error.
  virtual void Load(const CScreen& screen) = 0;
  // Frees what one launch loaded: here the sound face, the captions and the
  // faces; a skin class adds its own.
  virtual void FreeForLaunch();
  CDrillPictures(const CDrillPictures&) = delete;
  CDrillPictures& operator=(const CDrillPictures&) = delete;

  CTransBitmap* ButtonState(int set, int state) const { return buttons[static_cast<size_t>(set * 4 + state)].get(); }

  std::unique_ptr<TBitmap> background;
  std::vector<std::unique_ptr<CTransBitmap>> buttons;
  std::unique_ptr<CTransBitmap> resultsFrame;
  int frameMargins[4] = {14, 14, 30, 30};
  std::unique_ptr<CTransBitmap> editFrame;
  int editMargins[4] = {15, 10, 95, 50};
  std::unique_ptr<CTransBitmap> goodFace;
  std::unique_ptr<CTransBitmap> badFace;
  // Per launch: the face of a sound card or tile, the results captions in
  // the skin's order.
  std::unique_ptr<CTransBitmap> soundFace;
  std::vector<std::unique_ptr<CTransBitmap>> captions;

 protected:
  CDrillPictures(size_t buttonSets, size_t captionCount);
  // The faces only with "pwiz" on (kept from an earlier launch, freed when
  // it is off); their failure is silent. badNeedsGood: no reproach face
  // without a praise face.
  void LoadFaces(const CMainParams* main, const SkinFile& good, const SkinFile& bad, const CScreen& screen,
                 bool badNeedsGood);
  void FreeFaces();
};

// The file of a skin table's slot; a slot the table lacks raises.
template <class TEntry>
const SkinFile& SkinFileOf(std::span<const TEntry> set, int slot) {
  for (const TEntry& e : set)
    if (e.slot == slot) return e.file;
  throw Exception(L"Brak pliku skórki " + UnicodeString(std::to_wstring(slot)));
}

}  // namespace plugin
