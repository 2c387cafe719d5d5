// The one table from the libraries' error codes to Polish texts.
#include "platform/ErrorTexts.h"

#include "platform/Paths.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <expat.h>
#include <jpeglib.h>
#include <jerror.h>

namespace platform {
namespace {


// Null means that no phrase exists for the code; SystemErrorText then falls back to the number.
const wchar_t* SystemPolish(int error) {
  switch (error) {
    case ENOENT: return L"Nie ma takiego pliku ani folderu";
    case EACCES:
    case EPERM: return L"Brak uprawnień dostępu";
    // A used-up quota reads as a full disk even when the disk itself has room: either way the user
    // has to free space.
    case ENOSPC:
    case EDQUOT: return L"Brak miejsca na dysku";
    case EROFS: return L"Dysk jest tylko do odczytu";
    case EEXIST: return L"Plik już istnieje";
    case ENOTDIR: return L"Część ścieżki nie jest folderem";
    case EISDIR: return L"Wskazano folder zamiast pliku";
    case ENAMETOOLONG: return L"Nazwa pliku jest za długa";
    case EIO: return L"Błąd odczytu lub zapisu urządzenia";
    case ENOMEM: return L"Brak pamięci";
    case EMFILE:
    case ENFILE: return L"Otwarto zbyt wiele plików";
    case EBUSY: return L"Zasób jest zajęty";
    case ELOOP: return L"Zbyt wiele dowiązań symbolicznych w ścieżce";
    default: return nullptr;
  }
}

// Null sends SqliteErrorText on to look at the message. SQLITE_ERROR must stay without a case
// here, or neither the missing-table texts nor the engine's own words would be reached.
const wchar_t* SqlitePolish(int code) {
  // An extended code carries its primary code in the low byte: SQLITE_CONSTRAINT_FOREIGNKEY is
  // 787, and 787 & 0xff gives 19, SQLITE_CONSTRAINT.
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return L"Baza danych jest zajęta przez inny program";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return L"Plik bazy danych jest uszkodzony albo nie jest bazą danych";
    case SQLITE_FULL: return L"Brak miejsca na dysku";
    case SQLITE_CANTOPEN: return L"Nie można otworzyć pliku bazy danych";
    case SQLITE_PERM:
    case SQLITE_READONLY: return L"Brak uprawnień do zapisu bazy danych";
    case SQLITE_IOERR: return L"Błąd odczytu lub zapisu pliku bazy danych";
    case SQLITE_NOMEM: return L"Brak pamięci";
    case SQLITE_CONSTRAINT: return L"Zapis naruszyłby powiązania danych w bazie";
    case SQLITE_TOOBIG: return L"Dane są za duże dla bazy danych";
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT: return L"Operacja na bazie danych została przerwana";
    default: return nullptr;
  }
}

// Unlike the system and SQLite tables this one has a text for every code and does not return null;
// its phrases start in lower case.
const wchar_t* XmlPolish(int code) {
  switch (code) {
    case XML_ERROR_NO_MEMORY: return L"brak pamięci";
    case XML_ERROR_NO_ELEMENTS: return L"brak elementu głównego";
    case XML_ERROR_TAG_MISMATCH: return L"znacznik zamykający nie pasuje do otwartego elementu";
    case XML_ERROR_UNCLOSED_TOKEN: return L"niedomknięty znacznik albo wartość";
    case XML_ERROR_PARTIAL_CHAR: return L"niepełny znak";
    case XML_ERROR_DUPLICATE_ATTRIBUTE: return L"powtórzony atrybut";
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT: return L"treść po elemencie głównym, a dokument ma tylko jeden";
    case XML_ERROR_UNDEFINED_ENTITY: return L"nieznana encja";
    case XML_ERROR_RECURSIVE_ENTITY_REF: return L"encja odwołuje się do samej siebie";
    case XML_ERROR_BAD_CHAR_REF: return L"nieprawidłowe odwołanie do znaku";
    case XML_ERROR_PARAM_ENTITY_REF:
    case XML_ERROR_ASYNC_ENTITY:
    case XML_ERROR_BINARY_ENTITY_REF:
    case XML_ERROR_ATTRIBUTE_EXTERNAL_ENTITY_REF:
    case XML_ERROR_ENTITY_DECLARED_IN_PE: return L"niedozwolone odwołanie do encji";
    case XML_ERROR_EXTERNAL_ENTITY_HANDLING: return L"odwołanie do encji zewnętrznej, której program nie czyta";
    case XML_ERROR_MISPLACED_XML_PI: return L"deklaracja XML nie na samym początku pliku";
    case XML_ERROR_XML_DECL:
    case XML_ERROR_TEXT_DECL: return L"błędna deklaracja XML";
    case XML_ERROR_UNCLOSED_CDATA_SECTION: return L"niedomknięta sekcja CDATA";
    case XML_ERROR_PUBLICID: return L"niedozwolony znak w identyfikatorze publicznym";
    case XML_ERROR_AMPLIFICATION_LIMIT_BREACH: return L"encje rozwijają się w zbyt długi tekst";
    case XML_ERROR_INVALID_TOKEN:
    case XML_ERROR_SYNTAX:
    // XmlErrorText builds its string without a null check, so this default has to return a text.
    default: return L"niedozwolony znak albo błąd składni";
  }
}

}  // namespace

