// How a settings object and its plug-in read the option controls in place,
// and the integer conversions of stored option texts. A control that is not
// bound reads as off, unselected or empty.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Text.h"

class CGraphicCheckRadio;
class CGraphicComboBox;
class CGraphicEdit;

namespace params {

// The check box or radio button is on: its checked state is exactly 1.
bool IsOn(const CGraphicCheckRadio* box);
// The integer the selected row carries; nothing without a selected row.
std::optional<int32_t> SelectedValue(const CGraphicComboBox* box);
// Selects the first row that carries value; false, and nothing changes,
// when no row does.
bool SelectRowWithValue(CGraphicComboBox* box, int32_t value);
// Box index of the list; null beyond it or without a list.
CGraphicComboBox* BoxAt(const std::vector<CGraphicComboBox*>* boxes, int32_t index);
// The edit's text, empty for none.
UnicodeString EditText(const CGraphicEdit* edit);

// The text as a decimal integer; raises EConvertError when it is none.
int32_t StrToInt(const UnicodeString& text);
// The same, fallback when the text is no integer.
int32_t StrToIntDef(const UnicodeString& text, int32_t fallback);

}  // namespace params
