// The program's process-wide state that the start-up creates and the
// windows share: the screen record and the database object, made by module
// initialisation and the database open, kept until the process ends.
#pragma once

#include <memory>

#include "shared/db/DBFExtended.h"
#include "shared/skin/Screen.h"

// The screen record, measured by module initialisation; its init-failed
// flag ends the program before any window is made.
extern std::unique_ptr<CScreen> MainScreen;
// The database object, created by the start-up's database open.
extern std::unique_ptr<CDBFExtended> MainDatabase;

namespace shell {

// Module initialisation, before the entry point: measures the screen into
// MainScreen (an unusable screen is shown and flagged, nothing raised) and
// creates the program's font-style table and video manager, and initialises
// the main window's unit (its message boxes and progress box).
void InitialiseProgramModule();
// Module finalisation, after the entry point: the main window unit's boxes.
void FinaliseProgramModule();

// The program names its files relative to the current folder, as it was
// started in its own folder on Windows: changes into the program folder.
// False, after showing why, when that is not possible.
bool EnterProgramFolder();

}  // namespace shell
