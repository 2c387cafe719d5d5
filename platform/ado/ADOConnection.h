// Stands in for ADO's connection to a Jet database (TADOConnection) with the
// Jet engine itself replaced by SQLite.
// Supports: the connection string's "Data Source", "Jet OLEDB:System
// Database" and "Mode=Share Deny ..." parts; opening with a user and password
// checked against the workgroup file; exclusive opening (a second process gets
// an "in use" error); transactions with their nesting level, an inner one being
// a savepoint of the outer; the Polish text collation "POLISH"; the SQL
// function rivo_selected of an id selection (IdSelection.h); foreign keys,
// WAL journal and full synchronisation at every open.
// Leaves out: providers, login prompts, asynchronous work, cursors on the
// server, schema queries, other share modes than the exclusive one.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/Api.h"
#include "platform/Text.h"

struct sqlite3;
class TIdSelection;

namespace platform::ado {
// A command or dataset that holds engine statements on a connection; the
// connection releases them before it closes, so no statement keeps the file
// locked after Close.
class Client {
 public:
  virtual void ReleaseStatements() = 0;
  virtual void ConnectionGone() = 0;

 protected:
  ~Client() = default;
};
}  // namespace platform::ado

class RIVO_API TADOConnection {
 public:
  TADOConnection();
  virtual ~TADOConnection();
  TADOConnection(const TADOConnection&) = delete;
  TADOConnection& operator=(const TADOConnection&) = delete;

  UnicodeString ConnectionString;
  bool KeepConnection = false;
  bool LoginPrompt = false;

  // Raises EOleException with a clear message when the data file or the
  // workgroup file is missing or damaged, the user is unknown or the password
  // wrong (the message never holds the password), or the file is in use.
  void Open(const UnicodeString& user, const UnicodeString& password);
  // Starts the password check of the next Open with the same user and
  // password on a thread of its own (platform::workgroup::CheckUserAhead),
  // so that work that reads no data can go on beside it.
  void CheckUserAhead(const UnicodeString& user, const UnicodeString& password) const;
  void Close();
  bool Connected() const { return db_ != nullptr; }

  // The engine's page cache setting of this connection as the engine reads
  // it: pages when positive, KiB when negative (0 when closed or when the
  // engine does not answer). Setting it on a closed connection does nothing.
  int CacheSize() const;
  void SetCacheSize(int setting);

  // BeginTrans returns the nesting level after beginning.
  int BeginTrans();
  // Raises when the outermost commit failed; nothing of it is then stored,
  // now or after the program is killed.
  void CommitTrans();
  void RollbackTrans();
  bool InTransaction() const { return level_ > 0; }
  int TransactionLevel() const { return level_; }

  // What the connection string names, resolved; empty before Open.
  const std::filesystem::path& DataFile() const { return dataFile_; }

  // For the commands and datasets of this layer.
  sqlite3* Handle() const;
  TIdSelection* IdSelection() const { return idSelection_; }
  void Attach(platform::ado::Client* client);
  void Detach(platform::ado::Client* client);
  // After a failed statement: the engine may have ended the transaction.
  void SyncTransactionState();

 private:
  friend class TIdSelection;
  void Exec(const char* sql);
  void DropRefusedCommit();

  sqlite3* db_ = nullptr;
  // The ids of rivo_selected() (see IdSelection.h); null when none.
  TIdSelection* idSelection_ = nullptr;
  int level_ = 0;
  std::filesystem::path dataFile_;
  std::vector<platform::ado::Client*> clients_;
};
