// TPoForm: the caption exercise's window, "Rivo. Wersja Lumira.". One per
// module, made by CreateForm with its whole fixed screen and used again by
// every run. The run's state and its storage are CPoRun's; the window adds
// the screens, the timers, the sounds and the switch to and from the host's
// main window. The sources split by family, one family per file:
//   PoForm.cpp        construction, the run's window glue, the letter font
//   PoScreen.cpp      the fixed screen, the legends, the class factors
//   PoWordScreen.cpp  the word screen and its letter board
//   PoLetters.cpp     letter entry, judging, clearing, the tile frames
//   PoFeedback.cpp    hints, feedback sounds, praise, the media view
//   PoRunStart.cpp    the run start, navigation, the summary, the keys
//   PoEnd.cpp         the end of a run, saving, resuming, the window switch
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "plugins/caption/PoRun.h"
#include "plugins/common/MediaKind.h"
#include "plugins/common/SmallPlugin.h"

class CGraphicButton;
class CGraphicComponent;
class CGraphicForm;
class CGraphicGroup;
class CGraphicImage;
class CGraphicListView;
class CGraphicVideoPlayer;
class CPodpisBitmaps;
class CScreen;
class CSkanGraphicObject;
class CTransBitmap;
class CTransFont;
class CTypMultimedia;
class ShowMessages;

class TPoForm : public TForm, public CPoRun, public plugin::ISmallDrillWindow {
 public:
  // A message box: caption, text, buttons (kPoButtons*) → result (1 OK,
  // 2 Cancel, 6 Yes, 7 No). The tests put their own here.
  using TAskBox = std::function<int32_t(const UnicodeString&, const UnicodeString&, int32_t)>;
  static constexpr int32_t kPoButtonsOk = 0;
  static constexpr int32_t kPoButtonsNoYesCancel = 1;
  static constexpr int32_t kResultCancel = 2;
  static constexpr int32_t kResultYes = 6;
  static constexpr int32_t kResultNo = 7;
  static constexpr unsigned kHandOverMs = 500;
  static constexpr unsigned kHintMs = 2000;
  static constexpr unsigned kPraiseMs = 2000;
  static constexpr int32_t kFeedbackBudgetMs = 3000;
  static constexpr unsigned kFeedbackTickMs = 500;
  // The cursor modes of PlaceLetter.
  enum class TCursorMode { kNextEmpty, kNextSlot };
  // The display kinds of a media item (plugin::MediaKindOfType).
  enum MediaKind : int32_t {
    kNone = plugin::kMediaNone,
    kSound = plugin::kMediaSound,
    kPicture = plugin::kMediaPicture,
    kVideo = plugin::kMediaVideo,
    kText = plugin::kMediaText,
    kLetters = plugin::kMediaLetters,
  };

  // The window hidden; screen is the module's screen record, drawing the
  // module's word map, media map and generator.
  TPoForm(TComponent* owner, CScreen& screen, TDrawingModule& drawing);
  ~TPoForm() override;

  // --- The plug-in object's calls (PoForm.cpp).
  // Start: the settings object of the run, its maps and screen record, the
  // praise pictures, then the window switch from the caller to this window.
  void Start(TComponent* caller, IParams* params) override;
  // Stop: frees the praise pictures and ends the run with its question.
  void Stop() override;
  // The word screen, the tile frame sets and the sound queue emptied.
  void ClearRun();
  // The letter font for size pixels in the run's script kind.
  void LoadLetterFont(int32_t size);
  // Whether BuildScreen made the whole fixed screen (a missing skin file
  // leaves it unbuilt; the run start then refuses to run).
  bool ScreenBuilt() const { return screenBuilt; }

  // --- The fixed screen (PoScreen.cpp).
  void BuildScreen();

  // --- The word screen (PoWordScreen.cpp).
  void ShowWord(unsigned index);
  void SummaryClick();
  static int32_t MediaKindOf(const CTypMultimedia* type);
  // The media kind of the word on screen.
  int32_t CurrentMediaKind() const;

  // --- Letter entry and checking (PoLetters.cpp).
  void BoardTileEnter(CGraphicImage* tile);
  void BoardTileLeave(CGraphicImage* tile);
  void BoardTileClick(CGraphicImage* tile);
  void PlaceLetter(TCursorMode mode, bool feedback, bool feedbackTimer);
  void AnswerTileClick(CGraphicImage* tile);
  void ResetAnswer();
  void MakeMediaFrameBitmaps(int32_t width, int32_t height);
  void MakeBoardTileBitmaps(int32_t width, int32_t height);
  void MakeAnswerTileBitmaps(int32_t width, int32_t height);
  void FreeMediaFrameBitmaps();
  void FreeBoardTileBitmaps();
  void FreeAnswerTileBitmaps();
  void ClearWordScreen();

  // --- Hints, sounds, praise, the media view (PoFeedback.cpp).
  void ShowHint();
  void HelpTimerTimer();
  void QueueSound(const UnicodeString& fileName);
  void FeedbackStep();
  void PlayQueuedSounds();
  void ShowPraise(bool right, unsigned milliseconds);
  void PochwalaWizTimerTimer();
  void MediaViewEnter();
  void MediaViewLeave();
  void MediaViewMouseDown(TMouseButton button);
  void OpenWordVideo(CGraphicVideoPlayer* player);
  void VideoStopped();

