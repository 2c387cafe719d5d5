// Stands in for ADO's datasets: a query (TADOQuery) and a table opened by
// name (TADOTable), read forward row by row with fields found by name.
// Supports: open, first, next, end of rows, fields by name (case-insensitive)
// with the data type their column declares. Leaves out: editing through the
// dataset, bookmarks, filters, record counts, going backwards.
//
// Field types come from the declared column type: INT/COUNTER integer,
// BOOL/YESNO/BIT boolean, DATE/TIME date-time (stored as ISO text), CHAR/TEXT
// text, MEMO memo, REAL/FLOAT/DOUBLE float, CURRENCY/MONEY currency, BLOB and
// GUID binary; a column without a declared type (an expression) takes the
// type of its value. So every non-NULL value of the schema reads with a kind.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include "platform/Api.h"
#include "platform/ado/ADOCommand.h"

class TADODataSet;

// The value of a field on the current row, asked of the engine once, for
// code that reads one value several ways (whether it is NULL, its type,
// its reading); valid until the dataset moves. Off a row it reads as NULL.
class RIVO_API TFieldValue {
 public:
  TFieldValue(sqlite3_value* value, TFieldType declared) : value_(value), declared_(declared) {}
  TFieldType DataType() const { return declared_ != ftUnknown ? declared_ : TypeOfValue(); }
  bool IsNull() const { return StorageClass() == SQLITE_NULL; }
  // Whether the engine holds a number (an integer or a real): only a number
  // compares with a number by value; the engine orders a text or a blob
  // after every number.
  bool IsNumber() const {
    const int storage = StorageClass();
    return storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
  }
  UnicodeString AsString() const;
  // The text as the engine holds it, for code that compares it as the
  // engine's collations do; valid until the dataset moves.
  std::string_view AsUtf8() const;
  int32_t AsInteger() const { return value_ ? static_cast<int32_t>(sqlite3_value_int64(value_)) : 0; }
  double AsFloat() const { return value_ ? sqlite3_value_double(value_) : 0.0; }
  bool AsBoolean() const;
  TDateTime AsDateTime() const;

 private:
  // The engine's storage class; NULL off a row.
  int StorageClass() const { return value_ ? sqlite3_value_type(value_) : SQLITE_NULL; }
  // The type of an expression column's value.
  TFieldType TypeOfValue() const;

  sqlite3_value* value_;
  TFieldType declared_;
};

class RIVO_API TField {
 public:
  TField(TADODataSet* owner, int index, UnicodeString name, TFieldType declared);
  const UnicodeString& FieldName() const { return name_; }
  inline TFieldValue Value() const;
  TFieldType DataType() const { return Value().DataType(); }
  bool IsNull() const { return Value().IsNull(); }
  UnicodeString AsString() const { return Value().AsString(); }
  std::string_view AsUtf8() const { return Value().AsUtf8(); }
  int32_t AsInteger() const { return Value().AsInteger(); }
  double AsFloat() const { return Value().AsFloat(); }
  bool AsBoolean() const { return Value().AsBoolean(); }
  TDateTime AsDateTime() const { return Value().AsDateTime(); }

 private:
  TADODataSet* owner_;
  int index_;
  UnicodeString name_;
  TFieldType declared_;
};

class RIVO_API TADODataSet : private platform::ado::Client {
 public:
  TADODataSet();
  virtual ~TADODataSet();
  TADODataSet(const TADODataSet&) = delete;
  TADODataSet& operator=(const TADODataSet&) = delete;

  void SetConnection(TADOConnection* connection);
  TADOConnection* Connection() const { return connection_; }

  // Raises EOleException with the engine's message when the text fails.
  void Open();
  void Close();
  bool Active() const { return stmt_ != nullptr; }
  void First();
  void Next();
  bool Eof() const { return eof_; }
  // Null when the dataset has no such column.
  TField* FindField(const UnicodeString& name);
  // Raises EOleException when the dataset has no such column.
  TField& FieldByName(const UnicodeString& name);
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  // The column at a position, in the order of the statement.
  TField& Field(int index) { return *fields_.at(static_cast<size_t>(index)); }

 protected:
  virtual UnicodeString SelectText() const = 0;
  virtual TParameters* SelectParameters() { return nullptr; }

 private:
  friend class TField;
  void Step();
  void ReleaseStatements() override;
  void ConnectionGone() override;

  TADOConnection* connection_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  bool eof_ = true;
  std::vector<std::unique_ptr<TField>> fields_;
};

class RIVO_API TADOQuery : public TADODataSet {
 public:
  ~TADOQuery() override;
  // Setting the text forgets every parameter value.
  void SetSQL(const UnicodeString& sql);
  const UnicodeString& SQL() const { return sql_; }
  TParameters& Parameters() { return params_; }

 protected:
  UnicodeString SelectText() const override { return sql_; }
  TParameters* SelectParameters() override { return &params_; }

 private:
  UnicodeString sql_;
  TParameters params_;
};

class RIVO_API TADOTable : public TADODataSet {
 public:
  ~TADOTable() override;
  UnicodeString TableName;
  // Tables are only ever read through this layer; the flag is kept for the
  // callers that set it.
  bool ReadOnly = true;

 protected:
  UnicodeString SelectText() const override;
};

// A loader reads every column of every row, so these calls are most of what
// building its records costs: a field asks the engine for its value once,
// and every reading of that value asks the value alone (the engine reads a
// NULL as 0, 0.0 and no text, which are a NULL field's readings too). The
// engine's value of a column is read directly: each connection is used by
// one thread and opened without the engine's per-call lock.
inline TFieldValue TField::Value() const {
  const bool onRow = owner_->stmt_ && !owner_->eof_;
  return {onRow ? sqlite3_column_value(owner_->stmt_, index_) : nullptr, declared_};
}
