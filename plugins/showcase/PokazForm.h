// TPForm: the timed show's window. Made once by the plug-in object and
// reused for every show: a launch builds the first word's entries, lays the
// first entry out and takes the screen over from the caller; the show steps
// through each entry by its timer (automatic), by the buttons (manual), or
// inside the multimedia box; Esc or the exit button gives the screen back.
// Nothing is stored. The sources split by stage: PokazScreen.cpp (screen,
// hand-over, keys, scanning), PokazEntries (entries and navigation),
// PokazLayout (the entry's screen), PokazSteps (timer, boxes, sounds).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "plugins/common/HandOver.h"
#include "plugins/common/SmallPlugin.h"
#include "plugins/showcase/ShowingMultimedia.h"

class CGraphicButton;
class CGraphicComponent;
class CGraphicForm;
class CGraphicGroup;
class CGraphicImage;
class CGraphicLabel;
class CGraphicVideoPlayer;
class CPokazBitmaps;
class CPokazParams;
class CScreen;
class CSkanGraphicObject;
class CTransBitmap;
class ShowMessagesExtended;

class TPForm : public TForm, public plugin::ISmallDrillWindow {
 public:
  static constexpr unsigned kSoundPollMs = 100;
  // Element numbers of the steps.
  enum Step : int32_t {
    kCaptionStep = 1,
    kPictureStep = 2,
    kPhotoStep = 3,
    kExtraPictureStep = 4,
    kNarratorStep = 8,
    kSurroundingsStep = 9,
    kOnomatopoeiaStep = 10,
    kLettersStep = 11,
    kEndStep = 12,
  };
  enum Picture : size_t { kPicture, kPhoto, kExtraPicture, kLetters, kPictureCount };
  enum Sound : size_t { kNarrator, kSurroundings, kOnomatopoeia, kSoundCount };
  enum Video : size_t { kPhonogesture, kSignLanguage, kScene, kVideoCount };
  enum VideoButton : size_t { kPlay, kStop, kPause };

  // The boxes the show opens; tests replace them. Each returns the box's
  // result (110: the shown element clicked).
  struct TBoxes {
    std::function<int(const UnicodeString& text, int autoCloseMs)> text;
    std::function<int(CTransBitmap* picture, bool fit, int autoCloseMs)> picture;
    std::function<int(const UnicodeString& fileName)> video;
    std::function<int(const UnicodeString& caption, const UnicodeString& text)> message;
  };

  // The window hidden at screen's monitor left and top. Without loadSkin
  // no skin file is read (tests fill the skin).
  TPForm(TComponent* owner, CScreen& screen, bool loadSkin = true);
  ~TPForm() override;

  // --- The plug-in object's calls.
  void Start(TComponent* caller, IParams* params) override;
  void Stop() override;
  void BuildScreen();
  void FitToScreen();

  // --- Entries and navigation (PokazEntries.cpp).
  // -1 for an index past the words, else 1.
  int32_t FillEntries(int32_t wordIndex);
  void NextEntry();
  void PreviousEntry();
  void UpdateNavigation();
  // The current entry; null when the word has none.
  CShowingMultimedia* CurrentEntry();
  int32_t WordCount() const;

  // --- The entry's screen (PokazLayout.cpp).
  void HideEntryControls(bool visible);
  void ArrangeEntry();
  void LoadEntry();
  void StopVideos();
  void OnVideoPlay(size_t video);
  void OnVideoStop(size_t video);
  void OnVideoPause(size_t video);
  void OnVideoFinished(size_t video);

  // --- Steps (PokazSteps.cpp).
  void PokazTimerTimer();
  void PauseShow();
  void ResumeShow();
  int ShowCaptionBox(int autoCloseMs);
  int ShowPictureBox(size_t picture, int autoCloseMs);
  int ShowVideoBox(size_t video);
  void OnCaptionMouseDown(TMouseButton button);
  void OnPictureMouseDown(size_t picture, TMouseButton button);
  void OnVideoMouseDown(size_t video, TMouseButton button);
  void PlaySound(size_t sound);
  bool Automatic() const;
  // The whole show from the current position in the multimedia box
  // (PokazMenu.cpp); the box's result.
  int RunMultimediaBox(int elementMs);

  // --- Screen (PokazScreen.cpp).
  void SetUpScanning();
  // The window's box set up from the host's skin, once.
  void PrepareBox();
  // The top row of buttons for the mode: Zakończ, Dalej, Wstecz from the
  // right, the pause (or start) before them in the automatic show.
  void PlaceButtons();
  void BeginShow();
  bool OnKey(wchar_t key);
  // The keys of the show's box while it is up: Esc closes it and ends the
  // show.
  bool OnBoxKey(wchar_t key);
  void EndShow();
  int ScanMode() const;

  // The file of an item below its type's folder; empty when the item has no
  // plain file name (it is then missing).
  static UnicodeString MediaFile(const UnicodeString& folder, const CMultimediaExtended* item);

  TBoxes boxes;
  // The show's message box: the module's (tests give their own).
  ShowMessagesExtended* Messages() const { return messageBox_; }
  void UseMessages(ShowMessagesExtended* box) { messageBox_ = box; }

  // The launch's settings object as the show's: the launch's first step
  // (tests fill a word's entries with no launch).
  void BindParams(CPokazParams* settings) { params_ = settings; }

