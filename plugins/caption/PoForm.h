// TPoForm: the caption exercise's window, "Rivo. Wersja Lumira.". One per
// module, made by CreateForm with its whole fixed screen and used again by
// every run. It owns the run (CPoRun: the run's state and its storage) and
// adds the screens, the timers, the sounds and the switch to and from the
// host's main window (CHandOver); the tests read the run through Run(). The
// fixed screen is the stepped runs' TRunScreenParts, the word on screen a
// TPoWordTiles. The sources split by family, one family per file:
//   PoForm.cpp        construction, the run's window glue, the letter font
//   PoScreen.cpp      the fixed screen, the legends, the class factors
//   PoWordScreen.cpp  the word screen: its media view and panels
//   PoLetterBoard.cpp the word screen's letter board and answer row
//   PoLetters.cpp     letter entry, judging, clearing, the tile frames
//   PoFeedback.cpp    hints, feedback sounds, praise
//   PoMediaView.cpp   the media view's pointer, its sounds and videos
//   PoRunStart.cpp    the run start, navigation, the summary, the keys
//   PoEnd.cpp         the end of a run, saving, resuming
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "plugins/caption/PoRun.h"
#include "plugins/caption/PoWordTiles.h"
#include "plugins/common/HandOver.h"
#include "plugins/common/MediaKind.h"
#include "plugins/common/RunScreenParts.h"
#include "plugins/common/SmallPlugin.h"
#include "shared/ui/MsgResults.h"

class CGraphicComponent;
class CGraphicForm;
class CGraphicImage;
class CGraphicLabel;
class CGraphicVideoPlayer;
class CPodpisBitmaps;
class CScreen;
class CSkanGraphicObject;
class CTransFont;
class CTypMultimedia;
class ShowMessages;

class TPoForm : public TForm, public plugin::ISmallDrillWindow {
 public:
  // A message box: caption, text, buttons (kPoButtons*) → result (a
  // TMsgResult). The tests put their own here.
  using TAskBox = std::function<int32_t(const UnicodeString&, const UnicodeString&, int32_t)>;
  static constexpr int32_t kPoButtonsOk = 0;
  static constexpr int32_t kPoButtonsNoYesCancel = 1;
  static constexpr unsigned kHintMs = 2000;
  static constexpr unsigned kPraiseMs = 2000;
  static constexpr int32_t kFeedbackBudgetMs = 3000;
  static constexpr unsigned kFeedbackTickMs = 500;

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
  // The box for a word passed over for a missing file.
  void MissingMediaFile();
  // The whole fixed screen (PoScreen.cpp); the skin must be loaded.
  void BuildScreen();
  // The skin loaded and the fixed screen built, as the plug-in object makes
  // the window: a skin file that cannot be read leaves the screen unbuilt
  // and its reason kept for the run start's refusal.
  void LoadScreen();
  // Whether BuildScreen made the whole fixed screen (a missing skin file
  // leaves it unbuilt; the run start then refuses to run).
  bool ScreenBuilt() const { return screenBuilt_; }

  // --- The word screen.
  void ShowWord(unsigned index);
  void ClearWordScreen();
  static int32_t MediaKindOf(const CTypMultimedia* type);
  // The media kind of the word on screen.
  int32_t CurrentMediaKind() const;

  // --- Input the tests give as the help button and the results list do.
  void ShowHint();
  void ResultsRowSelected();

  // --- What the window shows.
  // The run on screen: its words, their answers, its flags and times.
  CPoRun& Run() { return run_; }
  const CPoRun& Run() const { return run_; }
  // The fixed screen; the tests put a praise picture on it as a run does.
  plugin::TRunScreenParts& Parts() { return parts_; }
  const plugin::TRunScreenParts& Parts() const { return parts_; }
  const TPoWordTiles& Tiles() const { return tiles_; }
  CPodpisBitmaps* Skin() const { return skin_.get(); }
  CGraphicForm* GraphicForm() const { return graphicForm_.get(); }
  CSkanGraphicObject* Scanner() const { return scanner_.get(); }
  // The screen record the window lays itself out by (the run's copy).
  CScreen& ScreenRecord() const { return screen_; }
  int32_t GapX() const { return gapX_; }
  // A feedback sequence, or the hint, is under way.
  bool FeedbackPending() const { return actionSoundTimer_.Enabled(); }
  bool HintShown() const { return helpTimer_.Enabled(); }

  // Replaceable for tests.
  TAskBox Ask;
  // The arranging board's shuffle: the next non-negative value (seeded at
  // the module's start; the tests inject their own).
  std::function<int32_t()> Shuffle;

  // The media view's state, which the tests set up too: the master volume
  // of the run (given back when a view's sound or video ends) and an
  // enlarged view or a playing item holding the view.
  int32_t SavedVolume() const { return savedVolume_; }
  bool MediaBusy() const { return mediaBusy_; }
  void SetSavedVolume(int32_t volume) { savedVolume_ = volume; }
  void SetMediaBusy(bool busy) { mediaBusy_ = busy; }

 private:
  using CZadanieState = CPoRun::CZadanieState;
  // The run, which tells the window of a word passed over for a missing
  // file.
  class CRun : public CPoRun {
   public:
    CRun(TDrawingModule& drawing, TPoForm& window) : CPoRun(drawing), window_(window) {}
    void MissingMediaFile() override { window_.MissingMediaFile(); }

   private:
    TPoForm& window_;
  };
  // The cursor modes of PlaceLetter.
  enum class TCursorMode { kNextEmpty, kNextSlot };
  // A legend entry: a CPodpisBitmaps::Mark and its label.
  struct LegendItem {
    int32_t mark;
    const wchar_t* text;
  };

