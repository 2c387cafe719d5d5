// Building, laying out and launching the memory game's panel.
#include "app/shell/PairsPanel.h"

#include <chrono>
#include <thread>

#include "app/shell/BusyCursor.h"
#include "app/shell/FeedbackSounds.h"
#include "app/shell/MainFormUnit.h"
#include "app/shell/MatchingRows.h"
#include "app/shell/PanelControls.h"
#include "app/shell/SkinButton.h"
#include "plugins/common/ExternTab.h"
#include "shared/model/MediaTypeIds.h"
#include "shared/params/MemoryParams.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/ShowMessagesExtended.h"

namespace shell {

namespace {

// Builds the memory game's panel, keeps its board requirement current and launches the exercise.
// The constructor creates the sound box, the matching rows and the board choice, then binds them
// to a parameter object that loads the stored choices into them. Layout places the finished groups
// from top to bottom, and the start button launches with the same parameter object. Design units
// are scaled and cut toward zero, so 10 at scale 0.75 gives 7.
int Cut(double value) { return static_cast<int>(value); }

// The media types a card pair may join, in offer order: picture, narrator,
// photo, onomatopoeia, surroundings.
const std::vector<int32_t> kPairsTypes = {kTypePicture, kTypeNarrator, kTypePhoto, kTypeOnomatopoeia,
                                          kTypeSurroundings};

// A moment for the cursor change to show.
void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

}  // namespace

// The context is moved into context_ in the initialiser list, so the body must read the member and
// not the argument.
PairsPanel::PairsPanel(CGraphicGroup* panel, MatchingRows& matching, Context context, std::unique_ptr<IParams>& params)
    : panel_(panel), rows_(matching), context_(std::move(context)) {
  CAppBitmaps& skin = *context_.skin;
  soundGroup_ = new CGraphicGroup(panel_);
  sound_ = MakeSmallCheck(soundGroup_, skin, 0, true, L"ps");
  soundLabel_ = AddLabelPicture(sound_, skin.lPoch.get());
  sound_->SetChecked(0);

  // Created ahead of the matching rows because the setting is given this button below.
  start_ = MakeSkinButton(panel_, skin.pairsStartButton_n, skin.pairsStartButton_o, skin.pairsStartButton_p,
                          skin.pairsStartButton_d, L"bStart");
  start_->OnClick = [this](TObject*) { StartPairsExercise(); };

  matchingGroup_ = new CGraphicGroup(panel_);
  matching_.SetLabelParent(matchingGroup_);
  rows_.BuildSymmetricMatchingRows(matching_, true, kPairsTypes);
  matching_.AttachButton(start_);
  matching_.messageOwner = &MainMessages();

  // The callback uses params_, which is assigned only further down, so it must not run while the
  // board is being built.
  board_.Build(panel_, skin, [this] { OnBoardSizeMouseUp(); });

  // The caller's params owns the object and params_ merely points at it; the caller must keep it
  // alive as long as this panel can be used.
  auto owned = std::make_unique<CMemoryParams>(context_.settings);
  params_ = owned.get();
  params = std::move(owned);
  // The boxes and the board's radios must exist by now, and the type list is the one the rows were
  // built with.
  params_->Bind(context_.words, *context_.screen, matching_.rowCountBox, &matching_.leftBoxes, &matching_.rightBoxes,
                kPairsTypes, sound_, context_.mediaTypes, context_.database, context_.caller, &skin, board_.radios,
                kOptionsKey);
  params_->Load();
  // Needs the loaded board size: 4 columns by 4 rows ask for 8 combinations and 8 words.
  SetBoardRequirement(matching_, params_->GetColumns(), params_->GetRows());
  SetStandardMediaFolders(params_->mediaFolders);
  params_->taskAdded = context_.taskAdded;
  FeedbackSounds sounds = LoadFeedbackSounds();
  params_->praiseSounds = std::move(sounds.praise);
  params_->errorSounds = std::move(sounds.error);
}

void PairsPanel::Layout() {
  const double sx = context_.screen->scaleX;
  const double sy = context_.screen->scaleY;
  auto X = [sx](double n) { return Cut(n * sx); };
  auto Y = [sy](double n) { return Cut(n * sy); };
  CAppBitmaps& skin = *context_.skin;

  // The sound group, sized from the check box and its label before they
  // are placed.
  const int soundWidth = sound_->Left() + sound_->Width() + soundLabel_->Left() + soundLabel_->Width() + X(10) + X(30);
  const int soundHeight = sound_->Height() + 2 * Y(10);
  soundGroup_->SetBounds(kKeepCoordinate, Y(10), soundWidth, soundHeight);
  soundGroup_->SetBackground(true, skin.ComposeFrame(soundWidth, soundHeight).release(), false, true);
  sound_->SetBounds(X(10), Y(10), kKeepCoordinate, kKeepCoordinate);
  soundLabel_->SetBounds(sound_->Width() + X(30) / 2, sound_->Height() / 2 - soundLabel_->Height() / 2, kKeepCoordinate,
                         kKeepCoordinate);
  // Widened only after the label is placed, since the label's position is taken from the bare box.
  // With the same numbers the label stands at 35 and the box becomes 115 wide.
  sound_->SetBounds(kKeepCoordinate, kKeepCoordinate, sound_->Width() + X(30) / 2 + soundLabel_->Width(),
                    kKeepCoordinate);

  // The rows are laid out first because the group's width then decides its own centring, the sound
  // group's left edge and the board group's layout.
  rows_.LayoutMatchingTypes(matching_, 0);
  matchingGroup_->SetBounds(panel_->Width() / 2 - matchingGroup_->Width() / 2,
                            soundGroup_->Top() + soundGroup_->Height() + Y(10), kKeepCoordinate, kKeepCoordinate);
  soundGroup_->SetBounds(matchingGroup_->Left(), kKeepCoordinate, kKeepCoordinate, kKeepCoordinate);

  board_.Layout(*context_.screen, skin, matchingGroup_->Width());
  CGraphicGroup* sizeGroup = board_.group;
  sizeGroup->SetBounds(panel_->Width() / 2 - sizeGroup->Width() / 2,
                       matchingGroup_->Top() + matchingGroup_->Height() + Y(10), kKeepCoordinate, kKeepCoordinate);
  // Anchored to the panel's bottom, independent of the groups above: a panel 930 high and a button
  // 60 high give top 855 at scale 1.
  start_->SetBounds((panel_->Width() - start_->Width()) / 2, panel_->Height() - start_->Height() - Y(30) / 2,
                    kKeepCoordinate, kKeepCoordinate);
}

// Enables the rows for the current count and recounts, which loading the saved choices does not
// do.
void PairsPanel::Refresh() { rows_.ShowMatchingRows(matching_.rowCountBox); }

void PairsPanel::OnBoardSizeMouseUp() { SetBoardRequirement(matching_, params_->GetColumns(), params_->GetRows()); }

// BeforeStart runs ahead of the patient check, so it also happens when the launch is refused. A
// missing selectedPatient callback counts as no patient. The index and the patient must be set
// before StartPlugin receives the parameters, and the busy cursor object lives until the method
// returns, on the refusal path too.
void PairsPanel::StartPairsExercise() {
  const BusyCursor busy;
  Pause();
  params_->BeforeStart();
  CPacjent* patient = context_.selectedPatient ? context_.selectedPatient() : nullptr;
  if (RefuseLaunchWithoutPatient(patient)) return;
  params_->selectionIndex = SelectionIndex;
  params_->patient = patient;
  StartPlugin(context_, params_);
  Pause();
}

}  // namespace shell
