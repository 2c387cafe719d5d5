// CChooseParams: the settings object of the odd-one-out exercise
// (SelectDrill, key "\choose"): the praise option, the board size in six
// radios, the number of odd tiles and the matching-type rows. At launch it
// carries the selection index and the patient. The plug-in reads it in
// place, so the members below keep their order in every deliverable.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/Text.h"
#include "shared/model/Forward.h"
#include "shared/model/SelectionIndex.h"
#include "shared/params/BoardSize.h"
#include "shared/params/IParams.h"
#include "shared/params/MediaFolders.h"
#include "shared/params/ParamsCallback.h"
#include "shared/skin/Screen.h"

class CAppBitmaps;
class CDBFExtended;
class CGraphicCheckRadio;
class CGraphicComboBox;
class CMainParams;
class TForm;

class CChooseParams : public IParams {
 public:
  // Raises Exception "MainParams can't be null" for none.
  explicit CChooseParams(CMainParams* settings);
  ~CChooseParams() override;
  CChooseParams(const CChooseParams&) = delete;
  CChooseParams& operator=(const CChooseParams&) = delete;

  // Called once by the panel, right after construction; the screen record
  // and the media types are copied.
  void Bind(THmSlowaExt* words, const CScreen& screenRecord, CGraphicComboBox* count,
            std::vector<CGraphicComboBox*>* left, std::vector<CGraphicComboBox*>* right,
            const std::vector<int32_t>& types, CGraphicCheckRadio* praise, THmTypyMultimediowExt* typesMap,
            CDBFExtended* db, TForm* callerForm, CAppBitmaps* appSkin, const params::TBoardRadios& board,
            CGraphicComboBox* oddTiles, const UnicodeString& key);

  // The board size from the first radio that is on; 3 × 3 with none.
  int32_t GetRows() const;
  int32_t GetColumns() const;
  void SetGridRadios(int32_t columns, int32_t rows);
  // The odd tiles a board offers: a tenth of its tiles, rounded up.
  int32_t OddTilesOffered() const;
  // Called by the launch before it copies the selection; nothing to do.
  void BeforeStart() {}

  void Save() override;
  void Load() override;

  // --- The shared layout, in its fixed order.
  UnicodeString baseKey;
  CMainParams* mainParams = nullptr;
  CAppBitmaps* skin = nullptr;
  CGraphicCheckRadio* praiseBox = nullptr;  // "ps"
  int32_t showValue = 0;                    // "sShow", stored and written back only
  params::TBoardRadios boardRadios{};       // "gcrm32" to "gcrm1616"
  CGraphicComboBox* oddTilesBox = nullptr;  // "lini": rows 1 to n, each carrying its number
  TForm* caller = nullptr;
  CPacjent* patient = nullptr;
  TTaskAddedCallback taskAdded;
  std::vector<UnicodeString> praiseSounds;
  std::vector<UnicodeString> errorSounds;
  CGraphicComboBox* countBox = nullptr;                 // "ldop"
  std::vector<CGraphicComboBox*>* leftRows = nullptr;   // "dopa", the main window's
  std::vector<CGraphicComboBox*>* rightRows = nullptr;  // "dopb", the main window's
  std::vector<int32_t> drawerConstants;                 // -1, 10, 10, 10 for the plug-in's word drawer
  std::vector<int32_t> mediaTypes;
  THmParyTypowSlowa selectionIndex;
  THmTypyMultimediowExt* mediaTypeMap = nullptr;
  CScreen screen;
  THmSlowaExt* wordsMap = nullptr;
  std::multimap<int32_t, CSlowoExtended*> wordsByCount;  // stays empty in the program
  CDBFExtended* database = nullptr;
  params::TMediaFolders mediaFolders;
};
