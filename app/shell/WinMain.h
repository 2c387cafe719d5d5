// The program's entry point, run after module initialisation.
#pragma once

#include <span>

// Seeds the random generators, ends at once on an unusable screen, then
// reads the command line, shows the start-up window, lets only one copy
// run, opens the main database with its structure check, creates the
// resource manager's window (switch "manage") or the main window, and runs
// the message loop until the main form is closed or the process is asked to
// end. arguments are the program's arguments without its name. Returns the
// exit code: 0 after a normal end and for a second copy; -1 (non-zero) after
// an unusable screen, a refused database or an error during start-up, which
// is shown first.
int win_main(std::span<const char* const> arguments);
