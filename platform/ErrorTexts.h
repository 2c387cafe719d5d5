// The Polish texts of the errors that the system, SQLite, libjpeg and expat
// report in English (nothing here sets a locale, and the libraries have no
// other language): the cases a therapist meets (a file missing, access
// denied, a full disk, a database busy or damaged, a bad picture, a document
// that is not well-formed) get a Polish phrase of their own, and no English
// reaches a box: any other error is named by its number. Only a statement's
// own SQL error keeps the engine's words, being the program's fault.
#pragma once

#include <string_view>

#include "platform/Api.h"
#include "platform/Text.h"

namespace platform {

// An errno value (strerror's text kept after the Polish one).
RIVO_API UnicodeString SystemErrorText(int error);

// An SQLite result code (primary or extended) with the engine's message; a
// statement's own error keeps the engine's words, unless it names a table or
// column missing or there already.
RIVO_API UnicodeString SqliteErrorText(int code, std::string_view message);

// A libjpeg message code (J_MESSAGE_CODE); the library's own message is not
// shown.
RIVO_API UnicodeString JpegErrorText(int code, std::string_view message);

// A picture file that cannot be read: the file (as platform::ShownPath
// shows a system path) and the reader's reason, which keeps the library's
// own text at its end.
RIVO_API UnicodeString PictureFileErrorText(std::wstring_view systemPath, const UnicodeString& reason);

// An expat error code (enum XML_Error): what is wrong with the document.
RIVO_API UnicodeString XmlErrorText(int code);

}  // namespace platform
