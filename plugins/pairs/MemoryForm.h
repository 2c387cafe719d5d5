// TMForm: the memory game's window. Made once by the plug-in object and
// reused for every game: a launch deals a board and takes the screen over
// from the host's main window; the patient turns two cards at a time by
// mouse or by switches; found pairs leave the board; the end shows points,
// errors and time and may store one patient task. The frame (groups,
// buttons, hand-over, keys, scanning, boxes, results panel, end questions)
// is TDrillForm's. The sources split by stage: MemoryScreen.cpp (screen,
// launch, results panel), MemoryDeal (board), MemoryPlay (turns),
// MemoryEnd (results and end).
#pragma once

#include <cstdint>

#include "plugins/common/DrillFormOf.h"

class CMemoryBitmaps;
class CMemoryParams;
class CMultimediaExtended;

class TMForm : public plugin::TDrillFormOf<CMemoryBitmaps, CMemoryParams> {
 public:
  static constexpr int32_t kTurnBudgetMs = 4000;
  static constexpr unsigned kFeedbackMs = 2000;
  static constexpr unsigned kHelpMs = 2000;
  enum Result { kErrors, kPoints, kMinutes, kSeconds, kResultCount };

  // The window hidden at screen's monitor left and top. Without loadSkin
  // no skin file is read, at construction or launch (tests fill the skin).
  TMForm(TComponent* owner, CScreen& screen, bool loadSkin = true);
  ~TMForm() override;

  // --- The plug-in object's calls.
  void Start(TComponent* caller, IParams* params) override;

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
  void CardMouseDown(CCard* card, TMouseButton button) override;
  void HelpClick() override;
  void HelpTimerTimer();

  // --- End (MemoryEnd.cpp).
  void ShowResults();
  void EndTask() override;
  void FreeBoard() override;

  // --- What the game shows, read by the tests.
  int32_t PairsLeft() const { return pairsLeft_; }
  // The turn's first card, and the one turned after it; null for none.
  CCard* FirstCard() const { return firstCard_; }
  CCard* CurrentCard() const { return currentCard_; }

 private:
  void ShowWindow() override;
  void ResolveTurn() override;
  void BuildResultsPanel() override;
  void LayoutResultsPanel() override;
  void LoadCardFace(CCard* card);
  void EndRunningReveals();
  void StartStepTimer();
  // The file of a picture item (types 1 and 2); empty for another type or a
  // stored name that is no plain file name.
  UnicodeString PictureFileOf(const CMultimediaExtended* item) const;
  void QueueCardSound(CCard* card);
  void RevealPair(CCard* card);

  int32_t pairsLeft_ = 0;
  CCard* firstCard_ = nullptr;
  CCard* currentCard_ = nullptr;
  TTimer helpTimer_;
  CCard* helpTag_ = nullptr;
};
