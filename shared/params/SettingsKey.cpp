// The settings objects' store calls, each failure swallowed so that a
// damaged or unwritable settings file never stops the program.
#include "shared/params/SettingsKey.h"

#include <exception>

#include "platform/Exception.h"
#include "shared/db/SystemUtilities.h"
#include "shared/params/ControlValues.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicEdit.h"

namespace params {

// Moves options between controls and the settings store. Number and Text are the basic readers,
// WriteNumber and WriteText the basic writers, and the control methods pass through them, so a
// load changes a control only when a stored value was found. An empty result lets the caller keep
// its default. RequireMainParams is the exception to the swallowed failures: it throws, and so
// stops a settings object from being built without main settings.
CMainParams* RequireMainParams(CMainParams* mainParams) {
  if (!mainParams) throw Exception(L"MainParams can't be null");
  return mainParams;
}

// The two parts are joined with nothing between them, so the subkey brings its own leading
// backslash: "Base" and "\\pokaz" give Base\pokaz.
CSettingsKey::CSettingsKey(const UnicodeString& baseKey, const char* subkey)
    : key_(platform::WideToAnsi(baseKey) + subkey) {}

void CSettingsKey::Create() const {
  try {
    RegistryCreateKey(HKEY_LOCAL_MACHINE, key_);
  } catch (const std::exception&) {
  }
}

std::optional<int32_t> CSettingsKey::Number(const char* name) const {
  try {
    int32_t value = 0;
    if (RegistryReadValue(HKEY_LOCAL_MACHINE, key_, name, value, false)) return value;
    // Only a missing value is told apart from one of another type.
    if (!RegistryValueExists(HKEY_LOCAL_MACHINE, key_, name, nullptr)) return std::nullopt;
    // The value exists but did not read as a number. The 0 counts as stored, so it replaces the
    // caller's default.
    return 0;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<UnicodeString> CSettingsKey::Text(const char* name) const {
  try {
    AnsiString text;
    if (RegistryReadString(HKEY_LOCAL_MACHINE, key_, name, text, false)) return platform::AnsiToWide(text);
    if (!RegistryValueExists(HKEY_LOCAL_MACHINE, key_, name, nullptr)) return std::nullopt;
    return UnicodeString();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void CSettingsKey::WriteNumber(const char* name, int32_t value) const {
  try {
    // The call is handed the full number, not just 0 or 1: the seconds and the combo box indexes
    // are written through here too.
    RegistryWriteBool(HKEY_LOCAL_MACHINE, key_, name, value);
  } catch (const std::exception&) {
  }
}

// The text is narrowed to the ANSI code page, so a character outside that page does not come back
// unchanged from Text.
void CSettingsKey::WriteText(const char* name, const UnicodeString& text) const {
  try {
    RegistryWriteString(HKEY_LOCAL_MACHINE, key_, name, platform::WideToAnsi(text));
  } catch (const std::exception&) {
  }
}

void CSettingsKey::WriteCheck(const char* name, const CGraphicCheckRadio* box) const {
  if (box) WriteNumber(name, IsOn(box) ? 1 : 0);
}

bool CSettingsKey::LoadCheck(const char* name, CGraphicCheckRadio* box) const {
  if (!box) return false;
  const std::optional<int32_t> value = Number(name);
  // Only the low byte reaches the control: 256 switches it off, 257 passes 1.
  if (value) box->SetChecked(*value & 0xFF);
  return value.has_value();
}

void CSettingsKey::WriteIndex(const char* name, const CGraphicComboBox* box) const {
  if (box) WriteNumber(name, box->ItemIndex());
}

bool CSettingsKey::LoadIndex(const char* name, CGraphicComboBox* box) const {
  if (!box) return false;
  const std::optional<int32_t> value = Number(name);
  if (value) box->SetItemIndex(*value);
  return value.has_value();
}

void CSettingsKey::WriteEdit(const char* name, const CGraphicEdit* edit) const {
  if (edit) WriteText(name, edit->GetText());
}

bool CSettingsKey::LoadEdit(const char* name, CGraphicEdit* edit) const {
  if (!edit) return false;
  const std::optional<UnicodeString> text = Text(name);
  if (text) edit->SetText(*text);
  return text.has_value();
}

void CSettingsKey::WriteIndexList(const char* name, const std::vector<CGraphicComboBox*>* boxes) const {
  if (boxes) WriteText(name, IndexListText(*boxes));
}

void CSettingsKey::LoadIndexList(const char* name, const std::vector<CGraphicComboBox*>* boxes,
                                 const UnicodeString& defaultText) const {
  // A stored empty text counts as present, so defaultText is used just for a missing value or a
  // failed read.
  if (boxes) ApplyIndexList(*boxes, Text(name).value_or(defaultText));
}

UnicodeString IndexListText(const std::vector<CGraphicComboBox*>& boxes) {
  UnicodeString text;
  // A null box still writes -1, which keeps the later indexes at their places: index 4, a null box
  // and index 0 give "4 -1 0 ".
  for (const CGraphicComboBox* box : boxes) text += std::to_wstring(box ? box->ItemIndex() : -1) + L" ";
  return text;
}

void ApplyIndexList(const std::vector<CGraphicComboBox*>& boxes, const UnicodeString& text) {
  const std::vector<UnicodeString> tokens = SplitBySpace(text);
  // The shorter list ends the loop. With "4 x" and three boxes, the first gets 4, the second 0 and
  // the third keeps its selection. A null box uses up its token.
  for (size_t i = 0; i < tokens.size() && i < boxes.size(); ++i)
    if (boxes[i]) boxes[i]->SetItemIndex(StrToIntDef(tokens[i], 0));
}

}  // namespace params
