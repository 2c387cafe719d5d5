// TCwForm: the question-and-answer exercise's window, "Rivo. Wersja
// Lumira.". One per module, made by the plug-in object with the host's main
// window as owner and used again by every run. It owns the run (CCwRun) and
// carries out on screen what the run asks through ICwWindow. The first run
// loads the skin and builds the fixed screen (CwScreen.cpp); every run
// switches windows, prepares the praise picture, the scanner and the
// message box, then begins the task (CwForm.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "platform/window/Liveness.h"
#include "plugins/exercise/CwRun.h"
#include "plugins/exercise/CwStepLayout.h"
#include "plugins/exercise/CwWindow.h"
#include "shared/skin/CwiczeniaSkinSet.h"

class CCwiczeniaBitmaps;
class CCwiczeniaParams;
class CGraphicButton;
class CGraphicComponent;
class CGraphicForm;
class CGraphicGroup;
class CGraphicImage;
class CGraphicLabel;
class CGraphicListView;
class CGraphicVideoPlayer;
class CScreen;
class CSkanGraphicObject;
class CMultimediaExtended;
class CSlowoExtended;
class CTransBitmap;
class ShowMessages;
namespace plugin {
class CBoxTimersPause;
}

class TCwForm : public TForm, public ICwWindow {
 public:
  // A message box for the tests: caption, text, buttons → result.
  using TAskBox = std::function<int32_t(const UnicodeString&, const UnicodeString&, TCwButtons)>;
  static constexpr unsigned kHandOverMs = 500;
  static constexpr unsigned kHelpMs = 2000;
  static constexpr unsigned kAdvanceMs = 1000;

  TCwForm(TComponent* owner, int32_t versionCtl, TCwDraw draw);
  ~TCwForm() override;

  // --- ICwWindow.
  CCwRun& Run() override { return run_; }
  void Stop() override;
  void SwitchToExercise() override;
  void SwitchToCaller() override;
  void ShowStep(int32_t step) override;
  void HideScanButton() override;
  void ArrangeTestResults(bool closed) override;
  int32_t Message(const UnicodeString& caption, const UnicodeString& text, TCwButtons buttons) override;
  void EndHint() override { HelpTimerTimer(); }
  void EndPraise() override { PochwalaWizTimerTimer(); }
  void StopScanning() override;
  void ResumeScanning() override;
  void ResetScanning() override;
  // The end of a run: the step's components and the frame sets.
  void ClearStep() override;

  // --- The window switch and the run preparation.
  void SwitchWindows(TForm* hide, TForm* show);
  void PrepareRun();
  void HideTimerTimer();
  void PochwalaWizTimerTimer();
  void HelpTimerTimer();
  void ShowHint();
  bool IsPraiseShown() const;

  // --- The fixed screen (CwScreen.cpp), built at the first run.
  void BuildScreen();
  void ApplySkin();
  void LayoutScreen();
  // The window's key handler, the form's key preview for the whole run: Esc
  // leaves the run; while scanning runs e, q, w and p work the scanner.
  bool HandleKey(wchar_t key);
  // Sets the handler in front of the form's preview again after a hook.
  void InstallKeys();

  // --- The step screen (CwStepScreen.cpp).
  void LayoutStep();
  // The step's components; the frame sets stay for the next step.
  void ClearStepComponents();
  // The marks of a candidate's view (an entry of answerViews).
  void MarkNormal(CGraphicComponent* view);
  void MarkCorrect(CGraphicComponent* view);
  void MarkWrong(CGraphicComponent* view);
  void MarkChosen(CGraphicComponent* view);
  void MarkHint(CGraphicComponent* view);
  void PrepareAnswerFrames(int width, int height);
  void PrepareQuestionFrames(int width, int height);
  void FreeAnswerFrames();
  void FreeQuestionFrames();
  void ShowFeedbackPicture(bool good, unsigned duration);
  // The question's player when the question is a video, else null.
  CGraphicVideoPlayer* QuestionPlayer() const;
  // Lets the step's players draw their videos, or keeps them from it.
  void ShowStepVideos(bool visible);
  // The display kind of an item: MediaKindOfType of its type.
  static int32_t MediaKindOf(const CMultimediaExtended* item);

  // --- Navigation and the results page (CwNavigation.cpp).
  void NextClick();
  void PrevClick();
  void ResultsClick();
  void EndTestClick();
  // A row or mark of the list: that step, the list left unselected.
  void GoToStep(int32_t step);
  // The mark of step s (from 0) by the build and the test's state.
  CwMark StepMark(size_t s) const;
  void FillResultsList();

