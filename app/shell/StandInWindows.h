// The windows the start-up creates after the database check, as far as they
// exist yet. The main window and the resource manager's window are built in
// their own files; until then these steps give the program a main form that
// a person can see and close, so the start-up runs end to end.
#pragma once

#include "platform/forms/Form.h"

namespace shell {

// The step that creates the main window, the patient dialog and the hidden
// developer window. Until the main window exists, the start-up window stays
// on screen with its last status and serves as the program's main form.
// Returns the main form.
TForm* CreateMainWindows();

// The step that creates the resource manager's window as the program's only
// form. Until that window exists: an empty full-screen form, titled as the
// program's windows are ("Rivo"), drawn in the resource manager's
// background colour. Returns it.
TForm* CreateResourceManagerForm();

// Frees the windows these steps created, before the process ends.
void FreeStandInWindows();

}  // namespace shell
