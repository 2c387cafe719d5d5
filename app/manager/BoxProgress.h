// The import's steps shown on the main window's progress box: the texts go
// to its message line under the box's own throttle, which the import turns
// on around its loops.
#pragma once

#include "app/manager/PackageImport.h"

class ProgressBox;

namespace manager {

class BoxProgress : public ImportProgress {
 public:
  explicit BoxProgress(ProgressBox& box) : box_(box) {}
  void SetText(const UnicodeString& text) override;
  UnicodeString Text() const override;
  // On: the time is stored, so the first throttled text waits its interval.
  void SetThrottle(bool on) override;

 private:
  ProgressBox& box_;
};

}  // namespace manager
