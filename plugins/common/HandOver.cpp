// The drill window's switch of the screen with the host's window.
#include "plugins/common/HandOver.h"

#include <utility>

#include "platform/forms/Form.h"
#include "platform/window/WindowSystem.h"

namespace plugin {

CHandOver::CHandOver(TForm& window, TShowWindow showWindow) : window_(window), showWindow_(std::move(showWindow)) {
  timer_.SetInterval(kHandOverMs);
  timer_.OnTimer = [this](TObject*) { HideTimerTimer(); };
}

void CHandOver::Switch(TForm* hide, TForm* show) {
  timer_.SetEnabled(false);
  if (show == &window_) {
    if (!showWindow_()) return;
    // What was pressed before the drill came up was meant for the host (the
    // second click of a double click on its start button): it must not
    // answer the drill's first step.
    platform::DropWaitingPresses();
  } else if (show) {
    show->Show();
  }
  formToHide_ = hide;
  formShown_ = show;
  timer_.SetEnabled(true);
}

void CHandOver::HideTimerTimer() {
  timer_.SetEnabled(false);
  if (!formToHide_ || !formShown_ || !formToHide_->Visible() || !formShown_->Visible()) return;
  TForm* const hidden = formToHide_;
  hidden->Hide();
  formToHide_ = nullptr;
  formShown_ = nullptr;
  if (OnHidden) OnHidden(hidden);
}

}  // namespace plugin
