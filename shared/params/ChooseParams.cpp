// The odd-one-out exercise's settings in the settings store.
#include "shared/params/ChooseParams.h"

#include "shared/params/FillNumberComboBox.h"
#include "shared/params/SettingsKey.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicComboBox.h"

CChooseParams::CChooseParams(CMainParams* settings)
    : mainParams(params::RequireMainParams(settings)), drawerConstants{-1, 10, 10, 10} {}

CChooseParams::~CChooseParams() = default;

void CChooseParams::Bind(THmSlowaExt* words, const CScreen& screenRecord, CGraphicComboBox* count,
                         std::vector<CGraphicComboBox*>* left, std::vector<CGraphicComboBox*>* right,
                         const std::vector<int32_t>& types, CGraphicCheckRadio* praise,
                         THmTypyMultimediowExt* typesMap, CDBFExtended* db, TForm* callerForm, CAppBitmaps* appSkin,
                         const params::TBoardRadios& board, CGraphicComboBox* oddTiles, const UnicodeString& key) {
  wordsMap = words;
  screen = screenRecord;
  countBox = count;
  leftRows = left;
  rightRows = right;
  mediaTypes = types;
  praiseBox = praise;
  mediaTypeMap = typesMap;
  database = db;
  caller = callerForm;
  skin = appSkin;
  boardRadios = board;
  oddTilesBox = oddTiles;
  baseKey = key;
}

int32_t CChooseParams::GetRows() const { return params::CheckedBoard(boardRadios).rows; }

int32_t CChooseParams::GetColumns() const { return params::CheckedBoard(boardRadios).columns; }

void CChooseParams::SetGridRadios(int32_t columns, int32_t rows) { params::SetBoardRadios(boardRadios, columns, rows); }

int32_t CChooseParams::OddTilesOffered() const { return (GetColumns() * GetRows() + 9) / 10; }

void CChooseParams::Save() {
  try {
    const params::CSettingsKey key(baseKey, "\\choose");
    key.Create();
    key.WriteNumber("sShow", showValue);
    key.WriteCheck("ps", praiseBox);
    key.WriteNumber("lini", oddTilesBox ? oddTilesBox->ItemIndex() : -1);
    key.WriteNumber("asd1", GetColumns());
    key.WriteNumber("asd2", GetRows());
    key.WriteIndexList("dopa", leftRows);
    key.WriteIndexList("dopb", rightRows);
    key.WriteIndex("ldop", countBox);
    for (size_t i = 0; i < boardRadios.size(); ++i) key.WriteCheck(params::kBoardSizes[i].valueName, boardRadios[i]);
  } catch (...) {
  }
}

void CChooseParams::Load() {
  try {
    showValue = 2;
    if (praiseBox) praiseBox->SetChecked(0);
    const params::CSettingsKey key(baseKey, "\\choose");
    key.Create();
    if (auto v = key.Number("sShow")) showValue = *v;
    if (auto v = key.Number("ps"); v && praiseBox) praiseBox->SetChecked(*v != 0 ? 1 : 0);
    SetGridRadios(key.Number("asd1").value_or(4), key.Number("asd2").value_or(4));
    key.LoadIndexList("dopa", leftRows, L"1 0 0 0 ");
    key.LoadIndexList("dopb", rightRows, L"1 0 0 0 ");
    key.LoadIndex("ldop", countBox);
    // Stored radio states come last and win over the stored size.
    for (size_t i = 0; i < boardRadios.size(); ++i) key.LoadCheck(params::kBoardSizes[i].valueName, boardRadios[i]);
    FillNumberComboBox(oddTilesBox, OddTilesOffered());
    key.LoadIndex("lini", oddTilesBox);
  } catch (...) {
  }
}
