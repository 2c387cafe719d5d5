// Building one step of the exercise: the question's tray and view, the
// candidates' tiles with their views, the step geometry measured from them,
// the components moved to it, then the question's and the candidates'
// content and their first marks. Each builder makes one kind of thing, in
// the order the screen stacks them.
#include <cstdlib>

#include "platform/Paths.h"
#include "plugins/common/DrillControls.h"
#include "plugins/exercise/CwForm.h"
#include "plugins/exercise/CwiczeniaBitmaps.h"
#include "shared/db/PictureLoaders.h"
#include "shared/db/SystemUtilities.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Blend.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/SkanGraphicObject.h"

namespace {

// The picture and video views' frame width, the same on every screen.
constexpr int kViewBorder = 10;
// How long after its step is built a question video is opened.
constexpr unsigned kOpenVideoMs = 10;
// The same value as the letter preview's background in BuildScreen.
constexpr TColor kLetterBackground = static_cast<TColor>(0xB2B2B2);

TSize SizeOf(const CTransBitmap* picture) { return PictureSize(picture); }

void Place(CGraphicComponent* c, const TRect& r) { c->SetBounds(r.Left, r.Top, r.Width(), r.Height()); }

// A candidate or question without a word gets an empty caption.
UnicodeString CaptionOf(const CSlowoExtended* word) {
  return word ? UpperCasePolish(word->napis.AsString()) : UnicodeString();
}

// A picture file of a step; a file that cannot be read leaves the view
// without a picture and the step goes on.
std::unique_ptr<CTransBitmap> LoadStepPicture(const CMultimediaExtended* item) {
  // Null comes back in four cases: no item, an empty path, a file that fails to load, and a
  // picture left without its colour bitmap. Otherwise the caller owns the picture and releases it
  // to a view.
  auto picture = std::make_unique<CTransBitmap>();
  const std::wstring path = item ? item->GetFilePath() : std::wstring();
  if (path.empty()) return nullptr;
  try {
    LoadTransBitmap(picture.get(), platform::PathToWide(platform::ResolveProgramPath(path)), 2);
  } catch (...) {
    return nullptr;
  }
  return picture->Color() ? std::move(picture) : nullptr;
}

}  // namespace

// Builds the shown step in a fixed order: components first, then measuring, since the text labels
// must exist to be measured, then placing, and only then content, because letter tiles and sound
// tiles are drawn to the sizes that placing gave them.
void TCwForm::LayoutStep() {
  const CCwStep& step = ShownStep();
  const int32_t qk = MediaKindOf(step.questionMedia);
  // The first candidate's kind stands for the whole step, so the candidates of one step must all
  // be of one kind. A step without candidates counts as having no media.
  const int32_t ak = step.candidates.empty() ? plugin::kMediaNone : MediaKindOf(step.candidates[0].media);

  // PlaceStep sets this only for video candidates; the pointer must not keep an earlier step's
  // player.
  step_.answerVideo = nullptr;
  CGraphicLabel* questionLabel = BuildQuestion(qk);
  const std::vector<CGraphicLabel*> captionViews = BuildCandidates(ak);
  stepLayout_ = MeasureStep(qk, ak, questionLabel, captionViews);
  PlaceStep(ak);

  const TCwLayout& L = stepLayout_;
  // One frame size is made from the first view and serves all the candidates.
  if (!step.candidates.empty() && (ak == plugin::kMediaPicture || ak == plugin::kMediaVideo))
    PrepareAnswerFrames(L.views[0].Width(), L.views[0].Height());
  // Has to come before FillQuestion, which lays questionFrames[0] over the picture or the video.
  if (qk == plugin::kMediaPicture || qk == plugin::kMediaVideo)
    PrepareQuestionFrames(L.questionView.Width(), L.questionView.Height());

  FillQuestion(qk);
  FillCandidates(ak);
  // Empties the preview, which lives on from step to step, so that no letters of an earlier step
  // remain in it.
  if (ak == plugin::kMediaLetters) {
    parts_.letterPreview->SetTransparent(false);
    parts_.letterPreview->SetBitmap(nullptr);
  }
  // The marks come after the content, once the views are placed and filled.
  for (size_t i = 0; i < step_.tiles.size(); ++i) RestoreMark(static_cast<int32_t>(i));
  if (graphicForm_->DisplayManager()) graphicForm_->DisplayManager()->RepaintWindow();
}

