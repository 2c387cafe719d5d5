// Writing seeded patient tasks as SQL.
#include "tests/support/TaskSeeder.h"

namespace rivo::test {

namespace {

// NULL is written as a bare word, so the result must go into the statement without quotes.
std::string Value(const std::optional<int32_t>& v) { return v ? std::to_string(*v) : "NULL"; }

}  // namespace

// `patient` is pasted in as it stands, so a subquery must bring its own parentheses. An empty list
// gives an empty string.
std::string TaskRowsSql(const std::vector<SeedTask>& tasks, const std::string& patient) {
  std::string sql;
  for (const SeedTask& t : tasks) {
    // The values must keep the order of this column list: most are plain integers, so two swapped
    // ones would still insert without an error.
    sql += "insert into ZadaniePacjenta (idZadaniaPacjenta, idSzablonu, idZadania, idPacjenta, dataRozpoczecia, "
           "dataZakonczenia, czasWykonania, poprawne, bledy, niewykonane, col1, col2, col3, col4, col5) values (" +
           std::to_string(t.id) + ", " + Value(t.idSzablonu) + ", " + std::to_string(t.kind) + ", " + patient +
           ", '" + t.start + "', '" + t.end + "', " + std::to_string(t.milliseconds) + ", " +
           std::to_string(t.poprawne) + ", " + std::to_string(t.bledy) + ", " + std::to_string(t.niewykonane) +
           ", " + Value(t.col1) + ", " + Value(t.col2) + ", " + Value(t.col3) + ", " + Value(t.col4) + ", " +
           Value(t.col5) + ");\n";
  }
  return sql;
}

}  // namespace rivo::test
