// The fixture of the tests that work on a fresh main database through the
// system's own database object: the installation of DatabaseFixture, its
// database opened as the start-up opens it, and a LibraryBuilder that seeds
// it through the system's writers.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "shared/db/DBFExtended.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/LibraryBuilder.h"

namespace rivo::test {

class OpenDatabaseTest : public ::testing::Test {
 protected:
  DatabaseFixture fixture;
  std::unique_ptr<CDBFExtended> dbf = fixture.Open();
  LibraryBuilder build{*dbf};
};

}  // namespace rivo::test
