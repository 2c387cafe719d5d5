// The exercise's step screen: showing a step or the results page, building
// one step's question and candidate tiles from the step geometry, the marks
// on the candidates with their cached frame pictures, clearing a step and
// the praise picture.
#include <algorithm>
#include <cstdlib>

#include "platform/Paths.h"
#include "platform/window/Desktop.h"
#include "plugins/exercise/CwForm.h"
#include "plugins/exercise/CwiczeniaBitmaps.h"
#include "shared/db/PictureLoaders.h"
#include "shared/db/SystemUtilities.h"
#include "shared/model/MainParams.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/ControlValues.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Blend.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicButton.h"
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
constexpr TColor kLetterBackground = static_cast<TColor>(0xB2B2B2);
constexpr int kAnswerFrameCount = 6;
constexpr int kQuestionFrameCount = 2;
enum AnswerFrame { kFrameNormal, kFrameHovered, kFrameWrong, kFrameCorrect, kFrameChosen, kFrameHint };

TSize SizeOf(const CTransBitmap* picture) { return PictureSize(picture); }

void Place(CGraphicComponent* c, const TRect& r) { c->SetBounds(r.Left, r.Top, r.Width(), r.Height()); }

UnicodeString CaptionOf(const CSlowoExtended* word) {
  return word ? UpperCasePolish(word->napis.AsString()) : UnicodeString();
}

