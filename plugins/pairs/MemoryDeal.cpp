// Making a fresh board at every launch: the cards, the pairs dealt onto
// random cells by the word drawer, then their places and pictures.
#include <memory>
#include <vector>

#include "plugins/common/Card.h"
#include "plugins/common/MediaFileCheck.h"
#include "plugins/common/MediaKind.h"
#include "plugins/pairs/MemoryBitmaps.h"
#include "plugins/pairs/MemoryForm.h"
#include "plugins/pairs/MemoryModule.h"
#include "shared/drawing/RandomSlowa.h"
#include "shared/model/Multimedia.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/Pacjent.h"
#include "shared/params/ControlValues.h"
#include "shared/params/MemoryParams.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/ShowMessages.h"
#include "shared/ui/SkanGraphicObject.h"

namespace {

// The matching rows in use: (left choice, right choice), 0 for any type.
std::vector<TPoint> MatchingPairs(const CMemoryParams& p) {
  std::vector<TPoint> pairs;
  const int32_t rows = params::SelectedValue(p.countBox).value_or(0);
  for (int32_t r = 0; r < rows; ++r) {
    const CGraphicComboBox* left = params::BoxAt(p.leftRows, r);
    const CGraphicComboBox* right = params::BoxAt(p.rightRows, r);
    if (!left || !right) break;
    pairs.push_back(TPoint{params::SelectedValue(left).value_or(0), params::SelectedValue(right).value_or(0)});
  }
  return pairs;
}

int32_t PatientId(const CMemoryParams& p) {
  return p.patient && !p.patient->idPacjenta.IsNull() ? p.patient->idPacjenta.AsInteger() : 0;
}

std::unique_ptr<CTransBitmap> CopyOf(const CTransBitmap* picture) {
  if (!picture) return nullptr;
  auto copy = std::make_unique<CTransBitmap>();
  copy->Assign(picture);
  return copy;
}

}  // namespace

int TMForm::GetMediaKind(int32_t idTypu) { return plugin::MediaKindOfType(idTypu); }


int32_t TMForm::SecondCell(int32_t first, int32_t drawn, int32_t n) {
  int32_t second = drawn;
  while (second == first) second = (second + 1) % n;
  return second;
}

bool TMForm::DealBoard() {
  ClearSoundQueue();
  scanner_->Reset();
  startScanButton_->SetVisible(false);
  ResetScanList();
  resultsGroup_->SetVisible(false);
  boardGroup_->SetVisible(true);
  firstCard_ = nullptr;
  currentCard_ = nullptr;

  const int32_t columns = params_->GetColumns();
  const int32_t rows = params_->GetRows();
  pairsLeft_ = columns * rows / 2;
  // The free cells in the order the cards were made, so that a seeded run
  // deals the same board every time.
  std::vector<CCard*> freeCells = MakeBoard(columns, rows);

  TMemoryModule& module = MemoryModule();
  try {
    CRandomSlowa drawer(module.drawing, MatchingPairs(*params_), params_->mediaTypes, {}, params_->database,
                        PatientId(*params_));
    // An odd board keeps its last free cell empty: a pair needs two.
    while (freeCells.size() >= 2) {
      int32_t typeA = 0;
      int32_t typeB = 0;
      CSlowoExtended* word = drawer.DrawWord(&typeA, &typeB, 1, true, true);
      const CRandomSlowa::TMediaPair items =
          word ? drawer.DrawMedia(word, typeA, typeB, false, false, false, true) : CRandomSlowa::TMediaPair{};
      if (!items.first || !items.second) {
        AskBox(L"Info", L"Wybierz więcej słów, lub typów multimediów dla gry.", kMsgButtonsOk);
        FreeBoard();
        return false;
      }
      // A pair with a missing file would lie face down for good (or play
      // nothing) and still pair and score: the word is left out and the next
      // one drawn.
      if (!plugin::CMediaFileCheck::Present(items.first) || !plugin::CMediaFileCheck::Present(items.second)) {
        AskBox(plugin::kMissingFileCaption, plugin::kMissingFileText, kMsgButtonsOk);
        continue;
      }
      const int32_t n = static_cast<int32_t>(freeCells.size());
      const int32_t first = module.drawing.random.Below(n);
      const int32_t second = SecondCell(first, module.drawing.random.Below(n), n);
      CCard* a = freeCells[static_cast<size_t>(first)];
      CCard* b = freeCells[static_cast<size_t>(second)];
      std::erase(freeCells, a);
      std::erase(freeCells, b);
      a->ownItem = items.first;
      a->partnerItem = items.second;
      a->partner = b;
      b->ownItem = items.second;
      b->partnerItem = items.first;
      b->partner = a;
    }
  } catch (...) {
    FreeBoard();
    throw;
  }
  // The cell left over is no card to play.
  for (CCard* leftOver : freeCells) {
    leftOver->SetVisible(false);
    leftOver->SetEnabled(false);
  }
  for (auto& column : board_)
    for (CCard* card : column)
      if (card->partner) scanner_->AddComponent(card, false, false, false);
  ApplyScanMode();
  return true;
}

void TMForm::LayoutBoard() {
  LayoutFrame();
  const TSize gaps = CellGaps();
  const int gx = gaps.cx;
  const int gy = gaps.cy;
  const int columns = static_cast<int>(board_.size());
  const int rows = columns > 0 ? static_cast<int>(board_[0].size()) : 0;
  if (columns == 0 || rows == 0) return;
  const int width = (boardGroup_->Width() - (columns + 1) * gx) / columns;
  const int height = (boardGroup_->Height() - (rows + 1) * gy) / rows;

  TMemoryModule& module = MemoryModule();
  module.points = 0;
  module.errors = 0;
  std::unique_ptr<TBitmap> mask;
  if (skin_->cardMask) {
    mask = std::make_unique<TBitmap>();
    mask->Assign(*skin_->cardMask);
  }
  CCard::SetCardMask(std::move(mask));

  // The first sound card's fitted face, which the later ones copy: every
  // card has one size, so the skin's face is scaled once per deal.
  const CCard* soundModel = nullptr;
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      CCard* card = board_[static_cast<size_t>(c)][static_cast<size_t>(r)];
      card->SetBounds(c * (width + gx) + gx, r * (height + gy) + gy, width, height);
      const int kind = card->ownItem ? GetMediaKind(card->ownItem->idTypu.AsInteger()) : plugin::kMediaNone;
      if (kind == plugin::kMediaSound || kind == plugin::kMediaPicture) {
        // Later cards copy the fitted back of the first card; when that card
        // has none (a video or letters card), the skin's back.
        const CCard* first = board_[0][0];
        card->back = CopyOf(card != first && first->back ? first->back.get() : skin_->cardBack.get());
        if (kind == plugin::kMediaSound)
          card->face = CopyOf(soundModel ? soundModel->face.get() : skin_->soundFace.get());
        card->FitBitmaps();
        if (kind == plugin::kMediaSound && !soundModel) soundModel = card;
      }
      card->ShowBack();
      // The dump names a card by its own and its partner's item.
      if (card->ownItem && card->partnerItem)
        SetDumpName(card, L"card " + card->ownItem->idMultimedia.AsString() + L" " +
                              card->partnerItem->idMultimedia.AsString());
    }
  }
}
