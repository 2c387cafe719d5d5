/*
 * Fixes the Jet connection string at construction, from the current folder and the two database
 * files in it, and keeps it for the life of the object. The password check and the opening both
 * assign that string first, so they address the same data file. Commands, queries and tables then
 * work through the one connection.
 */
#include "shared/db/Database.h"

#include <filesystem>

#include "platform/Paths.h"

CDatabase::CDatabase(TComponent* owner_, bool shareDeny, const UnicodeString& userName_,
                     const UnicodeString& password_)
    : owner(owner_), userName(userName_), password(password_) {
  connectionString = L"Provider=Microsoft.Jet.OLEDB.4.0; ";
  if (shareDeny) connectionString += L" Mode=Share Deny Read|Share Deny Write; ";
  fileName = L"\\rivo.od";
  // Trailing slashes are cut below because the file names bring their own leading separator.
  startFolder = platform::PathToWide(std::filesystem::current_path());
  while (startFolder.size() > 0 && startFolder.back() == L'/') startFolder.pop_back();
  connectionString += L"Data Source=" + startFolder + fileName + L";" + L" Jet OLEDB:System Database=" +
                      startFolder + L"\\rivo.ow;";
  connection = std::make_unique<TADOConnection>();
  connection->KeepConnection = true;
}

CDatabase::~CDatabase() = default;

TADOConnection* CDatabase::Open() {
  connection->ConnectionString = connectionString;
  connection->Open(userName, password);
  return connection.get();
}

void CDatabase::CheckUserAhead() {
  connection->ConnectionString = connectionString;
  connection->CheckUserAhead(userName, password);
}

void CDatabase::Close() { connection->Close(); }

// The table gets a raw pointer to the connection this object owns, so use it only while this
// object lives.
std::unique_ptr<TADOTable> CDatabase::NewTable() {
  auto table = std::make_unique<TADOTable>();
  table->SetConnection(connection.get());
  return table;
}

std::unique_ptr<TADOQuery> CDatabase::NewQuery() {
  auto query = std::make_unique<TADOQuery>();
  query->SetConnection(connection.get());
  return query;
}

std::unique_ptr<TADOCommand> CDatabase::NewCommand() {
  auto command = std::make_unique<TADOCommand>();
  command->SetConnection(connection.get());
  return command;
}