  // --- Run start, navigation, the summary (PoRunStart.cpp).
  // False when a stored run could not be taken up again: the message was
  // shown and the run ended with no question and no write.
  bool BeginRun();
  void NextWord();
  void PreviousWord();
  void ShowSummary();
  void FillResults();
  void ResultsRowSelected();
  void CloseTest();
  // The window's own keys (Esc; e, q, w while scanning runs); true when
  // the key was taken.
  bool KeyPreview(wchar_t key);
  // Puts KeyPreview in front of the form's preview again after a hook.
  void InstallKeys();

  // The box for a word passed over for a missing file.
  void MissingMediaFile() override;

  // --- The end of a run (PoEnd.cpp).
  int32_t ExitExercise();
  // Stores the run; on a failure says "Nie udało się zapisać wyników." and
  // returns false (the run goes on).
  bool SaveResults();
  void SwitchWindows(TForm* hide, TForm* show);
  void HideTimerTimer();
  // The end of a run after its question: the run's state freed and the
  // caller shown again.
  void FinishRun();

  // Replaceable for tests.
  TAskBox Ask;
  // The arranging board's shuffle: the next non-negative value (seeded at
  // the module's start; the tests inject their own).
  std::function<int32_t()> Shuffle;

  // --- The window's members, read by the tests and the component dump.
  CScreen& screen;
  TTimer HideTimer;
  TTimer ActionSoundTimer;
  TTimer PochwalaWizTimer;
  TTimer HelpTimer;
  CGraphicImage* helpTag = nullptr;
  int32_t gapX = 0;
  int32_t gapY = 0;
  std::unique_ptr<CTransFont> letterFont;
  std::unique_ptr<CPodpisBitmaps> skin;  // PodpisBit
  std::unique_ptr<CGraphicForm> graphicForm;
  std::unique_ptr<CSkanGraphicObject> scanner;
  CGraphicGroup* mainGroup = nullptr;
  CGraphicGroup* contentGroup = nullptr;
  CGraphicButton* exitButton = nullptr;
  CGraphicButton* nextButton = nullptr;
  CGraphicButton* prevButton = nullptr;
  CGraphicButton* summaryButton = nullptr;
  CGraphicButton* helpButton = nullptr;
  CGraphicButton* scanButton = nullptr;
  CGraphicGroup* resultsGroup = nullptr;
  CGraphicImage* exerciseLegend = nullptr;
  CGraphicImage* testLegendOpen = nullptr;
  CGraphicImage* testLegendClosed = nullptr;
  CGraphicImage* resultsListFrame = nullptr;
  CGraphicListView* resultsList = nullptr;
  CGraphicButton* closeTestButton = nullptr;
  std::vector<UnicodeString> messageStyles;
  bool screenBuilt = false;

  // The word screen, from ShowWord to ClearWordScreen.
  CGraphicComponent* mediaView = nullptr;
  CGraphicImage* mediaFrame = nullptr;
  CGraphicImage* answerPanel = nullptr;
  CGraphicImage* boardPanel = nullptr;
  std::vector<CGraphicImage*> boardTiles;
  std::vector<CGraphicImage*> answerTiles;
  // The board letter of each entry of boardTiles and the slot index of each
  // entry of answerTiles.
  std::vector<wchar_t> boardLetters;
  std::vector<int32_t> answerSlots;
  std::vector<std::unique_ptr<CTransBitmap>> mediaFrameBitmaps;
  std::vector<std::unique_ptr<CTransBitmap>> boardTileBitmaps;
  std::vector<std::unique_ptr<CTransBitmap>> answerTileBitmaps;

  // Feedback.
  std::vector<UnicodeString> soundQueue;
  int32_t soundQueuePos = -1;
  int32_t soundBudget = 0;
  int32_t savedVolume = 100;
  bool mediaBusy = false;
  CGraphicImage* praiseImage = nullptr;

  // The window switch.
  TForm* formToHide = nullptr;
  TForm* formShown = nullptr;

  // --- Helpers of the screen half (PoScreen.cpp, PoFeedback.cpp).
  // A legend entry: a CPodpisBitmaps::Mark and its label.
  struct LegendItem {
    int32_t mark;
    const wchar_t* text;
  };
  void BuildResultsScreen();
  // The entries laid in rows of `parts` (halves or thirds) on the framed
  // legend picture.
  void BuildLegend(CGraphicImage* legend, int32_t parts, const std::vector<LegendItem>& entries);
  // A random entry of the list from the module's generator; an empty list
  // queues nothing.
  void QueueFeedbackSound(const std::vector<UnicodeString>& sounds);
  // One tick of a feedback sequence: true while a sound plays or one was
  // started (the timer runs on).
  bool PlayNextQueued();

 private:
  // The settings' message box set up for this window (once).
  void PrepareMessages();
  void LayoutResults();
  void StartScanning();
  void StopScanning();
  int32_t ScanMode() const;
  bool ScanningOn() const;
  int32_t AskBox(const UnicodeString& caption, const UnicodeString& text, int32_t buttons);
};

// The module's message box (one for the module's life).
ShowMessages& CaptionMessages();
