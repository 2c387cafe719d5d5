// The word screen: for the word at the index, the framed media view and the
// two panels; the board and the answer row (PoLetterBoard.cpp) between
// them; then the cursor on the first empty slot, or the silent judging of a
// row already full, and the media view's content.
#include <algorithm>

#include "plugins/caption/PoForm.h"
#include "plugins/caption/PoLayout.h"
#include "plugins/caption/PodpisBitmaps.h"
#include "plugins/caption/WordMedia.h"
#include "plugins/common/DrillControls.h"
#include "plugins/common/DrillSkin.h"
#include "shared/db/PictureLoaders.h"
#include "shared/db/SystemUtilities.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/TypMultimedia.h"
#include "shared/params/ControlValues.h"
#include "shared/params/PodpisParams.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Blend.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/Pariodicalfunctionexecute.h"
#include "shared/ui/SkanGraphicObject.h"

namespace {

// Builds the screen of one word from top to bottom and then fills it. ShowWord fixes the order:
// the media view and its frame come first, the answer and board panels are placed from the bounds
// above them, the tiles follow, and the media content goes in last, once the sizes are known. The
// components are shared through `tiles_`, while the label and the inner size pass from
// BuildMediaView to FillMediaView. The media kind is worked out once and chooses both the
// component made and the cast that fills it, so both steps must get the same kind.
constexpr TColor kLetterBoxColour = static_cast<TColor>(0xB2B2B2);
// The media kinds as the component-tree dump names the media view.
constexpr const wchar_t* kMediaKindNames[] = {L"none", L"sound", L"picture", L"video", L"text", L"letters"};

// A blank picture of the size with the skin picture nine-sliced over it,
// colour and transparency alike.
std::unique_ptr<CTransBitmap> Tray(int width, int height, const CTransBitmap* frame, const TRect& insets) {
  auto picture = std::make_unique<CTransBitmap>();
  // At least 1 × 1, since the panel sizes are differences and can come out as zero or less on a
  // small work area.
  picture->CreateBlank(std::max(width, 1), std::max(height, 1), 255);
  // Without a frame picture, or with one that has no colour bitmap, the tray stays blank.
  if (frame && frame->Color()) FrameWholePicture(picture.get(), frame, insets);
  return picture;
}

}  // namespace

int32_t TPoForm::MediaKindOf(const CTypMultimedia* type) {
  return type ? plugin::MediaKindOfType(type->idTypu.AsInteger()) : plugin::kMediaNone;
}

int32_t TPoForm::CurrentMediaKind() const {
  // The index is checked before ItemAt, so a position past the last word reads as no media.
  if (!run_.params || run_.currentWord >= run_.WordCount()) return plugin::kMediaNone;
  const CMultimediaExtended* item = run_.ItemAt(run_.currentWord);
  if (!item) return plugin::kMediaNone;
  // An item read without its type record still carries the type's id.
  return item->typMultimedia ? MediaKindOf(item->typMultimedia) : caption::MediaKindOf(item);
}

void TPoForm::SummaryClick() {
  // The timer is stopped before the summary is built, so it cannot fire for a word that is no
  // longer on screen.
  if (params::IsOn(run_.params->autoAdvanceBox)) actionSoundTimer_.SetEnabled(false);
  ShowSummary();
}

void TPoForm::ShowWord(unsigned index) {
  helpTimer_.SetEnabled(false);
  // The kind comes from `run_.currentWord`, the caption and the item from `index`; the two must be
  // the same word, or the view made would not fit its content.
  const int32_t kind = CurrentMediaKind();
  const CSlowoExtended* word = run_.WordAt(index);
  const UnicodeString captionText = word ? word->napis.AsString() : UnicodeString();
  TSize inner{0, 0};
  CGraphicLabel* label = BuildMediaView(kind, captionText, inner);
  BuildPanels(kind);

  // The word's state: new the first time it is shown.
  const bool isNew = run_.currentWord >= run_.wordStates.size();
  // `isNew` has to be taken before this call, which returns a state even for a word that had none.
  // With two states stored, word 2 is new, while going back to word 1 finds its old state.
  CZadanieState& state = run_.CurrentWordState();
  BuildBoard(index, state, isNew);
  BuildAnswerRow(index, state, isNew);
  // A closed run gets no cursor and no judging; its tiles are only shown.
  if (!run_.closed) PlaceLetter(TCursorMode::kNextEmpty, isNew, isNew);
  FillMediaView(index, kind, label, inner);
  graphicForm_->Invalidate();
}

