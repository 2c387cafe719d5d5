// The SQL texts of the main database for the groups, task kinds and stored tasks, exactly
// as the table layer runs them. Parameters are ":name", found without regard to
// case; `\t` in a text is a tab the engine ignores.
#pragma once

#include <initializer_list>

namespace db::sql {

inline constexpr wchar_t kSelectGroups[] = L"SELECT * FROM Grupy";
inline constexpr wchar_t kInsertGroup[] =
    L"insert into Grupy (nadGrupa,idTworcy,nazwa,nazwaWyswietlana,opis,predefiniowana,dataDodania,dataEdycji,"
    L"dostepny) values (:nadGrupa,:idTworcy,:nazwa,:nazwaWyswietlana,:opis,:predefiniowana,:dataDodania,:dataEdycji,"
    L":dostepny) ";
inline constexpr wchar_t kGroupReadBack[] = L"select max(idGrupy) as id from Grupy ";
inline constexpr wchar_t kUpdateGroup[] =
    L"update Grupy set nadGrupa \t\t\t= :nadGrupa,idTworcy \t\t\t\t= :idTworcy,nazwa\t\t\t\t\t= "
    L":nazwa,nazwaWyswietlana\t\t= :nazwaWyswietlana,opis\t\t \t\t\t= :opis,predefiniowana \t\t= "
    L":predefiniowana,dataDodania \t\t\t= :dataDodania,dataEdycji\t\t \t= :dataEdycji, dostepny\t\t \t\t= :dostepny "
    L"where idGrupy\t\t\t= :idGrupy";
inline constexpr wchar_t kDeleteGroup[] = L"delete from Grupy where idGrupy  = :idGrupy";
inline constexpr wchar_t kCountGroupWords[] = L"SELECT COUNT(*) AS liczba FROM PrzynaleznosciDoGrupy WHERE idGrupy = :idGrupy";
inline constexpr wchar_t kCountSubgroups[] = L"SELECT COUNT(*) AS liczba FROM Grupy WHERE nadGrupa = :idGrupy";
inline constexpr wchar_t kTasks[] = L"Zadania";
inline constexpr wchar_t kSelectPatientTasks[] = L"select * from ZadaniePacjenta where idPacjenta = :id";
inline constexpr wchar_t kSelectPatientTaskOptions[] =
    L"SELECT * FROM OpcjeZadaniaPacjenta WHERE idZadaniaPacjenta = :idZadaniaPacjenta";
inline constexpr wchar_t kDeleteTaskResources[] = L"DELETE FROM ZasobyZadania WHERE idZadaniaPacjenta = :idZadaniaPacjenta";
inline constexpr wchar_t kDeletePatientTaskOptions[] =
    L"DELETE FROM OpcjeZadaniaPacjenta WHERE idZadaniaPacjenta = :idZadaniaPacjenta";
inline constexpr wchar_t kDeletePatientTask[] = L"DELETE FROM ZadaniePacjenta WHERE idZadaniaPacjenta = :idZadaniaPacjenta";
inline constexpr wchar_t kDeleteExtraTaskResources[] =
    L"DELETE FROM DodatkoweZasobyZadania WHERE idZadaniaPacjenta = :idZadaniaPacjenta";

// Every statement of this family, for the check that each one prepares.
inline const std::initializer_list<const wchar_t*> kGroupTaskStatements = {
    kSelectGroups,
    kInsertGroup,
    kGroupReadBack,
    kUpdateGroup,
    kDeleteGroup,
    kCountGroupWords,
    kCountSubgroups,
    kSelectPatientTasks,
    kSelectPatientTaskOptions,
    kDeleteTaskResources,
    kDeletePatientTaskOptions,
    kDeletePatientTask,
    kDeleteExtraTaskResources,
};
// The tables this family reads whole.
inline const std::initializer_list<const wchar_t*> kGroupTaskTables = {kTasks};

}  // namespace db::sql
