// TCwForm: the question-and-answer exercise's window, "Rivo. Wersja
// Lumira.". One per module, made by the plug-in object with the host's main
// window as owner and used again by every run. It owns the run (CCwRun) and
// carries out on screen what the run asks through ICwWindow. The first run
// loads the skin and builds the fixed screen (TCwScreenParts); every run
// switches windows, prepares the praise picture, the scanner and the
// message box, then begins the task. The step on screen is a TCwStepView.
// The sources split by family:
//   CwForm.cpp        construction, the hand-over, the run preparation, boxes
//   CwScreen.cpp      the fixed screen and the window's keys
//   CwStepScreen.cpp  showing a step or the results page, clearing a step
//   CwStepBuild.cpp   building one step's question and candidates
//   CwMarks.cpp       the candidates' marks and the cached frame pictures
//   CwAnswers.cpp     answering by pointer and by switch, the praise
//   CwNavigation.cpp  moving between the steps, the results page
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "platform/window/Liveness.h"
#include "plugins/common/HandOver.h"
#include "plugins/exercise/CwRun.h"
#include "plugins/exercise/CwScreenParts.h"
#include "plugins/exercise/CwStepLayout.h"
#include "plugins/exercise/CwStepView.h"
#include "plugins/exercise/CwWindow.h"
#include "shared/skin/CwiczeniaSkinSet.h"

class CCwiczeniaBitmaps;
class CCwiczeniaParams;
class CGraphicComponent;
class CGraphicForm;
class CGraphicImage;
class CGraphicLabel;
class CGraphicVideoPlayer;
class CScreen;
class CSkanGraphicObject;
class CMultimediaExtended;
class CSlowoExtended;
class ShowMessages;
namespace plugin {
class CBoxTimersPause;
}

class TCwForm : public TForm, public ICwWindow {
 public:
  // A message box for the tests: caption, text, buttons → result.
  using TAskBox = std::function<int32_t(const UnicodeString&, const UnicodeString&, TCwButtons)>;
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

  // Builds the screens at the first run, then the praise picture, the
  // scanner and the message box, and begins the task.
  void PrepareRun();

  // --- Input: what the screen's closures and the timers call.
  void NextClick();
  void PrevClick();
  void ResultsClick();
  void EndTestClick();
  // A row or mark of the list: that step, the list left unselected.
  void GoToStep(int32_t step);
  void ShowHint();
  void AnswerEnter(CGraphicComponent* item);
  void AnswerLeave(CGraphicComponent* item);
  void AnswerPress(CGraphicComponent* item, TMouseButton button);
  void PreviewAnswer(int32_t index);
  void QuestionEnter();
  void QuestionLeave();
  void PochwalaWizTimerTimer();
  void HelpTimerTimer();
  void AdvanceTimerTimer();
  void ShowFeedbackPicture(bool good, unsigned duration);

  // --- What the window shows.
  // The mark of step s (from 0) by the build and the test's state.
  CwMark StepMark(size_t s) const;
  bool IsPraiseShown() const;
  // Praise shown or its sound still playing: pointer input waits.
  bool BusyWithFeedback() const;
  // The question's player when the question is a video, else null.
  CGraphicVideoPlayer* QuestionPlayer() const;
  // The display kind of an item: MediaKindOfType of its type.
  static int32_t MediaKindOf(const CMultimediaExtended* item);
  // The automatic advance, and the hint, are under way.
  bool AdvancePending() const { return advanceTimer_.Enabled(); }
  bool HintShown() const { return helpTimer_.Enabled(); }
  const TCwScreenParts& Parts() const { return parts_; }
  // The step on screen; the tests hold its enlarged-view flags.
  TCwStepView& StepView() { return step_; }
  const TCwStepView& StepView() const { return step_; }
  // The geometry of the step shown last.
  const TCwLayout& StepLayout() const { return stepLayout_; }
  CGraphicForm* GraphicForm() const { return graphicForm_.get(); }
  // The window's own box, which a look test shows for real.
  ShowMessages* Messages() const { return messages_.get(); }
  CCwiczeniaBitmaps* Skin() const { return skin_.get(); }
  CSkanGraphicObject* Scanner() const { return scanner_.get(); }
  CCwiczeniaParams* Params() const { return params_; }
  bool ScreensBuilt() const { return screensBuilt_; }
  // The window's name by the build: "Cwiczenia" or "Test".
  const UnicodeString& Name() const { return name_; }

  // Replaces the message box (the tests).
  TAskBox Ask;

 private:
  friend std::unique_ptr<ICwWindow> CreateCwWindow(TComponent* owner, const UnicodeString& name, const CScreen* screen,
                                                   int32_t versionCtl, TCwDraw draw);

  // --- Input of the switch scanner, the question's right press, the switch.
  void AnswerClick(CGraphicComponent* item);
  void QuestionPress(TMouseButton button);

