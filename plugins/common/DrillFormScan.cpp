// The small drill window's keys and switch scanning: the window's own keys
// in front of the form's preview, the scanning mode from the main
// settings, its list of the frame's buttons and its start and stop.
#include "plugins/common/DrillForm.h"
#include "plugins/common/KeyChain.h"
#include "shared/model/MainParams.h"
#include "shared/params/ControlValues.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/SkanGraphicObject.h"

namespace plugin {

bool TDrillForm::HandleKey(wchar_t key) {
  if (key == 27) {
    EndTask();
    return true;
  }
  // While scanning hooks the form its own keys follow the window's.
  return ScanMode() == 0 && scanner_ && ScanningKey(*scanner_, key);
}

void TDrillForm::InstallKeys() {
  InstallKeyChain(graphicForm_.get(), [this](wchar_t key) { return HandleKey(key); });
}

bool TDrillForm::MainSwitch(CGraphicCheckRadio* CMainParams::*box) const {
  const CMainParams* main = Launch().mainParams;
  return main && params::IsOn(main->*box);
}

int TDrillForm::ScanMode() const {
  if (!MainSwitch(&CMainParams::scanning)) return 0;
  if (MainSwitch(&CMainParams::scanningMode1)) return 1;
  if (MainSwitch(&CMainParams::scanningMode2)) return 2;
  return 0;
}

void TDrillForm::ResetScanList() {
  if (!scanner_) return;
  if (frame_.scanKeepsArea)
    scanner_->ResetAll();
  else
    scanner_->Reset();
  if (MainSwitch(&CMainParams::scanVariantB)) {
    scanner_->AddComponent(endButton_, false, false, false);
    scanner_->AddComponent(helpButton_, false, false, false);
  }
}

void TDrillForm::ApplyScanMode() {
  if (!scanner_) return;
  const int mode = ScanMode();
  scanner_->Mode = mode;
  if (mode == 0)
    scanner_->UnhookForm(graphicForm_.get());
  else
    scanner_->HookForm(graphicForm_.get(), TRect{0, 0, 0, 0});
  InstallKeys();
}

void TDrillForm::StartScanning() {
  const int mode = ScanMode();
  if (mode == 0 || !scanner_) return;
  if (mode == 1) scanner_->StartAutoStep(Launch().mainParams->scanningStep, true);
  scanner_->Start(2000);
  InstallKeys();
}

void TDrillForm::StopScanning() {
  if (!scanner_ || ScanMode() == 0) return;
  scanner_->StopAutoStep();
  scanner_->Stop();
}

}  // namespace plugin
