// CDrillPictures: the pictures of a small drill's window frame, which its
// skin class adds its own to: the background, the button sets (normal,
// over, pressed, disabled each), the results panel's frame, the value
// boxes' frame and the praise and reproach faces. Readers take the
// pictures in place and never free them.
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
  // Frees what one launch loaded.
  virtual void FreeForLaunch() = 0;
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

 protected:
  explicit CDrillPictures(size_t buttonSets);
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
