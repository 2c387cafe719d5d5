// Stands in for the Jet workgroup (system database) file that holds the
// database users and groups.
// Supports: a small SQLite file of users with argon2id password hashes
// (libsodium's crypto_pwhash_str), groups and memberships; creating it,
// adding a user, checking a user's password, adding a user to a group.
// Leaves out: object permissions, owners, Jet's own file format.
//
// The file's tables, seen by the connection under the schema name "workgroup"
// (the connection attaches it at open):
//   users(name TEXT PRIMARY KEY COLLATE NOCASE, hash TEXT NOT NULL)
//   groups(name TEXT PRIMARY KEY COLLATE NOCASE)
//   members(user TEXT NOT NULL, grp TEXT NOT NULL, PRIMARY KEY(user, grp))
#pragma once

#include <filesystem>

#include "platform/Api.h"
#include "platform/Text.h"

namespace platform::workgroup {

// A new file with the groups "Admins" and "Users"; refuses (EOleException) an
// existing file.
RIVO_API void Create(const std::filesystem::path& file);
// Adds a user with a fresh argon2id hash of the password and makes it a
// member of "Users". Raises EOleException when the user exists.
RIVO_API void AddUser(const std::filesystem::path& file, const UnicodeString& user,
                      const UnicodeString& password);
// True when the file holds the user and the password matches its hash.
// Raises EOleException when the file cannot be read. A check of the same
// file, user and password started by CheckUserAhead gives its answer here.
RIVO_API bool CheckUser(const std::filesystem::path& file, const UnicodeString& user,
                        const UnicodeString& password);

// Starts the check of CheckUser on a thread of its own (the hash is read
// here, the slow verify runs there), so that the caller can go on with work
// that reads and writes no data; the next CheckUser takes the answer,
// waiting for it, when it asks about the same file, user and password, and
// checks again itself otherwise. One check waits at a time. A file that
// cannot be read starts nothing: CheckUser then raises as it would.
RIVO_API void CheckUserAhead(const std::filesystem::path& file, const UnicodeString& user,
                             const UnicodeString& password);

}  // namespace platform::workgroup
