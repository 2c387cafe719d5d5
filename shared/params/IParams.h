// IParams: the base of every settings object of the exercises. The plug-ins
// call these two operations through the main program's objects, so their
// order is part of the contract between deliverables.
#pragma once

#include "platform/Object.h"

class IParams : public TObject {
 public:
  // Writes the options into the settings store.
  virtual void Save() = 0;
  // Sets the defaults, then reads the options the settings store holds.
  virtual void Load() = 0;
};
