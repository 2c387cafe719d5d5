// This toolkit's part of the component-tree dump (platform/UiDump.h): the
// live toolkit forms register here, and one collector per toolkit copy (the
// program's and each plug-in's) reports their shown windows with every
// visible component: class, dump name (DumpName.h), the text of labels,
// edits, check boxes, buttons and list cells, the enabled and checked
// state, the background colour and the screen rectangle. Without the dump
// nothing is kept.
#pragma once

class CGraphicForm;

void RegisterDumpForm(CGraphicForm* form);
void UnregisterDumpForm(CGraphicForm* form);
