// Stands in for ADO's command (TADOCommand) and its named parameters.
// Supports: SQL text with ":name" parameters found by name without regard to
// case (an unknown name raises), values given as Variants (an unset parameter
// writes NULL), execution of one statement with any result rows discarded,
// the number of rows the last execution changed (ADO's RecordsAffected).
// Leaves out: stored procedures, output parameters, several statements in one
// text, asynchronous execution.
#pragma once

#include <memory>
#include <vector>

#include "platform/Api.h"
#include "platform/ado/ADOConnection.h"
#include "platform/ado/Variant.h"

struct sqlite3_stmt;

class RIVO_API TParameter {
 public:
  explicit TParameter(UnicodeString name) : Name(std::move(name)) {}
  UnicodeString Name;
  Variant Value;
};

// The parameters of one SQL text, parsed from it when the text is set.
class RIVO_API TParameters {
 public:
  void ParseFrom(const UnicodeString& sql);
  // Raises EOleException when the text has no parameter of that name.
  TParameter& ParamByName(const UnicodeString& name);
  TParameter* FindParam(const UnicodeString& name);
  size_t Count() const { return items_.size(); }
  // Binds every set value to the statement, after clearing what an earlier
  // execution bound.
  void BindTo(sqlite3_stmt* stmt);

 private:
  std::vector<TParameter> items_;
};

class RIVO_API TADOCommand : private platform::ado::Client {
 public:
  TADOCommand();
  virtual ~TADOCommand();
  TADOCommand(const TADOCommand&) = delete;
  TADOCommand& operator=(const TADOCommand&) = delete;

  void SetConnection(TADOConnection* connection);
  TADOConnection* Connection() const { return connection_; }
  // Setting the text, even the same one, forgets every parameter value.
  void SetCommandText(const UnicodeString& sql);
  const UnicodeString& CommandText() const { return text_; }
  TParameters& Parameters() { return params_; }
  bool Prepared = false;

  // Compiles the text without running it; raises EOleException with the
  // engine's message when the engine refuses it.
  void Prepare();
  // Raises EOleException with the engine's message when the statement fails.
  void Execute();
  // The rows that the last successful Execute inserted, updated or deleted.
  int RowsAffected() const { return rowsAffected_; }

 private:
  void ReleaseStatements() override;
  void ConnectionGone() override;

  TADOConnection* connection_ = nullptr;
  UnicodeString text_;
  TParameters params_;
  sqlite3_stmt* stmt_ = nullptr;
  int rowsAffected_ = 0;
};
