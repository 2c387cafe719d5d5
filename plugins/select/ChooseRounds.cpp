// The task and its rounds: the counters and the word drawer made anew at
// every launch, a round's tiles with the odd word's item on "lini" random
// tiles and the other word's item on the rest, and the tiles' places and
// faces.
#include <memory>
#include <vector>

#include "platform/Exception.h"
#include "plugins/common/Card.h"
#include "plugins/common/DrillSkin.h"
#include "plugins/common/MediaFileCheck.h"
#include "plugins/common/MediaKind.h"
#include "plugins/select/ChooseBitmaps.h"
#include "plugins/select/ChooseForm.h"
#include "plugins/select/ChooseModule.h"
#include "shared/db/PictureLoaders.h"
#include "shared/model/MediaTypeIds.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/Pacjent.h"
#include "shared/params/ChooseParams.h"
#include "shared/params/ControlValues.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/Resample.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/ShowMessages.h"
#include "shared/ui/SkanGraphicObject.h"

namespace {

// Turns the settings into playable rounds. ResetTask gives the candidate pairs to a new drawer;
// SetUpRound builds the tiles, draws two words with their media and points each tile's ownItem at
// one of the two items; LayoutRound then sizes the tiles and makes faces from those items.
// LayoutRound is meant to follow only a true result, as NextRound does. Tiles share the item
// pointers, and an odd tile is recognised by comparing its pointer with oddItem_, so items must
// not be copied per tile.
int32_t PatientId(const CChooseParams& p) {
  return p.patient && !p.patient->idPacjenta.IsNull() ? p.patient->idPacjenta.AsInteger() : 0;
}

int32_t TypeOf(const CMultimediaExtended* item) { return item ? item->idTypu.AsInteger() : 0; }

std::unique_ptr<CTransBitmap> CopyOf(const CTransBitmap* picture) {
  if (!picture) return nullptr;
  auto copy = std::make_unique<CTransBitmap>();
  copy->Assign(picture);
  return copy;
}

std::unique_ptr<TBitmap> CopyOf(const TBitmap* bitmap) {
  if (!bitmap) return nullptr;
  auto copy = std::make_unique<TBitmap>();
  copy->Assign(*bitmap);
  return copy;
}

// A missing bitmap, a size of zero or less, or a bitmap that already fits is left as it is.
// Otherwise the old bitmap is released only after it has been resampled into the new one.
void FitBitmap(std::unique_ptr<TBitmap>& bitmap, int w, int h) {
  if (!bitmap || w <= 0 || h <= 0 || (bitmap->Width() == w && bitmap->Height() == h)) return;
  std::unique_ptr<TBitmap> fitted = CreateBitmap24(w, h);
  ResampleBitmap(fitted.get(), bitmap.get());
  bitmap = std::move(fitted);
}

// Changes the picture itself, so every holder of the pointer sees the new size. The scaling goes
// through a temporary because the picture is both source and target.
void FitInPlace(CTransBitmap* picture, int w, int h) {
  if (!picture || !picture->Color() || (picture->Color()->Width() == w && picture->Color()->Height() == h)) return;
  CTransBitmap scaled;
  scaled.AssignScaled(picture, w, h);
  picture->Assign(&scaled);
}

}  // namespace

// A row without a choice is skipped, but a missing row ends the list. With a count of 3 and the
// choices 5, none and 8, the result is (5, 5), (8, 8).
std::vector<TPoint> BuildCandidatePairs(const CChooseParams& p) {
  std::vector<TPoint> pairs;
  const int32_t count = params::SelectedValue(p.countBox).value_or(0);
  for (int32_t r = 0; r < count; ++r) {
    const CGraphicComboBox* left = params::BoxAt(p.leftRows, r);
    if (!left) break;
    if (const std::optional<int32_t> v = params::SelectedValue(left)) pairs.push_back(TPoint{*v, *v});
  }
  return pairs;
}

int ClassifyMediaType(int32_t idTypu) { return plugin::MediaKindOfType(idTypu); }

void TChForm::ResetTask() {
  TChooseModule& module = ChooseModule();
  module.correct = 0;
  module.errors = 0;
  module.rounds = 0;
  // Destroyed first, so that the old drawer is gone before the new one is built on the same
  // module.drawing.
  drawer_.reset();
  drawer_ = std::make_unique<CRandomSlowa>(module.drawing, BuildCandidatePairs(*params_), params_->mediaTypes,
                                           params_->drawerConstants, params_->database, PatientId(*params_));
}

