// ENoFound: raised by the word drawer when a pair or a media type it is
// bound to has nothing to offer. The program's error handler knows it by its
// class name and tells the therapist to choose more material.
#pragma once

#include "platform/Exception.h"

class ENoFound : public Exception {
 public:
  using Exception::Exception;
  UnicodeString ClassName() const override { return L"ENoFound"; }
};
