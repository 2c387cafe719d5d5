// The odd-one-out exercise's settings in the settings store.
#include "shared/params/ChooseParams.h"

#include "shared/params/FillNumberComboBox.h"
#include "shared/params/SettingsKey.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicComboBox.h"

CChooseParams::CChooseParams(CMainParams* settings)
    : mainParams(params::RequireMainParams(settings)), drawerConstants{-1, 10, 10, 10} {}

CChooseParams::~CChooseParams() = default;

// Keeps the controls, lists and maps as pointers, so they must stay alive as long as this object
// reads them. The board array is copied too, but its radios are still the panel's own. Nothing is
// loaded here; Load needs these members set first.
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

// Adding 9 before the integer division rounds up: 6 tiles give 15 / 10 = 1, 16 give 2, 100 give 10
// and 256 give 26.
int32_t CChooseParams::OddTilesOffered() const { return (GetColumns() * GetRows() + 9) / 10; }

// Errors end here without reaching the caller; the values that come after the failing one are then
// not written.
void CChooseParams::Save() {
  try {
    const params::CSettingsKey key(baseKey, "\\choose");
    key.Create();
    key.WriteNumber("sShow", showValue);
    key.WriteCheck("ps", praiseBox);
    // An unbound box is stored as -1.
    key.WriteNumber("lini", oddTilesBox ? oddTilesBox->ItemIndex() : -1);
    params::BoardValues{boardRadios, leftRows, rightRows, countBox}.Write(key);
  } catch (...) {
  }
}

void CChooseParams::Load() {
  try {
    // Set before the store is touched, so a missing value or a failed read leaves 2 and praise
    // off.
    showValue = 2;
    if (praiseBox) praiseBox->SetChecked(0);
    const params::CSettingsKey key(baseKey, "\\choose");
    key.Create();
    if (auto v = key.Number("sShow")) showValue = *v;
    // Any nonzero number becomes exactly 1, the one state that IsOn takes as on.
    if (auto v = key.Number("ps"); v && praiseBox) praiseBox->SetChecked(*v != 0 ? 1 : 0);
    params::BoardValues{boardRadios, leftRows, rightRows, countBox}.Load(key);
    // The number of rows depends on the board, so the radios must be loaded before this call, and
    // the stored index can be selected only once the rows exist.
    FillNumberComboBox(oddTilesBox, OddTilesOffered());
    key.LoadIndex("lini", oddTilesBox);
  } catch (...) {
  }
}