  // --- What the show shows, read by the tests and the component dump.
  const plugin::CHandOver& HandOver() const { return handOver_; }
  const std::vector<CShowingMultimedia>& Entries() const { return entries_; }
  // Left, top, right, bottom of the inner group.
  const TRect& ShowArea() const { return showArea_; }
  CSkanGraphicObject* Scanner() const { return scanner_.get(); }
  CGraphicForm* GraphicForm() const { return graphicForm_.get(); }
  CGraphicGroup* OuterGroup() const { return outerGroup_; }
  CGraphicGroup* InnerGroup() const { return innerGroup_; }
  CGraphicGroup* ContentGroup() const { return contentGroup_; }
  CGraphicButton* StartButton() const { return startButton_; }
  CGraphicButton* ExitButton() const { return exitButton_; }
  CGraphicButton* PauseButton() const { return pauseButton_; }
  CGraphicButton* PreviousButton() const { return previousButton_; }
  CGraphicButton* NextButton() const { return nextButton_; }
  CGraphicButton* StartScanButton() const { return startScanButton_; }
  CGraphicLabel* CaptionLabel() const { return captionLabel_; }
  const std::array<CGraphicImage*, kPictureCount>& Pictures() const { return pictures_; }
  const std::array<CGraphicButton*, kSoundCount>& SoundButtons() const { return soundButtons_; }
  const std::array<CGraphicVideoPlayer*, kVideoCount>& Players() const { return players_; }
  const std::array<std::array<CGraphicButton*, 3>, kVideoCount>& VideoButtons() const { return videoButtons_; }
  // What each control shows now: the item, or for the caption and letter
  // tiles the word.
  const std::array<const CMultimediaExtended*, kPictureCount>& PictureItems() const { return pictureItems_; }
  bool LettersAreTiles() const { return lettersAreTiles_; }
  bool CaptionShown() const { return captionShown_; }
  const std::array<const CMultimediaExtended*, kVideoCount>& PlayerItems() const { return playerItems_; }
  CPokazParams* Params() const { return params_; }
  int32_t WordIndex() const { return wordIndex_; }
  int32_t EntryIndex() const { return entryIndex_; }
  int32_t StepNumber() const { return step_; }
  // True while the show's timer tick waits for a sound.
  bool WaitingForSound() const { return waitingForSound_; }
  const TTimer& ShowTimer() const { return showTimer_; }
  // The show's skin; the tests fill it themselves.
  CPokazBitmaps* Skin() const { return skin_; }
  // The screen record the window lays itself out by (the module's).
  CScreen& ScreenRecord() const { return screen_; }

 private:
  // The multimedia box's walk through the show (PokazMenu.cpp).
  class CPokazMenuWalk;

  void BuildEntryControls();
  void InstallKeys();
  // Runs a box of the show with the show's timers held; its result.
  int Held(const std::function<int()>& box);
  int ShowMessageBox(const UnicodeString& caption, const UnicodeString& text);
  // Lets the loop run for ms (sounds play meanwhile, buttons stay usable).
  static void Wait(unsigned ms);
  // Steps n to 11: the first shown element from n on; 0 for none.
  int32_t NextVisibleElement(int32_t n) const;
  int RunElement(int32_t element);
  void ResetVideoButtons(size_t video, bool stopEnabled);

  ShowMessagesExtended* messageBox_;
  // The switch of the screen with the caller (this window comes up through
  // BeginShow).
  plugin::CHandOver handOver_;
  std::vector<CShowingMultimedia> entries_;
  TRect showArea_{0, 0, 0, 0};
  std::unique_ptr<CSkanGraphicObject> scanner_;
  std::unique_ptr<CGraphicForm> graphicForm_;
  CGraphicGroup* outerGroup_ = nullptr;
  CGraphicGroup* innerGroup_ = nullptr;
  CGraphicGroup* contentGroup_ = nullptr;
  CGraphicButton* startButton_ = nullptr;
  CGraphicButton* exitButton_ = nullptr;
  CGraphicButton* pauseButton_ = nullptr;
  CGraphicButton* previousButton_ = nullptr;
  CGraphicButton* nextButton_ = nullptr;
  CGraphicButton* startScanButton_ = nullptr;
  CGraphicLabel* captionLabel_ = nullptr;
  std::array<CGraphicImage*, kPictureCount> pictures_{};
  std::array<CGraphicButton*, kSoundCount> soundButtons_{};
  std::array<CGraphicVideoPlayer*, kVideoCount> players_{};
  std::array<std::array<CGraphicButton*, 3>, kVideoCount> videoButtons_{};
  // What each control shows now (the toolkit's components carry no user
  // data).
  std::array<const CMultimediaExtended*, kPictureCount> pictureItems_{};
  bool lettersAreTiles_ = false;
  bool captionShown_ = false;
  std::array<const CMultimediaExtended*, kVideoCount> playerItems_{};
  CPokazParams* params_ = nullptr;
  int32_t wordIndex_ = 0;
  int32_t entryIndex_ = 0;
  int32_t step_ = 0;
  bool waitingForSound_ = false;
  TTimer showTimer_;
  CPokazBitmaps* skin_ = nullptr;
  CScreen& screen_;
  bool loadSkin_;
};
