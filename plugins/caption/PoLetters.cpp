// Letter entry on the word screen: the board tiles' pointer handlers, the
// cursor's moves, the judging of a full row with its feedback sequence,
// clearing a finished row, the tiles' frame pictures and taking the word
// screen down.
#include "plugins/caption/LetterPicture.h"
#include "plugins/caption/PoForm.h"
#include "plugins/caption/PoTiles.h"
#include "plugins/caption/PodpisBitmaps.h"
#include "shared/model/MainParams.h"
#include "shared/params/ControlValues.h"
#include "shared/params/PodpisParams.h"
#include "shared/skin/Blend.h"
#include "shared/ui/GraphicImage.h"

using caption::CurrentState;
using caption::SetTileFrame;
using caption::SlotOfTile;

namespace {

// The frame pictures of a set at the size: the grey frame, then the orange
// one, each nine-sliced over a blank picture, colour and transparency alike.
void MakeFrames(std::vector<std::unique_ptr<CTransBitmap>>& set, const CPodpisBitmaps& skin, int width, int height) {
  if (!set.empty() && set[0] && (PictureSize(set[0].get()).cx != width || PictureSize(set[0].get()).cy != height))
    set.clear();
  if (set.empty()) set.resize(2);
  const CTransBitmap* sources[2] = {skin.borderGrey.get(), skin.borderOrange.get()};
  for (size_t i = 0; i < 2; ++i) {
    if (set[i]) continue;
    set[i] = std::make_unique<CTransBitmap>();
    set[i]->CreateBlank(std::max(width, 1), std::max(height, 1), 255);
    FrameWholePicture(set[i].get(), sources[i], skin.FrameInsets());
  }
}

}  // namespace

void TPoForm::BoardTileEnter(CGraphicImage* tile) {
  if (closed || PochwalaWizTimer.Enabled()) return;
  SetTileFrame(tile, boardTileBitmaps, 1);
}

void TPoForm::BoardTileLeave(CGraphicImage* tile) {
  if (closed) return;
  SetTileFrame(tile, boardTileBitmaps, 0);
}

void TPoForm::BoardTileClick(CGraphicImage* tile) {
  if (HelpTimer.Enabled()) HelpTimerTimer();
  if (PochwalaWizTimer.Enabled()) return;
  CZadanieState* state = CurrentState(*this);
  if (!state || state->solved || state->completed || closed) return;
  const int32_t board = caption::IndexOfTile(boardTiles, tile);
  if (board < 0 || static_cast<size_t>(board) >= boardLetters.size()) return;
  // A cursor of -1 (every letter a hint) has no slot to take the letter.
  CLiterkiData* slot = SlotOfTile(*this, state->cursor);
  if (!slot) return;
  const wchar_t letter = boardLetters[static_cast<size_t>(board)];
  --state->openSlots;
  if (static_cast<int32_t>(letter) == slot->expected) {
    slot->current = slot->expected;
    slot->shown = 1;
  } else {
    const TSize size = PictureSize(slot->letterBitmap.get());
    slot->wrongBitmap = caption::LetterPicture(*letterFont, size.cx, size.cy, letter);
    slot->current = static_cast<int32_t>(letter);
    slot->shown = 2;
  }
  caption::ShowSlotPicture(*this, state->cursor);
  PlaceLetter(TCursorMode::kNextSlot, true, true);
}

void TPoForm::PlaceLetter(TCursorMode mode, bool feedback, bool feedbackTimer) {
  CZadanieState* state = CurrentState(*this);
  if (!state) return;
  const auto count = static_cast<int32_t>(answerTiles.size());
  const auto empty = [this](int32_t tile) {
    const CLiterkiData* slot = SlotOfTile(*this, tile);
    return slot && slot->current == static_cast<int32_t>(emptyChar);
  };
  int32_t found = -1;
  const int32_t from = state->cursor < 0 ? 0 : std::min(state->cursor, count);
  for (int32_t t = from; t < count && found < 0; ++t)
    if (empty(t)) found = t;
  for (int32_t t = 0; t < from && found < 0; ++t)
    if (empty(t)) found = t;
  CGraphicImage* cursorTile = state->cursor >= 0 && state->cursor < count ? answerTiles[static_cast<size_t>(state->cursor)] : nullptr;
  if (found >= 0) {
    SetTileFrame(cursorTile, answerTileBitmaps, 0);
    int32_t next = found;
    if (mode == TCursorMode::kNextSlot) {
      next = state->cursor + 1;
      if (next >= count) next = 0;
    }
    SetTileFrame(answerTiles[static_cast<size_t>(next)], answerTileBitmaps, 1);
    state->cursor = next;
    return;
  }
  state->completed = true;
  SetTileFrame(cursorTile, answerTileBitmaps, 0);
  bool right = true;
  for (const auto& slot : state->slots)
    if (slot->expected != 0 && slot->current != slot->expected) right = false;
  const bool announce = feedback && !IsTest() && params::IsOn(params->praiseBox);
  const bool sounds = params->mainParams && params::IsOn(params->mainParams->praiseSound);
  const bool picture = params->mainParams && params::IsOn(params->mainParams->praisePicture);
  soundBudget = kFeedbackBudgetMs;
  if (!right) {
    ++state->errors;
    if (announce && sounds) QueueFeedbackSound(params->errorSounds);
    if (announce && picture) ShowPraise(false, kPraiseMs);
    // The first tick comes after 500 ms whether or not a sound was queued.
    ActionSoundTimer.SetInterval(kFeedbackTickMs);
    if (feedbackTimer) {
      if (IsTest()) ActionSoundTimer.OnTimer = [this](TObject*) { FeedbackStep(); };
      else ActionSoundTimer.OnTimer = [this](TObject*) { PlayQueuedSounds(); };
      ActionSoundTimer.SetEnabled(true);
    }
    return;
  }
  state->solved = true;
  // A right row in a test, or with praise off, starts no timer and so never
  // advances by itself.
  if (!announce) return;
  if (sounds) QueueFeedbackSound(params->praiseSounds);
  ActionSoundTimer.SetInterval(sounds ? kFeedbackTickMs : static_cast<unsigned>(kFeedbackBudgetMs));
  ActionSoundTimer.OnTimer = [this](TObject*) { FeedbackStep(); };
  if (picture) ShowPraise(true, kPraiseMs);
  if (feedbackTimer) ActionSoundTimer.SetEnabled(true);
}

