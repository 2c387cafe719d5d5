// This toolkit's part of the component-tree dump (platform/UiDump.h): the
// live toolkit forms register here, and one collector per toolkit copy (the
// program's and each plug-in's) reports their shown windows with every
// visible component: class, dump name (DumpName.h), the text of labels,
// edits, check boxes, buttons and list cells, the enabled and checked
// state, the background colour and the screen rectangle. Without the dump
// nothing is kept.
//
// A switch scanner's highlighted item is marked after the tree of the form
// it stands on: a component of class "CSkanGraphicObject" named "scan",
// whose text is the item's dump name and whose rectangle is the item's, so
// that a scenario worked by switches sees where the highlight stands.
#pragma once

class CGraphicForm;
class CSkanGraphicObject;

void RegisterDumpForm(CGraphicForm* form);
void UnregisterDumpForm(CGraphicForm* form);
void RegisterDumpScanner(const CSkanGraphicObject* scanner);
void UnregisterDumpScanner(const CSkanGraphicObject* scanner);
