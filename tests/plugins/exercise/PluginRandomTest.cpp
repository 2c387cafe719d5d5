// The seed every plug-in module takes from RIVO_RANDOM_SEED.
#include <gtest/gtest.h>

#include <cstdlib>

#include "plugins/common/PluginRandom.h"

namespace {

// Feeds the seed variable good and bad texts, then compares two generators made from one seed. The
// top of 32 bits, 4294967295, is still accepted; one more gives no seed at all and does not wrap
// to 0.
TEST(PluginRandom, TheVariableSeedsEveryModuleAlikeAndAnUnusableValueIsIgnored) {
  const struct {
    const char* text;
    std::optional<uint32_t> seed;
  } cases[] = {{"42", 42u}, {"0", 0u}, {"4294967295", 4294967295u}, {"", std::nullopt}, {"-1", std::nullopt},
               {"12x", std::nullopt}, {"4294967296", std::nullopt}};
  for (const auto& c : cases) {
    setenv(plugin::kRandomSeedVariable, c.text, 1);
    EXPECT_EQ(plugin::SeedFromEnvironment(), c.seed) << c.text;
  }
  setenv(plugin::kRandomSeedVariable, "7", 1);
  TRandomGenerator a = plugin::MakeModuleGenerator();
  TRandomGenerator b = plugin::MakeModuleGenerator();
  // Both generators advance together, so each draw compares the same position.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a.Below(1000), b.Below(1000));
  unsetenv(plugin::kRandomSeedVariable);
  EXPECT_EQ(plugin::SeedFromEnvironment(), std::nullopt);
}

}  // namespace
