// The SQL texts of the main database for the authors and their media, exactly
// as the table layer runs them. Parameters are ":name", found without regard to
// case; `\t` in a text is a tab the engine ignores.
#pragma once

#include <initializer_list>

namespace db::sql {

inline constexpr wchar_t kAuthors[] = L"Tworcy";
inline constexpr wchar_t kFindLocalAuthor[] = L"select * from Tworcy where lokalny <> 0";
inline constexpr wchar_t kFindAuthor[] = L"select * from Tworcy where idTworcy = :id";
inline constexpr wchar_t kInsertAuthor[] =
    L"insert into Tworcy (imie,nazwisko,instytucja,typ,uwagi,dataDodania,dataEdycji,predefiniowany,uniqueId,lokalny,"
    L"edytowalne) values (:imie,:nazwisko,:instytucja,:typ,:uwagi,:dataDodania,:dataEdycji,:predefiniowany,:uniqueId,"
    L":lokalny,:edytowalne)";
inline constexpr wchar_t kAuthorReadBack[] = L"select max(idTworcy) as id from Tworcy ";
inline constexpr wchar_t kInsertAuthorMultimedia[] =
    L"INSERT INTO TworcyMultimediow(idMultimedia, idTworcy) VALUES (:idMultimedia, :idTworcy)";

// Every statement of this family, for the check that each one prepares.
inline const std::initializer_list<const wchar_t*> kAuthorStatements = {
    kFindLocalAuthor,
    kFindAuthor,
    kInsertAuthor,
    kAuthorReadBack,
    kInsertAuthorMultimedia,
};
// The tables this family reads whole.
inline const std::initializer_list<const wchar_t*> kAuthorTables = {kAuthors};

}  // namespace db::sql
