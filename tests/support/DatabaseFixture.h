// A main database for tests: a fresh version-10 installation (data file and
// workgroup file with the user "application") in a temporary folder that is
// the current folder while the fixture lives, as the program's start folder
// is. Also small helpers to run SQL through a connection and read rows back
// as texts.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shared/db/DBFExtended.h"
#include "tests/support/TempDir.h"

namespace rivo::test {

inline constexpr wchar_t kTestPassword[] = L"haslo testowe";
// Program version 1.8, as the system's own example.
inline constexpr int32_t kTestProgramVersion = 1 << 16 | 8;

class DatabaseFixture {
 public:
  enum class Contents { kVersion10, kEmptyFile, kNothing };
  explicit DatabaseFixture(Contents contents = Contents::kVersion10);
  ~DatabaseFixture();
  DatabaseFixture(const DatabaseFixture&) = delete;
  DatabaseFixture& operator=(const DatabaseFixture&) = delete;

  const std::filesystem::path& Folder() const { return dir_.Path(); }
  std::filesystem::path DataFile() const { return dir_.Path() / "rivo.od"; }

  // The database object as the start-up builds it (user "application", the
  // fixture's password, exclusive unless said otherwise).
  std::unique_ptr<CDBFExtended> Open(bool shareDeny = true, int32_t programVersion = kTestProgramVersion) const;

  // Runs statements on the data file directly; only while no connection of
  // the system holds it.
  void ExecFile(const std::string& sql) const;
  std::vector<std::vector<std::string>> QueryFile(const std::string& sql) const;
  // Steps through every row of each statement without reading a value (a
  // bare scan for the benchmarks); returns the number of rows.
  int64_t ScanFile(const std::vector<std::string>& statements) const;

 private:
  TempDir dir_;
  std::filesystem::path previous_;
};

// The workgroup file every fixture copies (user "application" with the
// test password), made once per build.
const std::filesystem::path& TemplateWorkgroup();

// Runs statements on any installation's data file directly (an installation
// made by rivo-admin, for instance); only while no process holds it.
void ExecOnDataFile(const std::filesystem::path& dataFile, const std::string& sql);
std::vector<std::vector<std::string>> QueryDataFile(const std::filesystem::path& dataFile, const std::string& sql);
// What the next start would read if the program holding the data file were
// killed now: the file and its write-ahead log copied as they are, then
// opened afresh, which reads the log back (every column as text).
std::vector<std::vector<std::string>> QueryAfterAKill(const std::filesystem::path& dataFile, const std::string& sql);

// Through the connection of a database object (inside its transactions).
void Exec(CDBF& dbf, const UnicodeString& sql);
// Every row, every column as text ("NULL" for a NULL value).
std::vector<std::vector<std::string>> Query(CDBF& dbf, const UnicodeString& sql);
// The first column of the first row as an integer.
int64_t QueryInt(CDBF& dbf, const UnicodeString& sql);
// The patient "Ala" of the id and the words 1 to `words` ("w1", "w2"...), so
// that occurrence counts of that patient for those words can be stored.
void SeedPatientAndWords(CDBF& dbf, int32_t idPacjenta, int32_t words);

// An installation's database (one rivo-admin made, for instance) opened as
// the program opens it: from the installation's folder, which stays the
// current folder while this lives (the template files are found there), as
// the user "application" with the password the settings hold.
class InstallationDatabase {
 public:
  explicit InstallationDatabase(const std::filesystem::path& folder, int32_t programVersion = 1);
  ~InstallationDatabase();
  InstallationDatabase(const InstallationDatabase&) = delete;
  InstallationDatabase& operator=(const InstallationDatabase&) = delete;

  CDBFExtended& operator*() const { return *db_; }
  CDBFExtended* operator->() const { return db_.get(); }

 private:
  std::filesystem::path previous_;
  std::unique_ptr<CDBFExtended> db_;
};

}  // namespace rivo::test
