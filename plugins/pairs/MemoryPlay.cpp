// The play of the memory game: a press turns a card, two turned cards are
// compared and scored, stay up for the turn budget or until their sounds
// have played, and are then taken off or turned back; praise and error
// sounds and faces follow; the help button shows a pair for a moment.
#include <memory>

#include "platform/Paths.h"
#include "plugins/common/Card.h"
#include "plugins/common/DrillSkin.h"
#include "plugins/common/DrillSound.h"
#include "plugins/common/MediaKind.h"
#include "plugins/pairs/MemoryBitmaps.h"
#include "plugins/pairs/MemoryForm.h"
#include "plugins/pairs/MemoryModule.h"
#include "shared/db/PictureLoaders.h"
#include "shared/model/MainParams.h"
#include "shared/model/MediaTypeIds.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/params/ControlValues.h"
#include "shared/params/MemoryParams.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/ShowMessages.h"
#include "shared/ui/SkanGraphicObject.h"

namespace {

// A null card or a card without an item gives 0, so callers need no check of their own.
int32_t TypeOf(const CCard* card) { return card && card->ownItem ? card->ownItem->idTypu.AsInteger() : 0; }

}  // namespace

UnicodeString TMForm::PictureFileOf(const CMultimediaExtended* item) const {
  if (!item) return UnicodeString();
  switch (item->idTypu.AsInteger()) {
    case kTypePicture:
      return plugin::MediaFile(params_->mediaFolders.picture, item);
    case kTypePhoto:
      return plugin::MediaFile(params_->mediaFolders.photo, item);
    default: return UnicodeString();
  }
}

void TMForm::QueueCardSound(CCard* card) {
  // A sound type without a folder (7, 8, 11) plays nothing; the card keeps
  // its size.
  const UnicodeString file = SoundFileOf(card);
  if (!file.empty()) QueueSound(file);
}

void TMForm::StartStepTimer() {
  stepTimer_.SetInterval(kStepMs);
  stepTimer_.SetEnabled(true);
}

// Cuts a help reveal or a feedback face short by calling the timer's own handler, so the cards and
// faces are put back as if the time had run out. pendingShowMs_ is cleared first, so that the
// handler finds no show time waiting.
void TMForm::EndRunningReveals() {
  if (helpTimer_.Enabled()) HelpTimerTimer();
  if (praiseTimer_.Enabled()) {
    pendingShowMs_ = 0;
    PochwalaWizTimerTimer();
  }
}

void TMForm::CardMouseDown(CCard* card, TMouseButton button) {
  // This comes before the card's state is read: a card shown by the help is turned back first, so
  // pressing it counts as turning a card that lies face down.
  EndRunningReveals();
  const int kind = GetMediaKind(TypeOf(card));
  if (button == mbRight) {
    if (card->state == CCard::kFaceShown && kind == plugin::kMediaPicture) {
      const UnicodeString file = PictureFileOf(card->ownItem);
      if (file.empty()) return;
      auto picture = std::make_unique<CTransBitmap>();
      LoadTransBitmap(picture.get(), file, 1);
      // A named local, so that it lives until the box has closed.
      const plugin::CBoxTimersPause pause = PauseForBox();
      Messages().ShowPicture(picture.get(), true, 0, -1);
    }
    return;
  }
  if (button != mbLeft) return;
  // Pressing another card settles the running turn at once instead of waiting for the timer.
  // Pressing the current card again is ignored, so a card is never compared with itself.
  if (currentCard_) {
    if (currentCard_ == card) return;
    ResolveTurn();
  }
  stepBudget_ = kTurnBudgetMs;
  currentCard_ = card;
  // The game's time runs from the first left press, not from the deal. EndTask also takes an empty
  // startTime_ to mean that there is nothing to confirm or score.
  if (!startTime_) startTime_ = std::make_unique<TDateTime>(Clock());

  if (card->state == CCard::kBackShown) {
    if (kind == plugin::kMediaPicture && !card->face) LoadCardFace(card);
    card->ShowFace();
    card->Invalidate();
    if (kind == plugin::kMediaSound) QueueCardSound(card);
    // The error rule below reads this mark. The help does not set it, so a card seen only through
    // the help does not turn a later miss into an error.
    card->seen = true;
    TMemoryModule& module = MemoryModule();
    // soundBox governs the faces as well as the sounds, and the two praise switches also decide
    // the error sound and the reproach face.
    const bool feedback = params::IsOn(params_->soundBox);
    const bool praiseSound = MainSwitch(&CMainParams::praiseSound);
    const bool praisePicture = MainSwitch(&CMainParams::praisePicture);
    if (!firstCard_) {
      firstCard_ = card;
    } else if (firstCard_->partnerItem == card->ownItem) {
      // The pair is counted at once but stays on the board until ResolveTurn. For the last pair
      // pairsLeft_ goes from 1 to 0 here, and the results appear only when the turn is resolved.
      --pairsLeft_;
      module.points += firstCard_->missed || card->missed ? 1 : 2;
      if (feedback && praiseSound && !params_->praiseSounds.empty())
        QueueSound(params_->praiseSounds[static_cast<size_t>(
            module.drawing.random.Below(static_cast<int32_t>(params_->praiseSounds.size())))]);
      if (feedback && praisePicture) ShowFeedback(true, kFeedbackMs, kFeedbackMs);
    } else {
      // A miss is an error only if the first card's partner had already been turned. Opening A and
      // then B while A's partner is unseen costs nothing; doing so after the partner was seen adds
      // one error and marks both cards of the pair, which then brings 1 point instead of 2.
      if (firstCard_->partner->seen) {
        ++module.errors;
        firstCard_->missed = true;
        firstCard_->partner->missed = true;
      }
      if (feedback && praiseSound && !params_->errorSounds.empty())
        QueueSound(params_->errorSounds[static_cast<size_t>(
            module.drawing.random.Below(static_cast<int32_t>(params_->errorSounds.size())))]);
      if (feedback && praisePicture) ShowFeedback(false, kFeedbackMs, kFeedbackMs);
    }
    StartStepTimer();
    return;
  }
  // Reached when the card is already face up, as the open first card is after its timer ran out. A
  // sound card plays again; any other card just stops being the current one, and the turn stays
  // open.
  if (kind == plugin::kMediaSound) {
    QueueCardSound(card);
    if (!soundQueue_.empty()) StartStepTimer();
  } else {
    currentCard_ = nullptr;
  }
}

