// The one way the settings objects keep their options in the settings
// store: a key below the local-machine hive (the base key the panel hands
// over followed by the object's subkey), and a reader and a writer per kind
// of value. Every store failure is swallowed: a write that fails is left
// out, a read that fails leaves the value missing.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Text.h"

class CMainParams;
class CGraphicCheckRadio;
class CGraphicComboBox;
class CGraphicEdit;

namespace params {

// The main settings every settings object is built with; raises Exception
// "MainParams can't be null" for none.
CMainParams* RequireMainParams(CMainParams* mainParams);

class CSettingsKey {
 public:
  // subkey is the object's literal, such as "\\memory".
  CSettingsKey(const UnicodeString& baseKey, const char* subkey);
  // The whole key path, in the ANSI code page.
  explicit CSettingsKey(AnsiString key) : key_(std::move(key)) {}

  // Creates the key when it is missing.
  void Create() const;

  // Each reader gives nothing when the value is missing; a value of the
  // other type reads as 0 or as the empty text.
  std::optional<int32_t> Number(const char* name) const;
  std::optional<UnicodeString> Text(const char* name) const;
  void WriteNumber(const char* name, int32_t value) const;
  void WriteText(const char* name, const UnicodeString& text) const;

  // The kinds of option controls. A load changes the control through its
  // setter, so its change closure fires, and returns whether the value was
  // stored; an unbound control is neither written nor loaded.
  // On/off: 1 when on, else 0; loaded with the low byte of the number.
  void WriteCheck(const char* name, const CGraphicCheckRadio* box) const;
  bool LoadCheck(const char* name, CGraphicCheckRadio* box) const;
  // A combo box's selected index (-1 for none).
  void WriteIndex(const char* name, const CGraphicComboBox* box) const;
  bool LoadIndex(const char* name, CGraphicComboBox* box) const;
  // An edit's text, loaded through its input filter.
  void WriteEdit(const char* name, const CGraphicEdit* edit) const;
  bool LoadEdit(const char* name, CGraphicEdit* edit) const;
  // A list of combo boxes' indexes (IndexListText); a missing value loads
  // defaultText.
  void WriteIndexList(const char* name, const std::vector<CGraphicComboBox*>* boxes) const;
  void LoadIndexList(const char* name, const std::vector<CGraphicComboBox*>* boxes,
                     const UnicodeString& defaultText) const;

 private:
  AnsiString key_;
};

// Each box's selected index in decimal followed by one blank: "4 0 0 0 ".
UnicodeString IndexListText(const std::vector<CGraphicComboBox*>& boxes);
// Token i of the text (split at each blank, a trailing empty token dropped)
// selects its index in box i, as far as both go; a token that is no number
// selects index 0.
void ApplyIndexList(const std::vector<CGraphicComboBox*>& boxes, const UnicodeString& text);

}  // namespace params
