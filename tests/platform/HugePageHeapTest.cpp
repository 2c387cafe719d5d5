// The tunable list the program restarts with for a heap on huge pages: ours
// joins the user's own, and a choice the user made already stays as it is.
#include <gtest/gtest.h>

#include "platform/HugePageHeap.h"

namespace {

TEST(HugePageHeap, TunablesAddOursToTheUsersAndKeepAChoiceMade) {
  struct Case {
    const char* current;
    std::optional<std::string> wanted;
  };
  for (const Case& c : {
           Case{nullptr, "glibc.malloc.hugetlb=1"},
           Case{"", "glibc.malloc.hugetlb=1"},
           Case{"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
           Case{"glibc.malloc.hugetlb=0", std::nullopt},
           Case{"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2", std::nullopt},
       }) {
    SCOPED_TRACE(c.current ? c.current : "(unset)");
    EXPECT_EQ(platform::HugePageHeapTunables(c.current), c.wanted);
  }
}

}  // namespace
