// Stands in for the error the class library raises when the database engine
// behind ADO refuses a call (EOleException): the engine's own message.
// Supports: the message text. Leaves out: HRESULT codes, help files.
#pragma once

#include "platform/Api.h"
#include "platform/Exception.h"

class RIVO_API EOleException : public Exception {
 public:
  using Exception::Exception;
  ~EOleException() override;
  UnicodeString ClassName() const override;
};
