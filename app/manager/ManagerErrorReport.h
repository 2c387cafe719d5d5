// The manage mode's report of an error that escapes a handler: the class
// library's default one, the error's message in a plain box; the program
// goes on. (The main window's mode has its own Polish error table.)
#pragma once

namespace manager {

// Makes the report the message loop's exception hook.
void InstallDefaultErrorReport();

}  // namespace manager
