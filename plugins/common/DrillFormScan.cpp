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
  if (ScanMode() != 0 || !scan) return false;
  if (key == L'e')
    scan->Activate();
  else if (key == L'q')
    scan->Previous();
  else if (key == L'w')
    scan->Next();
  else
    return false;
  return true;
}

void TDrillForm::InstallKeys() {
  InstallKeyChain(graphicForm.get(), [this](wchar_t key) { return HandleKey(key); });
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
  if (!scan) return;
  if (frame_.scanKeepsArea)
    scan->ResetAll();
  else
    scan->Reset();
  if (MainSwitch(&CMainParams::scanVariantB)) {
    scan->AddComponent(endButton, false, false, false);
    scan->AddComponent(helpButton, false, false, false);
  }
}

void TDrillForm::ApplyScanMode() {
  if (!scan) return;
  const int mode = ScanMode();
  scan->Mode = mode;
  if (mode == 0)
    scan->UnhookForm(graphicForm.get());
  else
    scan->HookForm(graphicForm.get(), TRect{0, 0, 0, 0});
  InstallKeys();
}

void TDrillForm::StartScanning() {
  const int mode = ScanMode();
  if (mode == 0 || !scan) return;
  if (mode == 1) scan->StartAutoStep(Launch().mainParams->scanningStep, true);
  scan->Start(2000);
  InstallKeys();
}

void TDrillForm::StopScanning() {
  if (!scan || ScanMode() == 0) return;
  scan->StopAutoStep();
  scan->Stop();
}

}  // namespace plugin