// Makes the question's tray area and, inside it, the view that fits the kind. The label is
// returned only for a text question, as MeasureStep needs its size; for the other kinds the result
// is null.
CGraphicLabel* TCwForm::BuildQuestion(int32_t qk) {
  const CCwStep& step = ShownStep();
  step_.questionArea = new CGraphicImage(parts_.contentGroup);
  step_.questionArea->SetTransparent(true);
  CGraphicLabel* questionLabel = nullptr;
  switch (qk) {
    case plugin::kMediaVideo: {
      auto* player = new CGraphicVideoPlayer(step_.questionArea);
      player->SetFillColor(clBlack);
      WatchVideo(player);
      step_.questionView = player;
      break;
    }
    case plugin::kMediaText:
      questionLabel = plugin::CaptionLabel(step_.questionArea, CaptionOf(step.word));
      step_.questionView = questionLabel;
      break;
    default: {
      auto* image = new CGraphicImage(step_.questionArea);
      // A letter view stays opaque here; FillQuestion makes it transparent after composing the
      // tiles.
      if (qk != plugin::kMediaLetters) image->SetTransparent(true);
      step_.questionView = image;
      break;
    }
  }
  // The real-window tests find the question and the candidates by word.
  SetDumpName(step_.questionView, L"question " + std::to_wstring(step.wordId));
  // The handlers sit on the view, not on the tray around it.
  step_.questionView->OnMouseEnter = [this](TObject*) { QuestionEnter(); };
  step_.questionView->OnMouseLeave = [this](TObject*) { QuestionLeave(); };
  step_.questionView->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int, int) {
    QuestionPress(button);
  };
  // BuildQuestion runs before BuildCandidates, so the scanner receives the question ahead of the
  // answers.
  if (ScanningOn() && scanner_) scanner_->AddComponent(step_.questionView, true, true, false);
  return questionLabel;
}

// Appends one tile per candidate. step_.tiles must be empty on entry, because later code uses the
// same index for a tile and its candidate. The returned labels are filled only for text
// candidates, and there they follow the candidates' order too.
std::vector<CGraphicLabel*> TCwForm::BuildCandidates(int32_t ak) {
  const CCwStep& step = ShownStep();
  const bool scanningOn = ScanningOn() && scanner_;
  std::vector<CGraphicLabel*> captionViews;
  for (size_t i = 0; i < step.candidates.size(); ++i) {
    auto* tile = new CGraphicImage(parts_.contentGroup);
    step_.tiles.emplace_back();
    step_.tiles.back().tile = tile;
    // The view is what the tile shows; scanItem is what the scanner steps to. In every case below
    // scanItem is also the component that takes the pointer handlers.
    CGraphicComponent* view = nullptr;
    CGraphicComponent* scanItem = nullptr;
    switch (ak) {
      case plugin::kMediaSound:
        view = new CGraphicImage(tile);
        scanItem = tile;
        break;
      case plugin::kMediaPicture: {
        tile->SetTransparent(true);
        auto* image = new CGraphicImage(tile);
        image->SetBackgroundColor(clWhite);
        view = scanItem = image;
        break;
      }
      case plugin::kMediaText: {
        tile->SetTransparent(true);
        auto* label = new CGraphicLabel(tile);
        label->SetTransparent(true);
        // Only a starting style: MeasureStep tries others on this label, and PlaceStep sets the
        // one chosen.
        label->Font.SetStyle(L"zasob.up");
        label->Text = CaptionOf(step.candidates[i].word);
        // The caption is disabled because its tile, not the label, is to take the press.
        label->SetEnabled(false);
        label->DisabledTextColor = static_cast<TColor>(-1);
        captionViews.push_back(label);
        view = label;
        scanItem = tile;
        break;
      }
      default: {  // video and letter tiles: a numbered tile
        tile->SetTransparent(true);
        auto* label = new CGraphicLabel(tile);
        label->SetTransparent(true);
        label->Font.SetStyle(L"zasob.up");
        // The numbers shown start at 1, while the index starts at 0.
        label->Text = UnicodeString(std::to_wstring(i + 1));
        label->SetAlignment(kAlignCenter | kAlignMiddle);
        view = scanItem = label;
        break;
      }
    }
    step_.tiles.back().view = view;
    // Sound and caption tiles take the pointer, the other kinds' views.
    CGraphicComponent* handler =
        ak == plugin::kMediaSound || ak == plugin::kMediaText ? static_cast<CGraphicComponent*>(tile) : view;
    SetHandlers(handler, false);
    SetDumpName(handler, L"answer " + std::to_wstring(step.candidates[i].wordId));
    if (scanItem && scanningOn) {
      // The pointer is captured by value, so each click handler keeps its own candidate's
      // component after the loop has moved on.
      scanItem->OnClick = [this, scanItem](TObject*) { AnswerClick(scanItem); };
      scanner_->AddComponent(scanItem, false, true, false);
    }
  }
  return captionViews;
}

