// The main window's options panel: its building and the display-mode change.
#include "app/setup/ResourcesTab.h"
#include "app/shell/MainForm.h"
#include "app/shell/OptionsPanel.h"
#include "app/shell/ShowPanel.h"
#include "shared/model/Library.h"
#include "shared/model/MainParams.h"
#include "shared/ui/GraphicCheckRadio.h"

namespace shell {

// The patients tab has to exist before this runs, because its button and list are read here once;
// the show panel may come later, since the step hook looks it up at each call.
void TMainForm::BuildOptionsPanel() {
  OptionsPanel::Hooks hooks;
  hooks.scanningButton = patientsTab_ ? patientsTab_->ScanningButton() : nullptr;
  // The step is the show exercise's setting: without its panel the step
  // controls change nothing.
  hooks.scanningStep = [this]() -> int32_t* { return showPanel_ && MainParams ? &MainParams->scanningStep : nullptr; };
  hooks.optionsChanged = [this](TObject* sender) { OnOptionsChanged(sender); };
  hooks.import = [this](TObject* sender) { ImportResources(sender); };
  optionsPanel_ = std::make_unique<OptionsPanel>(*frame_, *skin_, *startup_.screen, MarginX(), MarginY(),
                                                 std::move(hooks));
  // Without settings the panel is still built but stays unbound.
  if (CMainParams* settings = data_->Settings())
    optionsPanel_->Bind(*settings, patientsTab_ ? patientsTab_->List() : nullptr);
}

void TMainForm::OnOptionsChanged(TObject* sender) {
  const auto* radio = dynamic_cast<const CGraphicCheckRadio*>(sender);
  // Only a check radio whose state is 1 gets past here, so a radio that was just unchecked causes
  // no reload.
  if (!radio || radio->Checked() != 1) return;
  if (resourcesTab_) resourcesTab_->RefreshGroupChecks();
  CMainParams* settings = data_->Settings();
  if (!settings) return;
  settings->mediaTypeMode = settings->MediaTypeMode();
  if (model::Library* library = data_->LoadedLibrary())
    library->ChangeExcludedMediaTypes(settings->ExcludedMediaTypes());
  // Comes last so that the displays reload after the library's excluded media types have changed;
  // without settings it is not reached.
  if (resourcesTab_) resourcesTab_->ReloadDisplays();
}

}  // namespace shell
