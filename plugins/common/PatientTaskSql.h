// The SQL texts of the patient-task storage that the plug-ins write and
// read, exactly as they run them. The insert and the update of a patient
// task are built from the record (DynamicRecordStatement.h).
#pragma once

namespace db::sql {

inline constexpr wchar_t kInsertTaskHead[] = L"insert into Zadania (nazwa,nazwaWyswietlana,opis,uwagi,typ";
inline constexpr wchar_t kInsertTaskValues[] = L"values (:nazwa,:nazwaWyswietlana,:opis,:uwagi,:typ";
inline constexpr wchar_t kTaskReadBack[] = L"select max(idZadania) as id from Zadania ";
inline constexpr wchar_t kSelectTask[] = L"select * from Zadania where idZadania = :id";

inline constexpr wchar_t kPatientTaskTable[] = L"ZadaniePacjenta";
// The update's last bound piece is spelt without the blank before "=".
inline constexpr wchar_t kPatientTaskLastBound[] = L" col20= :col20 ";
inline constexpr wchar_t kPatientTaskReadBack[] = L"select max(idZadaniaPacjenta) as id from ZadaniePacjenta ";
inline constexpr wchar_t kSelectPatientTask[] = L"SELECT * FROM ZadaniePacjenta WHERE idZadaniaPacjenta = :id";

inline constexpr wchar_t kInsertTaskOption[] =
    L"INSERT INTO OpcjeZadaniaPacjenta ( idZadaniaPacjenta, idOpcjiZadania, wartosc ) VALUES ( :idZadaniaPacjenta, "
    L":idOpcjiZadania, :wartosc )";
inline constexpr wchar_t kTaskOptionReadBack[] =
    L"SELECT MAX(idOpcjiZadaniaPacjenta) AS id FROM OpcjeZadaniaPacjenta ";

inline constexpr wchar_t kInsertTaskResource[] =
    L"INSERT INTO ZasobyZadania ( idZadaniaPacjenta, idSlowa, idMultimedia, krok, kolejnosc, stan ) VALUES ( "
    L":idZadaniaPacjenta, :idSlowa, :idMultimedia, :krok, :kolejnosc, :stan )";
inline constexpr wchar_t kTaskResourceReadBack[] = L"SELECT MAX(idZasobu) AS id FROM ZasobyZadania ";
inline constexpr wchar_t kSelectTaskResources[] =
    L"SELECT * FROM ZasobyZadania WHERE idZadaniaPacjenta = :idZadaniaPacjenta ORDER BY krok, kolejnosc";

}  // namespace db::sql