// A picture file of a step; a file that cannot be read leaves the view
// without a picture and the step goes on.
std::unique_ptr<CTransBitmap> LoadStepPicture(const CMultimediaExtended* item) {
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

int32_t TCwForm::MediaKindOf(const CMultimediaExtended* item) {
  return item ? plugin::MediaKindOfType(item->idTypu.AsInteger()) : kCwNone;
}

int32_t TCwForm::IndexOfView(const CGraphicComponent* view) const {
  const auto it = std::find(answerViews.begin(), answerViews.end(), view);
  return it == answerViews.end() ? -1 : static_cast<int32_t>(it - answerViews.begin());
}

// --- Showing a step -------------------------------------------------------------

void TCwForm::ShowStep(int32_t step) {
  const bool scanningRan = !scanButton->Visible();
  const bool scanningOn = ScanningOn();
  if (scanningOn && scanner) {
    // Ending scanning takes the highlight off through the item's leave
    // closure, which reads the current step: it must be the shown one, whose
    // item it is (the results page has no step data to read).
    run_.currentStep = shownStep;
    if (scanningRan) {
      scanner->StopAutoStep();
      scanner->Stop();
    }
    scanner->Reset();
    if (scanningRan) scanButton->SetVisible(false);
  }
  run_.currentStep = shownStep = step;
  questionPopup = answerPopup = false;
  ClearStepComponents();
  letterTray->SetVisible(false);
  testClosedBand->SetVisible(false);
  resultsButton->SetEnabled(false);
  const bool onStep = run_.currentStep <= run_.stepCount;
  if (helpButton) helpButton->SetEnabled(onStep && run_.currentStep >= 1 && !run_.stepCompleted[StepIndex()]);
  const bool scanButtons = scanningOn && params->mainParams && params::IsOn(params->mainParams->scanVariantB);
  if (!onStep) {
    if (run_.resultsOutdated) FillResultsList();
    resultsGroup->SetVisible(true);
    endTestButton->SetVisible(versionCtl == 1 && !run_.testClosed);
    if (scanButtons && scanner) {
      if (endTestButton->Visible()) scanner->AddComponent(endTestButton, true, false, false);
      scanner->AddComponent(exitButton, !endTestButton->Visible(), false, false);
    }
  } else {
    resultsGroup->SetVisible(false);
    endTestButton->SetVisible(false);
    LayoutStep();
    if (scanButtons && scanner) scanner->AddComponent(exitButton, false, false, false);
    if (run_.noMoreSteps) resultsButton->SetEnabled(true);
  }
  prevButton->SetEnabled(run_.currentStep >= 2);
  nextButton->SetEnabled(onStep);
  if (scanButtons && scanner)
    for (CGraphicButton* b : {resultsButton, prevButton, nextButton}) scanner->AddComponent(b, false, false, false);
  if (!scanningOn || !scanner) {
    InstallKeys();
    return;
  }
  // Every hook replaces the form's key preview: the window's handler is
  // put back in front after each.
  CMainParams& main = *params->mainParams;
  scanner->Mode = params::IsOn(main.scanningMode1) ? 1 : params::IsOn(main.scanningMode2) ? 2 : 0;
  if (scanButton->Visible()) {
    InstallKeys();
    return;
  }
  if (scanner->Mode == 0)
    scanner->UnhookForm(graphicForm.get());
  else
    scanner->HookForm(graphicForm.get(), TRect{0, 0, 0, 0});
  InstallKeys();
  if (scanner->Mode == 1) scanner->StartAutoStep(main.scanningStep, true);
  if (scanner->Mode != 0) scanner->Start(2000);
  InstallKeys();
  scanner->HighlightCurrent();
}

// A player that closes, also when it goes with its step, gives the master
// volume back: the candidates' and most questions' videos play muted.
void TCwForm::WatchVideo(CGraphicVideoPlayer* player) {
  player->OnStateChange = [this, player](int) {
    if (player->State() == 0) SetWaveVolume(run_.savedVolume);
  };
}

// --- Laying out a step ------------------------------------------------------------

void TCwForm::LayoutStep() {
  const size_t s = StepIndex();
  const CMultimediaExtended* question = run_.stepQuestionMedia[s];
  const std::vector<CMultimediaExtended*>& answers = run_.stepAnswerMedia[s];
  const int32_t qk = MediaKindOf(question);
  const int32_t ak = answers.empty() ? kCwNone : MediaKindOf(answers[0]);
  const int32_t n = static_cast<int32_t>(answers.size());
  const CScreen& screen = Screen();
  const bool scanningOn = ScanningOn() && scanner;

  answerVideo = nullptr;
  questionArea = new CGraphicImage(contentGroup);
  questionArea->SetTransparent(true);
  CGraphicLabel* questionLabel = nullptr;
  switch (qk) {
    case kCwVideo: {
      auto* player = new CGraphicVideoPlayer(questionArea);
      player->SetFillColor(clBlack);
      WatchVideo(player);
      questionView = player;
      break;
    }
    case kCwCaption:
      questionLabel = new CGraphicLabel(questionArea);
      questionLabel->SetTransparent(true);
      questionLabel->Font.SetStyle(L"zasobP1");
      questionLabel->SetAlignment(0x11);
      questionLabel->Text = CaptionOf(run_.stepWords[s]);
      questionLabel->AutoSize(false);
      questionView = questionLabel;
      break;
    default: {
      auto* image = new CGraphicImage(questionArea);
      if (qk != kCwLetters) image->SetTransparent(true);
      questionView = image;
      break;
    }
  }
  // The real-window tests find the question and the candidates by word.
  SetDumpName(questionView, L"question " + std::to_wstring(run_.stepWordIds[s]));
  questionView->OnMouseEnter = [this](TObject*) { QuestionEnter(); };
  questionView->OnMouseLeave = [this](TObject*) { QuestionLeave(); };
  questionView->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int, int) { QuestionPress(button); };
  if (scanningOn) scanner->AddComponent(questionView, true, true, false);

  // The candidates' components, then the geometry from their sizes.
  std::vector<CGraphicLabel*> captionViews;
  for (int32_t i = 0; i < n; ++i) {
    auto* tile = new CGraphicImage(contentGroup);
    answerTiles.push_back(tile);
    CGraphicComponent* view = nullptr;
    CGraphicComponent* scanItem = nullptr;
    switch (ak) {
      case kCwSound:
        view = new CGraphicImage(tile);
        scanItem = tile;
        break;
      case kCwPicture: {
        tile->SetTransparent(true);
        auto* image = new CGraphicImage(tile);
        image->SetBackgroundColor(clWhite);
        view = scanItem = image;
        break;
      }
      case kCwCaption: {
        tile->SetTransparent(true);
        auto* label = new CGraphicLabel(tile);
        label->SetTransparent(true);
        label->Font.SetStyle(L"zasob.up");
        label->Text = CaptionOf(run_.stepAnswerWords[s][static_cast<size_t>(i)]);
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
        label->Text = UnicodeString(std::to_wstring(i + 1));
        label->SetAlignment(0x11);
        if (ak == kCwLetters) letterTileBitmaps.emplace_back();
        view = scanItem = label;
        break;
      }
    }
    answerViews.push_back(view);
    // Sound and caption tiles take the pointer, the other kinds' views.
    CGraphicComponent* handler = ak == kCwSound || ak == kCwCaption ? static_cast<CGraphicComponent*>(tile) : view;
    SetHandlers(handler, false);
    SetDumpName(handler, L"answer " + std::to_wstring(run_.stepAnswerWordIds[s][static_cast<size_t>(i)]));
    if (scanItem && scanningOn) {
      scanItem->OnClick = [this, scanItem](TObject*) { AnswerClick(scanItem); };
      scanner->AddComponent(scanItem, false, true, false);
    }
  }

  TCwLayoutInput in;
  in.questionKind = qk;
  in.answerKind = ak;
  in.count = n;
  in.contentWidth = contentGroup->Width();
  in.contentHeight = contentGroup->Height();
  in.bandWidth = testClosedBand->Width();
  in.bandHeight = testClosedBand->Height();
  in.sx = screen.scaleX;
  in.sy = screen.scaleY;
  in.questionSpeaker = SizeOf(skin->speakers[kSpeakerBlue].get());
  in.answerSpeaker = SizeOf(skin->speakers[kSpeakerLightBlue].get());
  if (questionLabel) in.questionLabel = TSize{questionLabel->Width(), questionLabel->Height()};
  in.measureCaption = [&captionViews](int32_t i, const UnicodeString& style) {
    CGraphicLabel* label = captionViews[static_cast<size_t>(i)];
    label->Font.SetStyle(style);
    TSize size{0, 0};
    label->MeasureText(label->Text, false, size, false);
    return size;
  };
  in.fontHeight = [](const UnicodeString& style) {
    const CFontStyleDef* def = GetFontsContainer().FindStyle(style);
    return def ? std::abs(def->Font().Height) : 0;
  };
  stepLayout = LayoutCwStep(in);
  const TCwLayout& L = stepLayout;

  Place(questionArea, L.questionArea);
  questionArea->TakeBitmap(
      skin->Framed(skin->trays[kTrayBlue].get(), L.questionArea.Width(), L.questionArea.Height()).release());
  Place(questionView, L.questionView);
  Place(testClosedBand, L.band);
  testClosedBand->SetVisible(versionCtl == 1 && run_.testClosed);
  if (ak == kCwLetters) {
    letterTray->SetVisible(true);
    Place(letterTray, L.letterTray);
    const int* inset = skin->frameInsets;
    letterPreview->SetBounds(inset[0], inset[1], L.letterTray.Width() - 2 * inset[0],
                             L.letterTray.Height() - 2 * inset[1]);
    letterTray->TakeBitmap(
        skin->Framed(skin->trays[kTrayGrey].get(), L.letterTray.Width(), L.letterTray.Height()).release());
  }
  if (ak == kCwVideo) {
    auto* player = new CGraphicVideoPlayer(contentGroup);
    player->SetFillColor(clBlack);
    WatchVideo(player);
    player->SetCornerRadius(1);
    player->SetBorderWidth(kViewBorder);
    Place(player, L.answerVideo);
    player->SetOverlayBitmap(skin->frames[kFrameGrey].get(), skin->FrameCentre(), false, false);
    answerVideo = player;
  }
  for (size_t i = 0; i < answerTiles.size() && i < L.tiles.size(); ++i) {
    Place(answerTiles[i], L.tiles[i]);
    if (ak == kCwCaption) {
      auto* label = static_cast<CGraphicLabel*>(answerViews[i]);
      label->Font.SetStyle(L.captionStyle);
      label->SetAlignment(0x11);
    }
    Place(answerViews[i], L.views[i]);
  }

  if (n > 0 && (ak == kCwPicture || ak == kCwVideo)) PrepareAnswerFrames(L.views[0].Width(), L.views[0].Height());
  if (qk == kCwPicture || qk == kCwVideo) PrepareQuestionFrames(L.questionView.Width(), L.questionView.Height());

  // The question's content.
  switch (qk) {
    case kCwSound:
      static_cast<CGraphicImage*>(questionView)->SetBitmap(skin->speakers[kSpeakerBlue].get());
      break;
    case kCwPicture: {
      auto* image = static_cast<CGraphicImage*>(questionView);
      image->SetExactSize(false);
      image->SetBorderWidth(kViewBorder);
      image->SetOverlayBitmap(questionFrames[0].get());
      if (std::unique_ptr<CTransBitmap> picture = LoadStepPicture(question))
        image->SetBitmapScaled(picture.release(), true);
      break;
    }
    case kCwVideo: {
      auto* player = static_cast<CGraphicVideoPlayer*>(questionView);
      player->SetBorderWidth(kViewBorder);
      player->SetCornerRadius(1);
      player->SetOverlayBitmap(questionFrames[0].get(), skin->FrameCentre(), true, false);
      player->SetFileName(question ? UnicodeString(question->GetFilePath()) : UnicodeString());
      Defer(kOpenVideoMs, 0, [](TCwForm& form, int) { form.OpenQuestionVideo(); });
      break;
    }
    case kCwLetters: {
      auto* image = static_cast<CGraphicImage*>(questionView);
      if (params->skin && run_.stepWords[s])
        image->TakeBitmap(params->skin
                              ->ComposeLetterTiles(image->Width(), image->Height(),
                                                   run_.stepWords[s]->napisBezOgonkow.AsString(), kLetterBackground,
                                                   true, true, true, true)
                              .release());
      image->Alignment = 0x11;
      image->SetTransparent(true);
      break;
    }
    default:
      break;
  }

  // The candidates' content, then their marks.
  if (ak == kCwSound && !skin->tiles[0] && !answerTiles.empty())
    skin->MakeTileBitmaps(answerTiles[0]->Width(), answerTiles[0]->Height());
  for (size_t i = 0; i < answerViews.size(); ++i) {
    CGraphicImage* tile = answerTiles[i];
    switch (ak) {
      case kCwSound: {
        auto* label = new CGraphicLabel(tile);
        label->Font.SetStyle(L"zasob.up");
        label->SetTransparent(true);
        label->Text = UnicodeString(std::to_wstring(i + 1));
        label->AutoSize(false);
        label->SetAlignment(0x11);
        label->SetEnabled(false);
        label->DisabledTextColor = static_cast<TColor>(-1);
        CGraphicComponent* view = answerViews[i];
        view->SetEnabled(false);
        const TSize speaker = SizeOf(skin->speakers[kSpeakerLightBlue].get());
        const int labelLeft = (tile->Width() - speaker.cx - label->Width()) / 2;
        label->SetBounds(labelLeft, (tile->Height() - label->Height()) / 2, kKeepCoordinate, kKeepCoordinate);
        view->SetBounds(labelLeft + label->Width(), (tile->Height() - speaker.cy) / 2, speaker.cx, speaker.cy);
        break;
      }
      case kCwPicture: {
        auto* image = static_cast<CGraphicImage*>(answerViews[i]);
        image->SetExactSize(false);
        image->SetBorderWidth(kViewBorder);
        image->SetTransparent(true);
        if (std::unique_ptr<CTransBitmap> picture = LoadStepPicture(answers[i]))
          image->SetBitmapScaled(picture.release(), true);
        break;
      }
      default:
        break;
    }
  }
  if (ak == kCwLetters) {
    letterPreview->SetTransparent(false);
    letterPreview->SetBitmap(nullptr);
  }
  for (size_t i = 0; i < answerViews.size(); ++i) RestoreMark(static_cast<int32_t>(i));
  if (graphicForm->DisplayManager()) graphicForm->DisplayManager()->RepaintWindow();
}

