// The import's progress on the progress box.
#include "app/manager/BoxProgress.h"

#include "app/shell/ProgressBox.h"
#include "shared/ui/GraphicLabel.h"

namespace manager {

void BoxProgress::SetText(const UnicodeString& text) { box_.SetMessage(text); }

UnicodeString BoxProgress::Text() const { return box_.MessageLabel() ? box_.MessageLabel()->Text : UnicodeString(); }

void BoxProgress::SetThrottle(bool on) {
  box_.throttling = on;
  if (on) box_.lastChange = box_.clock();
}

}  // namespace manager
