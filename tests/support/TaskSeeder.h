// Stored patient tasks for tests: one `ZadaniePacjenta` row per entry,
// written as SQL for a data file or a connection. Dates are ISO texts as
// the database keeps them; an unset optional column stays NULL.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rivo::test {

struct SeedTask {
  int32_t id = 0;
  int32_t kind = 0;  // idZadania
  std::optional<int32_t> idSzablonu = std::nullopt;
  std::string start = "2026-01-10 10:00:00.000";
  std::string end = "2026-01-10 10:05:00.000";
  int64_t milliseconds = 0;  // czasWykonania
  int32_t poprawne = 0, bledy = 0, niewykonane = 0;
  std::optional<int32_t> col1 = std::nullopt, col2 = std::nullopt, col3 = std::nullopt, col4 = std::nullopt,
                         col5 = std::nullopt;
};

// The insert statements, each task for the patient the SQL expression
// `patient` names (an id, or a subquery).
std::string TaskRowsSql(const std::vector<SeedTask>& tasks, const std::string& patient);

}  // namespace rivo::test