// The view is made before its frame is sized, because a text label must exist before its width and
// height can decide the frame. The label is returned for the text kind and is null for the others.
// An earlier media frame must have been cleared first, as its pointer is overwritten here without
// a delete.
CGraphicLabel* TPoForm::BuildMediaView(int32_t kind, const UnicodeString& captionText, TSize& inner) {
  const caption::WordGaps g = caption::WordScreenGaps(gapX_, gapY_);
  const int workWidth = parts_.contentGroup->Width();
  tiles_.mediaFrame = new CGraphicImage(parts_.contentGroup);
  tiles_.mediaFrame->SetTransparent(true);
  tiles_.mediaFrame->SetAutoSize(false);
  CGraphicLabel* label = nullptr;
  switch (kind) {
    case plugin::kMediaSound:
    case plugin::kMediaPicture:
    case plugin::kMediaLetters: {
      auto* image = new CGraphicImage(tiles_.mediaFrame);
      image->SetAutoSize(false);
      image->SetTransparent(true);
      tiles_.mediaView = image;
      break;
    }
    case plugin::kMediaVideo: {
      auto* player = new CGraphicVideoPlayer(tiles_.mediaFrame);
      player->SetFillColor(clBlack);
      player->OnChange = [this](TObject*) { VideoStopped(); };
      tiles_.mediaView = player;
      break;
    }
    case plugin::kMediaText:
      label = plugin::CaptionLabel(tiles_.mediaFrame, captionText);
      tiles_.mediaView = label;
      break;
    default: break;
  }
  // A kind without a view, such as none, still gets its frame and tray but no mouse handlers.
  if (tiles_.mediaView) {
    tiles_.mediaView->OnMouseEnter = [this](TObject*) { MediaViewEnter(); };
    tiles_.mediaView->OnMouseLeave = [this](TObject*) { MediaViewLeave(); };
    tiles_.mediaView->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState, int, int) { MediaViewMouseDown(b); };
    if (ScanningOn() && scanner_) scanner_->AddComponent(tiles_.mediaView, true, false, false);
    // The kind is used directly as an index, so kMediaKindNames must follow the order of the kind
    // constants, and a new kind with a view needs a name there.
    SetDumpName(tiles_.mediaView, L"media " + UnicodeString(kMediaKindNames[kind]));
  }
  const TSize speakerSize = PictureSize(skin_->speaker.get());
  const TSize content = kind == plugin::kMediaText && label ? TSize{label->Width(), label->Height()} : speakerSize;
  TSize frame = caption::MediaFrameSize(screen_, kind, g, content, workWidth);
  // Centred across the work area: with a width of 1000 and a frame of 600, the left edge is at
  // 200.
  tiles_.mediaFrame->SetBounds((workWidth - frame.cx) / 2, g.l, frame.cx, frame.cy);
  tiles_.mediaFrame->TakeBitmap(Tray(frame.cx, frame.cy, skin_->tray.get(), skin_->FrameInsets()).release());
  // One gap is taken off on each side: a 600 × 400 frame with gaps of 20 across and 10 down leaves
  // 560 × 380.
  inner = TSize{frame.cx - 2 * g.h, frame.cy - 2 * g.l};
  // FillMediaView lays entry 0 of this set over these two kinds, so the set must exist before it
  // runs.
  if (kind == plugin::kMediaPicture || kind == plugin::kMediaVideo) MakeMediaFrameBitmaps(inner.cx, inner.cy);

  return label;
}

