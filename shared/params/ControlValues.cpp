// The option controls read in place, and the integer conversions.
#include "shared/params/ControlValues.h"

#include "platform/Exception.h"
#include "shared/db/DBField.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicListRow.h"
#include "shared/ui/GraphicListView.h"

namespace params {

bool IsOn(const CGraphicCheckRadio* box) { return box && box->Checked() == 1; }

// An empty result keeps "no row selected" apart from a selected row that carries 0.
std::optional<int32_t> SelectedValue(const CGraphicComboBox* box) {
  if (!box) return std::nullopt;
  const CGraphicListRow* row = box->DropDownList->GetRow(box->ItemIndex());
  if (!row) return std::nullopt;
  return row->dataValue;
}

bool SelectRowWithValue(CGraphicComboBox* box, int32_t value) {
  if (!box) return false;
  // Searches from the top, so of several rows with the same value the uppermost is selected.
  for (int i = 0; i < box->ItemCount(); ++i) {
    if (box->DropDownList->GetRow(i)->dataValue == value) {
      box->SetItemIndex(i);
      return true;
    }
  }
  return false;
}

// The result may be null and can go straight into SelectRowWithValue, which then returns false.
CGraphicComboBox* BoxAt(const std::vector<CGraphicComboBox*>* boxes, int32_t index) {
  if (!boxes || index < 0 || static_cast<size_t>(index) >= boxes->size()) return nullptr;
  return (*boxes)[static_cast<size_t>(index)];
}

UnicodeString EditText(const CGraphicEdit* edit) { return edit ? edit->GetText() : UnicodeString(); }

// For texts that must be a number; StrToIntDef is the variant that does not raise.
int32_t StrToInt(const UnicodeString& text) {
  int32_t value = 0;
  if (!TextToInteger(text, value)) throw EConvertError(L"'" + text + L"' nie jest poprawną liczbą całkowitą");
  return value;
}

int32_t StrToIntDef(const UnicodeString& text, int32_t fallback) {
  int32_t value = fallback;
  // The converted value is used only on success, so whatever a failed conversion leaves in it does
  // not reach the caller.
  return TextToInteger(text, value) ? value : fallback;
}

}  // namespace params
