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

UnicodeString Joined(const wchar_t* polish, std::string_view original) {
  if (original.empty()) return polish;
  return UnicodeString(polish) + L" (" + Utf8ToWide(original) + L")";
}

const wchar_t* SystemPolish(int error) {
  switch (error) {
    case ENOENT: return L"Nie ma takiego pliku ani folderu";
    case EACCES:
    case EPERM: return L"Brak uprawnień dostępu";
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

const wchar_t* SqlitePolish(int code) {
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
    default: return nullptr;
  }
}

const wchar_t* XmlPolish(int code) {
  switch (code) {
    case XML_ERROR_NO_MEMORY: return L"brak pamięci";
    case XML_ERROR_NO_ELEMENTS: return L"brak elementu głównego";
    case XML_ERROR_TAG_MISMATCH: return L"znacznik zamykający nie pasuje do otwartego elementu";
    case XML_ERROR_UNCLOSED_TOKEN: return L"niedomknięty znacznik albo wartość";
    case XML_ERROR_PARTIAL_CHAR: return L"niepełny znak";
    case XML_ERROR_DUPLICATE_ATTRIBUTE: return L"powtórzony atrybut";
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT: return L"treść po elemencie głównym (dokument ma tylko jeden)";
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
    default: return L"niedozwolony znak albo błąd składni";
  }
}

}  // namespace

UnicodeString SystemErrorText(int error) {
  const std::string_view original = std::strerror(error);
  if (const wchar_t* polish = SystemPolish(error)) return Joined(polish, original);
  return Utf8ToWide(original);
}

// A statement's own errors are the maintainer's; a table or column that is
// missing, or there already, says the file is not (or not only) the
// program's database, which the user must hear.
const wchar_t* SqliteStructurePolish(int code, std::string_view message) {
  if ((code & 0xff) != SQLITE_ERROR) return nullptr;
  if (message.starts_with("no such table") || message.starts_with("no such column"))
    return L"W bazie danych brakuje tabeli albo kolumny: plik nie jest bazą tego programu albo jest niekompletny";
  if (message.find("already exists") != std::string_view::npos)
    return L"W bazie danych jest już tabela albo indeks o tej nazwie";
  return nullptr;
}

UnicodeString SqliteErrorText(int code, std::string_view message) {
  if (message.empty()) message = sqlite3_errstr(code);
  if (const wchar_t* polish = SqlitePolish(code)) return Joined(polish, message);
  if (const wchar_t* polish = SqliteStructurePolish(code, message)) return Joined(polish, message);
  return Utf8ToWide(message);
}

UnicodeString JpegErrorText(int code, std::string_view message) {
  switch (code) {
    case JERR_OUT_OF_MEMORY: return Joined(L"Brak pamięci na obraz", message);
    case JERR_IMAGE_TOO_BIG: return Joined(L"Obraz jest za duży", message);
    case JERR_NO_SOI:
    case JERR_INPUT_EMPTY: return Joined(L"Plik nie jest obrazem JPEG", message);
    case JERR_INPUT_EOF:
    case JWRN_JPEG_EOF: return Joined(L"Plik obrazu jest niepełny", message);
    default: return Joined(L"Obraz jest uszkodzony albo ma nieobsługiwany format", message);
  }
}

UnicodeString PictureFileErrorText(std::wstring_view systemPath, const UnicodeString& reason) {
  return L"Nie można odczytać obrazu \"" + ShownPath(systemPath) + L"\". " + reason;
}

UnicodeString XmlErrorText(int code, std::string_view message) {
  return Joined(XmlPolish(code), message);
}

}  // namespace platform
