// TDrillLaunch: what a small drill's window frame reads from the settings
// object of a launch. Every drill has its own settings class, laid out
// apart for the plug-in boundary; the members the frame needs have the
// same names in each, so LaunchOf picks them from any of them.
#pragma once

#include "shared/model/Forward.h"
#include "shared/model/SelectionIndex.h"
#include "shared/params/MediaFolders.h"
#include "shared/params/ParamsCallback.h"

class CAppBitmaps;
class CDBFExtended;
class CMainParams;
class CPacjent;
class CScreen;
class TForm;

namespace plugin {

struct TDrillLaunch {
  CMainParams* mainParams = nullptr;
  TForm* caller = nullptr;
  CAppBitmaps* skin = nullptr;
  CPacjent* patient = nullptr;
  CDBFExtended* database = nullptr;
  TTaskAddedCallback* taskAdded = nullptr;
  const CScreen* screen = nullptr;
  const params::TMediaFolders* mediaFolders = nullptr;
  THmTypyMultimediowExt* mediaTypeMap = nullptr;
  const THmParyTypowSlowa* selectionIndex = nullptr;
};

// All null for no settings object yet.
template <class TParams>
TDrillLaunch LaunchOf(TParams* p) {
  if (!p) return {};
  return {p->mainParams, p->caller,  p->skin,          p->patient,      p->database,
          &p->taskAdded, &p->screen, &p->mediaFolders, p->mediaTypeMap, &p->selectionIndex};
}

}  // namespace plugin
