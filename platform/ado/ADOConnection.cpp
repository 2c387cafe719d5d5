#include "platform/ado/ADOConnection.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/ErrorTexts.h"
#include "platform/Paths.h"
#include "platform/ado/OleException.h"
#include "platform/ado/SqliteSupport.h"
#include "platform/ado/Workgroup.h"

namespace fs = std::filesystem;

namespace {

UnicodeString Trim(const UnicodeString& s) {
  size_t b = s.find_first_not_of(L" \t");
  if (b == UnicodeString::npos) return {};
  size_t e = s.find_last_not_of(L" \t");
  return s.substr(b, e - b + 1);
}

struct ConnectionParts {
  UnicodeString dataSource;
  UnicodeString systemDatabase;
  bool exclusive = false;
};

ConnectionParts Parse(const UnicodeString& text) {
  ConnectionParts parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(L';', start);
    if (end == UnicodeString::npos) end = text.size();
    UnicodeString item = text.substr(start, end - start);
    size_t eq = item.find(L'=');
    if (eq != UnicodeString::npos) {
      UnicodeString key = platform::LowerCase(Trim(item.substr(0, eq)));
      UnicodeString value = Trim(item.substr(eq + 1));
      if (key == L"data source") parts.dataSource = value;
      if (key == L"jet oledb:system database") parts.systemDatabase = value;
      if (key == L"mode") {
        UnicodeString mode = platform::LowerCase(value);
        parts.exclusive = mode.find(L"share deny write") != UnicodeString::npos ||
                          mode.find(L"share exclusive") != UnicodeString::npos;
      }
    }
    start = end + 1;
  }
  return parts;
}


UnicodeString InUseMessage(const fs::path& file) {
  return L"Baza danych " + platform::PathToWide(file) + L" jest w użyciu przez inny program.";
}

// The database's copies from before each upgrade are kept beside it.
UnicodeString DamagedMessage(const fs::path& file) {
  return L"Plik " + platform::PathToWide(file) + L" jest uszkodzony albo nie jest bazą danych. Kopie zapasowe bazy są " +
         L"w folderze " + platform::PathToWide(platform::ResolvePath(file.parent_path(), L"Data\\backupDb")) + L".";
}

// The engine writes its log and shared-memory files beside the database,
// and the database itself: without the right to write either, the open fails
// with no more than an I/O error. Names the one that cannot be written, or
// nothing when both can.
UnicodeString WriteRefusal(const fs::path& file) {
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  const UnicodeString opening = L"Nie można otworzyć bazy danych \"" + platform::PathToWide(file) + L"\": ";
  if (::access(folder.c_str(), W_OK) != 0)
    return opening + L"nie można zapisywać w folderze \"" + platform::PathToWide(folder) + L"\" (" +
           platform::SystemErrorText(errno) + L"), a program zapisuje tam pliki robocze bazy. Nadaj prawo zapisu do " +
           L"tego folderu albo przenieś instalację tam, gdzie można zapisywać.";
  if (::access(file.c_str(), W_OK) != 0)
    return opening + L"plik jest tylko do odczytu (" + platform::SystemErrorText(errno) + L"). Nadaj mu prawo zapisu.";
  return {};
}

// A database file starts with the engine's header. The engine would take an
// empty file for a new database and write one into it; a file without the
// header is no database at all. Read, never written.
bool HasDatabaseHeader(const fs::path& file) {
  static constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  char head[sizeof kHeader] = {};
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;  // the engine's own open reports it
  const ssize_t n = ::read(fd, head, sizeof head);
  ::close(fd);
  return n == static_cast<ssize_t>(sizeof head) && std::memcmp(head, kHeader, sizeof head) == 0;
}

}  // namespace

TADOConnection::TADOConnection() = default;

TADOConnection::~TADOConnection() {
  Close();
  for (platform::ado::Client* c : clients_) c->ConnectionGone();
}

void TADOConnection::CheckUserAhead(const UnicodeString& user, const UnicodeString& password) const {
  const ConnectionParts parts = Parse(ConnectionString);
  if (parts.systemDatabase.empty()) return;
  std::error_code ec;
  if (const fs::path workgroupFile = platform::ResolveFileName(parts.systemDatabase); fs::is_regular_file(workgroupFile, ec))
    platform::workgroup::CheckUserAhead(workgroupFile, user, password);
}

