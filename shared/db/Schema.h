// The structure of the main database at structure version 10: every table
// the system's statements use, their keys, foreign keys, indexes and seed
// rows. The installer tool and the tests build new databases from it.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/Text.h"

namespace db {

// The creation statement of the extra task resources, as the version
// upgrade from structure 5 also runs it (with its foreign key, which SQLite
// cannot add afterwards).
UnicodeString CreateExtraTaskResourcesStatement();

// The creation statements of a patient task's option and resource tables
// (with their foreign keys to the task) and of their indexes, as files made
// before those keys were declared are rebuilt with them
// (TaskForeignKeys.h).
const char* TaskRowTablesStatement();
const char* TaskRowIndexesStatement();

// The creation statement (if not there yet) of the index of a word's media
// links by priority and item, as files made before it get it at start-up
// (WordLinkIndex.h).
const char* WordLinkIndexStatement();

// Creates a new data file with the whole structure and the seed rows,
// "DatabaseInfo" holding (applicationCode, programVersion, 10). Refuses an
// existing file (EFOpenError); a failure removes what it created.
void CreateMainDatabase(const std::filesystem::path& file, const UnicodeString& applicationCode,
                        int32_t programVersion);

}  // namespace db
