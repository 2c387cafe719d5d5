// Stands in for the Windows MessageBox: the platform's plain modal box, used
// where the system shows a plain message box or a standard error box (for
// example the single-instance message or the database check's messages).
// Supports: caption, text, the button sets OK, OK/Cancel, Yes/No and
// Yes/No/Cancel, and an icon flag. By default the text goes to standard error
// and the default button's result is returned; the window system plugs in a
// real modal box, and tests plug in a recorder.
#pragma once

#include <functional>

#include "platform/Api.h"
#include "platform/Text.h"

namespace platform {

enum : unsigned {
  kMbOk = 0x00,
  kMbOkCancel = 0x01,
  kMbYesNoCancel = 0x03,
  kMbYesNo = 0x04,
  kMbIconError = 0x10,
  kMbIconQuestion = 0x20,
  kMbIconWarning = 0x30,
  kMbIconInformation = 0x40,
};

enum : int { kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7 };

using PlainMessageHandler =
    std::function<int(const UnicodeString& caption, const UnicodeString& text, unsigned flags)>;

// Shows the message through the installed handler and returns its result.
RIVO_API int ShowPlainMessage(const UnicodeString& caption, const UnicodeString& text,
                              unsigned flags = kMbOk);
// Installs a handler (an empty one restores standard error) and returns the previous.
RIVO_API PlainMessageHandler SetPlainMessageHandler(PlainMessageHandler handler);
// The result a box with these flags gives when nobody can answer it.
RIVO_API int DefaultMessageResult(unsigned flags);

}  // namespace platform
