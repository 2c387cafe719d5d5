// The settings panel of the odd-one-out exercise (slot 5): praise, the
// matching-type rows (left column shown), the six board sizes and the
// number of odd tiles, which follows the board (a tenth of its tiles,
// rounded up), and the start button. The panel creates the exercise's
// settings object and binds its controls; it needs two usable words
// whatever the board, and its "Mało zasobów." is the main window's box.
// The launch hands over a copy of the media-pair index and the
// patient, selects the first odd-tiles row when none is, and is refused
// without a patient.
#pragma once

#include <array>
#include <memory>

#include "app/shell/BoardGroup.h"
#include "app/shell/ExercisePanel.h"
#include "shared/model/STypyDopasowan.h"
#include "shared/params/BoardSize.h"

class CChooseParams;
class CGraphicComboBox;

namespace shell {

class ChoosePanel {
 public:
  // Raises "Błąd zasobów, przeinstaluj aplikacje" when a feedback-sound
  // folder yields nothing (after everything else is built).
  ChoosePanel(CGraphicGroup* panel, MatchingRows& matching, PanelContext context, std::unique_ptr<IParams>& params);
  ChoosePanel(const ChoosePanel&) = delete;
  ChoosePanel& operator=(const ChoosePanel&) = delete;

  void LayoutChoosePanel();
  void RecountChoosePanel();
  void StartChooseExercise();
  // A board radio released: the odd tiles offered follow the board.
  void OnChooseBoardSizeMouseUp();

  STypyDopasowan& Matching() { return matching_; }
  CChooseParams* Params() const { return params_; }
  CGraphicButton* StartButton() const { return start_; }
  CGraphicCheckRadio* PraiseBox() const { return praise_; }
  const params::TBoardRadios& BoardRadios() const { return board_.radios; }
  CGraphicComboBox* OddTiles() const { return oddTiles_; }
  CGraphicGroup* PraiseGroup() const { return praiseGroup_; }
  CGraphicGroup* MatchingGroup() const { return matchingGroup_; }
  CGraphicGroup* BoardGroup() const { return board_.group; }
  CGraphicGroup* OddTilesGroup() const { return oddGroup_; }
  CGraphicImage* OddTilesLabel() const { return oddLabel_; }

 private:
  CGraphicGroup* panel_;
  MatchingRows& rows_;
  PanelContext context_;
  STypyDopasowan matching_;
  CChooseParams* params_ = nullptr;  // owned by the main window's slot
  CGraphicGroup* praiseGroup_ = nullptr;
  CGraphicCheckRadio* praise_ = nullptr;
  CGraphicButton* start_ = nullptr;
  CGraphicGroup* matchingGroup_ = nullptr;
  shell::BoardGroup board_;
  CGraphicGroup* oddGroup_ = nullptr;
  CGraphicComboBox* oddTiles_ = nullptr;
  CGraphicImage* oddLabel_ = nullptr;
};

}  // namespace shell
