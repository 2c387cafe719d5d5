// Stands in for the class library's root class TObject: the common base of
// objects that are carried through untyped slots (the data of list and combo
// items) and deleted through it.
// Supports: deletion through the base. Leaves out: run-time class
// information beyond C++'s own, and every other TObject method.
#pragma once

#include "platform/Api.h"

class RIVO_API TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  virtual ~TObject();
};