void TADOConnection::Open(const UnicodeString& user, const UnicodeString& password) {
  if (db_) return;
  ConnectionParts parts = Parse(ConnectionString);
  if (parts.dataSource.empty()) throw EOleException(L"Ciąg połączenia nie wskazuje pliku bazy danych.");
  if (parts.systemDatabase.empty()) throw EOleException(L"Ciąg połączenia nie wskazuje pliku grupy roboczej.");
  fs::path data = platform::ResolveFileName(parts.dataSource);
  fs::path workgroupFile = platform::ResolveFileName(parts.systemDatabase);
  std::error_code ec;
  if (!fs::is_regular_file(data, ec))
    throw EOleException(L"Nie można odnaleźć pliku bazy danych " + platform::PathToWide(data) + L".");
  if (!fs::is_regular_file(workgroupFile, ec))
    throw EOleException(L"Nie można odnaleźć pliku grupy roboczej " + platform::PathToWide(workgroupFile) + L".");
  if (!platform::workgroup::CheckUser(workgroupFile, user, password))
    throw EOleException(L"Nie można otworzyć bazy danych: nieznany użytkownik lub nieprawidłowe hasło.");
  if (!HasDatabaseHeader(data)) throw EOleException(DamagedMessage(data));

  sqlite3* db = nullptr;
  // The program reaches its connection from one thread only, so the engine
  // need not lock it around every call (a loader makes millions of them).
  if (sqlite3_open_v2(data.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    UnicodeString message = platform::ado::EngineMessage(db);
    sqlite3_close_v2(db);
    if (UnicodeString refusal = WriteRefusal(data); !refusal.empty()) throw EOleException(refusal);
    throw EOleException(L"Nie można otworzyć bazy danych " + platform::PathToWide(data) + L": " + message);
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 100);
  auto step = [&](const char* sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc == SQLITE_OK) return;
    UnicodeString message = platform::SqliteErrorText(rc, error ? error : sqlite3_errmsg(db));
    sqlite3_free(error);
    sqlite3_close_v2(db);
    int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) throw EOleException(InUseMessage(data));
    if (UnicodeString refusal = WriteRefusal(data); !refusal.empty()) throw EOleException(refusal);
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) throw EOleException(DamagedMessage(data));
    throw EOleException(message);
  };
  if (parts.exclusive) step("PRAGMA locking_mode=EXCLUSIVE");
  step("PRAGMA journal_mode=WAL");
  step("PRAGMA synchronous=FULL");
  step("PRAGMA foreign_keys=ON");
  // In exclusive mode the lock is kept from the first write on; take it now
  // so that a second program is refused at its open, not at its first write.
  if (parts.exclusive) step("BEGIN EXCLUSIVE; COMMIT");
  // A damaged page is found here, before anything reads it and is refused
  // in the engine's words.
  {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA main.quick_check(1)", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    const bool intact = verdict != nullptr && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
    sqlite3_finalize(check);
    if (!intact) {
      sqlite3_close_v2(db);
      const int primary = rc & 0xff;
      if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) throw EOleException(InUseMessage(data));
      if (UnicodeString refusal = WriteRefusal(data); !refusal.empty()) throw EOleException(refusal);
      throw EOleException(DamagedMessage(data));
    }
  }
  {
    std::string attach = "ATTACH DATABASE '";
    for (char c : workgroupFile.string()) attach += c == '\'' ? std::string("''") : std::string(1, c);
    attach += "' AS workgroup";
    step(attach.c_str());
  }
  try {
    platform::ado::RegisterPolishCollation(db);
    platform::ado::RegisterIdSelection(db, this);
  } catch (...) {
    sqlite3_close_v2(db);
    throw;
  }
  db_ = db;
  level_ = 0;
  dataFile_ = data;
}

void TADOConnection::Close() {
  if (!db_) return;
  // Copy: a client may detach itself while it releases.
  std::vector<platform::ado::Client*> clients = clients_;
  for (platform::ado::Client* c : clients) c->ReleaseStatements();
  sqlite3_close_v2(db_);
  db_ = nullptr;
  level_ = 0;
}

sqlite3* TADOConnection::Handle() const {
  if (!db_) throw EOleException(L"Połączenie z bazą danych jest zamknięte.");
  return db_;
}

void TADOConnection::Attach(platform::ado::Client* client) {
  if (std::find(clients_.begin(), clients_.end(), client) == clients_.end()) clients_.push_back(client);
}

void TADOConnection::Detach(platform::ado::Client* client) {
  clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
}

void TADOConnection::SyncTransactionState() {
  if (db_ && level_ > 0 && sqlite3_get_autocommit(db_)) level_ = 0;
}

int TADOConnection::CacheSize() const {
  if (!db_) return 0;
  sqlite3_stmt* stmt = nullptr;
  int setting = 0;
  if (sqlite3_prepare_v2(db_, "PRAGMA cache_size", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
    setting = sqlite3_column_int(stmt, 0);
  sqlite3_finalize(stmt);
  return setting;
}

void TADOConnection::SetCacheSize(int setting) {
  if (db_) Exec(("PRAGMA cache_size=" + std::to_string(setting)).c_str());
}

void TADOConnection::Exec(const char* sql) {
  try {
    platform::ado::ExecAll(Handle(), sql);
  } catch (...) {
    SyncTransactionState();
    throw;
  }
}

int TADOConnection::BeginTrans() {
  if (level_ == 0) {
    Exec("BEGIN IMMEDIATE");
  } else {
    Exec(("SAVEPOINT rivo_level_" + std::to_string(level_ + 1)).c_str());
  }
  return ++level_;
}

void TADOConnection::CommitTrans() {
  if (level_ == 0) throw EOleException(L"Nie ma otwartej transakcji do zatwierdzenia.");
  if (level_ == 1) {
    try {
      Exec("COMMIT");
    } catch (...) {
      if (level_ == 0) DropRefusedCommit();
      throw;
    }
  } else {
    Exec(("RELEASE rivo_level_" + std::to_string(level_)).c_str());
  }
  --level_;
}

// A commit whose log the disk took but would not make durable has failed
// and the engine went on without it, yet its pages stay in the log marked
// as committed: reading the log afresh, as the next start after a kill
// does, would bring the refused commit back. Copying what did commit into
// the file and emptying the log leaves nothing of it. Should the disk refuse
// that too, the log stays as it is: the next commit writes over the tail.
void TADOConnection::DropRefusedCommit() {
  if (db_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void TADOConnection::RollbackTrans() {
  if (level_ == 0) return;
  if (level_ == 1) {
    Exec("ROLLBACK");
  } else {
    std::string name = "rivo_level_" + std::to_string(level_);
    Exec(("ROLLBACK TO " + name + "; RELEASE " + name).c_str());
  }
  --level_;
}
