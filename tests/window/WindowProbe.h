// What the window test module offers the test program: a window created by
// the module's own code, whose procedure records what reaches it.
#pragma once

#include <string>
#include <vector>

#include "platform/window/Messages.h"

class IWindowProbe {
 public:
  virtual ~IWindowProbe() = default;
  virtual platform::WindowId OpenWindow() = 0;
  virtual void CloseWindow() = 0;
  // "down x y", "up x y", "move x y", "deferred", "periodic n" in arrival order.
  virtual std::vector<std::string> Events() const = 0;
  // An address inside the module, to tell its code from the program's.
  virtual const void* ModuleCodeAddress() const = 0;
};
