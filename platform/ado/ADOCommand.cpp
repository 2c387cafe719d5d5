/*
 * Runs one SQL statement with named parameters over a shared connection. Setting the text scans it
 * for parameter names; Execute then compiles it if needed, binds the values, steps it to the end
 * and keeps the change count. The compiled statement is reused across executions until the text or
 * connection changes, or the connection closes. The command attaches itself to its connection,
 * which calls back to have the statement finalized before the database handle goes.
 */
#include "platform/ado/ADOCommand.h"

#include <string>

#include "platform/ado/OleException.h"
#include "platform/ado/SqliteSupport.h"

namespace {

bool IsNameChar(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_';
}

void Bind(sqlite3_stmt* stmt, int index, const Variant& v) {
  switch (v.type) {
    case Variant::Type::Empty:
      break;  // left unbound: the column is written as NULL
    case Variant::Type::Integer:
    case Variant::Type::Boolean:
      sqlite3_bind_int(stmt, index, v.integer);
      break;
    case Variant::Type::Double:
      sqlite3_bind_double(stmt, index, v.number);
      break;
    // The UTF-8 copy dies at the end of this case, so SQLITE_TRANSIENT makes the engine take its
    // own copy.
    case Variant::Type::String: {
      std::string text = platform::WideToUtf8(v.text);
      sqlite3_bind_text(stmt, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    case Variant::Type::Date: {
      std::string text = platform::DateTimeToIso(v.number);
      sqlite3_bind_text(stmt, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
  }
}

}  // namespace

void TParameters::ParseFrom(const UnicodeString& sql) {
  items_.clear();
  // Names after a colon, outside quoted texts, names and comments, as the
  // engine itself finds them.
  for (size_t i = 0; i < sql.size(); ++i) {
    wchar_t c = sql[i];
    // A doubled quote needs no special case: in 'it''s' the scan stops at the second quote, and
    // the next one opens a new quoted run. An unclosed quote ends the scan.
    if (c == L'\'' || c == L'"' || c == L'[' || c == L'`') {
      wchar_t close = c == L'[' ? L']' : c;
      size_t end = sql.find(close, i + 1);
      i = end == UnicodeString::npos ? sql.size() : end;
    } else if (c == L'-' && i + 1 < sql.size() && sql[i + 1] == L'-') {
      size_t end = sql.find(L'\n', i);
      i = end == UnicodeString::npos ? sql.size() : end;
    } else if (c == L':' && i + 1 < sql.size() && IsNameChar(sql[i + 1])) {
      size_t end = i + 1;
      while (end < sql.size() && IsNameChar(sql[end])) ++end;
      UnicodeString name = sql.substr(i + 1, end - i - 1);
      // A name used twice, even in different case, gets one entry, so one value serves every
      // occurrence.
      if (!FindParam(name)) items_.emplace_back(name);
      i = end - 1;
    }
  }
}

TParameter* TParameters::FindParam(const UnicodeString& name) {
  for (TParameter& p : items_) {
    if (platform::EqualsNoCase(p.Name, name)) return &p;
  }
  return nullptr;
}

TParameter& TParameters::ParamByName(const UnicodeString& name) {
  if (TParameter* p = FindParam(name)) return *p;
  throw EOleException(L"Parametr " + name + L" nie występuje w poleceniu.");
}

void TParameters::BindTo(sqlite3_stmt* stmt) {
  sqlite3_clear_bindings(stmt);
  int count = sqlite3_bind_parameter_count(stmt);
  for (int i = 1; i <= count; ++i) {
    const char* name = sqlite3_bind_parameter_name(stmt, i);
    if (!name) continue;
    // The engine's name includes its prefix character, so ":id" is looked up as "id".
    TParameter* p = FindParam(platform::Utf8ToWide(name + 1));
    if (p) Bind(stmt, i, p->Value);
  }
}

TADOCommand::TADOCommand() = default;

TADOCommand::~TADOCommand() {
  ReleaseStatements();
  if (connection_) connection_->Detach(this);
}

void TADOCommand::SetConnection(TADOConnection* connection) {
  if (connection == connection_) return;
  ReleaseStatements();
  if (connection_) connection_->Detach(this);
  connection_ = connection;
  if (connection_) connection_->Attach(this);
}

void TADOCommand::SetCommandText(const UnicodeString& sql) {
  if (sql != text_) ReleaseStatements();
  text_ = sql;
  params_.ParseFrom(sql);
}

void TADOCommand::Prepare() {
  if (!connection_) throw EOleException(L"Polecenie nie ma połączenia z bazą danych.");
  if (!stmt_) stmt_ = platform::ado::PrepareOne(connection_->Handle(), text_);
}

void TADOCommand::Execute() {
  Prepare();
  sqlite3* db = connection_->Handle();
  // The engine refuses new bindings on a statement that is still mid-run, so the reset comes
  // first.
  sqlite3_reset(stmt_);
  params_.BindTo(stmt_);
  int rc;
  while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) {
    // The message is read before the reset and other engine calls can replace it. A failure may
    // also have rolled back the whole transaction, so the connection's nesting level is brought in
    // line before the throw.
    UnicodeString message = platform::ado::EngineMessage(db);
    sqlite3_reset(stmt_);
    connection_->SyncTransactionState();
    throw EOleException(message);
  }
  rowsAffected_ = sqlite3_changes(db);
  sqlite3_reset(stmt_);
}

void TADOCommand::ReleaseStatements() {
  // Finalizing null does nothing, so repeated calls are harmless.
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
}

// Called while the connection's destructor walks its client list, so this must not call Detach,
// which would change that list.
void TADOCommand::ConnectionGone() {
  ReleaseStatements();
  connection_ = nullptr;
}
