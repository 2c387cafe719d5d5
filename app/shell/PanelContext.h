// What an exercise settings panel is built from: the skin and screen
// record, the main settings its settings object refers to, the loaded
// words and media types, the database object, its plug-in and the main
// window as the plug-in's caller, the patient the launch hands over, the
// save-selection-as-template and task-added callbacks, and what frees the
// replaced task records before a launch. All borrowed: they outlive the
// panel.
#pragma once

#include <functional>

#include "shared/model/Forward.h"
#include "shared/params/ParamsCallback.h"

class CAppBitmaps;
class CDBFExtended;
class CMainParams;
class CScreen;
class IExternTab;
class IParams;
class TForm;

namespace shell {

struct PanelContext {
  CAppBitmaps* skin = nullptr;
  const CScreen* screen = nullptr;
  CMainParams* settings = nullptr;
  THmSlowaExt* words = nullptr;
  THmTypyMultimediowExt* mediaTypes = nullptr;
  CDBFExtended* database = nullptr;
  IExternTab* plugin = nullptr;
  // The main window: the plug-in's caller.
  TForm* caller = nullptr;
  // The patient of the patients tab's selected row, or null.
  std::function<CPacjent*()> selectedPatient;
  // Stores the selection as a template; unset leaves the plug-in without it.
  TSaveTemplateCallback saveSelectionAsTemplate;
  // Takes over the task the plug-in stored; the panel puts it into its
  // settings object.
  TTaskAddedCallback taskAdded;
  // Frees the task records replaced since the last launch.
  std::function<void()> freeRetiredTasks;
};

// Every launch of a panel: the replaced task records go, then the plug-in
// (when loaded) starts on the settings object.
void StartPlugin(const PanelContext& context, IParams* params);

}  // namespace shell
