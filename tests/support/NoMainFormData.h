// The main window's data for tests and benchmarks that build the main
// window on a skin alone: nothing is loaded, shown or stored.
#pragma once

#include "app/shell/MainFormData.h"

namespace rivo::test {

class NoMainFormData final : public shell::IMainFormData {
 public:
  void LoadMainSettings(CAppBitmaps*) override {}
  void LoadAllData(const shell::StatusText&) override {}
  void FillDisplays() override {}
  void ApplyPreviousSelection() override {}
  void SaveMainSettings() override {}
  void StoreSelection() override {}
  void ReleaseAllData() override {}
};

}  // namespace rivo::test
