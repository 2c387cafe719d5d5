// Letter entry on the word screen: the board tiles' pointer handlers, the
// cursor's moves, the judging of a full row with its feedback sequence,
// clearing a finished row, the tiles' frame pictures and taking the word
// screen down.
#include "plugins/caption/LetterPicture.h"
#include "plugins/caption/PoForm.h"
#include "plugins/caption/PodpisBitmaps.h"
#include "shared/model/MainParams.h"
#include "shared/params/ControlValues.h"
#include "shared/params/PodpisParams.h"
#include "shared/skin/Blend.h"
#include "shared/ui/GraphicImage.h"

namespace {

// The frame pictures of a set at the size: the grey frame, then the orange
// one, each nine-sliced over a blank picture, colour and transparency alike.
void MakeFrames(std::vector<std::unique_ptr<CTransBitmap>>& set, const CPodpisBitmaps& skin, int width, int height) {
  // The two frames of a set share one size, so the first stands for both: a new width or height
  // drops the pair, while a call with the same size leaves them as they are and draws nothing.
  if (!set.empty() && set[0] && (PictureSize(set[0].get()).cx != width || PictureSize(set[0].get()).cy != height))
    set.clear();
  if (set.empty()) set.resize(2);
  const CTransBitmap* sources[2] = {skin.borderGrey.get(), skin.borderOrange.get()};
  for (size_t i = 0; i < 2; ++i) {
    if (set[i]) continue;
    set[i] = std::make_unique<CTransBitmap>();
    // Each side is at least 1, so a width or height of zero or less still gives a picture that can
    // be framed.
    set[i]->CreateBlank(std::max(width, 1), std::max(height, 1), 255);
    FrameWholePicture(set[i].get(), sources[i], skin.FrameInsets());
  }
}

}  // namespace

// No tile lights up once the run is closed or while the praise timer runs. Index 1 of a frame set
// is the orange frame and index 0 the grey one, as MakeFrames puts them.
void TPoForm::BoardTileEnter(CGraphicImage* tile) {
  if (run_.closed || praiseTimer_.Enabled()) return;
  TPoWordTiles::SetTileFrame(tile, tiles_.boardTileBitmaps, 1);
}

// The praise timer is not asked here, unlike on entering, so a tile that was lit before the praise
// began still turns grey when the pointer leaves it.
void TPoForm::BoardTileLeave(CGraphicImage* tile) {
  if (run_.closed) return;
  TPoWordTiles::SetTileFrame(tile, tiles_.boardTileBitmaps, 0);
}

// Puts the clicked letter into the slot under the cursor and hands over to PlaceLetter, which
// moves the cursor or judges the row. A running help timer is finished first by calling its
// handler directly; a click during praise is dropped, and so is one on a row already completed or
// solved.
void TPoForm::BoardTileClick(CGraphicImage* tile) {
  if (helpTimer_.Enabled()) HelpTimerTimer();
  if (praiseTimer_.Enabled()) return;
  CZadanieState* state = CurrentState();
  if (!state || state->solved || state->completed || run_.closed) return;
  const int32_t board = tiles_.IndexOfBoardTile(tile);
  if (board < 0 || static_cast<size_t>(board) >= tiles_.board.size()) return;
  // A cursor of -1 (every letter a hint) has no slot to take the letter.
  CLiterkiData* slot = SlotOfTile(state->cursor);
  if (!slot) return;
  const wchar_t letter = tiles_.board[static_cast<size_t>(board)].letter;
  --state->openSlots;
  if (static_cast<int32_t>(letter) == slot->expected) {
    slot->current = slot->expected;
    slot->shown = 1;
  } else {
    // Only a wrong letter has to be drawn now, since BuildAnswerRow has already drawn the expected
    // one. Taking the size from that picture makes both fill the tile alike.
    const TSize size = PictureSize(slot->letterBitmap.get());
    slot->wrongBitmap = caption::LetterPicture(*letterFont_, size.cx, size.cy, letter);
    slot->current = static_cast<int32_t>(letter);
    slot->shown = 2;
  }
  // The slot is shown before PlaceLetter runs, because that may move the cursor and state->cursor
  // would then name another tile.
  ShowSlotPicture(state->cursor);
  PlaceLetter(TCursorMode::kNextSlot, true, true);
}

