// The show's settings in the settings store.
#include "shared/params/PokazParams.h"

#include <algorithm>

#include "shared/model/MainParams.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/SettingsKey.h"
#include "shared/ui/GraphicCheckRadio.h"

// Carries the show's options between the panel's radios, this object and the settings store. Bind
// comes before Save and Load: it supplies the base key and the two radios, and without it a radio
// is skipped and the key is the bare subkey. Load first sets defaults and then lays the stored
// values over them, while Save writes the present state. The scanning interval belongs to the main
// settings, so loading it here changes it for whoever else reads that object.
CPokazParams::CPokazParams(CMainParams* settings) : mainParams(params::RequireMainParams(settings)) {}

CPokazParams::~CPokazParams() = default;

void CPokazParams::Bind(CGraphicCheckRadio* manual, CGraphicCheckRadio* automatic, THmSlowaExt* allWords,
                        CScreen* screenRecord, CAppBitmaps* appSkin, const UnicodeString& key) {
  manualRadio = manual;
  automaticRadio = automatic;
  wordsMap = allWords;
  screen = screenRecord;
  skin = appSkin;
  baseKey = key;
}

void CPokazParams::CollectSelectedWords() { words = CSlowoExtended::GetSelectedWords(); }

void CPokazParams::Save() {
  try {
    const params::CSettingsKey key(baseKey, "\\pokaz");
    key.Create();
    key.WriteNumber("psek", seconds);
    key.WriteNumber("bsek", mainParams->scanningStep);
    key.WriteCheck("as", automaticRadio);
    key.WriteCheck("rs", manualRadio);
    key.WriteNumber("cvs", menuMode);
  } catch (...) {
  }
}

void CPokazParams::Load() {
  try {
    // Defaults go in before the store is touched, so a missing value or a failed read still leaves
    // usable settings. menuInterval has no stored value and returns to 1 at each load.
    seconds = 1;
    menuInterval = 1;
    menuMode = 1;
    if (manualRadio) manualRadio->SetChecked(1);
    if (automaticRadio) automaticRadio->SetChecked(0);
    const params::CSettingsKey key(baseKey, "\\pokaz");
    key.Create();
    // A stored 0 becomes 1 and 5000 becomes 999; a missing value keeps the default of 1.
    if (auto v = key.Number("psek")) seconds = std::clamp(*v, kMinSeconds, kMaxSeconds);
    // The scanning step timer needs at least a second, as for "ssek".
    if (auto v = key.Number("bsek")) mainParams->scanningStep = std::max(*v, 1);
    key.LoadCheck("rs", manualRadio);
    key.LoadCheck("as", automaticRadio);
    // The mode is one byte wide, so the low byte is taken: 257 reads as 1.
    if (auto v = key.Number("cvs")) menuMode = static_cast<uint8_t>(*v & 0xFF);
  } catch (...) {
  }
}
