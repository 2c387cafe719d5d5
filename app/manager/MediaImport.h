// Storing a newly chosen media file of a word in its media folder under a
// drawn name ("__" and at least ten characters), encoded as the media
// folders hold every file, and the diacritic-free form of a word's text.
#pragma once

#include "platform/Text.h"

namespace manager {

class MediaJournal;

// The characters of a drawn name, each drawn with equal chance from the
// run-time library's generator (seeded from the clock at start-up).
inline constexpr wchar_t kMediaNameAlphabet[] = L"abcdefghijklmnopqrstuvwxyz1234567890";
inline constexpr int kMediaNameLength = 10;

// Stores `source` (a full path) in `folder` (relative to the current
// folder, the program folder, ending in "\") and returns the stored name
// without folder: "__" + characters + "." + "mpg" for a video, "__" +
// characters + ".+" + the lower-cased extension for any other file. A drawn
// name whose stored form exists grows by one character until it is free,
// and no file is ever replaced. Returns the empty text when the file was
// not stored (the source cannot be read, the folder cannot be written, a
// video does not come out encoded); raises the video cipher's error for a
// video whose first byte is neither 0 nor 16. No failure leaves a file.
// With a journal the file is listed there before it is written (its
// EWriteError passes on) and stays its to undo. With `failure`, a file not
// stored leaves there why, naming the file or folder.
UnicodeString ImportMediaFile(const UnicodeString& source, const UnicodeString& folder, MediaJournal* journal = nullptr,
                              UnicodeString* failure = nullptr);

}  // namespace manager
