// The pairs game's settings in the settings store.
#include "shared/params/MemoryParams.h"

#include "shared/params/ControlValues.h"
#include "shared/params/SettingsKey.h"
#include "shared/ui/GraphicCheckRadio.h"

// The braces give drawerConstants four elements, -1, 10, 10 and 10. RequireMainParams runs first
// in the list, so a null settings pointer raises before the object exists.
CMemoryParams::CMemoryParams(CMainParams* settings)
    : mainParams(params::RequireMainParams(settings)), drawerConstants{-1, 10, 10, 10} {}

CMemoryParams::~CMemoryParams() = default;

void CMemoryParams::Bind(THmSlowaExt* words, const CScreen& screenRecord, CGraphicComboBox* count,
                         std::vector<CGraphicComboBox*>* left, std::vector<CGraphicComboBox*>* right,
                         const std::vector<int32_t>& types, CGraphicCheckRadio* sound,
                         THmTypyMultimediowExt* typesMap, CDBFExtended* db, TForm* callerForm, CAppBitmaps* appSkin,
                         const params::TBoardRadios& board, const UnicodeString& key) {
  wordsMap = words;
  screen = screenRecord;
  countBox = count;
  leftRows = left;
  rightRows = right;
  mediaTypes = types;
  soundBox = sound;
  mediaTypeMap = typesMap;
  database = db;
  caller = callerForm;
  skin = appSkin;
  boardRadios = board;
  baseKey = key;
}

// The board is worked out from the radios on each call and never cached, so the answer follows the
// panel as the user changes it.
int32_t CMemoryParams::GetRows() const { return params::CheckedBoard(boardRadios).rows; }

int32_t CMemoryParams::GetColumns() const { return params::CheckedBoard(boardRadios).columns; }

void CMemoryParams::SetGridRadios(int32_t columns, int32_t rows) { params::SetBoardRadios(boardRadios, columns, rows); }

// An exception from any step ends the save quietly: the steps after it are skipped and the caller
// is not told.
void CMemoryParams::Save() {
  try {
    const params::CSettingsKey key(baseKey, "\\memory");
    key.Create();
    key.WriteNumber("sShow", sShow);
    key.WriteCheck("ps", soundBox);
    params::BoardValues{boardRadios, leftRows, rightRows, countBox}.Write(key);
  } catch (...) {
  }
}

// The defaults are set before the key is opened, so if opening it raises, sShow stays 2 and the
// sound box stays off.
void CMemoryParams::Load() {
  try {
    sShow = 2;
    if (soundBox) soundBox->SetChecked(0);
    const params::CSettingsKey key(baseKey, "\\memory");
    key.Create();
    if (auto v = key.Number("sShow")) sShow = *v;
    key.LoadCheck("ps", soundBox);
    params::BoardValues{boardRadios, leftRows, rightRows, countBox}.Load(key);
  } catch (...) {
  }
}
