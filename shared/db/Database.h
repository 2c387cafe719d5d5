// The one connection to the main database (CDatabase): builds the connection
// string from the start folder, opens it with the database user and password,
// and hands out commands, queries and tables bound to it.
//
// Member order is shared by every deliverable (the plug-ins reach the
// connection through the main program's object).
#pragma once

#include <memory>

#include "platform/Text.h"
#include "platform/ado/ADOCommand.h"
#include "platform/ado/ADOConnection.h"
#include "platform/ado/ADODataSet.h"

class TComponent;

class CDatabase {
 public:
  // Does not open the connection. The start folder is the current folder now.
  CDatabase(TComponent* owner, bool shareDeny, const UnicodeString& userName, const UnicodeString& password);
  ~CDatabase();
  CDatabase(const CDatabase&) = delete;
  CDatabase& operator=(const CDatabase&) = delete;

  // Lets the engine's error pass unchanged: a missing, damaged or locked
  // data file, a missing workgroup file, a wrong user or password.
  TADOConnection* Open();
  // Starts the password check of the next Open beside the caller's work
  // (TADOConnection::CheckUserAhead); opens nothing.
  void CheckUserAhead();
  void Close();
  // Each is bound to the connection and belongs to the caller: the owner is
  // always null in this system, and the component tree owns none of them.
  std::unique_ptr<TADOTable> NewTable();
  std::unique_ptr<TADOQuery> NewQuery();
  std::unique_ptr<TADOCommand> NewCommand();

  TADOConnection* Connection() const { return connection.get(); }
  const UnicodeString& ConnectionString() const { return connectionString; }
  const UnicodeString& StartFolder() const { return startFolder; }
  const UnicodeString& FileName() const { return fileName; }

 private:
  TComponent* owner = nullptr;
  UnicodeString connectionString;
  UnicodeString userName;
  UnicodeString password;
  UnicodeString startFolder;
  UnicodeString fileName;
  std::unique_ptr<TADOConnection> connection;
};
