// The names the screens give their components for the component-tree dump
// that real-window tests read (a skin button its picture's stem, "bAdd"; an
// edit its column, "imie"). They are kept beside the components, not among
// their members, since the plug-ins read the components' members in place
// and their layout is fixed. A component's name goes with the component.
#pragma once

#include "platform/Text.h"

class CGraphicComponent;

void SetDumpName(const CGraphicComponent* component, const UnicodeString& name);
// The empty text for a component without a name.
UnicodeString DumpName(const CGraphicComponent* component);
// Called by the component's destructor.
void ForgetDumpName(const CGraphicComponent* component);
