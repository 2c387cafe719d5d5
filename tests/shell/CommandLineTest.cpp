// The command line: the manage switch as an exact word in any position.
#include <gtest/gtest.h>

#include <vector>

#include "app/shell/CommandLine.h"

namespace {

struct Case {
  std::vector<const char*> arguments;
  bool manage;
};

TEST(CommandLine, ManageIsTheExactWordInAnyPosition) {
  const Case cases[] = {
      {{}, false},
      {{"manage"}, true},
      {{"x", "y", "manage"}, true},
      {{"manage", "manage"}, true},
      {{"Manage"}, false},
      {{"/manage"}, false},
      {{"-manage"}, false},
      {{"manage "}, false},
      {{"managed"}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::HasManageSwitch(c.arguments), c.manage) << (c.arguments.empty() ? "" : c.arguments.back());
  }
}

}  // namespace
