/*
 * Runs one SQL statement and reads its rows forward, converting each column's value to the type
 * the caller asks for. Open prepares the text from SelectText, binds the parameters, builds one
 * field per column and steps to the first row; Next and First move from there. Fields hold no
 * data: they read the dataset's statement at its current row, so stmt_ and eof_ decide what they
 * return. When the connection releases the statement from outside, the remaining fields read as
 * NULL.
 */
#include "platform/ado/ADODataSet.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/ado/OleException.h"
#include "platform/ado/SqliteSupport.h"

namespace {

bool Has(const std::string& upper, const char* part) { return upper.find(part) != std::string::npos; }

// The first test that matches the upper-cased name wins. BIT must match whole: "bigint" becomes
// BIGINT, fails that test and reaches INT, so it is an integer.
TFieldType FromDeclaredType(const char* declared) {
  if (!declared || !*declared) return ftUnknown;
  std::string t;
  for (const char* p = declared; *p; ++p) t += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  if (Has(t, "BOOL") || Has(t, "YESNO") || t == "BIT") return ftBoolean;
  if (Has(t, "DATE") || Has(t, "TIME")) return ftDateTime;
  if (Has(t, "CURRENCY") || Has(t, "MONEY")) return ftCurrency;
  if (Has(t, "INT") || Has(t, "COUNTER")) return ftInteger;
  if (Has(t, "MEMO")) return ftWideMemo;
  if (Has(t, "CHAR") || Has(t, "TEXT") || Has(t, "CLOB")) return ftWideString;
  if (Has(t, "REAL") || Has(t, "FLOA") || Has(t, "DOUB")) return ftFloat;
  if (Has(t, "GUID")) return ftGuid;
  if (Has(t, "BLOB") || Has(t, "BINARY")) return ftBlob;
  return ftUnknown;
}

// The text of a value as UTF-8; empty for NULL.
std::string_view Text(sqlite3_value* value) {
  // The text call comes first: it converts the value to UTF-8, and the byte count is then that of
  // the converted text.
  const unsigned char* text = sqlite3_value_text(value);
  if (!text) return {};
  return {reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_value_bytes(value))};
}

}  // namespace

TField::TField(TADODataSet* owner, int index, UnicodeString name, TFieldType declared)
    : owner_(owner), index_(index), name_(std::move(name)), declared_(declared) {}

TFieldType TFieldValue::TypeOfValue() const {
  switch (StorageClass()) {
    case SQLITE_NULL: return declared_;
    case SQLITE_INTEGER: return ftInteger;
    case SQLITE_FLOAT: return ftFloat;
    case SQLITE_TEXT: return ftWideString;
    default: return ftBlob;
  }
}

UnicodeString TFieldValue::AsString() const { return value_ ? platform::Utf8ToWide(Text(value_)) : L""; }

std::string_view TFieldValue::AsUtf8() const { return value_ ? Text(value_) : std::string_view(); }

// Text is true only as -1, 1 or true in any case, so the text 2 is false while the number 2 is
// true.
bool TFieldValue::AsBoolean() const {
  switch (StorageClass()) {
    case SQLITE_NULL: return false;
    case SQLITE_TEXT: {
      UnicodeString s = AsString();
      return s == L"-1" || s == L"1" || platform::EqualsNoCase(s, L"true");
    }
    default: return sqlite3_value_double(value_) != 0.0;
  }
}

TDateTime TFieldValue::AsDateTime() const {
  switch (StorageClass()) {
    case SQLITE_NULL: return 0.0;
    case SQLITE_TEXT: {
      auto value = platform::IsoToDateTime(Text(value_));
      return value ? *value : 0.0;
    }
    // A number in a date column is a day number already.
    default: return sqlite3_value_double(value_);
  }
}

TADODataSet::TADODataSet() = default;

TADODataSet::~TADODataSet() {
  ReleaseStatements();
  if (connection_) connection_->Detach(this);
}

void TADODataSet::SetConnection(TADOConnection* connection) {
  if (connection == connection_) return;
  Close();
  if (connection_) connection_->Detach(this);
  connection_ = connection;
  if (connection_) connection_->Attach(this);
}

void TADODataSet::Open() {
  Close();
  if (!connection_) throw EOleException(L"Zbiór danych nie ma połączenia z bazą danych.");
  sqlite3* db = connection_->Handle();
  stmt_ = platform::ado::PrepareOne(db, SelectText());
  if (TParameters* params = SelectParameters()) params->BindTo(stmt_);
  int columns = sqlite3_column_count(stmt_);
  for (int i = 0; i < columns; ++i) {
    fields_.push_back(std::make_unique<TField>(this, i, platform::Utf8ToWide(sqlite3_column_name(stmt_, i)),
                                               FromDeclaredType(sqlite3_column_decltype(stmt_, i))));
  }
  try {
    Step();
  } catch (...) {
    Close();
    throw;
  }
}

// Destroys the fields, so pointers from FindField and FieldByName end here, and at Open too, which
// closes first.
void TADODataSet::Close() {
  ReleaseStatements();
  fields_.clear();
}

void TADODataSet::First() {
  if (!stmt_) throw EOleException(L"Zbiór danych nie jest otwarty.");
  // The reset keeps the bound parameters; the step then runs the query anew.
  sqlite3_reset(stmt_);
  Step();
}

void TADODataSet::Next() {
  // Stepping a finished statement again would restart it from the first row, so at the end this
  // does nothing.
  if (!stmt_ || eof_) return;
  Step();
}

void TADODataSet::Step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) {
    eof_ = false;
    return;
  }
  eof_ = true;
  if (rc != SQLITE_DONE) {
    // The message is copied before the reset and the transaction check, which may change the
    // engine's last error.
    UnicodeString message = platform::ado::EngineMessage(sqlite3_db_handle(stmt_));
    sqlite3_reset(stmt_);
    connection_->SyncTransactionState();
    throw EOleException(message);
  }
}

// Of two columns with the same name the first wins; Field reaches the second by position.
TField* TADODataSet::FindField(const UnicodeString& name) {
  for (auto& f : fields_) {
    if (platform::EqualsNoCase(f->FieldName(), name)) return f.get();
  }
  return nullptr;
}

TField& TADODataSet::FieldByName(const UnicodeString& name) {
  if (TField* f = FindField(name)) return *f;
  throw EOleException(L"Zbiór danych nie ma pola " + name + L".");
}

void TADODataSet::ReleaseStatements() {
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
  eof_ = true;
}

// Clearing the pointer keeps the destructor and SetConnection from calling Detach on a connection
// that has gone.
void TADODataSet::ConnectionGone() {
  ReleaseStatements();
  connection_ = nullptr;
}

TADOQuery::~TADOQuery() = default;

void TADOQuery::SetSQL(const UnicodeString& sql) {
  Close();
  sql_ = sql;
  params_.ParseFrom(sql);
}

TADOTable::~TADOTable() = default;

UnicodeString TADOTable::SelectText() const {
  UnicodeString quoted;
  // A quote in the name is doubled, so a"b becomes "a""b" and stays one identifier.
  for (wchar_t c : TableName) quoted += c == L'"' ? UnicodeString(L"\"\"") : UnicodeString(1, c);
  return L"select * from \"" + quoted + L"\"";
}
