// TDrillFormOf: a small drill's window frame typed by the drill's skin and
// settings classes. It makes the skin (which the frame owns) before the
// frame is built and names it `skin` once the frame holds it, loads the
// skin's fixed group with the window and, at every launch, binds the
// launch's settings object and loads the skin's per-launch group. Without
// loadSkin no skin file is read, at construction or launch (tests fill the
// skin themselves).
#pragma once

#include <memory>

#include "plugins/common/DrillForm.h"
#include "plugins/common/DrillLaunch.h"

namespace plugin {

template <class TSkin, class TParams>
class TDrillFormOf : public TDrillForm {
 public:
  // --- State, read by the tests and the component dump.
  TParams* params = nullptr;
  // The window's skin, which the frame owns; set once, with the window.
  TSkin* const skin;

 protected:
  TDrillFormOf(TComponent* owner, CScreen& screenCopy, bool loadSkin, const TDrillFrame& frame)
      : TDrillForm(owner, screenCopy, loadSkin, frame, std::make_unique<TSkin>()),
        skin(static_cast<TSkin*>(&OwnPictures())) {
    if (loadSkin) skin->Load(screen);
  }

  // The launch's settings object as the frame's and the drill's, and the
  // skin's per-launch group loaded for it.
  void BindParams(IParams* settings) {
    params = static_cast<TParams*>(settings);
    BindLaunch(LaunchOf(params));
    if (loadSkin_) skin->LoadForParams(*params, screen);
  }
};

}  // namespace plugin
