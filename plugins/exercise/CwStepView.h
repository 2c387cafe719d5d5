// TCwStepView: the components of the step on screen and the frame pictures
// kept from step to step. Each candidate's tile owns its state (its tile,
// the view the pointer and the marks work on, its letter-tile preview), so
// the window finds a candidate by either component in one place. The
// components belong to the work area; Clear deletes them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CGraphicComponent;
class CGraphicImage;
class CTransBitmap;

// One candidate on screen.
struct TCwTile {
  CGraphicImage* tile = nullptr;
  // The picture, label or speaker inside the tile, which the marks change.
  CGraphicComponent* view = nullptr;
  // The candidate's letter tiles for the letter tray, made at its first hover.
  std::unique_ptr<CTransBitmap> letters;
};

class TCwStepView {
 public:
  TCwStepView();
  ~TCwStepView();
  TCwStepView(const TCwStepView&) = delete;
  TCwStepView& operator=(const TCwStepView&) = delete;

  // The candidate whose view this is; -1 for none.
  int32_t IndexOfView(const CGraphicComponent* view) const;
  // The candidate whose tile or view this is; -1 for none.
  int32_t IndexOfItem(const CGraphicComponent* item) const;
  // Deletes the step's components; the frame pictures stay.
  void Clear();

  CGraphicImage* questionArea = nullptr;
  CGraphicComponent* questionView = nullptr;
  std::vector<TCwTile> tiles;
  // The video candidates' one player.
  CGraphicComponent* answerVideo = nullptr;
  // Frame pictures kept from step to step while their size holds.
  std::vector<std::unique_ptr<CTransBitmap>> answerFrames;
  std::vector<std::unique_ptr<CTransBitmap>> questionFrames;
  // An enlarged view of the question, or of a candidate, is up.
  bool questionPopup = false;
  bool answerPopup = false;
};
