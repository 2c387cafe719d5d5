// The exceptions of the database layer and of the SQLite access layer.
#pragma once

#include "platform/Exception.h"

class EDatabase : public Exception {
 public:
  using Exception::Exception;
  UnicodeString ClassName() const override { return L"EDatabase"; }
};

// CDBF::CheckDatabaseVersion throws this when an application code is set but the connection is
// closed.
class EConnectionNotOpen : public Exception {
 public:
  EConnectionNotOpen() : Exception(L"Connection have to be open !") {}
  using Exception::Exception;
  UnicodeString ClassName() const override { return L"EConnectionNotOpen"; }
};

// Unlike the two classes above it does not inherit the constructors of Exception, so its text is
// fixed.
class EWrongNumbersOfColumns : public Exception {
 public:
  EWrongNumbersOfColumns() : Exception(L"Wrong Numbers of Columns") {}
  UnicodeString ClassName() const override { return L"EWrongNumbersOfColumns"; }
};
