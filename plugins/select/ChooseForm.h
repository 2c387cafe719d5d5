// TChForm: the odd-one-out exercise's window. Made once by the plug-in
// object and reused for every task: a launch resets the task, sets up the
// first round and takes the screen over from the host's main window; each
// round shows a board of tiles, all with one word's item but the odd ones,
// which the patient finds by mouse or by switches; found tiles leave the
// board and a new pair of words follows until the drawer runs out or the
// therapist ends the task; the end shows rounds, points, errors and time
// and may store one patient task. The sources split by stage:
// ChooseScreen.cpp (screen, hand-over, keys, scanning), ChooseRounds.cpp
// (task reset, round set-up, tiles), ChoosePlay.cpp (clicks, feedback,
// next round), ChooseEnd.cpp (results and save), TileMarks.cpp (the tiles'
// highlight).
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
#include "shared/drawing/RandomSlowa.h"

class CCard;
class CChooseBitmaps;
class CChooseParams;
class CGraphicButton;
class CGraphicCheckRadio;
class CGraphicForm;
class CGraphicGroup;
class CGraphicImage;
class CGraphicLabel;
class CMainParams;
class CMultimediaExtended;
class CScreen;
class CSkanGraphicObject;
class CTransBitmap;
class CZadaniePacjenta;

// The candidate pairs of the drawer: (v, v) for every matching row in use
// whose side-A combo has a choice; side B plays no part here.
std::vector<TPoint> BuildCandidatePairs(const CChooseParams& params);
// How a media type is shown: 2 pictures (1, 2), 3 videos (3, 10, 12), 1 the
// sound face (4 to 8, 11), 5 letters (9), 4 caption (13), 0 otherwise.
int ClassifyMediaType(int32_t idTypu);

class TChForm : public TForm, public plugin::ISmallDrillWindow {
 public:
  // A message box: caption, text, button set (kMsgButtons*) → result.
  using TAskBox = std::function<int(const UnicodeString&, const UnicodeString&, int)>;
  // The display kinds of a tile's media type (plugin::MediaKindOfType).
  enum MediaClass : int { kNone = plugin::kMediaNone, kSound = plugin::kMediaSound, kPicture = plugin::kMediaPicture,
                     kVideo = plugin::kMediaVideo, kCaption = plugin::kMediaText, kLetters = plugin::kMediaLetters };
  static constexpr int32_t kStepBudgetMs = 3000;
  static constexpr unsigned kStepMs = 100;
  static constexpr unsigned kFeedbackShowMs = 2000;
  static constexpr unsigned kFeedbackDelayMs = 1000;
  static constexpr unsigned kHandOverMs = 500;

  // The window hidden at the screen's monitor left and top. Without
  // loadSkin no skin file is read, at construction or launch (tests fill
  // the skin).
  TChForm(TComponent* owner, CScreen& screen, bool loadSkin = true);
  ~TChForm() override;

  // --- The plug-in object's calls.
  void Start(TComponent* caller, IParams* params) override;
  void Stop() override;
  void BuildScreen();
  void PlaceScreen();

  // --- Task and rounds (ChooseRounds.cpp).
  void ResetTask();
  // False when no pair of words could be drawn; the tiles then have no items.
  bool SetUpRound();
  void LayoutRound();
  void LoadTilePicture(CTransBitmap* target, const CMultimediaExtended* item, int width, int height);
  // The file of a picture item (types 1, 2 and 11); empty for another type
  // or a stored name that is no plain file name.
  UnicodeString PictureFileOf(const CMultimediaExtended* item) const;
  // True, after the "Plik nieistnieje" box, for an item whose file is not
  // there: its word cannot make a round.
  bool LeftOutForMissingFile(const CMultimediaExtended* item);
  void FreeTiles();

  // --- Play (ChoosePlay.cpp).
  void TileMouseDown(CCard* tile, TMouseButton button);
  void TileMouseEnter(CCard* tile);
  void TileMouseLeave(CCard* tile);
  void QueueSound(const UnicodeString& fileName);
  void ClearSoundQueue();
  void StepTimerTick();
  void ResolveTile();
  void NextRound();
  void HelpClicked();
  void ShowFeedbackPicture(bool good, unsigned showMs, unsigned delayMs);
  void PochwalaWizTimerTimer();

  // --- End (ChooseEnd.cpp).
  void BuildResultsPanel();
  void LayoutResultsPanel();
  void MakeResults();
  void EndDialog();
  void SaveResults();
  void DiscardResults();

  // --- Screen (ChooseScreen.cpp).
  void SwitchWindow(TForm* leaving, TForm* entering);
  void ShowWindow();
  void HideTimerTimer();
  bool KeyPreview(wchar_t key);
  void ResetScanning();
  void SetScanMode();
  void StartScanning();
  void StopScanning();
  int ScanMode() const;

  // Replaceable for tests: the boxes and the clock of the task's times.
  TAskBox Ask;
  std::function<int(CTransBitmap*)> PictureBox;
  std::function<TDateTime()> Clock;

  // --- State, read by the tests and the component dump.
  std::unique_ptr<CRandomSlowa> drawer;
  CZadaniePacjenta* resultTask = nullptr;
  TForm* leavingWindow = nullptr;
  TForm* enteringWindow = nullptr;
  int32_t soundPosition = -1;
  std::vector<UnicodeString> soundQueue;
  TTimer stepTimer;
  std::unique_ptr<TDateTime> startTime;
  std::unique_ptr<CSkanGraphicObject> scanner;
  CGraphicButton* scanStartButton = nullptr;
  int32_t oddTilesLeft = 0;
  int32_t stepBudget = kStepBudgetMs;
  CGraphicImage* feedbackImage = nullptr;
  CChooseParams* params = nullptr;
  std::unique_ptr<CGraphicForm> rootForm;
  CGraphicGroup* rootGroup = nullptr;
  CGraphicGroup* boardGroup = nullptr;
  CGraphicGroup* resultsGroup = nullptr;
  CGraphicGroup* resultsBoard = nullptr;
  CGraphicButton* endButton = nullptr;
  CGraphicButton* helpButton = nullptr;
  std::vector<std::vector<CCard*>> tiles;
  CCard* selectedTile = nullptr;
  CMultimediaExtended* otherItem = nullptr;
  CMultimediaExtended* oddItem = nullptr;
  enum Value { kRounds, kCorrect, kErrors, kMinutes, kSeconds, kValueCount };
  std::array<CGraphicLabel*, kValueCount> valueLabels{};
  std::array<CGraphicImage*, kValueCount> valueBoxes{};
  std::array<CGraphicImage*, 7> captionImages{};
  TTimer HideTimer;
  TTimer PochwalaWizTimer;
  unsigned pendingShowMs = 0;
  CChooseBitmaps* skin = nullptr;
  CScreen& screen;

 private:
  bool loadSkin_;
  // Every box of the exercise is shown under this pause of its timers.
  plugin::CBoxTimersPause PauseForBox();
  int AskBox(const UnicodeString& caption, const UnicodeString& text, int buttons);
  void InstallKeys();
  // A main-settings switch reached through the settings object.
  bool MainOn(CGraphicCheckRadio* CMainParams::*box) const;
  void PraiseOrReproach(bool good);
  // The task's end when no round follows: results, then scanning anew.
  void FinishTask();
  // The sound file of a sound tile's item; empty when its type has no folder.
  UnicodeString SoundFileOf(const CCard* tile) const;
};
