// The SQL texts of the word templates, exactly as the table layer runs them:
// the rows of `Szablony` and the patient tasks' references in the main
// database (parameters ":name", found without regard to case), and the rows
// of `SlowaWSzablonie` in the mirror file "szablony.de", whose texts carry
// their integer values written into them.
#pragma once

#include <cstdint>
#include <string>

namespace db::sql {

inline constexpr wchar_t kSelectTemplates[] = L"select  * from Szablony";
inline constexpr wchar_t kTemplatesOfKind[] = L" where typ = :typ ";
inline constexpr wchar_t kInsertTemplate[] =
    L" insert into Szablony (nazwa,typ,opis,wpisano) values (:nazwa,:typ,:opis,:wpisano) ";
inline constexpr wchar_t kTemplateIds[] = L"select idSzablonu from Szablony";
inline constexpr wchar_t kTemplateReadBack[] = L"select max(idSzablonu) as id from Szablony ";
inline constexpr wchar_t kUpdateTemplate[] =
    L" update Szablony set nazwa = :nazwa,typ = :typ,opis = :opis where idSzablonu = :idSzablonu ";
inline constexpr wchar_t kDeleteTemplate[] = L"delete from Szablony where idSzablonu = :idSzablonu";
inline constexpr wchar_t kDetachTemplate[] =
    L" update ZadaniePacjenta set idSzablonu = NULL where idSzablonu = :idSzablonu";

// The mirror's statements.
inline std::wstring MirrorDeleteTemplate(int32_t idSzablonu) {
  return L"delete from SlowaWSzablonie where idSzablonu = " + std::to_wstring(idSzablonu);
}
inline std::wstring MirrorInsertPair(int32_t idSlowa, int32_t idSzablonu, int32_t idMultimedia) {
  return L"insert into SlowaWSzablonie (idSlowa,idSzablonu,idMultimedia,kolejnosc) values (" +
         std::to_wstring(idSlowa) + L"," + std::to_wstring(idSzablonu) + L"," + std::to_wstring(idMultimedia) +
         L",1);";
}

}  // namespace db::sql
