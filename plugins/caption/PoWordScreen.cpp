// The word screen: for the word at the index, the framed media view, the
// answer panel with one slot per letter (some given as hints) and the letter
// board, captioning (the alphabet) or arranging (the caption's own letters,
// shuffled once and kept for the word); then the cursor on the first empty
// slot, or the silent judging of a row already full.
#include <algorithm>

#include "plugins/caption/LetterFont.h"
#include "plugins/caption/LetterPicture.h"
#include "plugins/caption/PoForm.h"
#include "plugins/caption/PoLayout.h"
#include "plugins/caption/PoTiles.h"
#include "plugins/caption/PodpisBitmaps.h"
#include "plugins/caption/WordMedia.h"
#include "plugins/common/DrillSkin.h"
#include "shared/db/PictureLoaders.h"
#include "shared/db/SystemUtilities.h"
#include "shared/model/MainParams.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/ControlValues.h"
#include "shared/params/PodpisParams.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Blend.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/model/TypMultimedia.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/Pariodicalfunctionexecute.h"
#include "shared/ui/SkanGraphicObject.h"

namespace {

constexpr TColor kLetterBoxColour = static_cast<TColor>(0xB2B2B2);
// The media kinds as the component-tree dump names the media view.
constexpr const wchar_t* kMediaKindNames[] = {L"none", L"sound", L"picture", L"video", L"text", L"letters"};

// A blank picture of the size with the skin picture nine-sliced over it,
// colour and transparency alike.
std::unique_ptr<CTransBitmap> Tray(int width, int height, const CTransBitmap* frame, const TRect& insets) {
  auto picture = std::make_unique<CTransBitmap>();
  picture->CreateBlank(std::max(width, 1), std::max(height, 1), 255);
  if (frame && frame->Color()) FrameWholePicture(picture.get(), frame, insets);
  return picture;
}

// The selected entry of a hint choice: entry n stands for n letters.
int HintChoice(const CGraphicComboBox* box) { return box ? std::max(box->ItemIndex(), 0) : 0; }

}  // namespace

int32_t TPoForm::MediaKindOf(const CTypMultimedia* type) {
  return type ? plugin::MediaKindOfType(type->idTypu.AsInteger()) : kNone;
}

int32_t TPoForm::CurrentMediaKind() const {
  if (!params || currentWord >= WordCount()) return kNone;
  const CMultimediaExtended* item = ItemAt(currentWord);
  if (!item) return kNone;
  // An item read without its type record still carries the type's id.
  return item->typMultimedia ? MediaKindOf(item->typMultimedia) : caption::MediaKindOf(item);
}

void TPoForm::SummaryClick() {
  if (params::IsOn(params->autoAdvanceBox)) ActionSoundTimer.SetEnabled(false);
  ShowSummary();
}

