// CPokazParams: the settings object of the timed show (ShowcaseDrill, key
// "\pokaz"). It keeps the seconds per item, the manual and automatic
// radios, the menu mode and a copy of the main settings' scanning interval,
// and carries the selected words to the plug-in. The plug-in reads it in
// place and writes only the caller, so the members below keep their order
// in every deliverable.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Text.h"
#include "shared/model/Forward.h"
#include "shared/params/IParams.h"

class CAppBitmaps;
class CGraphicCheckRadio;
class CMainParams;
class CScreen;
class TForm;

class CPokazParams : public IParams {
 public:
  // Raises Exception "MainParams can't be null" for none.
  explicit CPokazParams(CMainParams* settings);
  ~CPokazParams() override;
  CPokazParams(const CPokazParams&) = delete;
  CPokazParams& operator=(const CPokazParams&) = delete;

  // Called once by the panel, right after construction.
  void Bind(CGraphicCheckRadio* manual, CGraphicCheckRadio* automatic, THmSlowaExt* allWords, CScreen* screenRecord,
            CAppBitmaps* appSkin, const UnicodeString& key);
  // Replaces the words with the selection list, in list order.
  void CollectSelectedWords();

  void Save() override;
  void Load() override;

  // The seconds a stored "psek" may give: the show's timer needs at least
  // one, and the panel's edit holds three digits.
  static constexpr int32_t kMinSeconds = 1;
  static constexpr int32_t kMaxSeconds = 999;

  // --- The shared layout, in its fixed order.
  UnicodeString baseKey;
  CMainParams* mainParams = nullptr;
  int32_t menuInterval = 0;  // seconds between the words' boxes in menu mode
  int32_t seconds = 0;       // "psek": seconds per item
  CGraphicCheckRadio* manualRadio = nullptr;     // "rs"
  CGraphicCheckRadio* automaticRadio = nullptr;  // "as"
  uint8_t menuMode = 0;                          // "cvs": 1 each word as one box of its media
  CAppBitmaps* skin = nullptr;
  CScreen* screen = nullptr;  // the main window's record, not a copy
  THmSlowaExt* wordsMap = nullptr;
  UnicodeString pictureFolder;
  UnicodeString photoFolder;
  UnicodeString thirdPictureFolder;
  UnicodeString letterPictureFolder;
  UnicodeString narratorFolder;
  UnicodeString surroundingsFolder;
  UnicodeString onomatopoeiaFolder;
  UnicodeString phonogestureFolder;
  UnicodeString sceneFolder;
  TForm* caller = nullptr;  // written by the plug-in at start
  std::vector<CSlowoExtended*> words;
};
