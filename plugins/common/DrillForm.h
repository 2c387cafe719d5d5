// TDrillForm: what the windows of the small board drills (the memory game, the
// odd-one-out) are alike in. Each is made once by its plug-in object and reused
// for every launch: a toolkit form with a board group and a results group over
// the skin's background, the end, help and start-scanning buttons above them, a
// scanning object for switch users, the hand-over with the host's main window
// (CHandOver), the window's own keys, the step timer that plays the queued
// sounds before a turn is resolved, the praise or reproach face, the results
// panel of value boxes and captions, the end and save questions and the patient
// task they store.
//
// The sources split by what they do: DrillForm.cpp (construction, frame, boxes,
// steps, feedback), DrillFormScan.cpp (keys and scanning), DrillFormEnd.cpp
// (results panel, end questions, save). A drill adds its board, its turns and
// the rows of its results; it derives from TDrillFormOf (DrillFormOf.h), which
// types the skin and the settings.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "platform/DateTime.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "plugins/common/BoxTimersPause.h"
#include "plugins/common/DrillLaunch.h"
#include "plugins/common/HandOver.h"
#include "plugins/common/SmallPlugin.h"

class CCard;
class CGraphicButton;
class CGraphicCheckRadio;
class CGraphicForm;
class CGraphicGroup;
class CGraphicImage;
class CGraphicLabel;
class CMainParams;
class CScreen;
class CSkanGraphicObject;
class CTransBitmap;
class CZadaniePacjenta;
class ShowMessages;
struct TDrawingModule;

namespace plugin {

class CDrillPictures;

// What a drill's window frame is made of beyond the common: the module's
// boxes, the results panel's height at the design size, the skin's button
// sets of the end, help and start-scanning buttons, and the drill's ways.
struct TDrillFrame {
  ShowMessages* messages;
  int panelHeight;
  int buttonSets[3];
  // A drill's own timer that a box holds too (null: none).
  TTimer* hintTimer = nullptr;
  // The face holds the scanning's mouse while it is shown.
  bool feedbackHoldsMouse = false;
  // A reset of the scanning list keeps its area (a drill that rebuilds the
  // list every round).
  bool scanKeepsArea = false;
};

class TDrillForm : public TForm, public ISmallDrillWindow {
 public:
  // A message box: caption, text, button set (kMsgButtons*) → result.
  using TAskBox = std::function<int(const UnicodeString&, const UnicodeString&, int)>;
  static constexpr unsigned kStepMs = 100;

  ~TDrillForm() override;

  // The plug-in object's stop: the launch's pictures freed, the screen
  // back to the host.
  void Stop() override;

  // --- Frame (DrillForm.cpp).
  // The form, the groups, the results panel and the three buttons.
  void BuildScreen();
  void FitToScreen();
  void StepTimerTick();
  // The face over the board: after delayMs (none: at once) for showMs.
  void ShowFeedback(bool good, unsigned showMs, unsigned delayMs);
  void PochwalaWizTimerTimer();

  // --- Keys and scanning (DrillFormScan.cpp).
  // Esc ends the task; e, q and w drive the scanning when it does not hook
  // the form itself. True when the window took the key.
  bool HandleKey(wchar_t key);
  void ResetScanList();
  void ApplyScanMode();
  void StartScanning();
  void StopScanning();
  int ScanMode() const;
  // A switch of the main settings, which the module reaches through this
  // launch's settings object (the host's global is not the module's).
  bool MainSwitch(CGraphicCheckRadio* CMainParams::*box) const;

  // --- End (DrillFormEnd.cpp).
  // The end button and Esc.
  virtual void EndTask() = 0;
  virtual void HelpClick() = 0;
  virtual void FreeBoard() = 0;
  void SaveResult();
  void DiscardResult();

  // Replaceable for tests: the boxes and the clock of the task's times.
  TAskBox Ask;
  std::function<TDateTime()> Clock = [] { return platform::Now(); };

  // --- What the window shows, read by the tests and the component dump.
  // The task the run is stored as; null before the end's question.
  const CZadaniePacjenta* ResultTask() const { return resultTask_; }
  // When the patient's run began; null before the first turn.
  const TDateTime* StartTime() const { return startTime_.get(); }
  const TTimer& StepTimer() const { return stepTimer_; }
  const CHandOver& HandOver() const { return handOver_; }
  CSkanGraphicObject* Scanner() const { return scanner_.get(); }
  CGraphicForm* GraphicForm() const { return graphicForm_.get(); }
  CGraphicButton* StartScanButton() const { return startScanButton_; }
  CGraphicImage* FeedbackImage() const { return feedbackImage_; }
  CGraphicGroup* RootGroup() const { return rootGroup_; }
  CGraphicGroup* BoardGroup() const { return boardGroup_; }
  CGraphicGroup* ResultsGroup() const { return resultsGroup_; }
  CGraphicGroup* ResultsPanel() const { return resultsPanel_; }
  CGraphicButton* EndButton() const { return endButton_; }
  CGraphicButton* HelpButton() const { return helpButton_; }
  // The cards by column, then row.
  const std::vector<std::vector<CCard*>>& Board() const { return board_; }
  const std::vector<CGraphicLabel*>& ResultLabels() const { return resultLabels_; }
  const std::vector<CGraphicImage*>& ValueBoxes() const { return valueBoxes_; }
  const std::vector<CGraphicImage*>& CaptionImages() const { return captionImages_; }
  // The screen record the window lays itself out by (the module's).
  CScreen& ScreenRecord() const { return screen_; }

 protected:
  // The window hidden at the screen's monitor left and top; the frame owns
  // the drill's skin, pictures.
  TDrillForm(TComponent* owner, CScreen& screen, bool loadSkin, const TDrillFrame& frame,
             std::unique_ptr<CDrillPictures> pictures);