// --- Marks -------------------------------------------------------------------------

void TCwForm::RestoreMark(int32_t index) {
  const size_t s = StepIndex();
  const size_t i = static_cast<size_t>(index);
  const bool right = run_.stepAnswerWordIds[s][i] == run_.stepWordIds[s];
  const bool chosen = run_.stepChosenAnswer[s] == index;
  TMark mark = TMark::kNormal;
  if (versionCtl == 0 && run_.stepTriedAnswers[s][i])
    mark = right ? TMark::kCorrect : TMark::kWrong;
  else if (versionCtl == 1 && chosen)
    mark = run_.testClosed ? (right ? TMark::kCorrect : TMark::kWrong) : TMark::kChosen;
  Mark(answerViews[i], mark);
}

void TCwForm::MarkNormal(CGraphicComponent* view) { Mark(view, TMark::kNormal); }
void TCwForm::MarkCorrect(CGraphicComponent* view) { Mark(view, TMark::kCorrect); }
void TCwForm::MarkWrong(CGraphicComponent* view) { Mark(view, TMark::kWrong); }
void TCwForm::MarkChosen(CGraphicComponent* view) { Mark(view, TMark::kChosen); }
void TCwForm::MarkHint(CGraphicComponent* view) { Mark(view, TMark::kHint); }

