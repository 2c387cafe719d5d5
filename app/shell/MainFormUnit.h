// The objects every screen of the main program shares, as the main window's
// unit holds them: the main window, the database object, the screen record
// and the progress box. The screen record and the progress box exist from
// the unit's initialisation to its finalisation; a counter lets only the
// first initialisation and the matching last finalisation do the work.
#pragma once

class CDBFExtended;
class CScreen;
class ProgressBox;

namespace shell {
class TMainForm;
}

// The main window while it exists.
extern shell::TMainForm* MainForm;
// Created by the start-up's database open and never freed; handed to the plug-ins.
extern CDBFExtended* MainDatabase;

// Measures the screen and builds the progress box (first call only).
void InitializeMainFormUnit();
// Destroys the progress box and the screen record (matching last call only).
void FinalizeMainFormUnit();

// Both raise Exception outside the unit's initialised life.
CScreen& MainScreen();
ProgressBox& MainProgressBox();
