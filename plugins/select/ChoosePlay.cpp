// The play of a round: a click marks its tile right (green) or wrong (red)
// and may be answered with a praise or reproach sound and face; after the
// feedback (at least the step budget, longer while queued sounds play) a
// found odd tile leaves the board, and the last one of a round brings the
// next pair of words or the results. The pointer marks a tile and plays a
// sound tile's item; the help button points out an odd tile.
#include <memory>

#include "plugins/common/Card.h"
#include "plugins/common/DrillSkin.h"
#include "plugins/common/DrillSound.h"
#include "plugins/common/MediaKind.h"
#include "plugins/select/ChooseBitmaps.h"
#include "plugins/select/ChooseForm.h"
#include "plugins/select/ChooseModule.h"
#include "shared/db/PictureLoaders.h"
#include "shared/model/MainParams.h"
#include "shared/model/MediaTypeIds.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/params/ChooseParams.h"
#include "shared/params/ControlValues.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/ShowMessages.h"
#include "shared/ui/SkanGraphicObject.h"

namespace {

int32_t TypeOf(const CCard* tile) { return tile && tile->ownItem ? tile->ownItem->idTypu.AsInteger() : 0; }

// While its click's turn runs (no other click is taken then), a tile is
// "tile <item> turn" in the component dump, as its mark is not: a scenario
// sees the turn end.
void NameTurn(const CCard* tile, bool running) {
  if (tile->ownItem) SetDumpName(tile, L"tile " + tile->ownItem->idMultimedia.AsString() + (running ? L" turn" : L""));
}

}  // namespace

void TChForm::PraiseOrReproach(bool good) {
  const std::vector<UnicodeString>& sounds = good ? params_->praiseSounds : params_->errorSounds;
  if (MainSwitch(&CMainParams::praiseSound) && !sounds.empty())
    QueueSound(sounds[static_cast<size_t>(ChooseModule().drawing.random.Below(static_cast<int32_t>(sounds.size())))]);
  if (MainSwitch(&CMainParams::praisePicture)) ShowFeedback(good, kFeedbackShowMs, kFeedbackDelayMs);
  // Named in the component dump, as the memory game's is.
  if (feedbackImage_) SetDumpName(feedbackImage_, L"feedback");
}

void TChForm::CardMouseDown(CCard* tile, TMouseButton button) {
  if (tile == selectedTile_) return;
  if (oddTilesLeft_ <= 0) return;
  const bool feedback = params::IsOn(params_->praiseBox);
  if (selectedTile_ && feedback) return;
  if (selectedTile_) selectedTile_->RemoveMark();
  if (praiseTimer_.Enabled()) PochwalaWizTimerTimer();
  if (stepTimer_.Enabled()) {
    stepTimer_.SetEnabled(false);
    stepBudget_ = 0;
  }
  if (selectedTile_) {
    // The previous click is resolved first, its sound cut short, so that an
    // odd tile found that way leaves the board. When that ends the round,
    // this click belonged to a board that is gone.
    const int32_t round = ChooseModule().rounds;
    ResolveTurn();
    if (ChooseModule().rounds != round || oddTilesLeft_ <= 0) return;
  }
  if (feedbackImage_ && feedbackImage_->Visible()) feedbackImage_->SetVisible(false);

  TChooseModule& module = ChooseModule();
  if (button == mbLeft) {
    stepBudget_ = kStepBudgetMs;
    selectedTile_ = tile;
    NameTurn(tile, true);
    if (!startTime_) startTime_ = std::make_unique<TDateTime>(Clock());
    const bool odd = tile->ownItem == oddItem_;
    module.marks.click = odd ? skin_->correctMark.get() : skin_->wrongMark.get();
    tile->FitMark();
    tile->DrawMark();
    if (feedback) PraiseOrReproach(odd);
    if (odd) {
      ++module.correct;
      --oddTilesLeft_;
    } else {
      ++module.errors;
    }
    stepTimer_.SetInterval(kStepMs);
    stepTimer_.SetEnabled(true);
    return;
  }
  if (button == mbRight && tile->state == CCard::kFaceShown &&
      ClassifyMediaType(TypeOf(tile)) == plugin::kMediaPicture) {
    const UnicodeString file = plugin::MediaFile(
        TypeOf(tile) == kTypePicture ? params_->mediaFolders.picture : params_->mediaFolders.photo, tile->ownItem);
    if (file.empty()) return;
    auto picture = std::make_unique<CTransBitmap>();
    LoadTransBitmap(picture.get(), file, 1);
    const plugin::CBoxTimersPause pause = PauseForBox();
    if (PictureBox) PictureBox(picture.get());
    else
      Messages().ShowPicture(picture.get(), true, 0, -1);
  }
}

void TChForm::ResolveTurn() {
  if (!selectedTile_) return;
  ClearSoundQueue();
  plugin::Sounds().Stop();
  CCard* tile = selectedTile_;
  selectedTile_ = nullptr;
  NameTurn(tile, false);
  if (tile->ownItem != oddItem_) {
    tile->RemoveMark();
    return;
  }
  tile->SetVisible(false);
  tile->SetEnabled(false);
  tile->RemoveMark();
  if (oddTilesLeft_ != 0) return;
  if (drawer_ && drawer_->availableWordCount > 1)
    NextRound();
  else FinishTask();
}

void TChForm::FinishTask() {
  ShowResults();
  ResetScanList();
  ApplyScanMode();
  StartScanning();
}

void TChForm::NextRound() {
  StopScanning();
  if (oddTilesLeft_ > 0) return;
  if (drawer_ && drawer_->availableWordCount > 1) {
    if (praiseTimer_.Enabled()) {
      pendingShowMs_ = 0;
      PochwalaWizTimerTimer();
    }
    FreeBoard();
    if (SetUpRound()) {
      LayoutRound();
      return;
    }
  }
  FinishTask();
}

void TChForm::TileMouseEnter(CCard* tile) {
  if (selectedTile_) return;
  tile->DrawMark();
  if (ClassifyMediaType(TypeOf(tile)) != plugin::kMediaSound) return;
  // A sound type without a folder (7, 8, 11) plays nothing; the tile keeps
  // its size.
  const UnicodeString file = SoundFileOf(tile);
  if (file.empty()) return;
  QueueSound(file);
  stepTimer_.SetEnabled(false);
  stepTimer_.SetInterval(kStepMs);
  stepTimer_.SetEnabled(true);
}

void TChForm::TileMouseLeave(CCard* tile) {
  if (selectedTile_) return;
  tile->RemoveMark();
  plugin::Sounds().Stop();
  ClearSoundQueue();
}

void TChForm::HelpClick() {
  if (praiseTimer_.Enabled()) {
    praiseTimer_.SetEnabled(false);
    if (feedbackImage_ && feedbackImage_->Visible()) {
      pendingShowMs_ = 0;
      PochwalaWizTimerTimer();
    }
  }
  for (auto& column : board_)
    for (CCard* tile : column)
      if (tile && tile->Visible() && tile->ownItem && tile->ownItem == oddItem_) {
        TileMouseEnter(tile);
        return;
      }
}
