// The settings panel of the caption exercise (slot 4): praise and advance,
// the words group, the task kind (captioning or arranging, exercise or
// test), the letter style, the hint letters at the beginning, middle and end
// of the word (0 to 5 each), one-column matching-type rows and the start
// button. The build makes the controls and the settings object and loads
// it; the layout (once the plug-in is also ready) adds the remaining label
// pictures, places everything, frames the groups and collects the feedback
// sounds. Its "Mało zasobów." is the main window's box. The
// launch hands over the prepared word lists, the patient and a new
// free-practice run, and is refused without a patient.
#pragma once

#include <array>
#include <memory>

#include "app/shell/ExercisePanel.h"
#include "app/shell/WordsBlock.h"
#include "shared/model/STypyDopasowan.h"

class CGraphicComboBox;
class CPodpisParams;

namespace shell {

class CaptionPanel {
 public:
  CaptionPanel(CGraphicGroup* panel, MatchingRows& matching, PanelContext context, std::unique_ptr<IParams>& params);
  CaptionPanel(const CaptionPanel&) = delete;
  CaptionPanel& operator=(const CaptionPanel&) = delete;

  // The rest of the pictures, the layout and the frames, then the sounds:
  // raises "Błąd zasobów, przeinstaluj aplikacje" when a feedback-sound
  // folder yields nothing.
  void BuildCaptionPanelMedia();
  void RecountCaptionPanel();
  void StartCaptionExercise();
  void OnCaptionTestChange();

  STypyDopasowan& Matching() { return matching_; }
  // The width of its matching rows: the panel's rows between the margins.
  int MatchingWidth() const { return matchingWidth_; }
  WordsBlock& Words() { return *words_; }
  CPodpisParams* Params() const { return params_; }
  CGraphicButton* StartButton() const { return start_; }
  CGraphicCheckRadio* PraiseBox() const { return praise_; }
  CGraphicCheckRadio* AdvanceBox() const { return advance_; }
  CGraphicGroup* PraiseGroup() const { return praiseGroup_; }
  CGraphicGroup* AdvanceGroup() const { return advanceGroup_; }
  CGraphicGroup* TaskKindGroup() const { return taskKindGroup_; }
  CGraphicGroup* ModeBox() const { return modeBox_; }
  CGraphicGroup* RunBox() const { return runBox_; }
  CGraphicGroup* LetterStyleGroup() const { return letterGroup_; }
  CGraphicGroup* HintGroup() const { return hintGroup_; }
  CGraphicGroup* MatchingGroup() const { return matchingGroup_; }
  CGraphicCheckRadio* Captioning() const { return captioning_; }
  CGraphicCheckRadio* Arranging() const { return arranging_; }
  CGraphicCheckRadio* ExerciseRadio() const { return exercise_; }
  CGraphicCheckRadio* TestRadio() const { return test_; }
  CGraphicCheckRadio* Handwritten() const { return handwritten_; }
  CGraphicCheckRadio* PrintedLower() const { return printedLower_; }
  CGraphicCheckRadio* PrintedCapitals() const { return printedCapitals_; }
  const std::array<CGraphicComboBox*, 3>& HintBoxes() const { return hints_; }
  CGraphicImage* LetterStyleTitle() const { return letterTitle_; }

 private:
  CGraphicGroup* panel_;
  MatchingRows& rows_;
  PanelContext context_;
  STypyDopasowan matching_;
  CPodpisParams* params_ = nullptr;  // owned by the main window's slot
  CGraphicGroup* praiseGroup_ = nullptr;
  CGraphicCheckRadio* praise_ = nullptr;
  CGraphicGroup* advanceGroup_ = nullptr;
  CGraphicCheckRadio* advance_ = nullptr;
  std::unique_ptr<WordsBlock> words_;
  CGraphicButton* start_ = nullptr;
  CGraphicGroup* matchingGroup_ = nullptr;
  CGraphicGroup* taskKindGroup_ = nullptr;
  CGraphicGroup* modeBox_ = nullptr;
  CGraphicCheckRadio* captioning_ = nullptr;
  CGraphicCheckRadio* arranging_ = nullptr;
  CGraphicGroup* runBox_ = nullptr;
  CGraphicCheckRadio* exercise_ = nullptr;
  CGraphicCheckRadio* test_ = nullptr;
  CGraphicGroup* letterGroup_ = nullptr;
  CGraphicCheckRadio* handwritten_ = nullptr;
  CGraphicCheckRadio* printedLower_ = nullptr;
  CGraphicCheckRadio* printedCapitals_ = nullptr;
  CGraphicGroup* hintGroup_ = nullptr;
  std::array<CGraphicComboBox*, 3> hints_{};
  CGraphicImage* letterTitle_ = nullptr;
  int matchingWidth_ = 0;
};

}  // namespace shell
