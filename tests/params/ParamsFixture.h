// What the settings-object tests share: a settings file of their own, the
// option controls of a panel built on a root group without any window, and
// the store read back through the platform's settings file.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/Registry.h"
#include "platform/window/WindowSystem.h"
#include "shared/db/SystemUtilities.h"
#include "shared/model/MainParams.h"
#include "shared/params/BoardSize.h"
#include "shared/params/PodpisParams.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicListRow.h"
#include "tests/support/TempDir.h"

namespace rivo::test {

inline constexpr wchar_t kOptionsKey[] = L"SOFTWARE\\Vantrel\\Rivo.Zenara\\Options";

// A stored value: a number or a text.
using Stored = std::variant<int32_t, std::string>;
using StoredValues = std::map<std::string, Stored>;

class ParamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen record every settings object holds measures the screen.
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    const char* before = std::getenv("RIVO_REGISTRY");
    savedStore_ = before ? before : "";
    UseStore(dir.Path() / "registry.ini");
  }
  void TearDown() override {
    setenv("RIVO_REGISTRY", savedStore_.c_str(), 1);
    panels_.clear();
  }
  void UseStore(const std::filesystem::path& file) { setenv("RIVO_REGISTRY", file.c_str(), 1); }

  // A fresh panel (root group) for the controls made after it, so radio
  // groups of two objects never mix.
  CGraphicGroup* NewPanel() {
    panels_.push_back(std::make_unique<CGraphicGroup>(nullptr));
    return panels_.back().get();
  }
  CGraphicGroup* Panel() { return panels_.empty() ? NewPanel() : panels_.back().get(); }
  CGraphicCheckRadio* Check() { return new CGraphicCheckRadio(Panel(), 0); }
  CGraphicCheckRadio* Radio(int group) {
    auto* r = new CGraphicCheckRadio(Panel(), 1);
    r->GroupIndex = group;
    return r;
  }
  CGraphicEdit* Edit() { return new CGraphicEdit(Panel()); }
  // Rows carrying the values given, in order.
  CGraphicComboBox* Combo(const std::vector<int32_t>& values) {
    auto* box = new CGraphicComboBox(Panel());
    for (int32_t v : values) box->AddItem(std::to_wstring(v), nullptr)->dataValue = v;
    return box;
  }
  // The main settings' scanning switches, scanning off, one step a second.
  void ScanningSwitches() {
    mainParams.scanning = Check();
    mainParams.scanningMode1 = Radio(20);
    mainParams.scanningMode2 = Radio(20);
    mainParams.scanVariantA = Radio(21);
    mainParams.scanVariantB = Radio(21);
    mainParams.scanningStep = 1;
  }
  params::TBoardRadios BoardRadios(int group) {
    params::TBoardRadios radios{};
    for (auto& r : radios) r = Radio(group);
    return radios;
  }

  // The caption panel's nineteen controls, its four matching rows in rows.
  CPodpisParams::Controls CaptionControls(std::vector<CGraphicComboBox*>& rows) {
    CPodpisParams::Controls c;
    c.praise = Check();
    c.autoAdvance = Check();
    c.keepOrder = Radio(1);
    c.randomOrder = Radio(1);
    c.allWords = Radio(2);
    c.givenNumber = Radio(2);
    c.wordCount = Edit();
    c.captioning = Radio(3);
    c.arranging = Radio(3);
    c.exercise = Radio(4);
    c.test = Radio(4);
    c.printedCapitals = Radio(5);
    c.printedLower = Radio(5);
    c.handwrittenLower = Radio(5);
    c.hintStart = Combo({0, 1, 2, 3});
    c.hintMiddle = Combo({0, 1, 2, 3});
    c.hintEnd = Combo({0, 1, 2, 3});
    c.matchingCount = Combo({1, 2, 3, 4});
    rows.clear();
    for (int i = 0; i < 4; ++i) rows.push_back(Combo({0, 1, 2, 4, 5, 6}));
    c.matchingRows = &rows;
    return c;
  }

  static AnsiString Key(const char* subkey) { return platform::WideToAnsi(kOptionsKey) + subkey; }
  // Writes the values under the object's key.
  static void Store(const char* subkey, const StoredValues& values) {
    ASSERT_TRUE(RegistryCreateKey(HKEY_LOCAL_MACHINE, Key(subkey)));
    for (const auto& [name, value] : values) {
      if (const int32_t* n = std::get_if<int32_t>(&value))
        ASSERT_TRUE(RegistryWriteBool(HKEY_LOCAL_MACHINE, Key(subkey), name, *n));
      else
        ASSERT_TRUE(RegistryWriteString(HKEY_LOCAL_MACHINE, Key(subkey), name, std::get<std::string>(value)));
    }
  }
  // Every value stored under the object's key.
  static StoredValues StoredUnder(const char* subkey, const std::vector<std::string>& names) {
    StoredValues v;
    for (const std::string& name : names) {
      auto value = platform::RegQuery(HKEY_LOCAL_MACHINE, platform::AnsiToUtf8(Key(subkey)), name);
      if (!value) continue;
      if (value->type == platform::kRegDword) v[name] = static_cast<int32_t>(value->number);
      else v[name] = value->text;
    }
    return v;
  }
  static bool KeyExists(const char* subkey) {
    return platform::RegKeyExists(HKEY_LOCAL_MACHINE, platform::AnsiToUtf8(Key(subkey)));
  }
  static std::vector<int> Indexes(const std::vector<CGraphicComboBox*>& boxes) {
    std::vector<int> out;
    for (auto* b : boxes) out.push_back(b->ItemIndex());
    return out;
  }
  static std::vector<int> States(const std::vector<CGraphicCheckRadio*>& boxes) {
    std::vector<int> out;
    for (auto* b : boxes) out.push_back(b->Checked());
    return out;
  }

  TempDir dir;
  CMainParams mainParams;

 private:
  std::string savedStore_;
  std::vector<std::unique_ptr<CGraphicGroup>> panels_;
};

}  // namespace rivo::test
