// Cwiczenia: the plug-in object of the question-and-answer exercise. One
// source makes two modules: VERSION_CTL 0 the exercise ("CWICZENIA.1",
// window "Cwiczenia", tasks of kind 3), 1 the test ("TEST.1", window
// "Test", tasks of kind 4).
#pragma once

#include <cstdint>

#include "plugins/common/ExternTab.h"

#ifndef VERSION_CTL
#error "VERSION_CTL (0 exercise, 1 test) must be given when the module is built"
#endif

namespace cw {

inline constexpr int32_t kVersionCtl = VERSION_CTL;

// The module's identifier: empty for a build mode other than 0 or 1, which
// the host refuses.
constexpr const wchar_t* Identifier() {
  return kVersionCtl == 0 ? L"CWICZENIA.1" : kVersionCtl == 1 ? L"TEST.1" : L"";
}
constexpr const wchar_t* WindowName() { return kVersionCtl == 1 ? L"Test" : L"Cwiczenia"; }

}  // namespace cw

class Cwiczenia final : public IExternTab {
 public:
  Cwiczenia() = default;
  virtual ~Cwiczenia() = default;

  bool Init() override;
  bool IsInitialized() override { return initialised_; }
  bool IsDatabaseReady() override { return databaseReady_; }
  int CreateForm(TComponent* owner, const CScreen* screen) override;
  int RegisterTask(CDBFExtended* db) override;
  int DestroyForm() override;
  int Start(TComponent* caller, IParams* params) override;
  int Stop() override;

 private:
  bool initialised_ = false;
  bool databaseReady_ = false;
};
