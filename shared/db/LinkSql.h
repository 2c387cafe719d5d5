// The SQL texts of the main database for the group memberships and word-media rows, exactly
// as the table layer runs them. Parameters are ":name", found without regard to
// case; `\t` in a text is a tab the engine ignores.
#pragma once

#include <initializer_list>

namespace db::sql {

inline constexpr wchar_t kMemberships[] = L"PrzynaleznosciDoGrupy";
inline constexpr wchar_t kAddWordToGroup[] = L"INSERT INTO PrzynaleznosciDoGrupy(idSlowa,idGrupy) VALUES (:idSlowa,:idGrupy)";
inline constexpr wchar_t kRemoveWordFromGroup[] =
    L"DELETE FROM PrzynaleznosciDoGrupy WHERE idSlowa = :idSlowa AND idGrupy = :idGrupy";
inline constexpr wchar_t kInsertWordMultimedia[] =
    L"INSERT INTO MultimediaSlowa(idSlowa,idMultimedia,piorytet) VALUES (:idSlowa,:idMultimedia,:priorytet)";
inline constexpr wchar_t kDeleteWordMultimedia[] =
    L"DELETE FROM MultimediaSlowa WHERE idSlowa = :idSlowa AND idMultimedia = :idMultimedia";
inline constexpr wchar_t kCountMultimediaUses[] =
    L"SELECT COUNT(*) AS liczba FROM MultimediaSlowa WHERE idMultimedia = :idMultimedia";

// Every statement of this family, for the check that each one prepares.
inline const std::initializer_list<const wchar_t*> kLinkStatements = {
    kAddWordToGroup,
    kRemoveWordFromGroup,
    kInsertWordMultimedia,
    kDeleteWordMultimedia,
    kCountMultimediaUses,
};
// The tables this family reads whole.
inline const std::initializer_list<const wchar_t*> kLinkTables = {kMemberships};

}  // namespace db::sql
