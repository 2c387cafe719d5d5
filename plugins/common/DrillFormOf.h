// TDrillFormOf: a small drill's window frame typed by the drill's skin and
// settings classes. It makes the skin (which the frame owns), loads the
// skin's fixed group with the window and, at every launch, binds the
// launch's settings object and loads the skin's per-launch group. Without
// loadSkin no skin file is read, at construction or launch (tests fill the
// skin themselves).
#pragma once

#include "plugins/common/DrillForm.h"
#include "plugins/common/DrillLaunch.h"

namespace plugin {

template <class TSkin, class TParams>
class TDrillFormOf : public TDrillForm {
 public:
  // --- State, read by the tests and the component dump.
  TParams* params = nullptr;
  // The window's skin, which the frame owns.
  TSkin* skin = nullptr;

 protected:
  TDrillFormOf(TComponent* owner, CScreen& screenCopy, bool loadSkin, const TDrillFrame& frame)
      : TDrillFormOf(owner, screenCopy, loadSkin, frame, new TSkin()) {}

  // The launch's settings object as the frame's and the drill's, and the
  // skin's per-launch group loaded for it.
  void BindParams(IParams* settings) {
    params = static_cast<TParams*>(settings);
    BindLaunch(LaunchOf(params));
    if (loadSkin_) skin->LoadForParams(*params, screen);
  }

 private:
  TDrillFormOf(TComponent* owner, CScreen& screenCopy, bool loadSkin, const TDrillFrame& frame, TSkin* ownSkin)
      : TDrillForm(owner, screenCopy, loadSkin, frame, ownSkin), skin(ownSkin) {
    if (loadSkin) skin->Load(screen);
  }
};

}  // namespace plugin
