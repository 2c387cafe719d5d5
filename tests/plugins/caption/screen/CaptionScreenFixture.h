// What the caption window's screen tests share: screen records of the three
// resolution classes, a generated program folder for a test, and the skin
// as rivo-admin draws it, made once per build.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/params/ParamsFixture.h"
#include "tests/plugins/common/DrillScreen.h"
#include "tests/support/SharedFixtures.h"

namespace rivo::test {

// A test whose program folder is a generated one: also RIVO_HOME and the
// current folder, so that the skin's relative names resolve. Both are put
// back after the test.
class CaptionFolderTest : public ParamsTest {
 protected:
  void EnterFolder(const std::filesystem::path& folder) {
    const char* home = std::getenv("RIVO_HOME");
    savedHome_ = home ? home : "";
    setenv("RIVO_HOME", folder.c_str(), 1);
    savedFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(folder);
  }
  void TearDown() override {
    if (!savedFolder_.empty()) std::filesystem::current_path(savedFolder_);
    if (savedHome_.empty()) unsetenv("RIVO_HOME");
    else setenv("RIVO_HOME", savedHome_.c_str(), 1);
    ParamsTest::TearDown();
  }

 private:
  std::string savedHome_;
  std::filesystem::path savedFolder_;
};

// The skin alone, drawn once per build.
class CaptionSkinTest : public CaptionFolderTest {
 protected:
  static void SetUpTestSuite() {
    folder_ = new std::filesystem::path(SkinOnlyFolder());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override {
    ParamsTest::SetUp();
    ASSERT_FALSE(folder_->empty());
    EnterFolder(*folder_);
  }

 private:
  static inline std::filesystem::path* folder_ = nullptr;
};

}  // namespace rivo::test
