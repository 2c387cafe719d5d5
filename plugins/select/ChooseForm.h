// TChForm: the odd-one-out exercise's window. Made once by the plug-in
// object and reused for every task: a launch resets the task, sets up the
// first round and takes the screen over from the host's main window; each
// round shows a board of tiles, all with one word's item but the odd ones,
// which the patient finds by mouse or by switches; found tiles leave the
// board and a new pair of words follows until the drawer runs out or the
// therapist ends the task; the end shows rounds, points, errors and time
// and may store one patient task. The frame (groups, buttons, hand-over,
// keys, scanning, boxes, results panel, end questions) is TDrillForm's.
// The sources split by stage: ChooseScreen.cpp (screen, launch, results
// panel), ChooseRounds.cpp (task reset, round set-up, tiles),
// ChoosePlay.cpp (clicks, feedback, next round), ChooseEnd.cpp (results
// and end), TileMarks.cpp (the tiles' highlight).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "plugins/common/DrillFormOf.h"
#include "shared/drawing/RandomSlowa.h"

class CChooseBitmaps;
class CChooseParams;
class CMultimediaExtended;

// The candidate pairs of the drawer: (v, v) for every matching row in use
// whose side-A combo has a choice; side B plays no part here.
std::vector<TPoint> BuildCandidatePairs(const CChooseParams& params);
// How a media type is shown: 2 pictures (1, 2), 3 videos (3, 10, 12), 1 the
// sound face (4 to 8, 11), 5 letters (9), 4 caption (13), 0 otherwise.
int ClassifyMediaType(int32_t idTypu);

class TChForm : public plugin::TDrillFormOf<CChooseBitmaps, CChooseParams> {
 public:
  static constexpr int32_t kStepBudgetMs = 3000;
  static constexpr unsigned kFeedbackShowMs = 2000;
  static constexpr unsigned kFeedbackDelayMs = 1000;
  enum Value { kRounds, kCorrect, kErrors, kMinutes, kSeconds, kValueCount };

  // The window hidden at the screen's monitor left and top. Without
  // loadSkin no skin file is read, at construction or launch (tests fill
  // the skin).
  TChForm(TComponent* owner, CScreen& screen, bool loadSkin = true);
  ~TChForm() override;

  // --- The plug-in object's calls.
  void Start(TComponent* caller, IParams* params) override;

  // --- Task and rounds (ChooseRounds.cpp).
  void ResetTask();
  // False when no pair of words could be drawn; the tiles then have no items.
  bool SetUpRound();
  void LayoutRound();
  void FreeBoard() override;

  // --- Play (ChoosePlay.cpp).
  void CardMouseDown(CCard* tile, TMouseButton button) override;
  void TileMouseEnter(CCard* tile);
  void TileMouseLeave(CCard* tile);
  void NextRound();
  void HelpClick() override;

  // --- End (ChooseEnd.cpp).
  void ShowResults();
  void EndTask() override;

  // Replaceable for tests: the picture box of a right click.
  std::function<int(CTransBitmap*)> PictureBox;

  // --- What the round shows, read by the tests.
  // The task's drawer; null before the task's first round. The tests
  // narrow the words it has left.
  CRandomSlowa* Drawer() const { return drawer_.get(); }
  int32_t OddTilesLeft() const { return oddTilesLeft_; }
  // The tile whose click has its turn; null for none.
  CCard* SelectedTile() const { return selectedTile_; }
  // The round's items: the one most tiles show, and the odd one.
  CMultimediaExtended* OtherItem() const { return otherItem_; }
  CMultimediaExtended* OddItem() const { return oddItem_; }

 private:
  void ResolveTurn() override;
  void BuildResultsPanel() override;
  void LayoutResultsPanel() override;
  void LoadTilePicture(CTransBitmap* target, const CMultimediaExtended* item, int width, int height);
  // The file of a picture item (types 1, 2 and 11); empty for another type
  // or a stored name that is no plain file name.
  UnicodeString PictureFileOf(const CMultimediaExtended* item) const;
  // True, after the "Plik nieistnieje" box, for an item whose file is not
  // there: its word cannot make a round.
  bool LeftOutForMissingFile(const CMultimediaExtended* item);
  void PraiseOrReproach(bool good);
  // The task's end when no round follows: results, then scanning anew.
  void FinishTask();

  std::unique_ptr<CRandomSlowa> drawer_;
  int32_t oddTilesLeft_ = 0;
  CCard* selectedTile_ = nullptr;
  CMultimediaExtended* otherItem_ = nullptr;
  CMultimediaExtended* oddItem_ = nullptr;
};
