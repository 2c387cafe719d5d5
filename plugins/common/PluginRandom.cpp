/*
 * Gives a plug-in module its random generator, seeded with the environment variable's number when
 * that is valid and default-constructed otherwise, so a bad value is ignored without an error.
 */
#include "plugins/common/PluginRandom.h"

#include <cerrno>
#include <cstdlib>

namespace plugin {

std::optional<uint32_t> SeedFromEnvironment() {
  const char* text = std::getenv(kRandomSeedVariable);
  if (!text || !*text) return std::nullopt;
  char* end = nullptr;
  // strtoull sets errno on overflow but does not clear it on success, so a stale error would
  // reject a good seed.
  errno = 0;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (errno != 0 || *end != '\0' || *text == '-' || value > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(value);
}

TRandomGenerator MakeModuleGenerator() {
  if (const std::optional<uint32_t> seed = SeedFromEnvironment()) return TRandomGenerator(*seed);
  return TRandomGenerator();
}

}  // namespace plugin