void TMForm::ResolveTurn() {
  if (!currentCard_) return;
  ClearSoundQueue();
  plugin::Sounds().Stop();
  stepTimer_.SetEnabled(false);
  // With one card turned the turn is not over: firstCard_ stays set and face up, and the next card
  // pressed is compared with it.
  if (!firstCard_ || firstCard_ == currentCard_) {
    currentCard_ = nullptr;
    return;
  }
  if (firstCard_->partnerItem == currentCard_->ownItem) {
    // The cards are hidden, not deleted, so partner pointers to them stay valid until FreeBoard.
    for (CCard* card : {firstCard_, currentCard_}) {
      card->SetVisible(false);
      card->SetEnabled(false);
    }
    firstCard_ = nullptr;
    currentCard_ = nullptr;
    if (pairsLeft_ == 0) ShowResults();
    return;
  }
  firstCard_->ShowBack();
  currentCard_->ShowBack();
  firstCard_ = nullptr;
  currentCard_ = nullptr;
}

void TMForm::LoadCardFace(CCard* card) {
  card->face = std::make_unique<CTransBitmap>();
  const UnicodeString file = PictureFileOf(card->ownItem);
  try {
    if (file.empty()) throw Exception(L"Plik nieistnieje");
    LoadTransBitmap(card->face.get(), file, 2);
    if (!card->face->Color()) throw Exception(L"Plik nieistnieje");
    card->FitBitmaps();
  } catch (...) {
    // Back to null, so that the next turn of this card tries the file again. The error ends here
    // and the caller's turn goes on without a face.
    card->face.reset();
    AskBox(L"Plik nieistnieje", L"Próba otwarcia pliku niepowiodła się, brak zasobu", kMsgButtonsOk);
  }
}

// Turns up only the card given; its partner must already be face up. HelpTimerTimer finds the
// partner through helpTag_.
void TMForm::RevealPair(CCard* card) {
  card->ShowFace();
  boardGroup_->RepaintNow();
  helpTag_ = card;
  helpTimer_.SetInterval(kHelpMs);
  helpTimer_.SetEnabled(true);
}

void TMForm::HelpClick() {
  EndRunningReveals();
  // A found pair still face up is taken off first, so that the help cannot
  // leave it on the board to be counted again.
  if (firstCard_ && currentCard_ && currentCard_ != firstCard_ && firstCard_->partnerItem == currentCard_->ownItem)
    ResolveTurn();
  if (firstCard_) {
    CCard* partner = firstCard_->partner;
    if (GetMediaKind(TypeOf(partner)) == plugin::kMediaPicture && !partner->face) LoadCardFace(partner);
    if (currentCard_ && currentCard_ != firstCard_ && currentCard_->state == CCard::kFaceShown) {
      currentCard_->ShowBack();
      // The step timer goes on and plays what the turn queued (the error
      // sound); with no card open it then has nothing to resolve.
      firstCard_ = nullptr;
      currentCard_ = nullptr;
      // The help timer turns the partner and the open first card back.
      RevealPair(partner);
      return;
    }
    // firstCard_ stays set, so the turn goes on after the reveal and the patient can still press
    // the partner.
    if (partner->state == CCard::kBackShown) RevealPair(partner);
    return;
  }
  // With no card open, the first pair still on the board is shown, searched column by column.
  // Found cards are invisible and a left-over cell has no partner, so both are passed over; with
  // no pair left nothing happens.
  for (auto& column : board_) {
    for (CCard* card : column) {
      if (!card->Visible() || !card->partner) continue;
      for (CCard* one : {card, card->partner})
        if (GetMediaKind(TypeOf(one)) == plugin::kMediaPicture && !one->face) LoadCardFace(one);
      card->partner->ShowFace();
      RevealPair(card);
      return;
    }
  }
}

void TMForm::HelpTimerTimer() {
  helpTimer_.SetEnabled(false);
  if (!helpTag_) return;
  helpTag_->ShowBack();
  // While a turn is open the partner is the patient's own first card and stays up, so only the
  // helped card goes back. With no first card both were shown by the help, or left up by a turn it
  // closed, and both go back.
  if (!firstCard_ && helpTag_->partner) helpTag_->partner->ShowBack();
  helpTag_ = nullptr;
  boardGroup_->Invalidate();
}