// Collects sizes, scales and two measuring callbacks and leaves the geometry to LayoutCwStep. It
// moves no component, but measuring does change the fonts of the caption labels.
TCwLayout TCwForm::MeasureStep(int32_t qk, int32_t ak, const CGraphicLabel* questionLabel,
                               const std::vector<CGraphicLabel*>& captionViews) const {
  const CScreen& screen = Screen();
  TCwLayoutInput in;
  in.questionKind = qk;
  in.answerKind = ak;
  in.count = static_cast<int32_t>(ShownStep().candidates.size());
  in.contentWidth = parts_.contentGroup->Width();
  in.contentHeight = parts_.contentGroup->Height();
  in.bandWidth = parts_.testClosedBand->Width();
  in.bandHeight = parts_.testClosedBand->Height();
  in.sx = screen.scaleX;
  in.sy = screen.scaleY;
  in.questionSpeaker = SizeOf(skin_->speakers[kSpeakerBlue].get());
  in.answerSpeaker = SizeOf(skin_->speakers[kSpeakerLightBlue].get());
  if (questionLabel) in.questionLabel = TSize{questionLabel->Width(), questionLabel->Height()};
  // The label stays in the last style tried, so PlaceStep must set the final one. Its index is
  // valid only for text candidates, as captionViews is empty for the other kinds. The vector is
  // held by reference, so the callback must not be kept beyond this call.
  in.measureCaption = [&captionViews](int32_t i, const UnicodeString& style) {
    CGraphicLabel* label = captionViews[static_cast<size_t>(i)];
    label->Font.SetStyle(style);
    TSize size{0, 0};
    label->MeasureText(label->Text, false, size, false);
    return size;
  };
  in.fontHeight = [](const UnicodeString& style) {
    const CFontStyleDef* def = GetFontsContainer().FindStyle(style);
    // A font height may be negative, so its absolute value is used: -35 counts as 35. An unknown
    // style gives 0.
    return def ? std::abs(def->Font().Height) : 0;
  };
  return LayoutCwStep(in);
}

// Moves the components to the measured places and makes what depends on them: the trays framed to
// size and the player for video candidates.
void TCwForm::PlaceStep(int32_t ak) {
  const TCwLayout& L = stepLayout_;
  Place(step_.questionArea, L.questionArea);
  // The framed picture is made for this size and released, so the image takes it over. The skin's
  // shared pictures are passed with get() instead and stay the skin's.
  step_.questionArea->TakeBitmap(
      skin_->Framed(skin_->trays[kTrayBlue].get(), L.questionArea.Width(), L.questionArea.Height()).release());
  Place(step_.questionView, L.questionView);
  Place(parts_.testClosedBand, L.band);
  parts_.testClosedBand->SetVisible(versionCtl_ == 1 && run_.testClosed);
  if (ak == plugin::kMediaLetters) {
    parts_.letterTray->SetVisible(true);
    Place(parts_.letterTray, L.letterTray);
    const int* inset = skin_->frameInsets;
    // The preview is set in by the frame on both sides, hence twice the inset: with insets of 10
    // and 8, a tray of 300 × 200 holds a preview of 280 × 184 at (10, 8).
    parts_.letterPreview->SetBounds(inset[0], inset[1], L.letterTray.Width() - 2 * inset[0],
                                    L.letterTray.Height() - 2 * inset[1]);
    parts_.letterTray->TakeBitmap(
        skin_->Framed(skin_->trays[kTrayGrey].get(), L.letterTray.Width(), L.letterTray.Height()).release());
  }
  // One player serves all the video candidates; their own tiles carry only numbers.
  if (ak == plugin::kMediaVideo) {
    // Made after the tiles, so that it lies over them.
    auto* player = new CGraphicVideoPlayer(parts_.contentGroup);
    player->SetFillColor(clBlack);
    WatchVideo(player);
    player->SetCornerRadius(1);
    player->SetBorderWidth(kViewBorder);
    Place(player, L.answerVideo);
    player->SetOverlayBitmap(skin_->frames[kFrameGrey].get(), skin_->FrameCentre(), false, false);
    step_.answerVideo = player;
  }
  // Stops at the shorter of the two lists, so neither is read past its end. The views are read by
  // the same index and must be as many as the layout's tiles.
  for (size_t i = 0; i < step_.tiles.size() && i < L.tiles.size(); ++i) {
    Place(step_.tiles[i].tile, L.tiles[i]);
    if (ak == plugin::kMediaText) {
      // The cast holds because BuildCandidates makes a label as the view of each text candidate.
      auto* label = static_cast<CGraphicLabel*>(step_.tiles[i].view);
      label->Font.SetStyle(L.captionStyle);
      label->SetAlignment(kAlignCenter | kAlignMiddle);
    }
    // For sound candidates this place is provisional: FillCandidates sets the speaker beside its
    // number.
    Place(step_.tiles[i].view, L.views[i]);
  }
}

