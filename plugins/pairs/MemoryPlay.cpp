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

int32_t TypeOf(const CCard* card) { return card && card->ownItem ? card->ownItem->idTypu.AsInteger() : 0; }

}  // namespace

UnicodeString TMForm::PictureFileOf(const CMultimediaExtended* item) const {
  if (!item) return UnicodeString();
  switch (item->idTypu.AsInteger()) {
    case kTypePicture:
      return plugin::MediaFile(params->mediaFolders.picture, item);
    case kTypePhoto:
      return plugin::MediaFile(params->mediaFolders.photo, item);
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
  stepTimer.SetInterval(kStepMs);
  stepTimer.SetEnabled(true);
}

void TMForm::EndRunningReveals() {
  if (HelpTimer.Enabled()) HelpTimerTimer();
  if (PochwalaWizTimer.Enabled()) {
    pendingShowMs = 0;
    PochwalaWizTimerTimer();
  }
}

void TMForm::CardMouseDown(CCard* card, TMouseButton button) {
  EndRunningReveals();
  const int kind = GetMediaKind(TypeOf(card));
  if (button == mbRight) {
    if (card->state == CCard::kFaceShown && kind == plugin::kMediaPicture) {
      const UnicodeString file = PictureFileOf(card->ownItem);
      if (file.empty()) return;
      auto picture = std::make_unique<CTransBitmap>();
      LoadTransBitmap(picture.get(), file, 1);
      const plugin::CBoxTimersPause pause = PauseForBox();
      Messages().ShowPicture(picture.get(), true, 0, -1);
    }
    return;
  }
  if (button != mbLeft) return;
  if (currentCard) {
    if (currentCard == card) return;
    ResolveTurn();
  }
  stepBudget = kTurnBudgetMs;
  currentCard = card;
  if (!startTime) startTime = std::make_unique<TDateTime>(Clock());

  if (card->state == CCard::kBackShown) {
    if (kind == plugin::kMediaPicture && !card->face) LoadCardFace(card);
    card->ShowFace();
    card->Invalidate();
    if (kind == plugin::kMediaSound) QueueCardSound(card);
    card->seen = true;
    TMemoryModule& module = MemoryModule();
    const bool feedback = params::IsOn(params->soundBox);
    const bool praiseSound = MainSwitch(&CMainParams::praiseSound);
    const bool praisePicture = MainSwitch(&CMainParams::praisePicture);
    if (!firstCard) {
      firstCard = card;
    } else if (firstCard->partnerItem == card->ownItem) {
      --pairsLeft;
      module.points += firstCard->missed || card->missed ? 1 : 2;
      if (feedback && praiseSound && !params->praiseSounds.empty())
        QueueSound(params->praiseSounds[static_cast<size_t>(
            module.drawing.random.Below(static_cast<int32_t>(params->praiseSounds.size())))]);
      if (feedback && praisePicture) ShowFeedback(true, kFeedbackMs, kFeedbackMs);
    } else {
      if (firstCard->partner->seen) {
        ++module.errors;
        firstCard->missed = true;
        firstCard->partner->missed = true;
      }
      if (feedback && praiseSound && !params->errorSounds.empty())
        QueueSound(params->errorSounds[static_cast<size_t>(
            module.drawing.random.Below(static_cast<int32_t>(params->errorSounds.size())))]);
      if (feedback && praisePicture) ShowFeedback(false, kFeedbackMs, kFeedbackMs);
    }
    StartStepTimer();
    return;
  }
  if (kind == plugin::kMediaSound) {
    QueueCardSound(card);
    if (!soundQueue.empty()) StartStepTimer();
  } else {
    currentCard = nullptr;
  }
}

void TMForm::ResolveTurn() {
  if (!currentCard) return;
  ClearSoundQueue();
  plugin::Sounds().Stop();
  stepTimer.SetEnabled(false);
  if (!firstCard || firstCard == currentCard) {
    currentCard = nullptr;
    return;
  }
  if (firstCard->partnerItem == currentCard->ownItem) {
    for (CCard* card : {firstCard, currentCard}) {
      card->SetVisible(false);
      card->SetEnabled(false);
    }
    firstCard = nullptr;
    currentCard = nullptr;
    if (pairsLeft == 0) ShowResults();
    return;
  }
  firstCard->ShowBack();
  currentCard->ShowBack();
  firstCard = nullptr;
  currentCard = nullptr;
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
    card->face.reset();
    AskBox(L"Plik nieistnieje", L"Próba otwarcia pliku niepowiodła się, brak zasobu", kMsgButtonsOk);
  }
}

void TMForm::RevealPair(CCard* card) {
  card->ShowFace();
  boardGroup->RepaintNow();
  helpTag = card;
  HelpTimer.SetInterval(kHelpMs);
  HelpTimer.SetEnabled(true);
}

void TMForm::HelpClick() {
  EndRunningReveals();
  // A found pair still face up is taken off first, so that the help cannot
  // leave it on the board to be counted again.
  if (firstCard && currentCard && currentCard != firstCard && firstCard->partnerItem == currentCard->ownItem)
    ResolveTurn();
  if (firstCard) {
    CCard* partner = firstCard->partner;
    if (GetMediaKind(TypeOf(partner)) == plugin::kMediaPicture && !partner->face) LoadCardFace(partner);
    if (currentCard && currentCard != firstCard && currentCard->state == CCard::kFaceShown) {
      currentCard->ShowBack();
      // The step timer goes on and plays what the turn queued (the error
      // sound); with no card open it then has nothing to resolve.
      firstCard = nullptr;
      currentCard = nullptr;
      // The help timer turns the partner and the open first card back.
      RevealPair(partner);
      return;
    }
    if (partner->state == CCard::kBackShown) RevealPair(partner);
    return;
  }
  for (auto& column : board) {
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
  HelpTimer.SetEnabled(false);
  if (!helpTag) return;
  helpTag->ShowBack();
  if (!firstCard && helpTag->partner) helpTag->partner->ShowBack();
  helpTag = nullptr;
  boardGroup->Invalidate();
}
