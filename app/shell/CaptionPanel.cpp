// Building, laying out and launching the caption panel.
#include "app/shell/CaptionPanel.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <thread>

#include "app/shell/BusyCursor.h"
#include "app/shell/FeedbackSounds.h"
#include "app/shell/MainFormUnit.h"
#include "app/shell/MatchingRows.h"
#include "app/shell/PanelControls.h"
#include "app/shell/SkinButton.h"
#include "plugins/common/ExternTab.h"
#include "shared/params/PodpisParams.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicListRow.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/ShowMessagesExtended.h"

namespace shell {

namespace {

// Builds the settings panel of the caption exercise, lays it out and launches the exercise from
// it. The constructor creates the controls, binds them to a CPodpisParams object and loads the
// stored settings; BuildCaptionPanelMedia then adds the label pictures, places the groups from top
// to bottom and loads the feedback sounds. RecountCaptionPanel brings the matching rows up to
// date, and the start button leads to StartCaptionExercise, which completes the same parameters
// and passes them to the plug-in. The parameters belong to the caller, while the panel keeps a
// plain pointer to them.
int Cut(double value) { return static_cast<int>(value); }

// A moment for the cursor change to show.
void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

// The edge is in the parent's coordinates: for siblings it is where the next one can begin, and
// for the parent it is the extent its child needs.
int Bottom(const CGraphicComponent* c) { return c->Top() + c->Height(); }
int Right(const CGraphicComponent* c) { return c->Left() + c->Width(); }

}  // namespace

// `context` is moved into context_ first, so the body must read context_ and not the parameter.
// `matching` is kept by reference and has to outlive the panel.
CaptionPanel::CaptionPanel(CGraphicGroup* panel, MatchingRows& matching, PanelContext context,
                           std::unique_ptr<IParams>& params)
    : panel_(panel), rows_(matching), context_(std::move(context)) {
  CAppBitmaps& skin = *context_.skin;
  const CScreen& screen = *context_.screen;
  praiseGroup_ = MakeOptionGroup(panel_, skin, L"ps", skin.lPoch.get(), praise_);
  advanceGroup_ = MakeOptionGroup(panel_, skin, L"pa", skin.lAutoPrz.get(), advance_);
  words_ = std::make_unique<WordsBlock>(panel_, skin, matching_, 1);

  start_ = MakeSkinButton(panel_, skin.exerciseStartButton_n, skin.exerciseStartButton_o, skin.exerciseStartButton_p,
                          skin.exerciseStartButton_d, L"bStart");
  start_->OnClick = [this](TObject*) { StartCaptionExercise(); };

  matchingGroup_ = new CGraphicGroup(panel_);
  matching_.SetLabelParent(matchingGroup_);
  matching_.AttachButton(start_);
  matching_.SetRequiredWords(1);
  // The main window's box, which darkens the window behind it.
  matching_.messageOwner = &MainMessages();
  matching_.rightSideShown = false;
  rows_.BuildMatchingRows(matching_, true, kExerciseMatchingTypes, kExerciseMatchingTypes, false);

  taskKindGroup_ = new CGraphicGroup(panel_);
  modeBox_ = new CGraphicGroup(taskKindGroup_);
  captioning_ = MakeSmallCheck(modeBox_, skin, 1, true, L"pod");
  arranging_ = MakeSmallCheck(modeBox_, skin, 1, true, L"ukl");
  runBox_ = new CGraphicGroup(taskKindGroup_);
  exercise_ = MakeSmallCheck(runBox_, skin, 1, true, L"cwi");
  test_ = MakeSmallCheck(runBox_, skin, 1, true, L"tes");
  test_->OnChange = [this](TObject*) { OnCaptionTestChange(); };

  // The letter-style radios wear the radio set at the tick's size.
  letterGroup_ = new CGraphicGroup(panel_);
  const TSize tick = PictureSize(skin.cbTickUpCheckedSmall.get());
  handwritten_ = MakeSmallCheck(letterGroup_, skin, 1, false, L"pima");
  printedLower_ = MakeSmallCheck(letterGroup_, skin, 1, false, L"drma");
  printedCapitals_ = MakeSmallCheck(letterGroup_, skin, 1, false, L"drdu");
  for (CGraphicCheckRadio* radio : {handwritten_, printedLower_, printedCapitals_})
    radio->SetBounds(kKeepCoordinate, kKeepCoordinate, tick.cx, tick.cy);

  hintGroup_ = new CGraphicGroup(panel_);
  const wchar_t* const hintNames[3] = {L"pocz", L"srod", L"koni"};
  // The order start, middle, end is shared by the names here, the controls bound below and the
  // captions added during layout. The boxes begin as children of the panel and move into their
  // frames in BuildCaptionPanelMedia.
  for (size_t i = 0; i < hints_.size(); ++i) {
    auto* box = new CGraphicComboBox(panel_);
    box->SetBitmaps(true, skin.combo_back.get(), skin.combo_arrowU.get(), skin.combo_arrowE.get(),
                    skin.combo_arrowD.get());
    box->SetBounds(kKeepCoordinate, kKeepCoordinate, NumberBoxWidth(skin, Cut(40 * screen.scaleX)),
                   Cut(30 * screen.scaleY));
    SetDumpName(box, hintNames[i]);
    SetDumpName(box->DropDownList, hintNames[i]);
    hints_[i] = box;
  }
  // Each box offers 0 to 5, and dataValue carries the number itself beside the text shown.
  for (int n = 0; n <= 5; ++n)
    for (CGraphicComboBox* box : hints_) box->AddItem(std::to_wstring(n), nullptr)->dataValue = n;

  // Ownership goes to the caller through `params`; params_ stays valid only while the caller keeps
  // that object.
  auto owned = std::make_unique<CPodpisParams>(context_.settings);
  params_ = owned.get();
  params = std::move(owned);
  WordsBlock& w = *words_;
  CPodpisParams::Controls controls;
  controls.praise = praise_;
  controls.autoAdvance = advance_;
  controls.keepOrder = w.keepOrder;
  controls.randomOrder = w.randomOrder;
  controls.allWords = w.allWords;
  controls.givenNumber = w.givenNumber;
  controls.wordCount = w.wordCount;
  controls.captioning = captioning_;
  controls.arranging = arranging_;
  controls.exercise = exercise_;
  controls.test = test_;
  controls.printedCapitals = printedCapitals_;
  controls.printedLower = printedLower_;
  controls.handwrittenLower = handwritten_;
  controls.hintStart = hints_[0];
  controls.hintMiddle = hints_[1];
  controls.hintEnd = hints_[2];
  controls.matchingCount = matching_.rowCountBox;
  controls.matchingRows = &matching_.leftBoxes;
  // Gets the same kExerciseMatchingTypes as BuildMatchingRows, so that the settings and the rows
  // on screen speak of the same types. Binding has to come before Load, which needs the controls.
  params_->Bind(context_.words, screen, kExerciseMatchingTypes, context_.mediaTypes, controls, context_.database,
                kOptionsKey);
  params_->skin = &skin;
  params_->caller = context_.caller;
  params_->saveSelectionAsTemplate = context_.saveSelectionAsTemplate;
  params_->taskAdded = context_.taskAdded;
  // The callback holds a plain pointer to the words block, which this panel owns, so it must not
  // be called once the panel is gone.
  params_->panelRefresh = params::BindCallback<&WordsBlock::OnOrderClick>(words_.get());

  // Starting values, set before Load so that stored settings have the last word.
  w.allWords->SetChecked(1);
  w.keepOrder->SetChecked(1);
  praise_->SetChecked(0);
  advance_->SetChecked(0);
  w.wordCount->SetText(L"10");
  params_->Load();
  // Called by hand after loading, so that the words block agrees with the values now in its
  // controls.
  w.OnOrderClick();
  SetStandardMediaFolders(params_->mediaFolders);
}

// A test disables the praise option without changing its tick, so the earlier choice is still
// there when the test is switched off.
void CaptionPanel::OnCaptionTestChange() { praise_->SetEnabled(test_->Checked() != 1); }

// Needs the panel's final width, from which the margins and gaps are worked out. It is meant to
// run once, because it creates label pictures and titles as it goes.
void CaptionPanel::BuildCaptionPanelMedia() {
  CAppBitmaps& skin = *context_.skin;
  const CScreen& screen = *context_.screen;
  auto X = [&](double n) { return Cut(n * screen.scaleX); };
  auto Y = [&](double n) { return Cut(n * screen.scaleY); };
  // The spacings are cut twice, once by the scale and once by the division: at a horizontal scale
  // of 1.28, X(30) is 38, which gives h 19, q 9 and s 12. The vertical gap t comes from the
  // vertical scale instead.
  const int h = X(30) / 2;
  const int q = X(30) / 4;
  const int s = X(30) / 3;
  const int t = Y(30) / 3;
  const int pw = panel_->Width();
  // The top of the next group; after each row it moves to that row's bottom plus t.
  int r = t;
  const int hp = praise_->Height() + 2 * Y(10);

  // Advance and praise: one size for both, from the wider row.
  int rowEnd = 0;
  for (CGraphicCheckRadio* box : {advance_, praise_}) {
    box->SetBounds(X(10), Y(10), kKeepCoordinate, kKeepCoordinate);
    PlaceOptionLabel(box, h, h);
    rowEnd = std::max(rowEnd, X(10) + box->Width() + h);
  }
  for (CGraphicGroup* group : {advanceGroup_, praiseGroup_})
    group->SetBounds(kKeepCoordinate, kKeepCoordinate, rowEnd, hp);

  // The task kind: two boxes of two radios under the title.
  captioning_->SetBounds(X(10), Y(10), kKeepCoordinate, kKeepCoordinate);
  arranging_->SetBounds(X(10), Bottom(captioning_), kKeepCoordinate, kKeepCoordinate);
  exercise_->SetBounds(X(10), Y(10), kKeepCoordinate, kKeepCoordinate);
  test_->SetBounds(X(10), Bottom(exercise_), kKeepCoordinate, kKeepCoordinate);
  // Measured before the loop below adds the labels, so it is the width of the bare radio plus the
  // label gap.
  const int testLabelLeft = test_->Width() + h;
  int lw = 0;
  const std::pair<CGraphicCheckRadio*, CTransBitmap*> kinds[4] = {{captioning_, skin.lPodp.get()},
                                                                  {arranging_, skin.lUkl.get()},
                                                                  {exercise_, skin.lCw.get()},
                                                                  {test_, skin.lTest.get()}};
  for (const auto& [radio, picture] : kinds) {
    AddLabelPicture(radio, picture);
    const bool mode = radio == captioning_ || radio == arranging_;
    PlaceOptionLabel(radio, mode ? q : h, h, true);
    // The widest of the four labels sets the width of both boxes, which therefore come out equal.
    // Child(0) is taken to be the label picture, so nothing may be added to these radios before
    // it.
    lw = std::max(lw, radio->Child(0)->Width());
  }
  CGraphicImage* kindTitle = MakePicture(taskKindGroup_, skin.lRodzZad.get());
  // Both boxes are sized here but placed further down: the title is centred in a width that
  // depends on theirs, and they stand under the title.
  modeBox_->SetBounds(kKeepCoordinate, kKeepCoordinate, testLabelLeft + lw + X(10), Bottom(arranging_) + Y(10));
  runBox_->SetBounds(kKeepCoordinate, kKeepCoordinate, testLabelLeft + lw + X(10), Bottom(test_) + Y(10));
  // Two boxes and three margins, at the left, between them and at the right: boxes of 200 with
  // margins of 10 make 430.
  const int kindWidth = modeBox_->Width() + runBox_->Width() + 3 * X(10);
  taskKindGroup_->SetBounds(kKeepCoordinate, kKeepCoordinate, kindWidth,
                            modeBox_->Height() + kindTitle->Height() + 2 * Y(10));
  kindTitle->SetBounds((kindWidth - kindTitle->Width()) / 2, Y(10), kKeepCoordinate, kKeepCoordinate);
  modeBox_->SetBounds(X(10), Bottom(kindTitle), kKeepCoordinate, kKeepCoordinate);
  runBox_->SetBounds(Right(modeBox_) + X(10), modeBox_->Top(), kKeepCoordinate, kKeepCoordinate);

  // The first row, centred with the gap S; its side margin D holds for
  // every later row.
  const int d = (pw - kindWidth - advanceGroup_->Width() - s) / 2;
  // With pw 900, a task group of 430, an advance group of 258 and s 12, d is 100. The advance
  // group then starts at 100 and the task group at 370, ending at 800 with the same margin of 100.
  taskKindGroup_->SetBounds(s + advanceGroup_->Width() + d, r, kKeepCoordinate, kKeepCoordinate);
  // Centres the two small groups, with t between them, against the height of the task group. For a
  // height of 200, two groups of 60 and t 10, the offset is 35 above and below.
  advanceGroup_->SetBounds(d, r + (taskKindGroup_->Height() - advanceGroup_->Height() - praiseGroup_->Height() - t) / 2,
                           kKeepCoordinate, kKeepCoordinate);
  praiseGroup_->SetBounds(advanceGroup_->Left(), t + Bottom(advanceGroup_), kKeepCoordinate, kKeepCoordinate);
  r = t + Bottom(taskKindGroup_);

  // The words group: equal gaps around and between its two boxes.
  WordsBlock& w = *words_;
  // Has to come first, because the gap g is worked out from the widths of the two boxes.
  w.LayoutBoxes(screen);
  const int g = (pw - 2 * d - w.orderBox->Width() - w.countBox->Width()) / 3;
  w.orderBox->SetBounds(g, w.orderTitle->Height() + Y(10), kKeepCoordinate, kKeepCoordinate);
  w.countBox->SetBounds(Right(w.orderBox) + g, w.wordsTitle->Height() + Y(10), kKeepCoordinate, kKeepCoordinate);
  w.PlaceTitles(screen);
  // The height follows countBox alone, so orderBox must not reach lower than it does.
  w.group->SetBounds(d, r, pw - 2 * d, Bottom(w.countBox) + Y(10));
  r = t + Bottom(w.group);

  // The letter style: two printed styles side by side under the title, the
  // handwritten one centred below them.
  letterTitle_ = MakePicture(letterGroup_, skin.lRodzPis.get());
  const int letterWidth = pw - 2 * d;
  // Two rows of radios under the title, with four margins: above the title, below it, between the
  // rows and at the bottom. The three radios were given one size in the constructor, so the height
  // of printedCapitals_ serves for the handwritten row.
  letterGroup_->SetBounds(d, r, letterWidth,
                          letterTitle_->Height() + 4 * Y(10) + printedLower_->Height() + printedCapitals_->Height());
  letterTitle_->SetBounds((letterWidth - letterTitle_->Width()) / 2, Y(10), kKeepCoordinate, kKeepCoordinate);
  AddLabelPicture(printedLower_, skin.lDrukMale.get());
  PlaceOptionLabel(printedLower_, h, h, true);
  CGraphicImage* capitalsLabel = AddLabelPicture(printedCapitals_, skin.lDrukDuze.get());
  PlaceOptionLabel(printedCapitals_, h, h, true);
  // The right edge lies X(30) left of the middle and the other printed style starts X(30) right of
  // it, so the pair is parted evenly around the centre line.
  printedLower_->SetBounds(letterWidth / 2 - X(30) - printedLower_->Width(), Bottom(letterTitle_) + Y(10),
                           kKeepCoordinate, kKeepCoordinate);
  printedCapitals_->SetBounds(letterWidth / 2 + X(30), printedLower_->Top(), kKeepCoordinate, kKeepCoordinate);
  // This radio has no label yet, so half the width of the capitals label is taken off as well, to
  // leave room for the label added next.
  handwritten_->SetBounds(letterWidth / 2 - handwritten_->Width() / 2 - capitalsLabel->Width() / 2,
                          Bottom(printedLower_) + Y(10), kKeepCoordinate, kKeepCoordinate);
  AddLabelPicture(handwritten_, skin.lPisMale.get());
  PlaceOptionLabel(handwritten_, h, h, true);
  r = t + Bottom(letterGroup_);

  matchingWidth_ = pw - 2 * d;
  rows_.LayoutMatchingTypes(matching_, matchingWidth_);
  // Centred by its own width, and therefore placed after LayoutMatchingTypes has laid out the
  // rows.
  matchingGroup_->SetBounds(pw / 2 - matchingGroup_->Width() / 2, r, kKeepCoordinate, kKeepCoordinate);
  r = t + Bottom(matchingGroup_);

  // The hint group: as wide as the rows above it, three framed boxes spread
  // with equal gaps, each with its caption above it.
  CGraphicImage* hintTitle = MakePicture(hintGroup_, skin.lPodLit.get());
  CGraphicImage* hintSubtitle = MakePicture(hintGroup_, skin.lPozSlo.get());
  CTransBitmap* const captions[3] = {skin.lPocz.get(), skin.lSrod.get(), skin.lKon.get()};
  const int captionHeight = PictureSize(skin.lPocz.get()).cy;
  // The top of the three boxes. With a title of 30, a subtitle of 20, captions of 18 and a margin
  // of 10 it is 78; the captions then start at 60, just where the subtitle ends. The first
  // caption's height stands for all three.
  const int hh = hintTitle->Height() + hintSubtitle->Height() + captionHeight + Y(10);
  std::array<CGraphicImage*, 3> boxes{};
  int boxesWidth = 0;
  for (size_t i = 0; i < hints_.size(); ++i) {
    CGraphicComboBox* combo = hints_[i];
    auto* box = new CGraphicImage(hintGroup_);
    box->SetTransparent(true);
    CGraphicImage* max = MakePicture(box, skin.lMax.get());
    max->SetBounds(X(10), (combo->Height() - max->Height()) / 2 + Y(10), kKeepCoordinate, kKeepCoordinate);
    // Moves the combo box from the panel into its frame, so the coordinates set next are relative
    // to that frame.
    combo->SetParent(box);
    combo->SetBounds(Right(max) + h, Y(10), kKeepCoordinate, kKeepCoordinate);
    box->SetBounds(kKeepCoordinate, hh, Right(combo) + X(10), 2 * Y(10) + combo->Height());
    // The frame is composed once the box has its size, and the box takes the bitmap over.
    box->TakeBitmap(skin.ComposeFrame(box->Width(), box->Height()).release());
    boxes[i] = box;
    boxesWidth += box->Width();
  }
  // The extra 8 keeps each of the four gaps at 2 or more when the boxes are wider than the rows
  // above. With boxes totalling 600, a row width of 700 gives gaps of 25, while a row width of 500
  // makes the group 608 wide with gaps of 2.
  const int x = std::max(pw - 2 * d, boxesWidth + 8);
  const int gap = (x - boxesWidth) / 4;
  int left = gap;
  for (size_t i = 0; i < boxes.size(); ++i) {
    boxes[i]->SetBounds(left, kKeepCoordinate, kKeepCoordinate, kKeepCoordinate);
    left = Right(boxes[i]) + gap;
    CGraphicImage* caption = MakePicture(hintGroup_, captions[i]);
    caption->SetBounds(boxes[i]->Left() + (boxes[i]->Width() - caption->Width()) / 2, hh - captionHeight,
                       kKeepCoordinate, kKeepCoordinate);
  }
  const int boxHeight = boxes[0]->Height();
  hintGroup_->SetBounds(d, r, x, hh + boxHeight + Y(10));
  hintTitle->SetBounds((x - hintTitle->Width()) / 2, Y(10), kKeepCoordinate, kKeepCoordinate);
  hintSubtitle->SetBounds((x - hintSubtitle->Width()) / 2, hintTitle->Height() + Y(10), kKeepCoordinate,
                          kKeepCoordinate);

  // The start button right-aligned with the rows, bottom-aligned with the
  // hint group.
  // Below the hint group instead when the group reaches under it.
  const int startLeft = pw - start_->Width() - d;
  const int startTop =
      Right(hintGroup_) + X(10) > startLeft ? t + Bottom(hintGroup_) : Bottom(hintGroup_) - start_->Height();
  start_->SetBounds(startLeft, startTop, kKeepCoordinate, kKeepCoordinate);

  // Framing comes last, when the listed groups have their final sizes; a group resized after this
  // would no longer fit its frame.
  FrameGroups(skin, {praiseGroup_, advanceGroup_, w.countBox, w.orderBox, w.group, modeBox_, runBox_, taskKindGroup_,
                     letterGroup_, hintGroup_});

  FeedbackSounds sounds = LoadFeedbackSounds();
  // The sounds are moved into the parameters, so an exercise has its praise and error sounds only
  // after this method has run.
  params_->praiseSounds = std::move(sounds.praise);
  params_->errorSounds = std::move(sounds.error);
}

void CaptionPanel::RecountCaptionPanel() {
  // The rows are matched to the count box first, so that the recount works on the rows now in use.
  rows_.ShowMatchingRows(matching_.rowCountBox);
  rows_.Recount(matching_);
}

void CaptionPanel::StartCaptionExercise() {
  // Its destructor brings the arrow back on each way out, including the early return below and an
  // exception.
  const BusyCursor busy;
  Pause();
  // Without a hook the patient is null, the same as when nobody is selected.
  CPacjent* patient = context_.selectedPatient ? context_.selectedPatient() : nullptr;
  // A refusal returns before the parameters are touched, so they keep the state of the previous
  // run.
  if (RefuseLaunchWithoutPatient(patient)) return;
  params_->selectionIndex = SelectionIndex;
  params_->patient = patient;
  // Runs after the selection index and the patient have been set, so the words are prepared for
  // the current choice.
  params_->PrepareWords(true);
  // Always a new free-practice run, asked about saving at its end.
  params_->taskId = -1;
  params_->noSaveQuestion = false;
  StartPlugin(context_, params_);
  Pause();
}

}  // namespace shell
