// CMemoryParams: the settings object of the memory card game (PairsDrill,
// key "\memory"): the board size in six radios, the sound option, the
// matching-type rows and a stored "sShow". At launch it carries the
// selection index, the patient, the screen record, the database object and
// the task-added callback. The plug-in reads it in place, so the members
// below keep their order in every deliverable.
#pragma once

#include <cstdint>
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

class CMemoryParams : public IParams {
 public:
  // Raises Exception "MainParams can't be null" for none.
  explicit CMemoryParams(CMainParams* settings);
  ~CMemoryParams() override;
  CMemoryParams(const CMemoryParams&) = delete;
  CMemoryParams& operator=(const CMemoryParams&) = delete;

  // Called once by the panel, right after construction; the screen record
  // and the media types are copied.
  void Bind(THmSlowaExt* words, const CScreen& screenRecord, CGraphicComboBox* count,
            std::vector<CGraphicComboBox*>* left, std::vector<CGraphicComboBox*>* right,
            const std::vector<int32_t>& types, CGraphicCheckRadio* sound, THmTypyMultimediowExt* typesMap,
            CDBFExtended* db, TForm* callerForm, CAppBitmaps* appSkin, const params::TBoardRadios& board,
            const UnicodeString& key);

  // The board size from the first radio that is on; 3 × 3 with none.
  int32_t GetRows() const;
  int32_t GetColumns() const;
  // Checks the radio of the board with columns × rows cells (the first for
  // any other product).
  void SetGridRadios(int32_t columns, int32_t rows);
  // Called first by the launch; nothing to do.
  void BeforeStart() {}

  void Save() override;
  void Load() override;

  // --- The shared layout, in its fixed order.
  UnicodeString baseKey;
  CMainParams* mainParams = nullptr;
  CAppBitmaps* skin = nullptr;
  CGraphicCheckRadio* soundBox = nullptr;  // "ps"
  int32_t sShow = 0;                       // stored and written back only
  params::TBoardRadios boardRadios{};      // "gcrm32" to "gcrm1616"
  TForm* caller = nullptr;
  CPacjent* patient = nullptr;
  TTaskAddedCallback taskAdded;
  std::vector<UnicodeString> praiseSounds;  // "data\pPop\" + file name
  std::vector<UnicodeString> errorSounds;   // "data\pBla\" + file name
  CGraphicComboBox* countBox = nullptr;     // "ldop"
  std::vector<CGraphicComboBox*>* leftRows = nullptr;   // "dopa", the main window's
  std::vector<CGraphicComboBox*>* rightRows = nullptr;  // "dopb", the main window's
  std::vector<int32_t> drawerConstants;  // -1, 10, 10, 10 for the plug-in's word drawer
  std::vector<int32_t> mediaTypes;       // the media types the panel offers
  THmParyTypowSlowa selectionIndex;
  THmTypyMultimediowExt* mediaTypeMap = nullptr;
  CScreen screen;
  THmSlowaExt* wordsMap = nullptr;
  CDBFExtended* database = nullptr;
  params::TMediaFolders mediaFolders;
};