// Each panel is made only when it is absent; one that is still there keeps its bounds and tray.
// BuildMediaView must have run, since the answer panel starts below the media frame.
void TPoForm::BuildPanels(int32_t kind) {
  const caption::WordGaps g = caption::WordScreenGaps(gapX_, gapY_);
  const int workWidth = parts_.contentGroup->Width();
  CAppBitmaps* host = run_.params->skin;
  // Without the host's skin the board panel's tray is blank, while the answer panel still uses its
  // own frame picture, with empty insets.
  const CTransBitmap* greyTray = host ? host->tackabordergr.get() : nullptr;
  const TRect greyInsets = host ? host->tackabordergrCentre : TRect{};
  if (!tiles_.answerPanel) {
    tiles_.answerPanel = new CGraphicImage(parts_.contentGroup);
    tiles_.answerPanel->SetTransparent(true);
    tiles_.answerPanel->SetAutoSize(false);
    const int w = workWidth - 2 * g.h, h = caption::AnswerPanelHeight(screen_, kind);
    tiles_.answerPanel->SetBounds(g.h, tiles_.mediaFrame->Top() + tiles_.mediaFrame->Height() + g.l, w, h);
    tiles_.answerPanel->TakeBitmap(Tray(w, h, skin_->answerFrame.get(), greyInsets).release());
  }
  if (!tiles_.boardPanel) {
    tiles_.boardPanel = new CGraphicImage(parts_.contentGroup);
    tiles_.boardPanel->SetTransparent(true);
    tiles_.boardPanel->SetAutoSize(false);
    const int w = tiles_.answerPanel->Width();
    // The board takes the height that is left after four gaps: above the media frame, between the
    // three parts, and below the board. A work area of 700 with a frame of 300, an answer panel of
    // 100 and gaps of 10 leaves 260.
    const int h = parts_.contentGroup->Height() - tiles_.mediaFrame->Height() - tiles_.answerPanel->Height() - 4 * g.l;
    tiles_.boardPanel->SetBounds(g.h, tiles_.answerPanel->Top() + tiles_.answerPanel->Height() + g.l, w, h);
    tiles_.boardPanel->TakeBitmap(Tray(w, h, greyTray, greyInsets).release());
  }
}

// The static casts below hold only while `tiles_.mediaView` is the component BuildMediaView made
// for this same `kind`.
void TPoForm::FillMediaView(unsigned index, int32_t kind, CGraphicLabel* label, TSize inner) {
  const CMultimediaExtended* item = run_.ItemAt(index);
  const CSlowoExtended* word = run_.WordAt(index);
  CAppBitmaps* host = run_.params->skin;
  const TSize speakerSize = PictureSize(skin_->speaker.get());
  const int innerWidth = inner.cx, innerHeight = inner.cy;
  // Moves the view without changing its size, so the size has to be set before it is called.
  const auto centre = [this](CGraphicComponent* view) {
    view->SetBounds((tiles_.mediaFrame->Width() - view->Width()) / 2,
                    (tiles_.mediaFrame->Height() - view->Height()) / 2, kKeepCoordinate, kKeepCoordinate);
  };
  switch (kind) {
    case plugin::kMediaSound: {
      auto* view = static_cast<CGraphicImage*>(tiles_.mediaView);
      view->SetBounds(0, 0, speakerSize.cx, speakerSize.cy);
      view->SetBitmap(skin_->speaker.get());
      centre(view);
      break;
    }
    case plugin::kMediaPicture: {
      auto* view = static_cast<CGraphicImage*>(tiles_.mediaView);
      view->SetBounds(0, 0, innerWidth, innerHeight);
      view->SetBorderWidth(5);
      view->SetExactSize(false);
      view->SetOverlayBitmap(tiles_.mediaFrameBitmaps[0].get());
      CTransBitmap picture;
      LoadTransBitmap(&picture, caption::WordMediaFile(item), 2);
      view->SetBitmapScaled(&picture, false);
      centre(view);
      break;
    }
    case plugin::kMediaVideo: {
      auto* player = static_cast<CGraphicVideoPlayer*>(tiles_.mediaView);
      player->SetBorderWidth(6);
      player->SetCornerRadius(1);
      player->SetFrameColor(clBlack);
      player->SetTransparent(true);
      player->SetBounds(0, 0, innerWidth, innerHeight);
      player->SetOverlayBitmap(tiles_.mediaFrameBitmaps[0].get(), skin_->FrameInsets(), true, false);
      centre(player);
      // The video is opened from a later call, which looks the view up again instead of keeping a
      // pointer to this player. If another word's view has replaced it by then, the cast gives
      // null unless that view is a video player too.
      StartPeriodicCall(10, 1, 0, this, [](void* form, int) {
        auto* self = static_cast<TPoForm*>(form);
        self->OpenWordVideo(dynamic_cast<CGraphicVideoPlayer*>(self->tiles_.mediaView));
      });
      break;
    }
    case plugin::kMediaText:
      centre(label);
      break;
    case plugin::kMediaLetters: {
      auto* view = static_cast<CGraphicImage*>(tiles_.mediaView);
      view->SetBounds(0, 0, innerWidth, innerHeight);
      // With no host skin or no word the view stays empty, but it still gets its size and place.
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
}