bool TChForm::SetUpRound() {
  FreeBoard();
  selectedTile_ = nullptr;
  oddItem_ = nullptr;
  otherItem_ = nullptr;
  TChooseModule& module = ChooseModule();
  // Counted before the words are drawn. If the draw fails, oddTilesLeft_ still equals the
  // configured number, and ShowResults takes that as an unplayed round and subtracts it again.
  ++module.rounds;
  ResetScanList();
  startScanButton_->SetVisible(false);
  resultsGroup_->SetVisible(false);
  boardGroup_->SetVisible(true);

  const int32_t columns = params_->GetColumns();
  const int32_t rows = params_->GetRows();
  oddTilesLeft_ = params::SelectedValue(params_->oddTilesBox).value_or(0);
  std::vector<CCard*> free = MakeBoard(columns, rows);
  for (CCard* tile : free) {
    // The tile is captured by value, so each handler keeps its own tile rather than the loop's
    // last one.
    tile->OnMouseEnter = [this, tile](TObject*) { TileMouseEnter(tile); };
    tile->OnMouseLeave = [this, tile](TObject*) { TileMouseLeave(tile); };
    scanner_->AddComponent(tile, false, false, false);
  }
  if (!drawer_) ResetTask();

  int32_t typeA = 0;
  int32_t typeB = 0;
  // A word whose file is missing would give a board of empty (or silent)
  // tiles: it is left out and the next word drawn in its place.
  do {
    // DrawWord fills typeA and typeB, and the second loop passes them on so that the other word is
    // drawn for the same types. Both loops end when an item's file is present or the drawer has no
    // word left to give.
    CSlowoExtended* odd = drawer_->DrawWord(&typeA, &typeB, 2, true, true);
    if (!odd) return false;
    oddItem_ = drawer_->DrawMedia(odd, typeA, typeB, false, false, false, true).second;
  } while (LeftOutForMissingFile(oddItem_));
  do {
    CSlowoExtended* other = drawer_->DrawOtherWord(typeA, typeB, true, true);
    if (!other) return false;
    otherItem_ = drawer_->DrawMedia(other, typeA, typeB, false, false, false, true).second;
  } while (LeftOutForMissingFile(otherItem_));
  if (!oddItem_ || !otherItem_) return false;

  // A board cannot hold more odd tiles than it has.
  if (oddTilesLeft_ > static_cast<int32_t>(free.size())) oddTilesLeft_ = static_cast<int32_t>(free.size());
  // Erasing each picked tile keeps it from being picked twice and leaves in free just the tiles
  // for the other item. With 6 tiles and 2 odd ones, the picks are made from 6 and then 5, and the
  // remaining 4 get otherItem_.
  for (int32_t k = 0; k < oddTilesLeft_; ++k) {
    const int32_t pick = module.drawing.random.Below(static_cast<int32_t>(free.size()));
    CCard* tile = free[static_cast<size_t>(pick)];
    tile->ownItem = oddItem_;
    free.erase(free.begin() + pick);
  }
  for (CCard* tile : free) tile->ownItem = otherItem_;
  for (auto& column : board_)
    for (CCard* tile : column) {
      tile->partner = nullptr;
      tile->partnerItem = nullptr;
    }
  ApplyScanMode();
  StartScanning();
  return true;
}

