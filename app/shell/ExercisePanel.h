// The settings panel of the question-and-answer exercise, built twice: in
// exercise mode (slot 1) with praise, the advance option, the word count
// and order, the number of choices (2 to 15), the matching-type rows and the
// start button; and in test mode (slot 2) without praise and without the
// feedback sounds, keeping its values under its own settings subkey. The two
// runs share no control, handler or settings object. The launch hands the
// plug-in the selection's words in order, a copy of the media-pair index,
// the patient and the usable word count, always as a new free-practice run,
// and is refused without a patient.
#pragma once

#include <memory>
#include <vector>

#include "app/shell/PanelContext.h"
#include "app/shell/WordsBlock.h"
#include "shared/model/Forward.h"
#include "shared/model/STypyDopasowan.h"

class CAppBitmaps;
class CCwiczeniaParams;
class CGraphicButton;
class CGraphicCheckRadio;
class CGraphicEdit;
class CGraphicGroup;
class CGraphicImage;
class IParams;

namespace shell {

class MatchingRows;

// The media types the exercise, test and caption rows offer, in order.
extern const std::vector<int32_t> kExerciseMatchingTypes;

class ExercisePanel {
 public:
  enum class Mode { kExercise, kTest };

  // Builds the controls on `panel` and the settings object into `params`,
  // loads its stored values; in exercise mode raises "Błąd zasobów,
  // przeinstaluj aplikacje" when a feedback-sound folder yields nothing
  // (after everything else is built).
  ExercisePanel(CGraphicGroup* panel, MatchingRows& matching, PanelContext context, Mode mode,
                std::unique_ptr<IParams>& params);
  ExercisePanel(const ExercisePanel&) = delete;
  ExercisePanel& operator=(const ExercisePanel&) = delete;

  void Layout();
  // The rows the count box says, recounted.
  void Refresh();
  void StartExercise();
  void OnChoiceCountChange(TObject* sender);

  Mode GetMode() const { return mode_; }
  STypyDopasowan& Matching() { return matching_; }
  WordsBlock& Words() { return *words_; }
  CCwiczeniaParams* Params() const { return params_; }
  CGraphicButton* StartButton() const { return start_; }
  CGraphicCheckRadio* PraiseBox() const { return praise_; }
  CGraphicCheckRadio* AdvanceBox() const { return advance_; }
  CGraphicGroup* PraiseGroup() const { return praiseGroup_; }
  CGraphicGroup* AdvanceGroup() const { return advanceGroup_; }
  CGraphicGroup* ChoicesGroup() const { return choicesGroup_; }
  CGraphicGroup* MatchingGroup() const { return matchingGroup_; }
  CGraphicEdit* ChoiceCount() const { return choiceCount_; }
  CGraphicButton* ChoiceMinus() const { return choiceMinus_; }
  CGraphicButton* ChoicePlus() const { return choicePlus_; }

 private:
  void LayoutChoicesGroup();

  CGraphicGroup* panel_;
  MatchingRows& rows_;
  PanelContext context_;
  Mode mode_;
  STypyDopasowan matching_;
  CCwiczeniaParams* params_ = nullptr;    // owned by the main window's slot
  CGraphicGroup* praiseGroup_ = nullptr;  // exercise mode only
  CGraphicCheckRadio* praise_ = nullptr;
  CGraphicGroup* advanceGroup_ = nullptr;
  CGraphicCheckRadio* advance_ = nullptr;
  std::unique_ptr<WordsBlock> words_;
  CGraphicGroup* choicesGroup_ = nullptr;
  CGraphicImage* choicesTitle_ = nullptr;
  CGraphicButton* choiceMinus_ = nullptr;
  CGraphicButton* choicePlus_ = nullptr;
  CGraphicGroup* choiceBackground_ = nullptr;
  CGraphicEdit* choiceCount_ = nullptr;
  CGraphicButton* start_ = nullptr;
  CGraphicGroup* matchingGroup_ = nullptr;
};

}  // namespace shell
