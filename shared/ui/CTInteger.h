// A boxed integer: the data object of list and combo items, deleted by the
// item that carries it.
#pragma once

#include "platform/Object.h"

class CTInteger : public TObject {
 public:
  explicit CTInteger(int value) : value_(value) {}
  int GetValue() const { return value_; }

 private:
  int value_ = 0;
};
