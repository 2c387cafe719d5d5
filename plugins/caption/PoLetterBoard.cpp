// The word screen's letter board and answer row: the board's letters
// (the alphabet when captioning, the caption's own letters shuffled once and
// kept for the word when arranging) as framed tiles, and one slot per letter
// of the caption in the answer row, some given as hints, each with its
// pictures drawn in the letter font.
#include <algorithm>

#include "plugins/caption/LetterFont.h"
#include "plugins/caption/LetterPicture.h"
#include "plugins/caption/PoForm.h"
#include "plugins/caption/PoLayout.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/PodpisParams.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicImage.h"

namespace {

// The selected entry of a hint choice: entry n stands for n letters.
int HintChoice(const CGraphicComboBox* box) { return box ? std::max(box->ItemIndex(), 0) : 0; }

// The frame width of the board's and the answer row's tiles.
int TileBorder(const CScreen& screen) { return static_cast<int>(8 * screen.GetClassScaleX()); }

}  // namespace

void TPoForm::BuildBoard(unsigned index, CZadanieState& state, bool isNew) {
  const caption::WordGaps g = caption::WordScreenGaps(gapX_, gapY_);
  const CSlowoExtended* word = run_.WordAt(index);
  const UnicodeString captionText = word ? word->napis.AsString() : UnicodeString();
  const bool arranging = run_.Arranging();
  const int border = TileBorder(screen_);
  UnicodeString letters;
  if (!arranging) {
    letters = caption::CaptioningAlphabet(run_.Capitals());
  } else if (isNew || state.letterOrder.size() != captionText.size()) {
    // A new word, or one whose caption no longer fits its stored board.
    state.letterOrder.clear();
    letters = run_.AnswerText(word);
    const size_t n = letters.size();
    for (int i = 0; n > 0 && i < 50; ++i) {
      const size_t first = static_cast<size_t>(Shuffle ? Shuffle() : 0) % n;
      const size_t second = static_cast<size_t>(Shuffle ? Shuffle() : 0) % n;
      std::swap(letters[first], letters[second]);
    }
  } else {
    for (int c : state.letterOrder) letters.push_back(static_cast<wchar_t>(c));
  }
  const int columns = caption::BoardColumns(arranging, static_cast<int>(letters.size()));
  const caption::TileGrid grid = caption::BoardGrid(tiles_.boardPanel->Width(), tiles_.boardPanel->Height(),
                                                    static_cast<int>(letters.size()), columns, g);
  LoadLetterFont(grid.fontSize);
  MakeBoardTileBitmaps(grid.tileWidth, grid.tileHeight);
  // The order is kept the first time the board is shown (again after a
  // reshuffle of a board that no longer fitted).
  const bool recordOrder = state.letterOrder.empty();
  int placed = 0;
  for (wchar_t letter : letters) {
    if (letter == L'\r') continue;
    auto* tile = new CGraphicImage(tiles_.boardPanel);
    tile->SetTransparent(true);
    tile->SetAutoSize(false);
    tile->SetExactSize(false);
    tile->SetBorderWidth(border);
    const TPoint at = caption::BoardTilePosition(grid, placed++, g);
    tile->SetBounds(at.X, at.Y, grid.tileWidth, grid.tileHeight);
    tile->TakeBitmap(
        caption::LetterPicture(*letterFont_, grid.tileWidth - 2 * border, grid.tileHeight - 2 * border, letter)
            .release());
    TPoWordTiles::SetTileFrame(tile, tiles_.boardTileBitmaps, 0);
    tile->OnMouseEnter = [this, tile](TObject*) { BoardTileEnter(tile); };
    tile->OnMouseLeave = [this, tile](TObject*) { BoardTileLeave(tile); };
    tile->OnMouseUp = [this, tile](TObject*, TMouseButton, TShiftState, int, int) { BoardTileClick(tile); };
    if (recordOrder) state.letterOrder.push_back(static_cast<int32_t>(letter));
    SetDumpName(tile, L"tile " + UnicodeString(1, letter));
    tiles_.board.push_back(TPoBoardTile{tile, letter});
  }
}

