// The SQL texts of the structure-version check and of the upgrade's
// registration of the program version. The conversion steps stand with the
// upgrade itself.
#pragma once

#include <initializer_list>

namespace db::sql {

inline constexpr wchar_t kSelectVersions[] = L"select * from DatabaseInfo where app = :app order by ver";
inline constexpr wchar_t kSelectAllVersions[] = L"select * from DatabaseInfo";
// Jet's "select top 1" in SQLite's words.
inline constexpr wchar_t kFirstStructureVersion[] = L"select dbVer from DatabaseInfo limit 1";
inline constexpr wchar_t kCreateDatabaseInfo[] = L"create table DatabaseInfo (app CHAR(6),ver int, dbVer int)";

// The statements a version-10 database runs, for the check that each one
// prepares.
inline const std::initializer_list<const wchar_t*> kVersionStatements = {kSelectVersions, kSelectAllVersions,
                                                                         kFirstStructureVersion};

}  // namespace db::sql
