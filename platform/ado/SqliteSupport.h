// Internal to the ADO stand-in: small helpers over the SQLite C interface
// shared by the connection, the commands, the datasets and the workgroup
// file. Never included outside platform/ado.
#pragma once

#include <sqlite3.h>

#include <string>

#include "platform/Text.h"

class TADOConnection;

namespace platform::ado {

// The engine's message for the last failure on the handle.
UnicodeString EngineMessage(sqlite3* db);
// Prepares exactly one statement; raises EOleException with the engine's
// message, or when the text holds a second statement.
sqlite3_stmt* PrepareOne(sqlite3* db, const UnicodeString& sql);
// Runs a text of statements without parameters; raises EOleException.
void ExecAll(sqlite3* db, const char* sql);
// Registers the collation "POLISH" (ICU, Polish rules) on the handle.
void RegisterPolishCollation(sqlite3* db);
// Registers rivo_selected(id), which asks the connection's id selection.
void RegisterIdSelection(sqlite3* db, TADOConnection* connection);

}  // namespace platform::ado
