// The test database fixture of DatabaseFixture.h.
#include "tests/support/DatabaseFixture.h"

#include <dlfcn.h>
#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/Text.h"
#include "platform/ado/Workgroup.h"
#include "shared/db/DatabaseSettings.h"
#include "shared/db/Schema.h"
#include "tests/support/InstallationCache.h"

namespace fs = std::filesystem;

namespace rivo::test {
namespace {


// The test user's hash is made again with the least work argon2id allows:
// a hash carries its own cost, so every open still checks the password for
// real, but no longer spends seconds under the sanitizers doing it.
void UseCheapHash(const fs::path& workgroup) {
  // crypto_pwhash_STRBYTES has room for libsodium's whole encoded hash with its closing zero,
  // which is why the text can be bound below with length -1.
  char hash[crypto_pwhash_STRBYTES];
  const std::string password = platform::WideToUtf8(kTestPassword);
  // sodium_init returns 1 when the library is already set up, so only a negative result is a
  // failure.
  if (sodium_init() < 0 ||
      crypto_pwhash_str_alg(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_MIN,
                            crypto_pwhash_MEMLIMIT_MIN, crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw std::runtime_error("no test password hash");
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  // Each step runs only if the one before it succeeded, so st stays null when opening or preparing
  // fails. The UPDATE has no WHERE: every row of users gets this hash.
  bool ok = sqlite3_open_v2(workgroup.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "UPDATE users SET hash = ?1", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(st, 1, hash, -1, SQLITE_TRANSIENT) == SQLITE_OK && sqlite3_step(st) == SQLITE_DONE;
  // Both calls accept null, so this clean-up serves the failed paths too and has to come before
  // the throw.
  sqlite3_finalize(st);
  sqlite3_close_v2(db);
  if (!ok) throw std::runtime_error("test workgroup hash not stored");
}

}  // namespace

// Hashing a password is slow by design, and ctest runs every case in a
// process of its own: one workgroup file per build, made again when the
// platform library that writes it changes, is copied into every fixture.
const fs::path& TemplateWorkgroup() {
  // The lambda runs once per process, at the first call. If it throws, the static stays unset and
  // the next call tries again.
  static const fs::path file = [] {
    // dladdr names the binary that holds Create. CachedFolder compares that file's time with its
    // stamp to decide whether the template is stale.
    Dl_info library{};
    ::dladdr(reinterpret_cast<void*>(&platform::workgroup::Create), &library);
    const fs::path folder = CachedFolder("test-workgroup", library.dli_fname, [](const fs::path& into) {
      // The order matters: the user's row has to exist before UseCheapHash runs, because an UPDATE
      // that matches no row still ends in SQLITE_DONE and would go unnoticed.
      platform::workgroup::Create(into / "rivo.ow");
      platform::workgroup::AddUser(into / "rivo.ow", db::kApplicationUser, kTestPassword);
      UseCheapHash(into / "rivo.ow");
      return true;
    });
    if (folder.empty()) throw std::runtime_error("no test workgroup file");
    return folder / "rivo.ow";
  }();
  return file;
}

namespace {

// Compares the shared length first, then lets the shorter text sort first: "ab" against "abc"
// gives 0 from memcmp, then 2 - 3 = -1.
int ByteOrder(void*, int aLen, const void* a, int bLen, const void* b) {
  int c = std::memcmp(a, b, static_cast<size_t>(std::min(aLen, bLen)));
  return c != 0 ? c : aLen - bLen;
}

// A plain SQLite connection that lasts for one helper call and closes when the helper returns or
// throws.
struct RawDb {
  explicit RawDb(const fs::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db));
    // SQLite refuses a statement that needs a collation the connection does not know, so POLISH is
    // registered on each raw connection before any SQL runs.
    sqlite3_create_collation(db, "POLISH", SQLITE_UTF8, nullptr, ByteOrder);
  }
  // The v2 close also accepts a connection with a statement still open and frees it once that
  // statement is finalized.
  ~RawDb() { sqlite3_close_v2(db); }
  sqlite3* db = nullptr;
};

}  // namespace

// previous_ is taken before the body moves the process. The move comes last, so an exception from
// the steps before it leaves the current folder as it was.
DatabaseFixture::DatabaseFixture(Contents contents) : previous_(fs::current_path()) {
  fs::copy_file(TemplateWorkgroup(), dir_.Path() / "rivo.ow");
  if (contents == Contents::kVersion10) db::CreateMainDatabase(DataFile(), db::kApplicationCode, kTestProgramVersion);
  if (contents == Contents::kEmptyFile) std::ofstream(DataFile()).close();
  fs::current_path(dir_.Path());
}

// The body runs before the members are destroyed, so the process has left the temporary folder by
// the time dir_ goes.
DatabaseFixture::~DatabaseFixture() { fs::current_path(previous_); }

std::unique_ptr<CDBFExtended> DatabaseFixture::Open(bool shareDeny, int32_t programVersion) const {
  return std::make_unique<CDBFExtended>(db::kApplicationUser, kTestPassword, shareDeny, db::kApplicationCode,
                                        programVersion);
}

void DatabaseFixture::ExecFile(const std::string& sql) const { ExecOnDataFile(DataFile(), sql); }

void ExecOnDataFile(const std::filesystem::path& dataFile, const std::string& sql) {
  RawDb raw(dataFile);
  char* error = nullptr;
  // sqlite3_exec runs all the statements in the text and stops at the first error. Those before it
  // stay in effect unless the text opened a transaction itself.
  if (sqlite3_exec(raw.db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    // The message belongs to SQLite, so it is copied before it is freed and thrown.
    std::string message = error ? error : "?";
    sqlite3_free(error);
    throw std::runtime_error(message + " in: " + sql);
  }
}

std::vector<std::vector<std::string>> DatabaseFixture::QueryFile(const std::string& sql) const {
  return QueryDataFile(DataFile(), sql);
}

std::vector<std::vector<std::string>> QueryDataFile(const std::filesystem::path& dataFile, const std::string& sql) {
  RawDb raw(dataFile);
  std::vector<std::vector<std::string>> rows;
  sqlite3_stmt* stmt = nullptr;
  // Only the first statement of the text is prepared; anything after its semicolon is ignored,
  // unlike in ExecOnDataFile.
  if (sqlite3_prepare_v2(raw.db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(raw.db));
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      // SQLite converts numbers to text here and returns null for an SQL NULL. The pointer lasts
      // only until the next step, so the text is copied into the row.
      const unsigned char* t = sqlite3_column_text(stmt, i);
      row.push_back(t ? reinterpret_cast<const char*>(t) : "NULL");
    }
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(stmt);
  return rows;
}

std::vector<std::vector<std::string>> QueryAfterAKill(const std::filesystem::path& dataFile, const std::string& sql) {
  // The copy's folder outlives the connection QueryDataFile opens and closes in it.
  TempDir copy;
  const fs::path copied = copy.Path() / dataFile.filename();
  fs::copy_file(dataFile, copied);
  fs::path log = dataFile;
  // += appends without a separator, so rivo.od becomes rivo.od-wal. SQLite finds a log only by
  // that name beside its database, so the copied log must follow the copy's name.
  log += "-wal";
  if (fs::exists(log)) fs::copy_file(log, fs::path(copied) += "-wal");
  return QueryDataFile(copied, sql);
}

int64_t DatabaseFixture::ScanFile(const std::vector<std::string>& statements) const {
  RawDb raw(DataFile());
  int64_t rows = 0;
  // One connection serves all the statements and the count runs on across them: 3 rows and then 5
  // give 8.
  for (const std::string& sql : statements) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(raw.db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(raw.db));
    while (sqlite3_step(stmt) == SQLITE_ROW) ++rows;
    sqlite3_finalize(stmt);
  }
  return rows;
}

void Exec(CDBF& dbf, const UnicodeString& sql) {
  std::unique_ptr<TADOCommand> command = dbf.Database()->NewCommand();
  command->SetCommandText(sql);
  command->Execute();
}

std::vector<std::vector<std::string>> Query(CDBF& dbf, const UnicodeString& sql) {
  std::unique_ptr<TADOQuery> query = dbf.Database()->NewQuery();
  query->SetSQL(sql);
  query->Open();
  std::vector<std::vector<std::string>> rows;
  // Eof is tested before the first row, so an empty result gives an empty vector.
  for (; !query->Eof(); query->Next()) {
    std::vector<std::string> row;
    for (int i = 0; i < query->FieldCount(); ++i) {
      TField& f = query->Field(i);
      row.push_back(f.IsNull() ? "NULL" : platform::WideToUtf8(f.AsString()));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

int64_t QueryInt(CDBF& dbf, const UnicodeString& sql) {
  std::unique_ptr<TADOQuery> query = dbf.Database()->NewQuery();
  query->SetSQL(sql);
  query->Open();
  // Throwing here keeps an empty result distinct from a stored 0.
  if (query->Eof()) throw std::runtime_error("no row");
  return query->Field(0).AsInteger();
}

void SeedPatientAndWords(CDBF& dbf, int32_t idPacjenta, int32_t words) {
  Exec(dbf, L"insert into Pacjenci (idPacjenta, imie) values (" + std::to_wstring(idPacjenta) + L", 'Ala')");
  // The recursion starts at 1 and adds rows while i < words: for 3 it yields 1, 2, 3 and stops.
  // The starting row is unconditional, so 0 words still inserts w1.
  Exec(dbf, L"with recursive n(i) as (select 1 union all select i + 1 from n where i < " + std::to_wstring(words) +
                L") insert into Slowa (idSlowa, napis) select i, 'w' || i from n");
}

InstallationDatabase::InstallationDatabase(const fs::path& folder, int32_t programVersion)
    : previous_(fs::current_path()) {
  fs::current_path(folder);
  try {
    UnicodeString password;
    if (!db::ReadDatabasePassword(password)) throw std::runtime_error("the settings hold no database password");
    db_ = std::make_unique<CDBFExtended>(db::kApplicationUser, password, true, db::kApplicationCode, programVersion);
  } catch (...) {
    // An object whose constructor throws never gets its destructor run, so the folder is put back
    // here before the exception goes on.
    fs::current_path(previous_);
    throw;
  }
}

InstallationDatabase::~InstallationDatabase() {
  // Members are normally destroyed after this body; the explicit reset closes the database while
  // its folder is still the current one.
  db_.reset();
  std::error_code ec;
  // The error_code form does not throw on a failed change, which would end the program from a
  // destructor.
  fs::current_path(previous_, ec);
}

}  // namespace rivo::test