  // The launch's settings as the frame reads them; all null before one.
  const TDrillLaunch& Launch() const { return launch_; }
  void BindLaunch(const TDrillLaunch& launch) { launch_ = launch; }
  ShowMessages& Messages() const { return *frame_.messages; }
  const CDrillPictures& Pictures() const { return *pictures_; }
  CDrillPictures& OwnPictures() { return *pictures_; }
  // The end of a turn once its sounds and its budget are over.
  virtual void ResolveTurn() = 0;
  // Shows the window: the feedback face made once, the boxes set up on it.
  virtual void ShowWindow();

  // What every launch takes over from its settings: the results panel
  // made and laid out for the launch's pictures, the word index and the
  // media types into the module's drawing state, the launch's screen.
  void PrepareLaunch(TDrawingModule& drawing);
  // The results panel's controls and their places (the drill's rows).
  virtual void BuildResultsPanel() = 0;
  virtual void LayoutResultsPanel() = 0;
  // A board of columns × rows new cards, column by column, each press
  // going to CardMouseDown; the cards in the order they were made.
  std::vector<CCard*> MakeBoard(int32_t columns, int32_t rows);
  virtual void CardMouseDown(CCard* card, TMouseButton button) = 0;

  // The groups and buttons at their places for this launch.
  void LayoutFrame();
  // The gaps of the board's cells at the launch's own screen.
  TSize CellGaps() const;
  void QueueSound(const UnicodeString& fileName);
  void ClearSoundQueue();
  // The file of a sound card's item; empty when its type has no folder.
  UnicodeString SoundFileOf(const CCard* card) const;
  // Every box of the drill is shown under this pause of its timers.
  CBoxTimersPause PauseForBox();
  // The box over this window, brought up first when it is not shown yet.
  int AskBox(const UnicodeString& caption, const UnicodeString& text, int buttons);
  // A launch that ends before the window took the screen over: the window
  // a box brought up goes again, the caller under it stays.
  void RefuseLaunch();
  void InstallKeys();

  // The results panel's controls, made once: later launches only point
  // the captions at this launch's pictures, so that no control keeps a
  // picture freed in between. names: the labels' dump names.
  void MakeResultsPanel(const std::vector<const wchar_t*>& names,
                        std::span<const std::unique_ptr<CTransBitmap>> captions);
  // A row of the results panel: its caption and value box, and the caption
  // whose height leads on to the next row.
  struct TResultRow {
    CGraphicImage* caption;
    size_t value;
    CGraphicImage* stepCaption;
  };
  // The time row: caption, minutes, "min", seconds, "s".
  struct TTimeRow {
    CGraphicImage* caption;
    size_t minutes;
    CGraphicImage* minCaption;
    size_t seconds;
    CGraphicImage* secCaption;
  };
  // The title centred at the top, the rows below it a gap apart (the
  // panel's height less the margins, the title and gapCaption's height
  // thrice, by gapDivisor), the time row last; every value box framed
  // alike, its label filling it.
  void PlaceResultsPanel(CGraphicImage* title, CGraphicImage* gapCaption, int gapDivisor,
                         std::initializer_list<TResultRow> rows, const TTimeRow& time);
  // The task stored for the run: the drill's kind, the patient, the times
  // and the two counters.
  void MakeResultTask(int32_t idZadania, TDateTime start, TDateTime end, int64_t ms, int32_t correct, int32_t errors);
  // The counters on the labels in their order, then the minutes and
  // seconds of ms; the board away, the results shown.
  void ShowResultValues(std::initializer_list<int64_t> counters, int64_t ms);
  // After the patient's run: asks whether to end it (the scanning stopped).
  bool ConfirmEnd();
  // Asks whether to store the results, frees the board and hands the
  // screen back to the host.
  void LeaveTask();

  // --- The frame's state, which the drills work on too.
  CZadaniePacjenta* resultTask_ = nullptr;
  std::vector<UnicodeString> soundQueue_;
  TTimer stepTimer_;
  int32_t stepBudget_ = 0;
  std::unique_ptr<TDateTime> startTime_;
  std::unique_ptr<CSkanGraphicObject> scanner_;
  CGraphicButton* startScanButton_ = nullptr;
  CGraphicImage* feedbackImage_ = nullptr;
  CGraphicGroup* boardGroup_ = nullptr;
  CGraphicGroup* resultsGroup_ = nullptr;
  // The cards by column, then row.
  std::vector<std::vector<CCard*>> board_;
  // The results panel: one value box (with its label) per value, the
  // captions in the skin's order.
  std::vector<CGraphicLabel*> resultLabels_;
  std::vector<CGraphicImage*> captionImages_;
  // The switch of the screen with the host's window (this window comes up
  // through ShowWindow).
  CHandOver handOver_;
  TTimer praiseTimer_;
  // How long the face stays once its delay is over; 0: it is shown.
  unsigned pendingShowMs_ = 0;
  CScreen& screen_;
  bool loadSkin_;

 private:
  // The window shown with its box set up from the host's skin.
  void ShowWithBox();

  int32_t soundIndex_ = -1;
  std::unique_ptr<CGraphicForm> graphicForm_;
  CGraphicGroup* rootGroup_ = nullptr;
  CGraphicGroup* resultsPanel_ = nullptr;
  CGraphicButton* endButton_ = nullptr;
  CGraphicButton* helpButton_ = nullptr;
  std::vector<CGraphicImage*> valueBoxes_;
  TDrillFrame frame_;
  TDrillLaunch launch_;
  std::unique_ptr<CDrillPictures> pictures_;
};

}  // namespace plugin