  // --- Input: what the screen's closures and the timers call.
  void BoardTileEnter(CGraphicImage* tile);
  void BoardTileLeave(CGraphicImage* tile);
  void BoardTileClick(CGraphicImage* tile);
  void AnswerTileClick(CGraphicImage* tile);
  void HelpTimerTimer();
  void PochwalaWizTimerTimer();
  void MediaViewEnter();
  void MediaViewLeave();
  void MediaViewMouseDown(TMouseButton button);
  // The window's own keys (Esc; e, q, w while scanning runs); true when
  // the key was taken.
  bool KeyPreview(wchar_t key);

  // --- The run's window glue (PoForm.cpp).
  // The word screen, the tile frame sets and the sound queue emptied.
  void ClearRun();
  // The letter font for size pixels in the run's script kind.
  void LoadLetterFont(int32_t size);
  int32_t AskBox(const UnicodeString& caption, const UnicodeString& text, int32_t buttons);

  // --- The fixed screen (PoScreen.cpp).
  void BuildResultsScreen();
  // The entries laid in rows of `parts` (halves or thirds) on the framed
  // legend picture.
  void BuildLegend(CGraphicImage* legend, int32_t parts, const std::vector<LegendItem>& entries);
  void LayoutResults();

  // --- The word screen (PoWordScreen.cpp, PoLetterBoard.cpp).
  void SummaryClick();
  // The media view and its frame by the kind; a caption's label is returned.
  // Its inner size (within the frame's gaps) is set.
  CGraphicLabel* BuildMediaView(int32_t kind, const UnicodeString& captionText, TSize& inner);
  // The answer and board panels, made once per word screen.
  void BuildPanels(int32_t kind);
  // The board's letters and tiles; the state keeps their first order.
  void BuildBoard(unsigned index, CZadanieState& state, bool isNew);
  // The answer row's slots (made afresh, or kept from the state) and tiles.
  void BuildAnswerRow(unsigned index, CZadanieState& state, bool isNew);
  // The media view's content, centred in its frame.
  void FillMediaView(unsigned index, int32_t kind, CGraphicLabel* label, TSize inner);

  // --- Letter entry and checking (PoLetters.cpp).
  void PlaceLetter(TCursorMode mode, bool feedback, bool feedbackTimer);
  void ResetAnswer();
  void MakeMediaFrameBitmaps(int32_t width, int32_t height);
  void MakeBoardTileBitmaps(int32_t width, int32_t height);
  void MakeAnswerTileBitmaps(int32_t width, int32_t height);
  // The state of the word on screen; null when it has none.
  CZadanieState* CurrentState() const;
  // The slot of answer tile `tile` of the word on screen; null for none.
  CLiterkiData* SlotOfTile(int32_t tile) const { return tiles_.SlotOfTile(CurrentState(), tile); }
  void ShowSlotPicture(int32_t tile) const { tiles_.ShowSlotPicture(CurrentState(), tile); }

  // --- Hints, sounds, praise (PoFeedback.cpp), the media view (PoMediaView.cpp).
  void QueueSound(const UnicodeString& fileName);
  // A random entry of the list from the module's generator; an empty list
  // queues nothing.
  void QueueFeedbackSound(const std::vector<UnicodeString>& sounds);
  // One tick of a feedback sequence: true while a sound plays or one was
  // started (the timer runs on).
  bool PlayNextQueued();
  void FeedbackStep();
  void PlayQueuedSounds();
  void ShowPraise(bool right, unsigned milliseconds);
  void OpenWordVideo(CGraphicVideoPlayer* player);
  void VideoStopped();

  // --- Run start, navigation, the summary, the keys (PoRunStart.cpp).
  // False when a stored run could not be taken up again: the message was
  // shown and the run ended with no question and no write.
  bool BeginRun();
  // The settings' message box set up for this window (once).
  void PrepareMessages();
  void NextWord();
  void PreviousWord();
  void ShowSummary();
  void FillResults();
  void CloseTest();
  // Puts KeyPreview in front of the form's preview again after a hook.
  void InstallKeys();
  void StartScanning();
  void StopScanning();
  int32_t ScanMode() const;
  bool ScanningOn() const;

  // --- The end of a run (PoEnd.cpp).
  int32_t ExitExercise();
  // Stores the run; on a failure says "Nie udało się zapisać wyników." and
  // why, and returns false (the run goes on).
  bool SaveResults();
  // The end of a run after its question: the run's state freed and the
  // caller shown again.
  void FinishRun();

  // The module's word map, media map and generator.
  TDrawingModule& drawing_;
  CRun run_;
  CScreen& screen_;
  // The switch of the screen with the caller (this window comes up through
  // BeginRun).
  plugin::CHandOver handOver_;
  TTimer actionSoundTimer_;
  TTimer praiseTimer_;
  TTimer helpTimer_;
  CGraphicImage* helpTag_ = nullptr;
  int32_t gapX_ = 0;
  int32_t gapY_ = 0;
  std::unique_ptr<CTransFont> letterFont_;
  std::unique_ptr<CPodpisBitmaps> skin_;  // PodpisBit
  std::unique_ptr<CGraphicForm> graphicForm_;
  std::unique_ptr<CSkanGraphicObject> scanner_;
  plugin::TRunScreenParts parts_;
  bool screenBuilt_ = false;
  UnicodeString skinFailure_;  // why LoadScreen left the screen unbuilt
  // The word screen, from ShowWord to ClearWordScreen.
  TPoWordTiles tiles_;
  // The feedback sequence's sounds.
  std::vector<UnicodeString> soundQueue_;
  int32_t soundQueuePos_ = -1;
  int32_t soundBudget_ = 0;
  int32_t savedVolume_ = 100;
  bool mediaBusy_ = false;
};

// The module's message box (one for the module's life).
ShowMessages& CaptionMessages();
