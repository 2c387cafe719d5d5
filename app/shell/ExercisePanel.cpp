// Building, laying out and launching the exercise and test panels.
#include "app/shell/ExercisePanel.h"

#include <algorithm>
#include <string>

#include "app/shell/Eventfunctions.h"
#include "app/shell/FeedbackSounds.h"
#include "app/shell/MainFormUnit.h"
#include "app/shell/MatchingRows.h"
#include "app/shell/PanelControls.h"
#include "app/shell/SkinButton.h"
#include "plugins/common/ExternTab.h"
#include "shared/model/MediaTypeIds.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/ControlValues.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/ShowMessagesExtended.h"

namespace shell {

const std::vector<int32_t> kExerciseMatchingTypes = {
    kTypeCaption,      kTypePicture,   kTypePhoto,     kTypeNarrator, kTypeSurroundings,
    kTypeOnomatopoeia, kTypePhonogest, kTypeSignVideo, kTypeScene,    kTypeLetters};

namespace {

// Also the value an unreadable choice count falls back to.
constexpr int32_t kMinChoices = 2;
constexpr int32_t kMaxChoices = 15;

// Drops the fraction, so each scaled length is cut on its own: 10 at a scale of 1.25 gives 12.
int Cut(double value) { return static_cast<int>(value); }

}  // namespace

// The controls come first because the settings object is bound to them; then the defaults, the
// stored values and, in exercise mode, the feedback sounds. The context argument is moved from
// here, so the body reads context_ only.
ExercisePanel::ExercisePanel(CGraphicGroup* panel, MatchingRows& matching, PanelContext context, Mode mode,
                             std::unique_ptr<IParams>& params)
    : panel_(panel), rows_(matching), context_(std::move(context)), mode_(mode) {
  CAppBitmaps& skin = *context_.skin;
  const bool exercise = mode_ == Mode::kExercise;
  // In test mode praiseGroup_ and praise_ stay null, and the layout has to check them before use.
  if (exercise) praiseGroup_ = MakeOptionGroup(panel_, skin, L"poch", skin.lPoch.get(), praise_);
  advanceGroup_ = MakeOptionGroup(panel_, skin, L"aPrz", skin.lAutoPrz.get(), advance_);
  words_ = std::make_unique<WordsBlock>(panel_, skin, matching_, 2);

  choicesGroup_ = new CGraphicGroup(panel_);
  choicesTitle_ = MakePicture(choicesGroup_, skin.lLiczbWyb.get());
  choiceMinus_ =
      MakeSkinButton(choicesGroup_, skin.bMinus_n, skin.bMinus_o, skin.bMinus_p, skin.bMinus_d, L"bMinusWyb");
  choicePlus_ = MakeSkinButton(choicesGroup_, skin.bPlus_n, skin.bPlus_o, skin.bPlus_p, skin.bPlus_d, L"bPlusWyb");
  // Both buttons, typing and leaving the edit share one handler, which tells them apart by the
  // sender. The handlers capture this, so the panel must stay at its address while its controls
  // live.
  for (CGraphicButton* button : {choiceMinus_, choicePlus_})
    button->OnClick = [this](TObject* sender) { OnChoiceCountChange(sender); };
  choiceBackground_ = new CGraphicGroup(choicesGroup_);
  choiceBackground_->SetBackground(true, skin.tloSekundy.get(), true, false);
  choiceCount_ = new CGraphicEdit(choiceBackground_);
  SetDumpName(choiceCount_, L"lWyb");
  // This filter only keeps letters and signs out; the range of 2 to 15 is kept by
  // OnChoiceCountChange.
  choiceCount_->OnFilterInput = FilterDigits;
  choiceCount_->OnChange = [this](TObject* sender) { OnChoiceCountChange(sender); };
  choiceCount_->OnExit = [this](TObject* sender) { OnChoiceCountChange(sender); };
  // Without a border and a fill of its own, the edit lets the picture of choiceBackground_ show as
  // its frame.
  choiceCount_->SetBorderWidth(0);
  choiceCount_->SetTransparent(true);
  choiceCount_->SetAlignment(kAlignCenter | kAlignMiddle);
  choiceCount_->Font.SetStyle(L"square.label");
  choiceCount_->SetMaxLength(2);

  start_ = MakeSkinButton(panel_, skin.exerciseStartButton_n, skin.exerciseStartButton_o, skin.exerciseStartButton_p,
                          skin.exerciseStartButton_d, L"bStart");
  start_->OnClick = [this](TObject*) { StartExercise(); };

  matchingGroup_ = new CGraphicGroup(panel_);
  matching_.SetLabelParent(matchingGroup_);
  // After the start button has its click: the check runs it when there is
  // enough material.
  matching_.AttachButton(start_);
  matching_.SetRequiredWords(2);
  matching_.messageOwner = &MainMessages();
  rows_.BuildSymmetricMatchingRows(matching_, true, kExerciseMatchingTypes);

  auto owned = std::make_unique<CCwiczeniaParams>(context_.settings);
  // The caller's slot becomes the owner; params_ is a plain pointer and is good only as long as
  // the slot keeps this object.
  params_ = owned.get();
  params = std::move(owned);
  params_->mode = exercise ? 0 : 1;
  WordsBlock& w = *words_;
  params_->Bind(*context_.screen, &skin, context_.database, matching_.rowCountBox, &matching_.leftBoxes,
                &matching_.rightBoxes, choiceCount_, w.allWords, w.givenNumber, w.wordCount, w.keepOrder, w.randomOrder,
                praise_, advance_, kOptionsKey);
  params_->saveSelectionAsTemplate = context_.saveSelectionAsTemplate;
  params_->panelRefresh = params::BindCallback<&WordsBlock::OnOrderClick>(words_.get());
  params_->taskAdded = context_.taskAdded;

  // The defaults go in before Load, so that stored values replace them and not the other way
  // round: all words, kept order, no praise, no automatic advance, 8 choices and 10 words.
  w.allWords->SetChecked(1);
  w.keepOrder->SetChecked(1);
  if (praise_) praise_->SetChecked(0);
  advance_->SetChecked(0);
  choiceCount_->SetText(L"8");
  w.wordCount->SetText(L"10");
  params_->Load();
  // Run by hand once, since Load may have changed the order boxes that this handler follows.
  w.OnOrderClick();

  SetStandardMediaFolders(params_->mediaFolders);
  // Test mode gives no feedback, so its sound lists are not filled.
  if (!exercise) return;
  FeedbackSounds sounds = LoadFeedbackSounds();
  params_->praiseSounds = std::move(sounds.praise);
  params_->errorSounds = std::move(sounds.error);
}

void ExercisePanel::OnChoiceCountChange(TObject* sender) {
  const UnicodeString text = choiceCount_->GetText();
  // An empty text or a "1" may be the start of "12", so it stands while the user is typing. Once
  // the edit is no longer being edited it becomes 2, and a button click that finds such a text
  // does not step further.
  if (text.empty() || text == L"1") {
    if (!IsEditing(choiceCount_)) choiceCount_->SetText(L"2");
    return;
  }
  int32_t n = params::StrToIntDef(text, kMinChoices);
  if (sender == choicePlus_) ++n;
  if (sender == choiceMinus_) --n;
  // Stepping past an end stays on it: plus at 15 gives 16 and is cut to 15, minus at 2 gives 1 and
  // goes back to 2. A typed "99" becomes 15 and a "0" becomes 2. Running again on the result with
  // the edit as sender changes nothing.
  choiceCount_->SetText(std::to_wstring(std::clamp(n, kMinChoices, kMaxChoices)));
}

void ExercisePanel::LayoutChoicesGroup() {
  const double sx = context_.screen->scaleX;
  const int x10 = Cut(10 * sx);
  const int y10 = Cut(10 * context_.screen->scaleY);
  const int bw = choiceBackground_->Width();
  const int bh = choiceBackground_->Height();
  const int pw = choicePlus_->Width();
  // The wider of the button row and the title decides, each with its margins. At scale 1 a count
  // box of 60, buttons of 30 and a title of 100 give max(140, 120) + 70 = 210. The minus button is
  // taken to be as wide as the plus button.
  const int width = Cut(std::max(bw + 2 * pw + 2 * x10, choicesTitle_->Width() + 2 * x10) + 70 * sx);
  // Only the size is set here; Layout places the group, and needs this size to do so.
  choicesGroup_->SetBounds(kKeepCoordinate, kKeepCoordinate, width, choicesTitle_->Height() + bh + 2 * y10);
  choicesTitle_->SetBounds((width - choicesTitle_->Width()) / 2, y10, kKeepCoordinate, kKeepCoordinate);
  const int titleBottom = choicesTitle_->Top() + choicesTitle_->Height();
  // The row is centred as a whole: with the widths above, minus starts at (210 - 120) / 2 = 45,
  // the count box at 75 and plus at 135. Each button is centred on the height of the count box.
  choiceMinus_->SetBounds((width - bw - 2 * pw) / 2, titleBottom + (bh - choiceMinus_->Height()) / 2, kKeepCoordinate,
                          kKeepCoordinate);
  choiceBackground_->SetBounds(choiceMinus_->Left() + choiceMinus_->Width(), titleBottom, kKeepCoordinate,
                               kKeepCoordinate);
  choicePlus_->SetBounds(choiceBackground_->Left() + bw, titleBottom + (bh - choicePlus_->Height()) / 2,
                         kKeepCoordinate, kKeepCoordinate);
  FillEditBackground(choiceCount_, choiceBackground_);
}

// Works from the top down, since each row's top comes from the bottom of the one above. The first
// row is placed twice: centred at first, to fix its tops and heights, and at the end moved
// sideways to the edges of the words group, whose width is not known before.
void ExercisePanel::Layout() {
  const CScreen& screen = *context_.screen;
  auto X = [&](double n) { return Cut(n * screen.scaleX); };
  auto Y = [&](double n) { return Cut(n * screen.scaleY); };
  const int h = X(30) / 2;
  const int t = Y(30) / 3;
  const int pw = panel_->Width();

  // The option groups: one size for both, from the wider row.
  int rowEnd = 0;
  for (CGraphicCheckRadio* box : {praise_, advance_}) {
    if (!box) continue;
    box->SetBounds(X(10), Y(10), kKeepCoordinate, kKeepCoordinate);
    PlaceOptionLabel(box, h, h);
    // Measured after the label is placed; the wider of the two rows then sets the width of both
    // groups.
    rowEnd = std::max(rowEnd, X(10) + box->Width() + h);
  }
  const int optionHeight = advance_->Height() + 2 * Y(10);
  for (CGraphicGroup* group : {praiseGroup_, advanceGroup_})
    if (group) group->SetBounds(kKeepCoordinate, kKeepCoordinate, rowEnd, optionHeight);

  LayoutChoicesGroup();
  // The first row: the option column and the choices, centred together.
  const int leftWidth = praiseGroup_ ? praiseGroup_->Width() : advanceGroup_->Width();
  // Of this position only the top lasts; the left edge is set again once the words group is
  // placed.
  advanceGroup_->SetBounds((pw - leftWidth - choicesGroup_->Width() - X(30)) / 2, t, kKeepCoordinate, kKeepCoordinate);
  choicesGroup_->SetBounds(advanceGroup_->Left() + advanceGroup_->Width() + X(30), advanceGroup_->Top(),
                           kKeepCoordinate, kKeepCoordinate);
  // The praise group ends level with the bottom of the choices while the advance group starts
  // level with their top.
  if (praiseGroup_)
    praiseGroup_->SetBounds(kKeepCoordinate, choicesGroup_->Top() + choicesGroup_->Height() - praiseGroup_->Height(),
                            kKeepCoordinate, kKeepCoordinate);
  const int r2 = t + choicesGroup_->Top() + choicesGroup_->Height();

  // The words group: the order box, then the count box right of it.
  WordsBlock& w = *words_;
  w.LayoutBoxes(screen);
  // Each box starts below its own title's height; the titles are placed afterwards, when the boxes
  // have their positions.
  w.orderBox->SetBounds(X(10), Y(10) + w.orderTitle->Height(), kKeepCoordinate, kKeepCoordinate);
  w.countBox->SetBounds(w.orderBox->Left() + w.orderBox->Width(), Y(10) + w.wordsTitle->Height(), kKeepCoordinate,
                        kKeepCoordinate);
  w.PlaceTitles(screen);
  // Never narrower than the first row, which is aligned with it below:
  // a narrower group would pull the choices over the option groups.
  const int firstRow = leftWidth + X(30) + choicesGroup_->Width();
  // For example, with a left column of 300, a gap of 30 and choices of 210 the first row is 540
  // wide; boxes that need only 490 still get a group of 540.
  const int wordsWidth = std::max(w.countBox->Left() + w.countBox->Width() + X(10), firstRow);
  w.group->SetBounds((pw - wordsWidth) / 2, r2, wordsWidth, w.countBox->Top() + w.countBox->Height() + Y(10));
  const int r3 = t + w.group->Top() + w.group->Height();

  // The rows are laid out before the group is centred, because the centring reads the group's
  // width.
  rows_.LayoutMatchingTypes(matching_, 0);
  matchingGroup_->SetBounds(pw / 2 - matchingGroup_->Width() / 2, r3, kKeepCoordinate, kKeepCoordinate);
  // Tied to the panel's bottom edge and not to the rows above it, so the button does not move with
  // the number of rows.
  start_->SetBounds((pw - start_->Width()) / 2, panel_->Height() - start_->Height() - Y(30) / 2, kKeepCoordinate,
                    kKeepCoordinate);

  // The first row aligned with the words group, the choices on its right.
  if (praiseGroup_) praiseGroup_->SetBounds(w.group->Left(), kKeepCoordinate, kKeepCoordinate, kKeepCoordinate);
  advanceGroup_->SetBounds(w.group->Left(), kKeepCoordinate, kKeepCoordinate, kKeepCoordinate);
  // The right edges meet. In a panel of 1000 the words group of 540 starts at 230 and the choices
  // at 230 + 540 - 210 = 560, just the gap of 30 past a left column that ends at 530.
  choicesGroup_->SetBounds(w.group->Left() + w.group->Width() - choicesGroup_->Width(), kKeepCoordinate,
                           kKeepCoordinate, kKeepCoordinate);

  CAppBitmaps& skin = *context_.skin;
  // The frames come last, when the groups have their final sizes. The praise group goes separately
  // because it is null in test mode.
  if (praiseGroup_) FrameGroups(skin, {praiseGroup_});
  FrameGroups(skin, {advanceGroup_, choicesGroup_, w.countBox, w.orderBox, w.group});
}

void ExercisePanel::Refresh() { rows_.ShowMatchingRows(matching_.rowCountBox); }

void ExercisePanel::StartExercise() {
  // Without a callback the patient counts as null, and the launch is refused before any setting is
  // touched.
  CPacjent* patient = context_.selectedPatient ? context_.selectedPatient() : nullptr;
  if (RefuseLaunchWithoutPatient(patient)) return;
  // The settings object is used again for each launch, so the words, the pair index, the patient
  // and the count are taken afresh every time.
  params_->selectedWords = CSlowoExtended::GetSelectedWords();
  params_->SetWordMap(SelectionIndex);
  params_->patient = patient;
  // Always a new free-practice run, whatever task was continued before.
  params_->continueFlag = 0;
  params_->taskId = -1;
  params_->SetTaskView(nullptr);
  params_->chosenWordCount = matching_.GetChosenWords();
  // Last, because the plug-in is started with the values set above.
  StartPlugin(context_, params_);
}

}  // namespace shell
