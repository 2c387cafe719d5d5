// The marks on the exercise's candidates: a candidate's look by its state
// (normal, judged right or wrong, chosen in the test, hinted) for each kind
// of tile, and the frame pictures of the picture and video views, kept from
// step to step while their size holds.
#include "plugins/exercise/CwForm.h"
#include "plugins/exercise/CwiczeniaBitmaps.h"
#include "shared/skin/Blend.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicImage.h"

namespace {

// Turns a candidate's tried and chosen flags into a mark, and the mark into an icon, an overlay or
// a tile background, depending on the candidate's media kind. RestoreMark derives the mark and
// hands it to Mark, which also records a chosen or hinted candidate in the run. Picture overlays
// come from the step's frame vector, so PrepareAnswerFrames has to fill it before Mark can show
// one. The vectors own their pictures until a size change or FreeFrames destroys them.
constexpr int kAnswerFrameCount = 6;
constexpr int kQuestionFrameCount = 2;
// These values index answerFrames and run in a different order from TMark, so Mark translates
// between them: kCorrect is 1 there, but its frame is slot 3.
enum AnswerFrame { kFrameNormal, kFrameHovered, kFrameWrong, kFrameCorrect, kFrameChosen, kFrameHint };

TSize SizeOf(const CTransBitmap* picture) { return PictureSize(picture); }

}  // namespace

// The exercise looks at tried and ignores chosen, so an untried candidate that was only hinted
// returns to normal. The test looks at chosen alone: after closing, a wrong choice turns red, but
// the right candidate that was not chosen stays normal.
void TCwForm::RestoreMark(int32_t index) {
  const CCwStep& step = ShownStep();
  const size_t i = static_cast<size_t>(index);
  const bool right = step.IsRight(i);
  const bool chosen = step.chosen == index;
  TMark mark = TMark::kNormal;
  if (versionCtl_ == 0 && step.candidates[i].tried)
    mark = right ? TMark::kCorrect : TMark::kWrong;
  else if (versionCtl_ == 1 && chosen)
    mark = run_.testClosed ? (right ? TMark::kCorrect : TMark::kWrong) : TMark::kChosen;
  Mark(step_.tiles[i].view, mark);
}

void TCwForm::Mark(CGraphicComponent* view, TMark mark) {
  const int32_t index = step_.IndexOfView(view);
  if (index < 0) return;
  const CCwStep& step = ShownStep();
  // Only one candidate may carry the chosen or hint look, so the earlier one is reset first. The
  // nested call passes kNormal and therefore goes no deeper.
  if (mark == TMark::kChosen || mark == TMark::kHint) {
    const int32_t previous = step.chosen;
    if (previous >= 0 && previous != index && static_cast<size_t>(previous) < step_.tiles.size())
      Mark(step_.tiles[static_cast<size_t>(previous)].view, TMark::kNormal);
  }
  auto* tile = static_cast<CGraphicImage*>(view->Parent());
  const int32_t ak = MediaKindOf(step.candidates[static_cast<size_t>(index)].media);
  if (ak == plugin::kMediaSound) {
    // Indexed by TMark, so the entries must keep its order: normal, correct, wrong, chosen, hint.
    // The other tables below depend on the same order.
    static constexpr CwSpeaker kIcons[] = {kSpeakerLightBlue, kSpeakerGreen, kSpeakerRed, kSpeakerNavyBlue,
                                           kSpeakerNavyBlue};
    static constexpr CCwiczeniaBitmaps::Tile kTiles[] = {
        CCwiczeniaBitmaps::kTileLightBlue, CCwiczeniaBitmaps::kTileGreen, CCwiczeniaBitmaps::kTileRed,
        CCwiczeniaBitmaps::kTileNavyBlue, CCwiczeniaBitmaps::kTileNavyBlue};
    auto* icon = static_cast<CGraphicImage*>(view);
    icon->SetTransparent(true);
    icon->SetBitmap(skin_->speakers[kIcons[static_cast<int>(mark)]].get());
    tile->SetTransparent(true);
    tile->SetBitmap(skin_->tiles[kTiles[static_cast<int>(mark)]].get());
  } else if (ak == plugin::kMediaPicture) {
    static constexpr AnswerFrame kFrames[] = {kFrameNormal, kFrameCorrect, kFrameWrong, kFrameChosen, kFrameHint};
    const size_t frame = static_cast<size_t>(kFrames[static_cast<int>(mark)]);
    const std::vector<std::unique_ptr<CTransBitmap>>& frames = step_.answerFrames;
    // An empty vector or an unfilled slot gives a null overlay, for instance kHint while the test
    // is still open.
    static_cast<CGraphicImage*>(view)->SetOverlayBitmap(frame < frames.size() ? frames[frame].get() : nullptr);
  } else {
    static constexpr CwTray kTrays[] = {kTrayLightBlue, kTrayGreen, kTrayRed, kTrayNavyBlue, kTrayNavyBlue};
    tile->TakeBitmap(
        skin_->Framed(skin_->trays[kTrays[static_cast<int>(mark)]].get(), tile->Width(), tile->Height()).release());
  }
  view->Invalidate();
  tile->Invalidate();
  // Recorded last because the reset above needs the old chosen index; stored earlier, it would
  // equal index and the old mark would stay.
  if (mark == TMark::kChosen || mark == TMark::kHint) run_.ChooseCandidate(StepIndex(), index);
}

// --- Frame sets ------------------------------------------------------------------------

void TCwForm::PrepareAnswerFrames(int width, int height) {
  std::vector<std::unique_ptr<CTransBitmap>>& frames = step_.answerFrames;
  // Slot 0 stands for the size of the whole set. A set made for 300 by 200 is kept for another 300
  // by 200 step and dropped for 300 by 180.
  if (!frames.empty() && frames[0] && SizeOf(frames[0].get()) != TSize{width, height}) frames.clear();
  if (frames.empty()) frames.resize(kAnswerFrameCount);
  auto fill = [&](AnswerFrame entry, CwFrame from) {
    std::unique_ptr<CTransBitmap>& slot = frames[static_cast<size_t>(entry)];
    // Only empty slots are built, so a set begun in the open test gains its judged frames on the
    // next call after closing, without remaking the others.
    if (!slot) slot = skin_->Framed(skin_->frames[from].get(), width, height);
  };
  fill(kFrameNormal, kFrameGrey);
  fill(kFrameHovered, kFrameOrange);
  // The judged looks exist once answers are judged: always in the
  // exercise, in the test only after it is closed.
  if (versionCtl_ == 0 || run_.testClosed) {
    fill(kFrameWrong, kFrameRed);
    fill(kFrameCorrect, kFrameGreen);
    fill(kFrameHint, kFrameNavyBlue);
  } else {
    fill(kFrameChosen, kFrameNavyBlue);
  }
}

void TCwForm::PrepareQuestionFrames(int width, int height) {
  std::vector<std::unique_ptr<CTransBitmap>>& frames = step_.questionFrames;
  if (!frames.empty() && frames[0] && SizeOf(frames[0].get()) != TSize{width, height}) frames.clear();
  if (frames.empty()) frames.resize(kQuestionFrameCount);
  if (!frames[0]) frames[0] = skin_->Framed(skin_->frames[kFrameGrey].get(), width, height);
  if (!frames[1]) frames[1] = skin_->Framed(skin_->frames[kFrameOrange].get(), width, height);
}

// Mark passes these pictures to the views as raw pointers, so the views must not draw them after
// this.
void TCwForm::FreeFrames() {
  step_.answerFrames.clear();
  step_.questionFrames.clear();
}