void TCwForm::Mark(CGraphicComponent* view, TMark mark) {
  const int32_t index = IndexOfView(view);
  if (index < 0) return;
  const size_t s = StepIndex();
  if (mark == TMark::kChosen || mark == TMark::kHint) {
    const int32_t previous = run_.stepChosenAnswer[s];
    if (previous >= 0 && previous != index && static_cast<size_t>(previous) < answerViews.size())
      Mark(answerViews[static_cast<size_t>(previous)], TMark::kNormal);
  }
  auto* tile = static_cast<CGraphicImage*>(view->Parent());
  const int32_t ak = MediaKindOf(run_.stepAnswerMedia[s][static_cast<size_t>(index)]);
  if (ak == kCwSound) {
    static constexpr CwSpeaker kIcons[] = {kSpeakerLightBlue, kSpeakerGreen, kSpeakerRed, kSpeakerNavyBlue,
                                           kSpeakerNavyBlue};
    static constexpr CCwiczeniaBitmaps::Tile kTiles[] = {
        CCwiczeniaBitmaps::kTileLightBlue, CCwiczeniaBitmaps::kTileGreen, CCwiczeniaBitmaps::kTileRed,
        CCwiczeniaBitmaps::kTileNavyBlue, CCwiczeniaBitmaps::kTileNavyBlue};
    auto* icon = static_cast<CGraphicImage*>(view);
    icon->SetTransparent(true);
    icon->SetBitmap(skin->speakers[kIcons[static_cast<int>(mark)]].get());
    tile->SetTransparent(true);
    tile->SetBitmap(skin->tiles[kTiles[static_cast<int>(mark)]].get());
  } else if (ak == kCwPicture) {
    static constexpr AnswerFrame kFrames[] = {kFrameNormal, kFrameCorrect, kFrameWrong, kFrameChosen, kFrameHint};
    const size_t frame = static_cast<size_t>(kFrames[static_cast<int>(mark)]);
    static_cast<CGraphicImage*>(view)->SetOverlayBitmap(frame < answerFrames.size() ? answerFrames[frame].get()
                                                                                    : nullptr);
  } else {
    static constexpr CwTray kTrays[] = {kTrayLightBlue, kTrayGreen, kTrayRed, kTrayNavyBlue, kTrayNavyBlue};
    tile->TakeBitmap(
        skin->Framed(skin->trays[kTrays[static_cast<int>(mark)]].get(), tile->Width(), tile->Height()).release());
  }
  view->Invalidate();
  tile->Invalidate();
  if (mark == TMark::kChosen || mark == TMark::kHint) run_.stepChosenAnswer[s] = index;
}

