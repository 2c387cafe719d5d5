// The object the test module hands out through getInterface: every call
// crosses into the module's own code, as the host's calls on IExternTab do.
#pragma once

#include "platform/Text.h"

class ILinkProbe {
 public:
  virtual ~ILinkProbe() = default;
  virtual const void* CommonFunctionAddress() const = 0;
  virtual int BumpSharedState() = 0;
  virtual int ShowMessage(const UnicodeString& text) = 0;
  [[noreturn]] virtual void ThrowWrapped() = 0;
};
