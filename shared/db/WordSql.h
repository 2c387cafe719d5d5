// The SQL texts of the main database for the words, media items and their links, exactly
// as the table layer runs them. Parameters are ":name", found without regard to
// case; `\t` in a text is a tab the engine ignores.
#pragma once

#include <initializer_list>

namespace db::sql {

// Has no condition of its own; LoadWordRecords passes it through db::WithFilters to narrow the
// rows.
inline constexpr wchar_t kSelectWords[] = L"SELECT * FROM Slowa";
inline constexpr wchar_t kSelectMultimedia[] = L"SELECT * FROM Multimedia";
// idSlowa is left out because the database assigns it. Each parameter bears its column's name, and
// the same fourteen names stand in kWordDataColumns, so a new column has to be added in both
// places and in kUpdateWord.
inline constexpr wchar_t kInsertWord[] =
    L"insert into Slowa (idTworcy,powiazanie,opcjeSlowa,nazwa,napis,napisBezOgonkow,liczbaSylab,przesylabowane,opis,"
    L"uwagi,predefiniowane,dataDodania,dataEdycji,dostepny) values (:idTworcy,:powiazanie,:opcjeSlowa,:nazwa,:napis,"
    L":napisBezOgonkow,:liczbaSylab,:przesylabowane,:opis,:uwagi,:predefiniowane,:dataDodania,:dataEdycji,"
    L":dostepny)";
// The highest id is the new word's only if ids grow and no other insert comes between, so this
// belongs directly after the insert. On an empty table it still returns one row, holding NULL.
inline constexpr wchar_t kWordReadBack[] = L"SELECT MAX(idSlowa) AS id FROM Slowa ";
// The thirteen names here match kMultimediaDataColumns in the same way, and idMultimedia is left
// to the database.
inline constexpr wchar_t kInsertMultimedia[] =
    L"INSERT INTO Multimedia (idTypu,uwagi,uri,rozdzielczoscX,rozdzielczoscY,FPS,schematKolorow,czestotliwosc,"
    L"predefiniowana,dataDodania,dataEdycji,dostepny,virtual) VALUES (:idTypu,:uwagi,:uri,:rozdzielczoscX,"
    L":rozdzielczoscY,:FPS,:schematKolorow,:czestotliwosc,:predefiniowana,:dataDodania,:dataEdycji,:dostepny,"
    L":virtual)";
inline constexpr wchar_t kMultimediaReadBack[] = L"SELECT MAX(idMultimedia) AS id FROM Multimedia";
// Overwrites every data column, not just the changed ones, so the record must be completely filled
// before it is saved.
inline constexpr wchar_t kUpdateWord[] =
    L"UPDATE Slowa SET idTworcy \t\t= :idTworcy, powiazanie \t\t= :powiazanie, opcjeSlowa \t\t= :opcjeSlowa, nazwa "
    L"\t\t\t= :nazwa, napis \t\t\t= :napis, napisBezOgonkow \t= :napisBezOgonkow, liczbaSylab \t\t= :liczbaSylab, "
    L"przesylabowane\t= :przesylabowane, opis \t\t\t\t= :opis, uwagi \t\t\t= :uwagi, predefiniowane \t= "
    L":predefiniowane, dataDodania \t\t= :dataDodania, dataEdycji \t\t= :dataEdycji, dostepny \t\t\t= :dostepny WHERE "
    L"idSlowa = :idSlowa";
// Rows that refer to the word go first and the word itself last, so no step leaves a reference to
// a word already deleted. kWordStatements names these entries by index: a statement added here
// must be added there too, or the check will pass over it.
inline constexpr const wchar_t* kDeleteWord[] = {
    L"delete from Informacje where idSlowa = :idSlowa",
    L"delete from ZasobyZadania where idSlowa = :idSlowa",
    L"delete from SlowaKluczoweSlowa where idSlowa = :idSlowa",
    L"delete from MultimediaSlowa where idSlowa = :idSlowa",
    L"delete from PrzynaleznosciDoGrupy where idSlowa = :idSlowa",
    L"delete from LiczbaWystapien where idSlowa = :idSlowa",
    L"delete from GloskiSlowa where idSlowa = :idSlowa",
    L"delete from Slowa where idSlowa = :idSlowa",
};
// The same order for a media item, with Multimedia last, but the parameter is :id here, not
// :idMultimedia. Its entries are also listed one by one in kWordStatements.
inline constexpr const wchar_t* kDeleteMultimedia[] = {
    L"delete from TworcyMultimediow where idMultimedia = :id",
    L"delete from ZasobyZadania where idMultimedia = :id",
    L"delete from SlowaWSzablonie where idMultimedia = :id",
    L"delete from MultimediaSlowa where idMultimedia = :id",
    L"delete from Multimedia where idMultimedia = :id",
};
// A bare table name, not a statement: it is opened through Rows::Table, and so stands in
// kWordTables rather than kWordStatements.
inline constexpr wchar_t kWordMultimediaLinks[] = L"MultimediaSlowa";
// Leaves out the item asked about, so 0 means that no other row of the same type names this uri.
// If items 5 and 9 share a file, asking for 5 gives 1.
inline constexpr wchar_t kCountSameMediaFile[] =
    L"SELECT COUNT(*) AS liczba FROM Multimedia WHERE idTypu = :idTypu AND uri = :uri AND idMultimedia <> :id";

// Every statement of this family, for the check that each one prepares.
inline const std::initializer_list<const wchar_t*> kWordStatements = {
    kSelectWords,
    kSelectMultimedia,
    kInsertWord,
    kWordReadBack,
    kInsertMultimedia,
    kMultimediaReadBack,
    kUpdateWord,
    kDeleteWord[0],
    kDeleteWord[1],
    kDeleteWord[2],
    kDeleteWord[3],
    kDeleteWord[4],
    kDeleteWord[5],
    kDeleteWord[6],
    kDeleteWord[7],
    kDeleteMultimedia[0],
    kDeleteMultimedia[1],
    kDeleteMultimedia[2],
    kDeleteMultimedia[3],
    kDeleteMultimedia[4],
    kCountSameMediaFile,
};
// The tables this family reads whole.
inline const std::initializer_list<const wchar_t*> kWordTables = {kWordMultimediaLinks};

}  // namespace db::sql