void TPoForm::ShowWord(unsigned index) {
  HelpTimer.SetEnabled(false);
  const caption::WordGaps g = caption::WordScreenGaps(gapX, gapY);
  const CMultimediaExtended* item = ItemAt(index);
  const CSlowoExtended* word = WordAt(index);
  const int32_t kind = CurrentMediaKind();
  const int workWidth = contentGroup->Width();
  const bool capitals = Capitals();
  const bool arranging = Arranging();
  const UnicodeString captionText = word ? word->napis.AsString() : UnicodeString();

  // The media view and its frame.
  mediaFrame = new CGraphicImage(contentGroup);
  mediaFrame->SetTransparent(true);
  mediaFrame->SetAutoSize(false);
  CGraphicLabel* label = nullptr;
  switch (kind) {
    case kSound:
    case kPicture:
    case kLetters: {
      auto* image = new CGraphicImage(mediaFrame);
      image->SetAutoSize(false);
      image->SetTransparent(true);
      mediaView = image;
      break;
    }
    case kVideo: {
      auto* player = new CGraphicVideoPlayer(mediaFrame);
      player->SetFillColor(clBlack);
      player->OnChange = [this](TObject*) { VideoStopped(); };
      mediaView = player;
      break;
    }
    case kText:
      label = new CGraphicLabel(mediaFrame);
      label->SetTransparent(true);
      label->Font.SetStyle(L"zasobP1");
      label->Text = captionText;
      label->SetAlignment(kAlignCenter | kAlignMiddle);
      label->AutoSize(false);
      mediaView = label;
      break;
    default: break;
  }
  if (mediaView) {
    mediaView->OnMouseEnter = [this](TObject*) { MediaViewEnter(); };
    mediaView->OnMouseLeave = [this](TObject*) { MediaViewLeave(); };
    mediaView->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState, int, int) { MediaViewMouseDown(b); };
    if (ScanningOn() && scanner) scanner->AddComponent(mediaView, true, false, false);
    SetDumpName(mediaView, L"media " + UnicodeString(kMediaKindNames[kind]));
  }
  const TSize speakerSize = PictureSize(skin->speaker.get());
  const TSize content = kind == kText && label ? TSize{label->Width(), label->Height()} : speakerSize;
  TSize frame = caption::MediaFrameSize(screen, kind, g, content, workWidth);
  mediaFrame->SetBounds((workWidth - frame.cx) / 2, g.l, frame.cx, frame.cy);
  mediaFrame->TakeBitmap(Tray(frame.cx, frame.cy, skin->tray.get(), skin->FrameInsets()).release());
  const int innerWidth = frame.cx - 2 * g.h, innerHeight = frame.cy - 2 * g.l;
  if (kind == kPicture || kind == kVideo) MakeMediaFrameBitmaps(innerWidth, innerHeight);

  // The two panels, made once per word screen.
  CAppBitmaps* host = params->skin;
  const CTransBitmap* greyTray = host ? host->tackabordergr.get() : nullptr;
  const TRect greyInsets = host ? host->tackabordergrCentre : TRect{};
  if (!answerPanel) {
    answerPanel = new CGraphicImage(contentGroup);
    answerPanel->SetTransparent(true);
    answerPanel->SetAutoSize(false);
    const int w = workWidth - 2 * g.h, h = caption::AnswerPanelHeight(screen, kind);
    answerPanel->SetBounds(g.h, mediaFrame->Top() + mediaFrame->Height() + g.l, w, h);
    answerPanel->TakeBitmap(Tray(w, h, skin->answerFrame.get(), greyInsets).release());
  }
  if (!boardPanel) {
    boardPanel = new CGraphicImage(contentGroup);
    boardPanel->SetTransparent(true);
    boardPanel->SetAutoSize(false);
    const int w = answerPanel->Width();
    const int h = contentGroup->Height() - mediaFrame->Height() - answerPanel->Height() - 4 * g.l;
    boardPanel->SetBounds(g.h, answerPanel->Top() + answerPanel->Height() + g.l, w, h);
    boardPanel->TakeBitmap(Tray(w, h, greyTray, greyInsets).release());
  }

  // The word's state: new the first time it is shown.
  const bool isNew = currentWord >= wordStates.size();
  if (isNew) wordStates.push_back(std::make_unique<CZadanieState>());
  CZadanieState& state = *wordStates[currentWord];
  const int border = static_cast<int>(8 * screen.GetClassScaleX());

  // The board.
  UnicodeString letters;
  if (!arranging) {
    letters = caption::CaptioningAlphabet(capitals);
  } else if (isNew || state.letterOrder.size() != captionText.size()) {
    // A new word, or one whose caption no longer fits its stored board.
    state.letterOrder.clear();
    letters = AnswerText(word);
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
  const caption::TileGrid grid =
      caption::BoardGrid(boardPanel->Width(), boardPanel->Height(), static_cast<int>(letters.size()), columns, g);
  LoadLetterFont(grid.fontSize);
  MakeBoardTileBitmaps(grid.tileWidth, grid.tileHeight);
  // The order is kept the first time the board is shown (again after a
  // reshuffle of a board that no longer fitted).
  const bool recordOrder = state.letterOrder.empty();
  int placed = 0;
  for (wchar_t letter : letters) {
    if (letter == L'\r') continue;
    auto* tile = new CGraphicImage(boardPanel);
    tile->SetTransparent(true);
    tile->SetAutoSize(false);
    tile->SetExactSize(false);
    tile->SetBorderWidth(border);
    const TPoint at = caption::BoardTilePosition(grid, placed++, g);
    tile->SetBounds(at.X, at.Y, grid.tileWidth, grid.tileHeight);
    tile->TakeBitmap(caption::LetterPicture(*letterFont, grid.tileWidth - 2 * border, grid.tileHeight - 2 * border,
                                            letter).release());
    caption::SetTileFrame(tile, boardTileBitmaps, 0);
    tile->OnMouseEnter = [this, tile](TObject*) { BoardTileEnter(tile); };
    tile->OnMouseLeave = [this, tile](TObject*) { BoardTileLeave(tile); };
    tile->OnMouseUp = [this, tile](TObject*, TMouseButton, TShiftState, int, int) { BoardTileClick(tile); };
    if (recordOrder) state.letterOrder.push_back(static_cast<int32_t>(letter));
    SetDumpName(tile, L"tile " + UnicodeString(1, letter));
    boardTiles.push_back(tile);
    boardLetters.push_back(letter);
  }

  // The answer row.
  const UnicodeString answer = word ? AnswerText(word) : UnicodeString();
  const int n = static_cast<int>(answer.size());
  const caption::HintSplit hints =
      caption::SplitHints(n, HintChoice(params->hintStartBox), HintChoice(params->hintMiddleBox),
                          HintChoice(params->hintEndBox));
  const caption::AnswerGrid a = caption::LayoutAnswer(answerPanel->Width(), answerPanel->Height(), answer, g, border);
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
        slot->current = static_cast<int32_t>(emptyChar);
        slot->shown = 0;
        ++state.openSlots;
      }
      state.slots.push_back(std::move(slot));
    }
    CLiterkiData& slot = *state.slots[k];
    const auto draw = [&](int32_t c) {
      return caption::LetterPicture(*letterFont, a.pictureWidth, a.pictureHeight, static_cast<wchar_t>(c));
    };
    if (slot.expected != 0) {
      slot.emptyBitmap = draw(static_cast<int32_t>(emptyChar));
      slot.letterBitmap = draw(slot.expected);
      if (slot.current != slot.expected && slot.current != static_cast<int32_t>(emptyChar))
        slot.wrongBitmap = draw(slot.current);
      if (!freshSlots && slot.current == static_cast<int32_t>(emptyChar)) ++state.openSlots;
    } else {
      slot.letterBitmap = draw(slot.current);
    }
    auto* tile = new CGraphicImage(answerPanel);
    tile->SetTransparent(true);
    tile->SetAutoSize(false);
    tile->SetExactSize(false);
    tile->SetBorderWidth(border);
    const TPoint at = caption::AnswerTilePosition(a, place, g);
    tile->SetBounds(at.X, at.Y, a.tileWidth, a.tileHeight);
    slot.tileIndex = static_cast<int32_t>(answerTiles.size());
    tile->OnMouseUp = [this, tile](TObject*, TMouseButton, TShiftState, int, int) { AnswerTileClick(tile); };
    // The real-window tests read the letter a slot expects, or its hint.
    SetDumpName(tile, slot.expected != 0 ? L"slot " + UnicodeString(1, static_cast<wchar_t>(slot.expected))
                                         : L"hint " + UnicodeString(1, static_cast<wchar_t>(slot.current)));
    answerTiles.push_back(tile);
    answerSlots.push_back(static_cast<int32_t>(k));
    caption::ShowSlotPicture(*this, slot.tileIndex);
    caption::SetTileFrame(tile, answerTileBitmaps, 0);
  }
  if (!closed) PlaceLetter(TCursorMode::kNextEmpty, isNew, isNew);

  // The media view's content, centred in its frame.
  const auto centre = [this](CGraphicComponent* view) {
    view->SetBounds((mediaFrame->Width() - view->Width()) / 2, (mediaFrame->Height() - view->Height()) / 2,
                    kKeepCoordinate, kKeepCoordinate);
  };
  switch (kind) {
    case kSound: {
      auto* view = static_cast<CGraphicImage*>(mediaView);
      view->SetBounds(0, 0, speakerSize.cx, speakerSize.cy);
      view->SetBitmap(skin->speaker.get());
      centre(view);
      break;
    }
    case kPicture: {
      auto* view = static_cast<CGraphicImage*>(mediaView);
      view->SetBounds(0, 0, innerWidth, innerHeight);
      view->SetBorderWidth(5);
      view->SetExactSize(false);
      view->SetOverlayBitmap(mediaFrameBitmaps[0].get());
      CTransBitmap picture;
      LoadTransBitmap(&picture, caption::WordMediaFile(item), 2);
      view->SetBitmapScaled(&picture, false);
      centre(view);
      break;
    }
    case kVideo: {
      auto* player = static_cast<CGraphicVideoPlayer*>(mediaView);
      player->SetBorderWidth(6);
      player->SetCornerRadius(1);
      player->SetFrameColor(clBlack);
      player->SetTransparent(true);
      player->SetBounds(0, 0, innerWidth, innerHeight);
      player->SetOverlayBitmap(mediaFrameBitmaps[0].get(), skin->FrameInsets(), true, false);
      centre(player);
      StartPeriodicCall(10, 1, 0, this, [](void* form, int) {
        auto* self = static_cast<TPoForm*>(form);
        self->OpenWordVideo(dynamic_cast<CGraphicVideoPlayer*>(self->mediaView));
      });
      break;
    }
    case kText: centre(label); break;
    case kLetters: {
      auto* view = static_cast<CGraphicImage*>(mediaView);
      view->SetBounds(0, 0, innerWidth, innerHeight);
      if (host && word) {
        auto composed = host->ComposeLetterTiles(innerWidth, innerHeight, word->napisBezOgonkow.AsString(),
                                                 kLetterBoxColour, true, false, false, false);
        view->SetBitmapCopy(composed.get());
        view->Alignment = kAlignCenter | kAlignMiddle;
      }
      centre(view);
      break;
    }
    default: break;
  }
  graphicForm->Invalidate();
}