// Looks for a slot still holding emptyChar. If there is one, only the cursor and its frame move;
// if there is none, the row is completed and judged, and the feedback is prepared. Fullness is
// read from the slots themselves, not from openSlots.
void TPoForm::PlaceLetter(TCursorMode mode, bool feedback, bool feedbackTimer) {
  CZadanieState* state = CurrentState();
  if (!state) return;
  const auto count = static_cast<int32_t>(tiles_.answers.size());
  const auto empty = [this](int32_t tile) {
    const CLiterkiData* slot = SlotOfTile(tile);
    return slot && slot->current == static_cast<int32_t>(run_.emptyChar);
  };
  int32_t found = -1;
  // The search starts at the cursor and wraps round: with 5 tiles and the cursor at 3 it tries 3,
  // 4, 0, 1, 2. A cursor of -1 starts at 0, and one past the end is cut to count, so that the
  // second loop stays within the row.
  const int32_t from = state->cursor < 0 ? 0 : std::min(state->cursor, count);
  for (int32_t t = from; t < count && found < 0; ++t)
    if (empty(t)) found = t;
  for (int32_t t = 0; t < from && found < 0; ++t)
    if (empty(t)) found = t;
  CGraphicImage* cursorTile =
      state->cursor >= 0 && state->cursor < count ? tiles_.answers[static_cast<size_t>(state->cursor)].image : nullptr;
  if (found >= 0) {
    TPoWordTiles::SetTileFrame(cursorTile, tiles_.answerTileBitmaps, 0);
    int32_t next = found;
    if (mode == TCursorMode::kNextSlot) {
      next = state->cursor + 1;
      if (next >= count) next = 0;
    }
    TPoWordTiles::SetTileFrame(tiles_.answers[static_cast<size_t>(next)].image, tiles_.answerTileBitmaps, 1);
    state->cursor = next;
    return;
  }
  state->completed = true;
  TPoWordTiles::SetTileFrame(cursorTile, tiles_.answerTileBitmaps, 0);
  bool right = true;
  // Hints have an expected value of 0 and are passed over, so a row made up only of hints counts
  // as right.
  for (const auto& slot : state->slots)
    if (slot->expected != 0 && slot->current != slot->expected) right = false;
  const bool announce = feedback && !run_.IsTest() && params::IsOn(run_.params->praiseBox);
  const bool sounds = run_.params->mainParams && params::IsOn(run_.params->mainParams->praiseSound);
  const bool picture = run_.params->mainParams && params::IsOn(run_.params->mainParams->praisePicture);
  soundBudget_ = kFeedbackBudgetMs;
  // A wrong row stays completed but not solved. BoardTileClick refuses letters in that state, and
  // a click on an answer tile clears the row through ResetAnswer.
  if (!right) {
    ++state->errors;
    if (announce && sounds) QueueFeedbackSound(run_.params->errorSounds);
    if (announce && picture) ShowPraise(false, kPraiseMs);
    // The first tick comes after 500 ms whether or not a sound was queued.
    actionSoundTimer_.SetInterval(kFeedbackTickMs);
    if (feedbackTimer) {
      // One timer serves several purposes, so its handler is set anew before it is enabled. After
      // a wrong row a test goes on to FeedbackStep, while practice only plays the queued sounds.
      if (run_.IsTest())
        actionSoundTimer_.OnTimer = [this](TObject*) { FeedbackStep(); };
      else
        actionSoundTimer_.OnTimer = [this](TObject*) { PlayQueuedSounds(); };
      actionSoundTimer_.SetEnabled(true);
    }
    return;
  }
  state->solved = true;
  // A right row in a test, or with praise off, starts no timer and so never
  // advances by itself.
  if (!announce) return;
  if (sounds) QueueFeedbackSound(run_.params->praiseSounds);
  // With no sound to play, the first step waits for the whole budget instead of one tick.
  actionSoundTimer_.SetInterval(sounds ? kFeedbackTickMs : static_cast<unsigned>(kFeedbackBudgetMs));
  actionSoundTimer_.OnTimer = [this](TObject*) { FeedbackStep(); };
  if (picture) ShowPraise(true, kPraiseMs);
  // Without feedbackTimer the interval and handler are ready, but the timer is not started here.
  if (feedbackTimer) actionSoundTimer_.SetEnabled(true);
}