void TPoForm::AnswerTileClick(CGraphicImage* tile) {
  if (closed) return;
  if (PochwalaWizTimer.Enabled()) PochwalaWizTimerTimer();
  CZadanieState* state = CurrentState(*this);
  if (!state) return;
  if (state->solved || state->completed) {
    ResetAnswer();
    return;
  }
  const CLiterkiData* slot = SlotOfTile(*this, caption::IndexOfTile(answerTiles, tile));
  if (!slot || slot->expected == 0) return;
  if (state->cursor >= 0 && static_cast<size_t>(state->cursor) < answerTiles.size())
    SetTileFrame(answerTiles[static_cast<size_t>(state->cursor)], answerTileBitmaps, 0);
  SetTileFrame(tile, answerTileBitmaps, 1);
  state->cursor = slot->tileIndex;
}

void TPoForm::ResetAnswer() {
  CZadanieState* state = CurrentState(*this);
  if (!state) return;
  if (state->cursor >= 0 && static_cast<size_t>(state->cursor) < answerTiles.size())
    SetTileFrame(answerTiles[static_cast<size_t>(state->cursor)], answerTileBitmaps, 0);
  state->cursor = -1;
  state->openSlots = 0;
  for (size_t t = 0; t < answerTiles.size(); ++t) {
    CLiterkiData* slot = SlotOfTile(*this, static_cast<int32_t>(t));
    if (!slot || slot->expected == 0) continue;
    slot->current = static_cast<int32_t>(emptyChar);
    slot->shown = 0;
    caption::ShowSlotPicture(*this, static_cast<int32_t>(t));
    ++state->openSlots;
    if (state->cursor < 0) {
      state->cursor = static_cast<int32_t>(t);
      SetTileFrame(answerTiles[t], answerTileBitmaps, 1);
    }
  }
  if (praiseImage && praiseImage->Visible() && answerPanel && answerPanel->Parent()) answerPanel->Parent()->Invalidate();
  state->completed = false;
  state->solved = false;
}

void TPoForm::MakeMediaFrameBitmaps(int32_t width, int32_t height) { MakeFrames(mediaFrameBitmaps, *skin, width, height); }
void TPoForm::MakeBoardTileBitmaps(int32_t width, int32_t height) { MakeFrames(boardTileBitmaps, *skin, width, height); }
void TPoForm::MakeAnswerTileBitmaps(int32_t width, int32_t height) { MakeFrames(answerTileBitmaps, *skin, width, height); }
void TPoForm::FreeMediaFrameBitmaps() { mediaFrameBitmaps.clear(); }
void TPoForm::FreeBoardTileBitmaps() { boardTileBitmaps.clear(); }
void TPoForm::FreeAnswerTileBitmaps() { answerTileBitmaps.clear(); }

void TPoForm::ClearWordScreen() {
  // The components go first (the tiles with their panels), so that no tile
  // is left showing a slot picture freed below.
  answerTiles.clear();
  boardTiles.clear();
  answerSlots.clear();
  boardLetters.clear();
  delete mediaView;
  mediaView = nullptr;
  delete mediaFrame;
  mediaFrame = nullptr;
  delete answerPanel;
  answerPanel = nullptr;
  delete boardPanel;
  boardPanel = nullptr;
  if (CZadanieState* state = CurrentState(*this))
    for (auto& slot : state->slots) {
      slot->emptyBitmap.reset();
      slot->letterBitmap.reset();
      slot->wrongBitmap.reset();
    }
}
