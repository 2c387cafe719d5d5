// EReadSzablon: raised by the readers of template files when a template's
// file cannot be read. The main window's handler knows it by its class name.
#pragma once

#include "platform/Exception.h"

class EReadSzablon : public Exception {
 public:
  EReadSzablon() : Exception(L"Błąd podczas odczytu szablonu !") {}
  UnicodeString ClassName() const override { return L"EReadSzablon"; }
};
