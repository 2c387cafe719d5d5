// The SQL text of the main database for a patient's occurrence counts, exactly
// as the data model and the word drawers run it. Parameters are ":name",
// found without regard to case.
#pragma once

namespace db::sql {

inline constexpr wchar_t kSelectOccurrenceCounts[] = L"select * from LiczbaWystapien where idPacjenta = :id";

// One count. The update is always limited to one word: without the word's
// condition it would set every count of the patient.
inline constexpr wchar_t kUpdateOccurrenceCount[] =
    L"update LiczbaWystapien set liczba = :liczba where idPacjenta \t\t= :idPacjenta and idSlowa = :idSlowa";
inline constexpr wchar_t kInsertOccurrenceCount[] =
    L"insert into LiczbaWystapien (idSlowa,idPacjenta,liczba )values (:idSlowa,:idPacjenta,:liczba)";

// The reset of a word set to one count: this head, then one condition per
// word joined by " or ", the condition's ids bound as :p<i> and :s<i>.
inline constexpr wchar_t kResetOccurrenceCountsHead[] = L"update LiczbaWystapien set liczba = :liczba where ";
inline constexpr wchar_t kResetConditionPatient[] = L" (idPacjenta = :p";
inline constexpr wchar_t kResetConditionWord[] = L" and    idSlowa = :s";
inline constexpr wchar_t kResetConditionEnd[] = L" ) ";
inline constexpr wchar_t kResetConditionJoin[] = L" or ";

}  // namespace db::sql
