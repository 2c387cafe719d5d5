#include "platform/ado/Workgroup.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <future>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/Paths.h"
#include "platform/ado/OleException.h"
#include "platform/ado/SqliteSupport.h"

namespace fs = std::filesystem;

namespace platform::workgroup {
namespace {

void InitSodium() {
  if (sodium_init() < 0) throw EOleException(L"Nie można przygotować biblioteki haseł (libsodium).");
}

// One open of the file for the time of one call.
class File {
 public:
  File(const fs::path& file, int flags) : path_(file) {
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      try {
        Fail();
      } catch (...) {
        sqlite3_close_v2(db_);
        throw;
      }
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 100);
  }
  ~File() { sqlite3_close_v2(db_); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  void Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
  }
  // Runs one statement with text parameters ?1, ?2...; returns the first
  // column of the first row, or nothing.
  std::optional<std::string> Run(const char* sql, std::initializer_list<std::string> values) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) Fail();
    int i = 1;
    for (const std::string& v : values)
      sqlite3_bind_text(stmt, i++, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    std::optional<std::string> result;
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      result = text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail();
    return result;
  }

 private:
  [[noreturn]] void Fail() {
    int rc = db_ ? sqlite3_extended_errcode(db_) & 0xff : SQLITE_NOMEM;
    UnicodeString where = L"Plik grupy roboczej " + PathToWide(path_);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) throw EOleException(where + L" jest w użyciu przez inny program.");
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) throw EOleException(where + L" jest uszkodzony.");
    throw EOleException(where + L": " + ado::EngineMessage(db_));
  }

  fs::path path_;
  sqlite3* db_ = nullptr;
};

}  // namespace

void Create(const fs::path& file) {
  // Exclusive create: an existing file is never taken over.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw EOleException(L"Nie można utworzyć pliku grupy roboczej " + platform::PathToWide(file) + L".");
  ::close(fd);
  File wg(file, SQLITE_OPEN_READWRITE);
  wg.Exec(
      "BEGIN;"
      "CREATE TABLE users(name TEXT PRIMARY KEY COLLATE NOCASE, hash TEXT NOT NULL);"
      "CREATE TABLE groups(name TEXT PRIMARY KEY COLLATE NOCASE);"
      "CREATE TABLE members(user TEXT NOT NULL COLLATE NOCASE, grp TEXT NOT NULL COLLATE NOCASE,"
      " PRIMARY KEY(user, grp));"
      "INSERT INTO groups(name) VALUES ('Admins'), ('Users');"
      "COMMIT;");
}

void AddUser(const fs::path& file, const UnicodeString& user, const UnicodeString& password) {
  InitSodium();
  std::string secret = WideToUtf8(password);
  char hash[crypto_pwhash_STRBYTES];
  int rc = crypto_pwhash_str_alg(hash, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                 crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13);
  sodium_memzero(secret.data(), secret.size());
  if (rc != 0) throw EOleException(L"Nie można obliczyć skrótu hasła.");
  File wg(file, SQLITE_OPEN_READWRITE);
  std::string name = WideToUtf8(user);
  if (wg.Run("SELECT name FROM users WHERE name = ?1", {name}))
    throw EOleException(L"Użytkownik " + user + L" już istnieje w grupie roboczej.");
  wg.Exec("BEGIN");
  wg.Run("INSERT INTO users(name, hash) VALUES (?1, ?2)", {name, hash});
  wg.Run("INSERT INTO members(user, grp) VALUES (?1, 'Users')", {name});
  wg.Exec("COMMIT");
}

namespace {

std::optional<std::string> StoredHash(const fs::path& file, const std::string& name) {
  File wg(file, SQLITE_OPEN_READONLY);
  return wg.Run("SELECT hash FROM users WHERE name = ?1", {name});
}

void Wipe(std::string& secret) {
  sodium_memzero(secret.data(), secret.size());
  secret.clear();
}

// The one check started ahead: what it was asked and its answer to come.
// Only the thread that starts and takes checks touches it; the check's own
// thread has copies of the hash and the secret and gives back its answer,
// nothing else.
struct AheadCheck {
  fs::path file;
  std::string user;
  std::string secret;
  std::future<bool> answer;
};

AheadCheck& Ahead() {
  static AheadCheck ahead;
  return ahead;
}

// Takes the pending check's answer, and whether it was asked about this
// file, user and secret; what it held is wiped, so the next check starts
// afresh. An answer not wanted is waited for as it goes.
std::future<bool> TakeAhead(const fs::path& file, const std::string& user, const std::string& secret, bool& same) {
  AheadCheck& ahead = Ahead();
  same = ahead.answer.valid() && ahead.file == file && ahead.user == user && ahead.secret == secret;
  Wipe(ahead.secret);
  ahead.user.clear();
  ahead.file.clear();
  return std::move(ahead.answer);
}

}  // namespace

void CheckUserAhead(const fs::path& file, const UnicodeString& user, const UnicodeString& password) {
  InitSodium();
  {
    // An earlier check nobody took is let go of.
    bool same = false;
    TakeAhead({}, {}, {}, same);
  }
  std::string name = WideToUtf8(user);
  std::optional<std::string> hash;
  try {
    hash = StoredHash(file, name);
  } catch (const EOleException&) {
    return;  // the check at the open meets the same file and says so
  }
  AheadCheck& ahead = Ahead();
  ahead.file = file;
  ahead.user = std::move(name);
  ahead.secret = WideToUtf8(password);
  if (!hash) {
    std::promise<bool> unknown;
    unknown.set_value(false);
    ahead.answer = unknown.get_future();
    return;
  }
  try {
    ahead.answer = std::async(std::launch::async, [hash = std::move(*hash), secret = ahead.secret]() mutable {
      const bool ok = crypto_pwhash_str_verify(hash.c_str(), secret.data(), secret.size()) == 0;
      Wipe(secret);
      return ok;
    });
  } catch (const std::system_error&) {
    // No thread to be had: CheckUser checks on its own.
  }
}

bool CheckUser(const fs::path& file, const UnicodeString& user, const UnicodeString& password) {
  InitSodium();
  const std::string name = WideToUtf8(user);
  std::string secret = WideToUtf8(password);
  bool same = false;
  std::future<bool> ahead = TakeAhead(file, name, secret, same);
  if (same) {
    Wipe(secret);
    return ahead.get();
  }
  std::optional<std::string> hash = StoredHash(file, name);
  const bool ok = hash && crypto_pwhash_str_verify(hash->c_str(), secret.data(), secret.size()) == 0;
  Wipe(secret);
  return ok;
}

}  // namespace platform::workgroup
