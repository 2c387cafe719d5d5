// Installations that rivo-admin makes, made once per build instead of once
// per test process: ctest runs every test case in a process of its own, so a
// suite's set-up would otherwise make its installation again for each case
// (an `init` with its skin takes most of a minute under the sanitizers).
//
// Each one is kept in the build tree (<build>/fixtures/<name>/) with the
// settings file it was made with and what rivo-admin printed, and is made
// again when rivo-admin, or the plug-in folder beside it, is newer than it.
// Test processes running in parallel wait for the one that makes it. A test
// never changes the cache: it copies an installation into its own folder,
// and only reads a folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/RunCommand.h"

namespace rivo::test {

struct CachedInstallation {
  CommandOutcome outcome;        // of the run that made it
  std::filesystem::path home;    // the installation folder
  std::filesystem::path settings;  // the settings file it was made with
};

// The folder <build>/fixtures/<name>, filled by make once per build (again
// when maker, the program whose code makes it, is newer); empty when make
// failed. make gets the empty folder.
std::filesystem::path CachedFolder(const std::string& name, const std::filesystem::path& maker,
                                   const std::function<bool(const std::filesystem::path&)>& make);

// `admin arguments <folder>`, made once per build under name.
CachedInstallation MakeCachedInstallation(const std::filesystem::path& admin, const std::string& name,
                                          const std::string& arguments);

// Copies the installation to home (which must not exist yet) and its
// settings into this process's settings file, pointed at the copy. False
// when the installation was not made or cannot be copied.
bool CopyInstallation(const CachedInstallation& cached, const std::filesystem::path& home);

#ifdef RIVO_ADMIN_PROGRAM
// The same with the rivo-admin that the test target names.
inline CachedInstallation CachedAdminInstallation(const std::string& name, const std::string& arguments) {
  return MakeCachedInstallation(RIVO_ADMIN_PROGRAM, name, arguments);
}

// The cached installation made, then copied to home: "" when both went
// well, else what went wrong (for ASSERT_EQ(…, "")).
inline std::string CopyCachedAdminInstallation(const std::string& name, const std::string& arguments,
                                               const std::filesystem::path& home) {
  const CachedInstallation cached = CachedAdminInstallation(name, arguments);
  if (cached.outcome.status != 0) return cached.outcome.output.empty() ? "rivo-admin failed" : cached.outcome.output;
  return CopyInstallation(cached, home) ? "" : "the installation could not be copied to " + home.string();
}
#endif

}  // namespace rivo::test