  // --- Answering (CwAnswers.cpp).
  void AnswerEnter(CGraphicComponent* item);
  void AnswerLeave(CGraphicComponent* item);
  void AnswerPress(CGraphicComponent* item, TMouseButton button);
  void AnswerClick(CGraphicComponent* item);
  void PreviewAnswer(int32_t index);
  void QuestionEnter();
  void QuestionLeave();
  void QuestionPress(TMouseButton button);
  // The question's video file opened in its player, not started: shortly
  // after the step is built, so that the step shows at once.
  void OpenQuestionVideo();
  void AdvanceTimerTimer();
  void ScanButtonClick();
  // Praise shown or its sound still playing: pointer input waits.
  bool BusyWithFeedback() const;
  bool OpenForAnswering(int32_t index) const;
  // Candidate i's look by its state: judged, chosen or normal.
  void RestoreMark(int32_t index);
  void RestartAdvance();
  void WatchVideo(CGraphicVideoPlayer* player);
  // The item enlarged in the message box; popup is set while it is up.
  void ShowEnlarged(const CMultimediaExtended* item, const CSlowoExtended* word, bool& popup);
  bool feedbackSoundStarted = false;

  TAskBox Ask;

  // The window's timers held while a box of the run is up (the save
  // question, an enlarged view), the screen painted as it is first.
  plugin::CBoxTimersPause PauseForBox();

  // --- State, read by the tests and the component dump.
  // The window's name by the build: "Cwiczenia" or "Test".
  UnicodeString name;
  int32_t versionCtl;
  CCwiczeniaParams* params = nullptr;
  TTimer HideTimer;
  TTimer PochwalaWizTimer;
  TTimer HelpTimer;
  CGraphicComponent* helpTag = nullptr;
  TTimer advanceTimer;
  TForm* formToHide = nullptr;
  TForm* formShown = nullptr;
  bool screensBuilt = false;
  std::unique_ptr<CCwiczeniaBitmaps> skin;
  std::unique_ptr<CSkanGraphicObject> scanner;
  std::unique_ptr<CGraphicForm> graphicForm;
  std::unique_ptr<ShowMessages> messages;
  std::vector<UnicodeString> messageStyles;
  CGraphicGroup* mainGroup = nullptr;
  CGraphicGroup* contentGroup = nullptr;
  CGraphicButton* exitButton = nullptr;
  CGraphicButton* nextButton = nullptr;
  CGraphicButton* prevButton = nullptr;
  CGraphicButton* scanButton = nullptr;
  CGraphicButton* resultsButton = nullptr;
  CGraphicButton* helpButton = nullptr;
  CGraphicGroup* testClosedBand = nullptr;
  CGraphicLabel* testClosedLabel = nullptr;
  CGraphicImage* letterTray = nullptr;
  CGraphicImage* letterPreview = nullptr;
  CGraphicGroup* resultsGroup = nullptr;
  CGraphicImage* exerciseLegend = nullptr;
  CGraphicImage* testLegendOpen = nullptr;
  CGraphicImage* testLegendClosed = nullptr;
  CGraphicImage* resultsListFrame = nullptr;
  CGraphicListView* resultsList = nullptr;
  CGraphicButton* endTestButton = nullptr;
  CGraphicImage* praiseImage = nullptr;
  // The step's components, from LayoutStep to ClearStep.
  CGraphicImage* questionArea = nullptr;
  CGraphicComponent* questionView = nullptr;
  std::vector<CGraphicImage*> answerTiles;
  std::vector<CGraphicComponent*> answerViews;
  CGraphicComponent* answerVideo = nullptr;
  std::vector<std::unique_ptr<CTransBitmap>> letterTileBitmaps;
  // Frame pictures kept from step to step while their size holds.
  std::vector<std::unique_ptr<CTransBitmap>> answerFrames;
  std::vector<std::unique_ptr<CTransBitmap>> questionFrames;
  bool questionPopup = false;
  bool answerPopup = false;
  // The step whose components are on the screen (0 before the first): Next
  // moves the run's current step before it shows the new one.
  int32_t shownStep = 0;
  // The geometry of the step shown last.
  TCwLayout stepLayout;

 private:
  // The screen record of the run: the settings object's copy.
  const CScreen& Screen() const;
  bool ScanningOn() const;
  // Everything the first run builds, all or nothing: a failure frees what
  // was made, so the next run builds afresh.
  void BuildScreensOnce();
  void FreeScreens();
  using LegendEntryList = std::vector<std::pair<CwMark, const wchar_t*>>;
  void BuildLegend(CGraphicImage* legend, const LegendEntryList& entries, int columns);
  void LayoutResultsPage();
  void PlaceResultsList(int left, int top, int width, int height);
  // The handler component of candidate i (its tile or its view).
  int32_t IndexOfItem(const CGraphicComponent* item) const;
  void SetHandlers(CGraphicComponent* item, bool scanItem);
  enum class TMark { kNormal, kCorrect, kWrong, kChosen, kHint };
  void Mark(CGraphicComponent* view, TMark mark);
  int32_t IndexOfView(const CGraphicComponent* view) const;
  // The step shown (from 0), valid only while a step page is up.
  size_t StepIndex() const { return static_cast<size_t>(run_.currentStep - 1); }

  // The one pending delayed call of the window (the toolkit's periodic
  // call, count 1); dropped when the window goes first.
  void Defer(unsigned ms, int argument, void (*call)(TCwForm& form, int argument));

  TCwDraw draw_;
  CCwRun run_;
  platform::LifeToken life_;
};