void TChForm::LayoutRound() {
  LayoutFrame();

  const int columns = static_cast<int>(board_.size());
  const int rows = columns > 0 ? static_cast<int>(board_[0].size()) : 0;
  if (columns == 0 || rows == 0) return;
  const TSize gaps = CellGaps();
  const int gx = gaps.cx;
  const int gy = gaps.cy;
  // There is one gap more than there are columns, as both edges get one. A board 1000 wide with 4
  // columns and gaps of 10 gives (1000 - 50) / 4 = 237; the tiles start at 10, 257, 504 and 751,
  // and the remainder of 2 widens the right edge.
  const int width = (boardGroup_->Width() - gx * (columns + 1)) / columns;
  const int height = (boardGroup_->Height() - gy * (rows + 1)) / rows;

  TChooseModule& module = ChooseModule();
  // The masks are fitted as copies, so the skin keeps its originals and each round resamples from
  // those.
  std::unique_ptr<TBitmap> mask = CopyOf(skin_->tileMask.get());
  FitBitmap(mask, width, height);
  CCard::SetCardMask(std::move(mask));
  module.marks.markedMask = CopyOf(skin_->markedTileMask.get());
  FitBitmap(module.marks.markedMask, width, height);
  module.marks.hover = skin_->hoverMark.get();
  // Unlike the masks, this scales the skin's own picture; a later round with the same tile size
  // finds it fitting and does nothing.
  FitInPlace(module.marks.hover, width, height);
  // Drops the mark of the previous round's last click; CardMouseDown sets a new one at each left
  // click.
  module.marks.click = nullptr;

  // The two pictures of a picture round, each loaded once at the tile size.
  std::unique_ptr<CTransBitmap> oddPicture;
  std::unique_ptr<CTransBitmap> otherPicture;
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      CCard* tile = board_[static_cast<size_t>(c)][static_cast<size_t>(r)];
      tile->SetBounds(gx + c * (gx + width), gy + r * (gy + height), width, height);
      switch (ClassifyMediaType(TypeOf(tile->ownItem))) {
        case plugin::kMediaSound:
          tile->face = CopyOf(skin_->soundFace.get());
          tile->FitBitmaps();
          break;
        case plugin::kMediaPicture:
          // Both pictures are loaded at the first picture tile, so a failed load shows its box
          // once per picture and not once per tile.
          if (!oddPicture) {
            oddPicture = std::make_unique<CTransBitmap>();
            LoadTilePicture(oddPicture.get(), oddItem_, width, height);
            otherPicture = std::make_unique<CTransBitmap>();
            LoadTilePicture(otherPicture.get(), otherItem_, width, height);
          }
          // Each tile gets its own copy, since the two loaded pictures are destroyed when this
          // method returns.
          tile->face = tile->ownItem == oddItem_ ? CopyOf(oddPicture.get()) : CopyOf(otherPicture.get());
          // A failed load leaves its target cleared; a copy without a colour bitmap is dropped, so
          // the tile has no face picture.
          if (!tile->face->Color()) tile->face.reset();
          tile->FitBitmaps();
          break;
        default: break;
      }
      tile->ShowFace();
      if (tile->ownItem) SetDumpName(tile, L"tile " + tile->ownItem->idMultimedia.AsString());
    }
  }
  boardGroup_->Invalidate();
}

UnicodeString TChForm::PictureFileOf(const CMultimediaExtended* item) const {
  switch (TypeOf(item)) {
    case kTypePicture:
      return plugin::MediaFile(params_->mediaFolders.picture, item);
    case kTypePhoto:
      return plugin::MediaFile(params_->mediaFolders.photo, item);
    case kTypeExtraPicture:
      return plugin::MediaFile(params_->mediaFolders.third, item);
    default: return UnicodeString();
  }
}

bool TChForm::LeftOutForMissingFile(const CMultimediaExtended* item) {
  if (plugin::CMediaFileCheck::Present(item)) return false;
  AskBox(plugin::kMissingFileCaption, plugin::kMissingFileText, kMsgButtonsOk);
  return true;
}

// An unusable file name, a failed load and a failed scaling all end in the same handler, so the
// caller sees a cleared target instead of an exception.
void TChForm::LoadTilePicture(CTransBitmap* target, const CMultimediaExtended* item, int width, int height) {
  const UnicodeString file = PictureFileOf(item);
  try {
    if (file.empty()) throw Exception(L"Plik nieistnieje");
    CTransBitmap loaded;
    LoadTransBitmap(&loaded, file, 2);
    if (!loaded.Color()) throw Exception(L"Plik nieistnieje");
    target->AssignScaled(&loaded, width, height);
  } catch (...) {
    target->Clear();
    AskBox(L"Plik nieistnieje", L"Próba otwarcia pliku niepowiodła się, brak zasobu", kMsgButtonsOk);
  }
}

// Can be called repeatedly: the slots are set to null after deletion, and deleting null does
// nothing. NextRound relies on this, as SetUpRound frees the board again.
void TChForm::FreeBoard() {
  // With a click's turn still open, the step timer is stopped so that it cannot go on to resolve a
  // tile that is about to be deleted.
  if (selectedTile_) stepTimer_.SetEnabled(false);
  selectedTile_ = nullptr;
  for (auto& column : board_)
    for (CCard*& tile : column) {
      delete tile;
      tile = nullptr;
    }
  ClearSoundQueue();
}