void TPoForm::BuildAnswerRow(unsigned index, CZadanieState& state, bool isNew) {
  const caption::WordGaps g = caption::WordScreenGaps(gapX_, gapY_);
  const CSlowoExtended* word = run_.WordAt(index);
  const int border = TileBorder(screen_);
  const UnicodeString answer = word ? run_.AnswerText(word) : UnicodeString();
  const int n = static_cast<int>(answer.size());
  const caption::HintSplit hints =
      caption::SplitHints(n, HintChoice(run_.params->hintStartBox), HintChoice(run_.params->hintMiddleBox),
                          HintChoice(run_.params->hintEndBox));
  const caption::AnswerGrid a =
      caption::LayoutAnswer(tiles_.answerPanel->Width(), tiles_.answerPanel->Height(), answer, g, border);
  MakeAnswerTileBitmaps(a.tileWidth, a.tileHeight);
  LoadLetterFont(a.fontSize);
  state.cursor = 0;
  state.openSlots = 0;
  const std::vector<caption::AnswerLetter> places = caption::PlaceAnswerLetters(answer, a.rowLengths);
  // A state that no longer fits the caption (edited since) starts afresh.
  if (!isNew && state.slots.size() != places.size()) {
    state.slots.clear();
    state.completed = state.solved = false;
  }
  const bool freshSlots = state.slots.empty();
  for (size_t k = 0; k < places.size(); ++k) {
    const caption::AnswerLetter& place = places[k];
    const wchar_t letter = answer[static_cast<size_t>(place.index)];
    if (freshSlots) {
      auto slot = std::make_unique<CLiterkiData>();
      if (caption::IsHintPosition(hints, place.position)) {
        slot->expected = 0;
        slot->current = static_cast<int32_t>(letter);
        slot->shown = 1;
      } else {
        slot->expected = static_cast<int32_t>(letter);
        slot->current = static_cast<int32_t>(run_.emptyChar);
        slot->shown = 0;
        ++state.openSlots;
      }
      state.slots.push_back(std::move(slot));
    }
    CLiterkiData& slot = *state.slots[k];
    const auto draw = [&](int32_t c) {
      return caption::LetterPicture(*letterFont_, a.pictureWidth, a.pictureHeight, static_cast<wchar_t>(c));
    };
    if (slot.expected != 0) {
      slot.emptyBitmap = draw(static_cast<int32_t>(run_.emptyChar));
      slot.letterBitmap = draw(slot.expected);
      if (slot.current != slot.expected && slot.current != static_cast<int32_t>(run_.emptyChar))
        slot.wrongBitmap = draw(slot.current);
      if (!freshSlots && slot.current == static_cast<int32_t>(run_.emptyChar)) ++state.openSlots;
    } else {
      slot.letterBitmap = draw(slot.current);
    }
    auto* tile = new CGraphicImage(tiles_.answerPanel);
    tile->SetTransparent(true);
    tile->SetAutoSize(false);
    tile->SetExactSize(false);
    tile->SetBorderWidth(border);
    const TPoint at = caption::AnswerTilePosition(a, place, g);
    tile->SetBounds(at.X, at.Y, a.tileWidth, a.tileHeight);
    slot.tileIndex = static_cast<int32_t>(tiles_.answers.size());
    tile->OnMouseUp = [this, tile](TObject*, TMouseButton, TShiftState, int, int) { AnswerTileClick(tile); };
    // The real-window tests read the letter a slot expects, or its hint.
    SetDumpName(tile, slot.expected != 0 ? L"slot " + UnicodeString(1, static_cast<wchar_t>(slot.expected))
                                         : L"hint " + UnicodeString(1, static_cast<wchar_t>(slot.current)));
    tiles_.answers.push_back(TPoAnswerTile{tile, static_cast<int32_t>(k)});
    ShowSlotPicture(slot.tileIndex);
    TPoWordTiles::SetTileFrame(tile, tiles_.answerTileBitmaps, 0);
  }
}
