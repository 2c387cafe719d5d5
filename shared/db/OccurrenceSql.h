// The SQL text of the main database for a patient's occurrence counts, exactly
// as the data model runs it. Parameters are ":name", found without regard to
// case.
#pragma once

namespace db::sql {

inline constexpr wchar_t kSelectOccurrenceCounts[] = L"select * from LiczbaWystapien where idPacjenta = :id";

}  // namespace db::sql