  // --- The window switch and the run preparation (CwForm.cpp).
  // The screen record of the run: the settings object's copy.
  const CScreen& Screen() const;
  bool ScanningOn() const;
  // Everything the first run builds, all or nothing: a failure frees what
  // was made, so the next run builds afresh.
  void BuildScreensOnce();
  void FreeScreens();
  // The window's timers held while a box of the run is up (the save
  // question, an enlarged view), the screen painted as it is first.
  plugin::CBoxTimersPause PauseForBox();

  // --- The fixed screen (CwScreen.cpp), built at the first run.
  void BuildScreen();
  void ApplySkin();
  void LayoutScreen();
  // The window's key handler, the form's key preview for the whole run: Esc
  // leaves the run; while scanning runs e, q, w and p work the scanner.
  bool HandleKey(wchar_t key);
  // Sets the handler in front of the form's preview again after a hook.
  void InstallKeys();
  void ScanButtonClick();

  // --- The step screen (CwStepScreen.cpp, CwStepBuild.cpp).
  // The step's components; the frame sets stay for the next step.
  void ClearStepComponents();
  void LayoutStep();
  // The question's tray and view, by the question's kind.
  CGraphicLabel* BuildQuestion(int32_t qk);
  // Each candidate's tile and view, by the candidates' kind; the caption
  // candidates' labels are returned for measuring.
  std::vector<CGraphicLabel*> BuildCandidates(int32_t ak);
  TCwLayout MeasureStep(int32_t qk, int32_t ak, const CGraphicLabel* questionLabel,
                        const std::vector<CGraphicLabel*>& captionViews) const;
  // The components moved to the step geometry.
  void PlaceStep(int32_t ak);
  void FillQuestion(int32_t qk);
  void FillCandidates(int32_t ak);
  // A player that closes gives the master volume back.
  void WatchVideo(CGraphicVideoPlayer* player);
  // Lets the step's players draw their videos, or keeps them from it.
  void ShowStepVideos(bool visible);

  // --- Marks and frame sets (CwMarks.cpp).
  enum class TMark { kNormal, kCorrect, kWrong, kChosen, kHint };
  // Candidate i's look by its state: judged, chosen or normal.
  void RestoreMark(int32_t index);
  void Mark(CGraphicComponent* view, TMark mark);
  void PrepareAnswerFrames(int width, int height);
  void PrepareQuestionFrames(int width, int height);
  void FreeFrames();

  // --- Answering (CwAnswers.cpp).
  void SetHandlers(CGraphicComponent* item, bool scanItem);
  bool OpenForAnswering(int32_t index) const;
  void RestartAdvance();
  // The question's video file opened in its player, not started: shortly
  // after the step is built, so that the step shows at once.
  void OpenQuestionVideo();
  // The item enlarged in the message box; popup is set while it is up.
  void ShowEnlarged(const CMultimediaExtended* item, const CSlowoExtended* word, bool& popup);

  // --- The results page (CwNavigation.cpp).
  void FillResultsList();
  using LegendEntryList = std::vector<std::pair<CwMark, const wchar_t*>>;
  void BuildLegend(CGraphicImage* legend, const LegendEntryList& entries, int columns);
  void LayoutResultsPage();
  void PlaceResultsList(int left, int top, int width, int height);

  // The step shown (from 0), valid only while a step page is up.
  size_t StepIndex() const { return static_cast<size_t>(run_.currentStep - 1); }
  const CCwStep& ShownStep() const { return run_.steps[StepIndex()]; }
  // A step page is up (not the results page, not before the first step).
  bool OnStepPage() const { return run_.currentStep >= 1 && run_.currentStep <= run_.stepCount; }

  // The one pending delayed call of the window (the toolkit's periodic
  // call, count 1); dropped when the window goes first, or when another
  // delayed call of the module starts.
  void Defer(unsigned ms, std::function<void()> call);

  UnicodeString name_;
  int32_t versionCtl_;
  CCwiczeniaParams* params_ = nullptr;
  TTimer praiseTimer_;
  TTimer helpTimer_;
  TTimer advanceTimer_;
  // The candidate whose hint shows.
  CGraphicComponent* helpTag_ = nullptr;
  bool feedbackSoundStarted_ = false;
  bool screensBuilt_ = false;
  std::unique_ptr<CCwiczeniaBitmaps> skin_;
  std::unique_ptr<CSkanGraphicObject> scanner_;
  std::unique_ptr<CGraphicForm> graphicForm_;
  std::unique_ptr<ShowMessages> messages_;
  // The switch of the screen with the caller (this window comes up through
  // PrepareRun).
  plugin::CHandOver handOver_;
  TCwScreenParts parts_;
  TCwStepView step_;
  // The step whose components are on the screen (0 before the first): Next
  // moves the run's current step before it shows the new one.
  int32_t shownStep_ = 0;
  TCwLayout stepLayout_;

  TCwDraw draw_;
  // What the pending delayed call runs.
  std::function<void()> deferred_;
  CCwRun run_;
  platform::LifeToken life_;
};
