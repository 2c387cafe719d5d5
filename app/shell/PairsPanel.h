// The settings panel of the memory game (slot 3): the sound option, the
// matching-type rows, the six board sizes and the start button. The panel
// creates the game's settings object and binds its controls; the board
// size fixes how many combinations and words the start button requires.
// The launch hands the plug-in a copy of the selection's media-pair index
// and the selected patient, and is refused without a patient.
#pragma once

#include <array>
#include <memory>

#include "app/shell/BoardGroup.h"
#include "app/shell/PanelContext.h"
#include "shared/model/Forward.h"
#include "shared/model/STypyDopasowan.h"
#include "shared/params/BoardSize.h"

class CAppBitmaps;
class CDBFExtended;
class CGraphicButton;
class CGraphicCheckRadio;
class CGraphicGroup;
class CGraphicImage;
class CMainParams;
class CMemoryParams;
class CScreen;
class IExternTab;
class IParams;
class TForm;

namespace shell {

class MatchingRows;

class PairsPanel {
 public:
  using Context = PanelContext;

  // Builds the controls on `panel` and the settings object into `params`;
  // raises "Błąd zasobów, przeinstaluj aplikacje" when a feedback-sound
  // folder yields nothing (after everything else is built).
  PairsPanel(CGraphicGroup* panel, MatchingRows& matching, Context context, std::unique_ptr<IParams>& params);

  void Layout();
  // The rows the count box says, recounted.
  void Refresh();
  void StartPairsExercise();
  // A board-size radio released: the requirement follows the board.
  void OnBoardSizeMouseUp();

  STypyDopasowan& Matching() { return matching_; }
  CMemoryParams* Params() const { return params_; }
  CGraphicButton* StartButton() const { return start_; }
  const params::TBoardRadios& BoardRadios() const { return board_.radios; }
  CGraphicCheckRadio* SoundBox() const { return sound_; }
  CGraphicGroup* SoundGroup() const { return soundGroup_; }
  CGraphicGroup* MatchingGroup() const { return matchingGroup_; }
  CGraphicGroup* SizeGroup() const { return board_.group; }

 private:
  CGraphicGroup* panel_;
  MatchingRows& rows_;
  Context context_;
  STypyDopasowan matching_;
  CMemoryParams* params_ = nullptr;  // owned by the main window's slot
  CGraphicGroup* soundGroup_ = nullptr;
  CGraphicCheckRadio* sound_ = nullptr;
  CGraphicImage* soundLabel_ = nullptr;
  CGraphicButton* start_ = nullptr;
  CGraphicGroup* matchingGroup_ = nullptr;
  BoardGroup board_;
};

}  // namespace shell