// The casts rely on qk being the kind BuildQuestion was called with. A text question needs nothing
// more, as its label got its caption when it was made.
void TCwForm::FillQuestion(int32_t qk) {
  const CCwStep& step = ShownStep();
  const CMultimediaExtended* question = step.questionMedia;
  switch (qk) {
    case plugin::kMediaSound:
      static_cast<CGraphicImage*>(step_.questionView)->SetBitmap(skin_->speakers[kSpeakerBlue].get());
      break;
    case plugin::kMediaPicture: {
      auto* image = static_cast<CGraphicImage*>(step_.questionView);
      image->SetExactSize(false);
      image->SetBorderWidth(kViewBorder);
      image->SetOverlayBitmap(step_.questionFrames[0].get());
      // When no picture could be loaded, the view keeps its border and frame and stays empty.
      if (std::unique_ptr<CTransBitmap> picture = LoadStepPicture(question))
        image->SetBitmapScaled(picture.release(), true);
      break;
    }
    case plugin::kMediaVideo: {
      auto* player = static_cast<CGraphicVideoPlayer*>(step_.questionView);
      player->SetBorderWidth(kViewBorder);
      player->SetCornerRadius(1);
      player->SetOverlayBitmap(step_.questionFrames[0].get(), skin_->FrameCentre(), true, false);
      player->SetFileName(question ? UnicodeString(question->GetFilePath()) : UnicodeString());
      // Only the file name is set now. The deferred call carries the form and no player, so
      // OpenQuestionVideo must find the view itself when it runs.
      Defer(kOpenVideoMs, [this] { OpenQuestionVideo(); });
      break;
    }
    case plugin::kMediaLetters: {
      auto* image = static_cast<CGraphicImage*>(step_.questionView);
      // The tiles are composed to the view's present size, so the view must have been placed
      // already. Without a skin or a word it stays empty.
      if (params_->skin && step.word)
        image->TakeBitmap(params_->skin
                              ->ComposeLetterTiles(image->Width(), image->Height(),
                                                   step.word->napisBezOgonkow.AsString(), kLetterBackground, true, true,
                                                   true, true)
                              .release());
      image->Alignment = kAlignCenter | kAlignMiddle;
      image->SetTransparent(true);
      break;
    }
    default:
      break;
  }
}

// Only sound and picture candidates get content here; captions and tile numbers were set in
// BuildCandidates.
void TCwForm::FillCandidates(int32_t ak) {
  const CCwStep& step = ShownStep();
  // The tile pictures are made only while the skin has none, at the size of the first tile, and
  // are then kept in the skin. The check for an empty list comes before tiles[0] is read.
  if (ak == plugin::kMediaSound && !skin_->tiles[0] && !step_.tiles.empty())
    skin_->MakeTileBitmaps(step_.tiles[0].tile->Width(), step_.tiles[0].tile->Height());
  for (size_t i = 0; i < step_.tiles.size(); ++i) {
    CGraphicImage* tile = step_.tiles[i].tile;
    switch (ak) {
      case plugin::kMediaSound: {
        auto* label = new CGraphicLabel(tile);
        label->Font.SetStyle(L"zasob.up");
        label->SetTransparent(true);
        label->Text = UnicodeString(std::to_wstring(i + 1));
        label->AutoSize(false);
        label->SetAlignment(kAlignCenter | kAlignMiddle);
        // Neither the number nor the speaker takes the press; the tile under them does.
        label->SetEnabled(false);
        label->DisabledTextColor = static_cast<TColor>(-1);
        CGraphicComponent* view = step_.tiles[i].view;
        view->SetEnabled(false);
        const TSize speaker = SizeOf(skin_->speakers[kSpeakerLightBlue].get());
        // The number and the speaker are centred as a pair. In a tile 300 wide, with a number of
        // 40 and a speaker of 60, the number starts at (300 - 60 - 40) / 2 = 100 and the speaker
        // at 140, ending at 200 with 100 left on the right.
        const int labelLeft = (tile->Width() - speaker.cx - label->Width()) / 2;
        label->SetBounds(labelLeft, (tile->Height() - label->Height()) / 2, kKeepCoordinate, kKeepCoordinate);
        view->SetBounds(labelLeft + label->Width(), (tile->Height() - speaker.cy) / 2, speaker.cx, speaker.cy);
        break;
      }
      case plugin::kMediaPicture: {
        auto* image = static_cast<CGraphicImage*>(step_.tiles[i].view);
        image->SetExactSize(false);
        image->SetBorderWidth(kViewBorder);
        image->SetTransparent(true);
        // As with the question, an unreadable file leaves this view empty and the other candidates
        // are still filled. The released picture goes over to the view.
        if (std::unique_ptr<CTransBitmap> picture = LoadStepPicture(step.candidates[i].media))
          image->SetBitmapScaled(picture.release(), true);
        break;
      }
      default:
        break;
    }
  }
}
