// Building, laying out and launching the choose panel.
#include "app/shell/ChoosePanel.h"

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
#include "shared/params/ChooseParams.h"
#include "shared/params/FillNumberComboBox.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicListRow.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/ShowMessagesExtended.h"

namespace shell {

namespace {

// Sets up the choose exercise's settings panel and starts the exercise from it. The constructor
// creates the controls, binds them to a new settings object and loads it; the layout step then
// places everything, each group measured from the one before. While the panel is in use, a change
// of board size refills the list of odd tile counts. The start button completes the settings with
// the current patient and selection and passes them to the plug-in.
int Cut(double value) { return static_cast<int>(value); }

// Picture, narrator, photo, onomatopoeia, surroundings.
const std::vector<int32_t> kChooseTypes = {kTypePicture, kTypeNarrator, kTypePhoto, kTypeOnomatopoeia,
                                           kTypeSurroundings};

// Yields for at least a millisecond; the launch does so before it looks up the patient and again
// after the plug-in call.
void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

}  // namespace

// The settings object ends up in the caller's slot params, and the panel keeps only a plain
// pointer to it. The slot must hold that object for as long as the panel is used. The context
// parameter is moved from, so the body reads context_ instead.
ChoosePanel::ChoosePanel(CGraphicGroup* panel, MatchingRows& matching, PanelContext context,
                         std::unique_ptr<IParams>& params)
    : panel_(panel), rows_(matching), context_(std::move(context)) {
  CAppBitmaps& skin = *context_.skin;
  const CScreen& screen = *context_.screen;
  praiseGroup_ = MakeOptionGroup(panel_, skin, L"ps", skin.lPoch.get(), praise_);
  praise_->SetChecked(0);

  start_ = MakeSkinButton(panel_, skin.pairsStartButton_n, skin.pairsStartButton_o, skin.pairsStartButton_p,
                          skin.pairsStartButton_d, L"bStart");
  // The handler captures this, so the panel must stay at its address for as long as the button can
  // be clicked.
  start_->OnClick = [this](TObject*) { StartChooseExercise(); };

  // The right column is built, saved and loaded, but never shown.
  matchingGroup_ = new CGraphicGroup(panel_);
  matching_.SetLabelParent(matchingGroup_);
  matching_.rightSideShown = false;
  // Both columns offer the same media types. The label parent and the hidden right side are set
  // beforehand because the builder gets them through matching_.
  rows_.BuildMatchingRows(matching_, true, kChooseTypes, kChooseTypes, false);
  matching_.AttachButton(start_);
  // The main window's box, which darkens the window behind it.
  matching_.messageOwner = &MainMessages();

  // The callback uses params_, which is assigned only further down, so it must not run before the
  // constructor is done.
  board_.Build(panel_, skin, [this] { OnChooseBoardSizeMouseUp(); });

  oddGroup_ = new CGraphicGroup(panel_);
  oddTiles_ = new CGraphicComboBox(oddGroup_);
  SetDumpName(oddTiles_, L"lini");
  SetDumpName(oddTiles_->DropDownList, L"lini");
  oddTiles_->SetBounds(kKeepCoordinate, kKeepCoordinate, NumberBoxWidth(skin, Cut(60 * screen.scaleX)),
                       Cut(30 * screen.scaleY));
  oddTiles_->SetBitmaps(true, skin.combo_back.get(), skin.combo_arrowU.get(), skin.combo_arrowE.get(),
                        skin.combo_arrowD.get());
  CTransBitmap* const bars[6] = {skin.suwak1.get(),      skin.suwak1light.get(), skin.suwak2.get(),
                                 skin.suwak2light.get(), skin.suwak3.get(),      skin.suwak3light.get()};
  oddTiles_->SetListScrollBar(24, static_cast<TColor>(0xCEA234), static_cast<TColor>(0xF6CF6D), 1, bars);
  oddTiles_->Font.SetStyle(L"typyDopasowan.combobox");
  oddLabel_ = MakePicture(oddGroup_, skin.lLiNiepasujace.get());

  // The plain pointer is taken before the move, which leaves owned empty.
  auto owned = std::make_unique<CChooseParams>(context_.settings);
  params_ = owned.get();
  params = std::move(owned);
  // Binding hands over the controls, including the addresses of the two box lists, so the rows,
  // the board and the odd tiles box must exist by now. It comes before Load, which has no other
  // access to them.
  params_->Bind(context_.words, screen, matching_.rowCountBox, &matching_.leftBoxes, &matching_.rightBoxes,
                kChooseTypes, praise_, context_.mediaTypes, context_.database, context_.caller, &skin, board_.radios,
                oddTiles_, kOptionsKey);
  params_->Load();
  // Runs after Load, so the folders it sets stand over anything loading put there.
  SetStandardMediaFolders(params_->mediaFolders);
  params_->taskAdded = context_.taskAdded;
  matching_.SetRequiredCombinations(0);
  matching_.SetRequiredWords(2);
  FeedbackSounds sounds = LoadFeedbackSounds();
  params_->praiseSounds = std::move(sounds.praise);
  params_->errorSounds = std::move(sounds.error);
}

// Meant to run once per panel: the praise box is widened to take in its label, and a second run
// would count the label twice in the group's width.
void ChoosePanel::LayoutChoosePanel() {
  const CScreen& screen = *context_.screen;
  auto X = [&](double n) { return Cut(n * screen.scaleX); };
  auto Y = [&](double n) { return Cut(n * screen.scaleY); };
  CAppBitmaps& skin = *context_.skin;
  const int pw = panel_->Width();
  CGraphicComponent* praiseLabel = praise_->Child(0);

  // The praise group, sized before its check box and label are placed.
  const int praiseWidth =
      praise_->Left() + praise_->Width() + praiseLabel->Left() + praiseLabel->Width() + X(10) + X(30);
  // The added 40 are a left margin of 10, a gap of 15 and a right margin of 15. With a box 30 wide
  // and a label 100 wide, both starting at 0, the group is 170 wide and the label ends at 155.
  praiseGroup_->SetBounds(kKeepCoordinate, Y(10), praiseWidth, praise_->Height() + 2 * Y(10));
  FrameGroups(skin, {praiseGroup_});
  praise_->SetBounds(X(10), Y(10), kKeepCoordinate, kKeepCoordinate);
  // The label is a child of the check box, so its position is relative to the box and not to the
  // group.
  praiseLabel->SetBounds(praise_->Width() + X(30) / 2, praise_->Height() / 2 - praiseLabel->Height() / 2,
                         kKeepCoordinate, kKeepCoordinate);
  // Without the extra width the label would lie beyond the right edge of its parent.
  praise_->SetBounds(kKeepCoordinate, kKeepCoordinate, praise_->Width() + X(30) / 2 + praiseLabel->Width(),
                     kKeepCoordinate);

  rows_.LayoutMatchingTypes(matching_, 0);
  // The matching group takes its top from the praise group, and the praise group takes its left
  // edge from the centred matching group. That is why the praise group is placed in two steps.
  matchingGroup_->SetBounds(pw / 2 - matchingGroup_->Width() / 2, praiseGroup_->Top() + praiseGroup_->Height() + Y(10),
                            kKeepCoordinate, kKeepCoordinate);
  praiseGroup_->SetBounds(matchingGroup_->Left(), Y(10), kKeepCoordinate, kKeepCoordinate);

  // The board is laid out to the matching group's width first, since centring it needs its final
  // width.
  board_.Layout(screen, skin, matchingGroup_->Width());
  CGraphicGroup* boardGroup = board_.group;
  boardGroup->SetBounds(pw / 2 - boardGroup->Width() / 2, matchingGroup_->Top() + matchingGroup_->Height() + Y(10),
                        kKeepCoordinate, kKeepCoordinate);
  // Tied to the panel's bottom edge, not to the groups above: a button 60 high on a panel of 800
  // starts at 725.
  start_->SetBounds((pw - start_->Width()) / 2, panel_->Height() - start_->Height() - Y(30) / 2, kKeepCoordinate,
                    kKeepCoordinate);

  // The odd tiles: the label and the box centred together on their group.
  oddGroup_->SetBounds(boardGroup->Left(), boardGroup->Top() + boardGroup->Height() + Y(10), boardGroup->Width(),
                       X(100));
  FrameGroups(skin, {oddGroup_});
  const int gw = oddGroup_->Width();
  const int gh = oddGroup_->Height();
  // In a group 600 wide, a label of 200 and a box of 60 put the label at 170 and the box at 380,
  // the gap of 10 being added after the halving.
  oddLabel_->SetBounds(gw / 2 - (oddLabel_->Width() + oddTiles_->Width()) / 2, gh / 2 - oddLabel_->Height() / 2,
                       kKeepCoordinate, kKeepCoordinate);
  oddTiles_->SetBounds(oddLabel_->Left() + oddLabel_->Width() + X(10), gh / 2 - oddTiles_->Height() / 2,
                       kKeepCoordinate, kKeepCoordinate);
}

void ChoosePanel::RecountChoosePanel() {
  rows_.ShowMatchingRows(matching_.rowCountBox);
  rows_.Recount(matching_);
}

// The board size decides how many odd tiles can be offered, so the list is filled again after each
// change. The launch does not rely on a selection surviving this.
void ChoosePanel::OnChooseBoardSizeMouseUp() { FillNumberComboBox(oddTiles_, params_->OddTilesOffered()); }

void ChoosePanel::StartChooseExercise() {
  const BusyCursor busy;
  Pause();
  // An unset callback counts as no patient. The refusal comes before any setting is touched, so a
  // refused launch leaves the settings as they were.
  CPacjent* patient = context_.selectedPatient ? context_.selectedPatient() : nullptr;
  if (RefuseLaunchWithoutPatient(patient)) return;
  // A negative index means nothing is selected. The settings object is bound to this box, so the
  // first entry is chosen before BeforeStart runs.
  if (oddTiles_->ItemIndex() < 0) oddTiles_->SetItemIndex(0);
  params_->BeforeStart();
  // Selection and patient are copied at each launch, not when the panel is built, so the plug-in
  // gets the ones current at the click. Both must be set before StartPlugin.
  params_->selectionIndex = SelectionIndex;
  params_->patient = patient;
  StartPlugin(context_, params_);
  Pause();
}

}  // namespace shell