void TPoForm::AnswerTileClick(CGraphicImage* tile) {
  if (run_.closed) return;
  if (praiseTimer_.Enabled()) PochwalaWizTimerTimer();
  CZadanieState* state = CurrentState();
  if (!state) return;
  // This comes before the slot is looked up, so a click on any tile of a finished row, even a
  // hint, clears it.
  if (state->solved || state->completed) {
    ResetAnswer();
    return;
  }
  const CLiterkiData* slot = SlotOfTile(tiles_.IndexOfAnswerTile(tile));
  if (!slot || slot->expected == 0) return;
  // The old cursor tile turns grey before the clicked one turns orange. In the reverse order, a
  // click on the cursor's own tile would leave it grey.
  if (state->cursor >= 0 && static_cast<size_t>(state->cursor) < tiles_.answers.size())
    TPoWordTiles::SetTileFrame(tiles_.answers[static_cast<size_t>(state->cursor)].image, tiles_.answerTileBitmaps, 0);
  TPoWordTiles::SetTileFrame(tile, tiles_.answerTileBitmaps, 1);
  state->cursor = slot->tileIndex;
}

// Empties every slot that is not a hint, counts them again into openSlots and puts the cursor on
// the first. For five letters with the first and last given, the cursor becomes 1 and openSlots 3.
// The word's error count is kept.
void TPoForm::ResetAnswer() {
  CZadanieState* state = CurrentState();
  if (!state) return;
  if (state->cursor >= 0 && static_cast<size_t>(state->cursor) < tiles_.answers.size())
    TPoWordTiles::SetTileFrame(tiles_.answers[static_cast<size_t>(state->cursor)].image, tiles_.answerTileBitmaps, 0);
  // -1 also marks that no open slot has been met yet; it remains if every letter is a hint.
  state->cursor = -1;
  state->openSlots = 0;
  for (size_t t = 0; t < tiles_.answers.size(); ++t) {
    CLiterkiData* slot = SlotOfTile(static_cast<int32_t>(t));
    if (!slot || slot->expected == 0) continue;
    slot->current = static_cast<int32_t>(run_.emptyChar);
    slot->shown = 0;
    ShowSlotPicture(static_cast<int32_t>(t));
    ++state->openSlots;
    if (state->cursor < 0) {
      state->cursor = static_cast<int32_t>(t);
      TPoWordTiles::SetTileFrame(tiles_.answers[t].image, tiles_.answerTileBitmaps, 1);
    }
  }
  if (parts_.praiseImage && parts_.praiseImage->Visible() && tiles_.answerPanel && tiles_.answerPanel->Parent())
    tiles_.answerPanel->Parent()->Invalidate();
  state->completed = false;
  state->solved = false;
}

// Gives null when the current word has no state yet; CurrentWordState is the one that creates it.
CPoRun::CZadanieState* TPoForm::CurrentState() const {
  return run_.currentWord < run_.wordStates.size() ? run_.wordStates[run_.currentWord].get() : nullptr;
}

void TPoForm::MakeMediaFrameBitmaps(int32_t width, int32_t height) {
  MakeFrames(tiles_.mediaFrameBitmaps, *skin_, width, height);
}
void TPoForm::MakeBoardTileBitmaps(int32_t width, int32_t height) {
  MakeFrames(tiles_.boardTileBitmaps, *skin_, width, height);
}
void TPoForm::MakeAnswerTileBitmaps(int32_t width, int32_t height) {
  MakeFrames(tiles_.answerTileBitmaps, *skin_, width, height);
}

// Frees only the slots' pictures; their letters stay, and BuildAnswerRow draws the pictures again
// from them. It works on the current word's state, so it has to run before currentWord changes.
void TPoForm::ClearWordScreen() {
  // The components go first (the tiles with their panels), so that no tile
  // is left showing a slot picture freed below.
  tiles_.Clear();
  if (CZadanieState* state = CurrentState())
    for (auto& slot : state->slots) {
      slot->emptyBitmap.reset();
      slot->letterBitmap.reset();
      slot->wrongBitmap.reset();
    }
}