// --- Frame sets ------------------------------------------------------------------------

void TCwForm::PrepareAnswerFrames(int width, int height) {
  if (!answerFrames.empty() && answerFrames[0] && SizeOf(answerFrames[0].get()) != TSize{width, height})
    FreeAnswerFrames();
  if (answerFrames.empty()) answerFrames.resize(kAnswerFrameCount);
  auto fill = [&](AnswerFrame entry, CwFrame from) {
    std::unique_ptr<CTransBitmap>& slot = answerFrames[static_cast<size_t>(entry)];
    if (!slot) slot = skin->Framed(skin->frames[from].get(), width, height);
  };
  fill(kFrameNormal, kFrameGrey);
  fill(kFrameHovered, kFrameOrange);
  // The judged looks exist once answers are judged: always in the
  // exercise, in the test only after it is closed.
  if (versionCtl == 0 || run_.testClosed) {
    fill(kFrameWrong, kFrameRed);
    fill(kFrameCorrect, kFrameGreen);
    fill(kFrameHint, kFrameNavyBlue);
  } else {
    fill(kFrameChosen, kFrameNavyBlue);
  }
}

void TCwForm::PrepareQuestionFrames(int width, int height) {
  if (!questionFrames.empty() && questionFrames[0] && SizeOf(questionFrames[0].get()) != TSize{width, height})
    FreeQuestionFrames();
  if (questionFrames.empty()) questionFrames.resize(kQuestionFrameCount);
  if (!questionFrames[0]) questionFrames[0] = skin->Framed(skin->frames[kFrameGrey].get(), width, height);
  if (!questionFrames[1]) questionFrames[1] = skin->Framed(skin->frames[kFrameOrange].get(), width, height);
}

