// What the main window's unit shares with every screen of the main program:
// the main window itself and the progress box of long operations. The box
// exists from the unit's initialisation to its finalisation; a counter lets
// only the first initialisation and the matching last finalisation do the
// work.
#pragma once

class ProgressBox;

namespace shell {
class TMainForm;
}

// The main window while it exists.
extern shell::TMainForm* MainForm;

void InitialiseMainFormUnit();
void FinaliseMainFormUnit();

// Raises Exception outside the unit's initialised life.
ProgressBox& MainProgressBox();
