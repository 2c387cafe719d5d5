// The key chain of a drill window: the window's own keys stay first on its
// toolkit form while switch scanning hooks and unhooks the form (which
// replaces the form's key preview each time). The window reinstalls the
// chain after every hook, unhook or start of its scanning object; a key the
// window's handler leaves alone goes on to whatever preview was there. The
// drills make their scanning object here, so its start button does the same.
#pragma once

#include <functional>
#include <memory>

class CGraphicButton;
class CGraphicForm;
class CSkanGraphicObject;

namespace plugin {

// True when the window took the key.
using TOwnKeys = std::function<bool(wchar_t key)>;

// Puts own in front of the form's current key preview, unless the chain is
// already there.
void InstallKeyChain(CGraphicForm* form, TOwnKeys own);
// Whether the form's key preview is a chain.
bool HasKeyChain(const CGraphicForm* form);
// The window's scanning object in manual stepping, started again by the
// start button: that start hooks the form anew, so the button's own click,
// which follows it, reinstalls the window's keys.
std::unique_ptr<CSkanGraphicObject> MakeDrillScanner(CGraphicButton* start, std::function<void()> installKeys);
// The scanning's keys a window takes itself while its scanning object does
// not hook the form: e activates the marked item, q and w step back and on.
// True when the key was one of them.
bool ScanningKey(CSkanGraphicObject& scanner, wchar_t key);

}  // namespace plugin
