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
  // The launch's settings object; null before the first launch.
  TParams* Params() const { return params_; }
  // The window's skin, which the frame owns; the tests fill it themselves.
  TSkin* Skin() const { return skin_; }

  // The launch's settings object as the frame's and the drill's, and the
  // skin's per-launch group loaded for it: the launch's first step (a
  // bench deals a board with no launch after it).
  void BindParams(IParams* settings) {
    params_ = static_cast<TParams*>(settings);
    BindLaunch(LaunchOf(params_));
    if (loadSkin_) skin_->LoadForParams(*params_, screen_);
  }

 protected:
  TDrillFormOf(TComponent* owner, CScreen& screenCopy, bool loadSkin, const TDrillFrame& frame)
      : TDrillForm(owner, screenCopy, loadSkin, frame, std::make_unique<TSkin>()),
        skin_(static_cast<TSkin*>(&OwnPictures())) {
    if (loadSkin) skin_->Load(screen_);
  }

  TParams* params_ = nullptr;
  // Set once, with the window.
  TSkin* const skin_;
};

}  // namespace plugin
