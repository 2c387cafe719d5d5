// The Polish texts of the errors that the system, SQLite and libjpeg report
// in English (nothing here sets a locale, and SQLite and libjpeg have no
// other language): the common cases a therapist meets (a file missing,
// access denied, a full disk, a database busy or damaged, a bad picture)
// get a Polish sentence, with the original text after it in parentheses for
// the maintainer. Any other error keeps its original text alone.
#pragma once

#include <string_view>

#include "platform/Api.h"
#include "platform/Text.h"

namespace platform {

// An errno value (strerror's text kept after the Polish one).
RIVO_API UnicodeString SystemErrorText(int error);

// An SQLite result code (primary or extended) with the engine's message; a
// statement's own error keeps the engine's words alone, unless it names a
// table or column missing or there already.
RIVO_API UnicodeString SqliteErrorText(int code, std::string_view message);

// A libjpeg message code (J_MESSAGE_CODE) with the library's message.
RIVO_API UnicodeString JpegErrorText(int code, std::string_view message);

// A picture file that cannot be read: the file (as platform::ShownPath
// shows a system path) and the reader's reason, which keeps the library's
// own text at its end.
RIVO_API UnicodeString PictureFileErrorText(std::wstring_view systemPath, const UnicodeString& reason);

// An expat error code (enum XML_Error) with the reader's message: what is
// wrong with the document, in Polish, its own text after it.
RIVO_API UnicodeString XmlErrorText(int code, std::string_view message);

}  // namespace platform