UnicodeString SystemErrorText(int error) {
  if (const wchar_t* polish = SystemPolish(error)) return polish;
  // On Linux EINVAL, which has no phrase, ends as "Błąd systemu nr 22".
  return L"Błąd systemu nr " + std::to_wstring(error);
}

// A statement's own errors are the maintainer's; a table or column that is
// missing, or there already, says the file is not (or not only) the
// program's database, which the user must hear.
// The table or column is named, as the engine names it.
UnicodeString SqliteStructurePolish(int code, std::string_view message) {
  // An empty result tells SqliteErrorText that the message is not about a missing or existing
  // table, column or index.
  if ((code & 0xff) != SQLITE_ERROR) return {};
  // Each prefix ends with its blank, so cutting off its length leaves the bare name: "no such
  // table: klienci" gives "klienci".
  for (const std::string_view missing : {"no such table: ", "no such column: "})
    if (message.starts_with(missing))
      return L"W bazie danych brakuje tabeli albo kolumny " + Utf8ToWide(message.substr(missing.size())) +
             L": plik nie jest bazą tego programu albo jest niekompletny";
  // The name lies between the first blank and the phrase: in "table wizyty already exists" these
  // are at 5 and 12, so 6 characters from 6 on give "wizyty". With no word before the name both
  // positions are equal, and all text before the phrase is taken.
  if (const size_t end = message.find(" already exists"); end != std::string_view::npos) {
    const size_t name = message.find(' ');
    return L"W bazie danych jest już tabela albo indeks " +
           Utf8ToWide(name < end ? message.substr(name + 1, end - name - 1) : message.substr(0, end));
  }
  return {};
}

// Goes from the fixed phrase for the code to the structure texts, then to the engine's words, and
// last to the number.
UnicodeString SqliteErrorText(int code, std::string_view message) {
  // The view may point at this text because sqlite3_errstr returns a string that SQLite manages
  // itself.
  if (message.empty()) message = sqlite3_errstr(code);
  if (const wchar_t* polish = SqlitePolish(code)) return polish;
  if (UnicodeString polish = SqliteStructurePolish(code, message); !polish.empty()) return polish;
  // The engine's words for what the statement itself got wrong (the
  // program's fault, for its maintainer); any other code by its number.
  if ((code & 0xff) == SQLITE_ERROR) return Utf8ToWide(message);
  // Prints the whole code, not its low byte, so the extended detail is kept.
  return L"Błąd bazy danych nr " + std::to_wstring(code);
}

UnicodeString JpegErrorText(int code, std::string_view /*message*/) {
  switch (code) {
    case JERR_OUT_OF_MEMORY: return L"Brak pamięci na obraz";
    case JERR_IMAGE_TOO_BIG: return L"Obraz jest za duży";
    case JERR_NO_SOI:
    case JERR_INPUT_EMPTY: return L"Plik nie jest obrazem JPEG";
    // The first is a libjpeg error, the second a warning; both report that the data ended too
    // early.
    case JERR_INPUT_EOF:
    case JWRN_JPEG_EOF: return L"Plik obrazu jest niepełny";
    default: return L"Obraz jest uszkodzony albo ma nieobsługiwany format";
  }
}

// The reason follows a full stop, so it should be a sentence of its own, as JpegErrorText's
// results are.
UnicodeString PictureFileErrorText(std::wstring_view systemPath, const UnicodeString& reason) {
  return L"Nie można odczytać obrazu \"" + ShownPath(systemPath) + L"\". " + reason;
}

UnicodeString XmlErrorText(int code) { return XmlPolish(code); }

}  // namespace platform
