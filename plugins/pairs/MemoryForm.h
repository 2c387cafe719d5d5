// TMForm: the memory game's window. Made once by the plug-in object and
// reused for every game: a launch deals a board and takes the screen over
// from the host's main window; the patient turns two cards at a time by
// mouse or by switches; found pairs leave the board; the end shows points,
// errors and time and may store one patient task. The sources split by
// stage: MemoryScreen.cpp (screen, hand-over, keys, scanning), MemoryDeal
// (board), MemoryPlay (turns), MemoryEnd (results and save).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/DateTime.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "plugins/common/BoxTimersPause.h"
#include "plugins/common/MediaKind.h"
#include "plugins/common/SmallPlugin.h"

class CCard;
class CGraphicButton;
class CGraphicCheckRadio;
class CGraphicForm;
class CGraphicGroup;
class CGraphicImage;
class CGraphicLabel;
class CMainParams;
class CMemoryBitmaps;
class CMemoryParams;
class CMultimediaExtended;
class CScreen;
class CSkanGraphicObject;
class CTransBitmap;
class CZadaniePacjenta;

class TMForm : public TForm, public plugin::ISmallDrillWindow {
 public:
  // A message box: caption, text, button set (kMsgButtons*) → result.
  using TAskBox = std::function<int(const UnicodeString&, const UnicodeString&, int)>;
  // The display kinds of a card's media type (plugin::MediaKindOfType).
  enum MediaKind : int { kNone = plugin::kMediaNone, kSound = plugin::kMediaSound, kPicture = plugin::kMediaPicture,
                    kVideo = plugin::kMediaVideo, kCaption = plugin::kMediaText, kLetters = plugin::kMediaLetters };
  static constexpr int32_t kTurnBudgetMs = 4000;
  static constexpr unsigned kStepMs = 100;
  static constexpr unsigned kFeedbackMs = 2000;
  static constexpr unsigned kHelpMs = 2000;
  static constexpr unsigned kHandOverMs = 500;

  // The window hidden at screen's monitor left and top. Without loadSkin
  // no skin file is read, at construction or launch (tests fill the skin).
  TMForm(TComponent* owner, CScreen& screen, bool loadSkin = true);
  ~TMForm() override;

  // --- The plug-in object's calls.
  void Start(TComponent* caller, IParams* params) override;
  void Stop() override;
  void BuildScreen();
  void FitToScreen();

  // --- Board (MemoryDeal.cpp). False when the launch cannot go on (the
  // drawer gave no word: the "Info" box was shown and the cards freed).
  bool DealBoard();
  void LayoutBoard();
  static int GetMediaKind(int32_t idTypu);
  // The position of a pair's second card among n free cells: the drawn
  // one, or when that holds the first card the next one, from the last
  // position back to position 0.
  static int32_t SecondCell(int32_t first, int32_t drawn, int32_t n);

  // --- Turns (MemoryPlay.cpp).
  void CardMouseDown(CCard* card, TMouseButton button);
  void StepTimerTick();
  void ResolvePair();
  void LoadCardFace(CCard* card);
  void ShowFeedback(bool good, unsigned duration, unsigned delay);
  void PochwalaWizTimerTimer();
  void HelpTimerTimer();
  void HelpClick();

  // --- End (MemoryEnd.cpp).
  void ShowResults();
  void EndTask();
  void SaveResult();
  void DiscardResult();
  void FreeCards();

  // --- Screen (MemoryScreen.cpp).
  void BuildResultsPanel();
  void LayoutResultsPanel();
  void SwitchForms(TForm* hide, TForm* show);
  void ShowWindow();
  void HideTimerTimer();
  bool HandleKey(wchar_t key);
  void ResetScanList();
  void ApplyScanMode();
  void StartScanning();
  void StopScanning();
  int ScanMode() const;
  // A switch of the main settings, which the module reaches through this
  // launch's settings object (the host's global is not the module's).
  bool MainSwitch(CGraphicCheckRadio* CMainParams::*box) const;

  // Replaceable for tests: the boxes and the clock of the game's times.
  TAskBox Ask;
  std::function<TDateTime()> Clock = [] { return platform::Now(); };

  // --- State, read by the tests and the component dump.
  CZadaniePacjenta* resultTask = nullptr;
  TForm* formToHide = nullptr;
  TForm* formShown = nullptr;
  int32_t soundIndex = -1;
  std::vector<UnicodeString> soundQueue;
  TTimer stepTimer;
  std::unique_ptr<TDateTime> startTime;
  std::unique_ptr<CSkanGraphicObject> scan;
  CGraphicButton* startScanButton = nullptr;
  int32_t pairsLeft = 0;
  int32_t stepBudget = kTurnBudgetMs;
  CGraphicImage* feedbackImage = nullptr;
  CMemoryParams* params = nullptr;
  std::unique_ptr<CGraphicForm> graphicForm;
  CGraphicGroup* rootGroup = nullptr;
  CGraphicGroup* boardGroup = nullptr;
  CGraphicGroup* resultsGroup = nullptr;
  CGraphicGroup* resultsPanel = nullptr;
  CGraphicButton* endButton = nullptr;
  CGraphicButton* helpButton = nullptr;
  std::vector<std::vector<CCard*>> board;
  CCard* firstCard = nullptr;
  CCard* currentCard = nullptr;
  enum Result { kErrors, kPoints, kMinutes, kSeconds, kResultCount };
  std::array<CGraphicLabel*, kResultCount> resultLabels{};
  std::array<CGraphicImage*, kResultCount> valueBoxes{};
  std::array<CGraphicImage*, 6> captionImages{};
  TTimer HideTimer;
  TTimer PochwalaWizTimer;
  int pochwalaTag = 0;
  TTimer HelpTimer;
  CCard* helpTag = nullptr;
  CMemoryBitmaps* skin = nullptr;
  CScreen& screen;

 private:
  bool loadSkin_;
  void EndRunningReveals();
  void StartStepTimer();
  void QueueSound(const UnicodeString& fileName);
  // The file of a sound card's item; empty when its type has no folder.
  UnicodeString SoundFileOf(const CCard* card) const;
  // The file of a picture item (types 1 and 2); empty for another type or a
  // stored name that is no plain file name.
  UnicodeString PictureFileOf(const CMultimediaExtended* item) const;
  void QueueCardSound(CCard* card);
  void RevealPair(CCard* card);
  // Every box of the game is shown under this pause of its timers.
  plugin::CBoxTimersPause PauseForBox();
  int AskBox(const UnicodeString& caption, const UnicodeString& text, int buttons);
  void InstallKeys();
};
