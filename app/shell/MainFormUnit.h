// What the main window's unit shares with every screen of the main program:
// the main window itself, the message boxes of the main window and its
// tabs, and the progress box of long operations. The two boxes exist from
// the unit's initialisation to its finalisation; a counter lets only the
// first initialisation and the matching last finalisation do the work.
#pragma once

class ProgressBox;
class ShowMessagesExtended;

namespace shell {
class TMainForm;
}

// The main window while it exists.
extern shell::TMainForm* MainForm;

void InitialiseMainFormUnit();
void FinaliseMainFormUnit();

// Raise Exception outside the unit's initialised life.
ProgressBox& MainProgressBox();
// Initialised on the main screen when it is built; until then its message
// boxes fall back to the platform's plain box.
ShowMessagesExtended& MainMessages();
// The main screen is going: the message boxes no longer show on it, and
// later messages (of the last exit steps) go to the plain box again.
void DetachMainMessages();
// The message boxes are built on a screen and can be shown.
bool MainMessagesReady();