void TCwForm::FreeAnswerFrames() { answerFrames.clear(); }

void TCwForm::FreeQuestionFrames() { questionFrames.clear(); }

// --- Clearing a step ------------------------------------------------------------------------

void TCwForm::ClearStep() {
  // The run is over: no advance may come after it.
  advanceTimer.SetEnabled(false);
  ClearStepComponents();
  FreeAnswerFrames();
  FreeQuestionFrames();
}

void TCwForm::ClearStepComponents() {
  helpTag = nullptr;
  // A candidate that goes under the pointer never sees it leave.
  platform::SetCursorShape(platform::CursorShape::Arrow);
  delete questionView;
  questionView = nullptr;
  for (CGraphicComponent* view : answerViews) delete view;
  answerViews.clear();
  delete questionArea;
  questionArea = nullptr;
  for (CGraphicImage* tile : answerTiles) delete tile;
  answerTiles.clear();
  letterTileBitmaps.clear();
  delete answerVideo;
  answerVideo = nullptr;
}

// --- The praise picture -----------------------------------------------------------------------

CGraphicVideoPlayer* TCwForm::QuestionPlayer() const {
  if (!questionView || run_.currentStep < 1 || run_.currentStep > run_.stepCount) return nullptr;
  if (MediaKindOf(run_.stepQuestionMedia[StepIndex()]) != kCwVideo) return nullptr;
  return static_cast<CGraphicVideoPlayer*>(questionView);
}

// The feedback picture lies over the step's players: their videos must not
// be drawn over it while it shows.
void TCwForm::ShowStepVideos(bool visible) {
  if (CGraphicVideoPlayer* player = QuestionPlayer()) player->SetVideoVisible(visible);
  if (answerVideo) static_cast<CGraphicVideoPlayer*>(answerVideo)->SetVideoVisible(visible);
}

void TCwForm::ShowFeedbackPicture(bool good, unsigned duration) {
  if (!praiseImage) return;
  ShowStepVideos(false);
  PochwalaWizTimer.SetInterval(duration);
  praiseImage->SetBitmap(good ? skin->praiseGood.get() : skin->praiseBad.get());
  praiseImage->BringToFront();
  praiseImage->SetVisible(true);
  PochwalaWizTimer.SetEnabled(true);
}
