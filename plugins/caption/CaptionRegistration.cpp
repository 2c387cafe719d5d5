// The option catalogue of the caption task kind. The texts are stored as
// they stand: 36 has none, 37 has en dashes and a closing bracket alone.
#include "plugins/caption/CaptionRegistration.h"

#include "shared/db/DBFExtended.h"
#include "shared/db/SharedTransaction.h"
#include "shared/db/Statement.h"

namespace caption {

// Holds the option rows of the caption task kind and writes them to the database once.
// RegisterTaskOptions first asks whether the kind has options, then inserts the entries in table
// order under one shared transaction, which is committed after the last row.
const TTaskOptionEntry kCatalogue[kCatalogueSize] = {
    {28, L"typDop_1_A", L"z pierwszej pary typów dopasowania typ multimedia wzorca"},
    {29, L"typDop_2_A", L"z drugiej pary typów dopasowania typ multimedia wzorca"},
    {30, L"typDop_3_A", L"z trzeciej pary typów dopasowania typ multimedia wzorca"},
    {31, L"typDop_4_A", L"z czwartej pary typów dopasowania typ multimedia wzorca"},
    {32, L"liczbaWyb", L"liczba elementów w liście do wybierania"},
    {33, L"kolejnoscSlow", L"opcje kolejności słów w zadaniu: po kolei/losowo"},
    {34, L"liczbaSlow", L"opcja liczby słów w zadaniu: wszystkie/określona liczba"},
    {35, L"przejscieAuto", L"czy przechodzić automatycznie do kolejnych słów po odpowiedzi użytkownika"},
    {36, L"pochwalyDzw", L""},
    {37, L"rodzajZadania", L"jaki jest rodzaj zadania \u2013 podpisywanie \u2013 układanie \u2013 ćwiczenie \u2013 testowanie]"},
    {38, L"rodzajPisma", L"pisane duże małe drukowane duże małe"},
    {39, L"podpowiedzPoczatek", L"ile literek ma być w podpowiedzi"},
    {40, L"podpowiedzSrodek", L"ile literek ma być w podpowiedzi"},
    {41, L"podpowiedzKoniec", L"ile literek ma być w podpowiedzi"},
};

namespace {

constexpr wchar_t kInsertTaskOptionEntry[] =
    L"INSERT INTO OpcjeZadania (idOpcjiZadania, idZadania, nazwa, opis) VALUES (:idOpcjiZadania, :idZadania, "
    L":nazwa, :opis)";

}  // namespace

void RegisterTaskOptions(CDBFExtended& db) {
  // A single existing row is enough to skip everything, so an entry added to kCatalogue later does
  // not reach a database that is already registered.
  if (db.CountTaskOptions(kCaptionTaskKind.idZadania)) return;
  db::TSharedTransaction transaction(db);
  for (const TTaskOptionEntry& entry : kCatalogue) {
    // False keeps the writer from opening a transaction of its own; the row belongs to the shared
    // one above.
    db::Writer writer(db, false);
    writer.Execute(kInsertTaskOptionEntry,
                   {db::Binding::Integer(L"idOpcjiZadania", entry.idOpcjiZadania),
                    db::Binding::Integer(L"idZadania", kCaptionTaskKind.idZadania),
                    db::Binding::Text(L"nazwa", entry.nazwa), db::Binding::Text(L"opis", entry.opis)});
    writer.Commit();
  }
  // Reached only when every insert succeeded; an exception in the loop leaves before it.
  transaction.Commit();
}

}  // namespace caption
