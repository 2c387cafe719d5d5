// The SQL texts of the main database for the patient register, examinations and workgroup memberships, exactly
// as the table layer runs them. Parameters are ":name", found without regard to
// case; `\t` in a text is a tab the engine ignores.
#pragma once

#include <initializer_list>

namespace db::sql {

inline constexpr wchar_t kPatients[] = L"Pacjenci";
inline constexpr wchar_t kInsertPatient[] =
    L"insert into Pacjenci (imie,nazwisko,telefon,miejscowosc,ulica,kodPocztowy,placowkaNazwa,placowkaMiejscowosc,"
    L"placowkaUlica,placowkaKodPocztowy,dataUrodzenia,wiekLata,wiekMiesiace,opis,wies,placowkaWies,kobieta) values "
    L"(:imie,:nazwisko,:telefon,:miejscowosc,:ulica,:kodPocztowy,:placowkaNazwa,:placowkaMiejscowosc,:placowkaUlica,"
    L":placowkaKodPocztowy,:dataUrodzenia,:wiekLata,:wiekMiesiace,:opis,:wies,:placowkaWies,:kobieta)";
inline constexpr wchar_t kPatientReadBack[] = L"select max(idPacjenta) as id from Pacjenci ";
inline constexpr wchar_t kUpdatePatient[] =
    L"update Pacjenci set imie \t\t\t= :imie,nazwisko \t\t\t= :nazwisko,telefon \t\t\t= :telefon,miejscowosc \t\t= "
    L":miejscowosc,ulica \t\t\t= :ulica,kodPocztowy \t\t= :kodPocztowy,placowkaNazwa\t\t\t= "
    L":placowkaNazwa,placowkaMiejscowosc \t= :placowkaMiejscowosc,placowkaUlica \t\t= "
    L":placowkaUlica,placowkaKodPocztowy \t= :placowkaKodPocztowy,dataUrodzenia \t\t= :dataUrodzenia,wiekLata "
    L"\t\t\t\t= :wiekLata,wiekMiesiace \t\t\t= :wiekMiesiace,opis \t\t\t\t\t= :opis,wies\t\t\t\t\t= "
    L":wies,placowkaWies\t\t\t= :placowkaWies,kobieta\t\t\t\t= :kobieta where idPacjenta \t\t= :idPacjenta";
inline constexpr wchar_t kDeletePatient[] = L"delete from Pacjenci where idPacjenta = :idPacjenta";
inline constexpr wchar_t kSelectExaminations[] =
    L"SELECT idBadania, idPacjenta, dataBadania, lat_reka, lat_ucho, lat_oko, mowa_prawidlowa, mowa_sygmatyzm, "
    L"mowa_sygmatyzmDef, mowa_rotacyzm, mowa_rotacyzmDef, mowa_dyslalia, mowa_jakanie, mowa_orm, mowa_inne FROM "
    L"Badania ";
// In place of Jet's "ADD USER name TO group": the workgroup's memberships,
// with the names bound, after checking that both exist.
inline constexpr wchar_t kWorkgroupUserExists[] = L"select count(*) as n from workgroup.users where name = :user";
inline constexpr wchar_t kWorkgroupGroupExists[] = L"select count(*) as n from workgroup.groups where name = :grp";
inline constexpr wchar_t kAddUserToGroup[] = L"insert into workgroup.members (user, grp) values (:user, :grp)";

// Every statement of this family, for the check that each one prepares.
inline const std::initializer_list<const wchar_t*> kPatientStatements = {
    kInsertPatient,
    kPatientReadBack,
    kUpdatePatient,
    kDeletePatient,
    kSelectExaminations,
    kWorkgroupUserExists,
    kWorkgroupGroupExists,
    kAddUserToGroup,
};
// The tables this family reads whole.
inline const std::initializer_list<const wchar_t*> kPatientTables = {kPatients};

}  // namespace db::sql
