// The settings panel of the timed show (slot 0): the manual and automatic
// radios, the seconds per word with its minus and plus buttons (shown and
// usable only for the automatic show) over one composed background picture,
// and the start button, which hands the selected words to the show plug-in.
// The panel creates the show's settings object and binds it to the radios;
// the seconds edit and the object's seconds stay equal.
#pragma once

#include <memory>

#include "app/shell/SecondsControls.h"
#include "shared/model/Forward.h"

class CAppBitmaps;
class CGraphicButton;
class CGraphicCheckRadio;
class CGraphicGroup;
class CMainParams;
class CPokazParams;
class CScreen;
class IExternTab;
class IParams;
class TForm;

namespace shell {

class ShowPanel {
 public:
  // Builds the controls on `panel`, creates the settings object into
  // `params`, loads it and shows its seconds. All borrowed arguments
  // outlive the panel.
  ShowPanel(CGraphicGroup* panel, CAppBitmaps& skin, CScreen& screen, CMainParams* settings, THmSlowaExt* words,
            IExternTab* plugin, TForm* caller, std::unique_ptr<IParams>& params);

  // Places the controls; only the vertical gap is used.
  void Layout(int gapY);
  // The start button is usable only while a word is selected.
  void Refresh();
  // The selection's words, in order, and no patient, to the show plug-in.
  void StartShowExercise();

  CGraphicButton* StartButton() const { return start_; }
  CGraphicCheckRadio* ManualRadio() const { return manual_; }
  CGraphicCheckRadio* AutomaticRadio() const { return automatic_; }
  const SecondsControls& Seconds() const { return seconds_; }
  CGraphicGroup* ShowGroup() const { return group_; }

 private:
  CGraphicGroup* panel_;
  const CScreen& screen_;
  IExternTab* plugin_;
  TForm* caller_;
  CPokazParams* params_ = nullptr;  // owned by the main window's slot
  CGraphicButton* start_ = nullptr;
  CGraphicGroup* group_ = nullptr;
  CGraphicCheckRadio* manual_ = nullptr;
  CGraphicCheckRadio* automatic_ = nullptr;
  SecondsControls seconds_;
};

}  // namespace shell
