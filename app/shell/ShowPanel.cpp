// Building, laying out and launching the show panel.
#include "app/shell/ShowPanel.h"

#include <string>

#include "app/shell/PanelControls.h"
#include "app/shell/SkinButton.h"
#include "plugins/common/ExternTab.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/PokazParams.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicGroup.h"

namespace shell {

namespace {

// Drops the fraction, so a scaled coordinate rounds towards zero: 15 at scale 1.25 is 18.75 and
// gives 18.
int Cut(double value) { return static_cast<int>(value); }

}  // namespace

// The controls are made first, then the settings object that is bound to them, and only after
// loading are the switches and the edit brought into line with it. The click and change handlers
// capture this object, so it must stay at its address while the controls can still fire.
ShowPanel::ShowPanel(CGraphicGroup* panel, CAppBitmaps& skin, CScreen& screen, CMainParams* settings,
                     THmSlowaExt* words, IExternTab* plugin, TForm* caller, std::unique_ptr<IParams>& params)
    : panel_(panel), screen_(screen), plugin_(plugin), caller_(caller) {
  start_ = MakeSkinButton(panel_, skin.showStartButton_n, skin.showStartButton_o, skin.showStartButton_p,
                          skin.showStartButton_d, L"bStart");
  start_->OnClick = [this](TObject*) { StartShowExercise(); };

  group_ = new CGraphicGroup(panel_);
  group_->SetBackground(true, skin.showPanelBackground.get(), true, false);
  manual_ = MakeSmallCheck(group_, skin, 1, true, L"rs");
  automatic_ = MakeSmallCheck(group_, skin, 1, true, L"as");
  // The handler reads the seconds set through the panel when it runs, so it sees the controls that
  // are created further down.
  automatic_->OnChange = [this](TObject*) { UpdateShowSecondsControls(automatic_, seconds_); };

  seconds_.minus = MakeSkinButton(group_, skin.bMinus_n, skin.bMinus_o, skin.bMinus_p, skin.bMinus_d, L"bMinus");
  seconds_.plus = MakeSkinButton(group_, skin.bPlus_n, skin.bPlus_o, skin.bPlus_p, skin.bPlus_d, L"bPlus");
  seconds_.field = MakeSecondsField(group_, skin);
  seconds_.edit = new CGraphicEdit(group_);
  seconds_.edit->SetTransparent(true);
  SetDumpName(seconds_.edit, L"psek");

  // The caller's pointer takes ownership and frees whatever it held before. The raw pointer kept
  // here stays valid because the move transfers the object without relocating it, but it dangles
  // once the caller resets that slot.
  auto owned = std::make_unique<CPokazParams>(settings);
  params_ = owned.get();
  params = std::move(owned);
  // This must come before the binding, which copies the set together with this function. The
  // closure holds the settings pointer itself, so edits and steps write straight into the object
  // given to the plug-in.
  seconds_.value = [p = params_] { return &p->seconds; };
  BindSecondsControls(seconds_);

  params_->Bind(manual_, automatic_, words, &screen, &skin, kOptionsKey);
  params_->Load();
  params_->pictureFolder = L"data\\obr\\";
  params_->photoFolder = L"data\\zd\\";
  params_->thirdPictureFolder = L"data\\pic\\";
  params_->letterPictureFolder = L"data\\pal\\";
  params_->narratorFolder = L"data\\lek\\";
  params_->surroundingsFolder = L"data\\oto\\";
  params_->onomatopoeiaFolder = L"data\\ono\\";
  params_->phonogestureFolder = L"data\\fon\\";
  params_->sceneFolder = L"data\\sce\\";
  // The loaded state is applied explicitly here, so the first display does not depend on the radio
  // reporting a change during loading.
  UpdateShowSecondsControls(automatic_, seconds_);
  seconds_.edit->SetText(std::to_wstring(params_->seconds));
}

// Positions inside the group are given in unscaled units and multiplied by the screen's scale. The
// edit is placed before the buttons and its field, which take their places from its bounds.
void ShowPanel::Layout(int gapY) {
  const double sx = screen_.scaleX;
  const double sy = screen_.scaleY;
  auto X = [sx](double n) { return Cut(n * sx); };
  auto Y = [sy](double n) { return Cut(n * sy); };

  start_->SetBounds((panel_->Width() - start_->Width()) / 2,
                    Cut(panel_->Height() - start_->Height() - Y(30) * sy * 0.5), kKeepCoordinate, kKeepCoordinate);
  // Each radio covers its caption in the picture's mode box; the seconds
  // edit stands in the box beside it.
  manual_->SetBounds(X(15), Y(15), X(166), kKeepCoordinate);
  automatic_->SetBounds(X(15), Y(45), X(166), kKeepCoordinate);
  CGraphicEdit* edit = seconds_.edit;
  // At a horizontal scale of 1.5 the left edge is 370.5, cut to 370, and the width is 105.
  edit->SetBounds(X(247), Y(20), X(70), Y(47));
  CGraphicButton* minus = seconds_.minus;
  CGraphicButton* plus = seconds_.plus;
  // The buttons touch the edit on either side and share its vertical middle. At scale 1 the edit
  // spans 247 to 317, so a minus 40 wide starts at 207 and the plus starts at 317.
  minus->SetBounds(edit->Left() - minus->Width(), edit->Top() + edit->Height() / 2 - minus->Height() / 2,
                   kKeepCoordinate, kKeepCoordinate);
  plus->SetBounds(edit->Left() + edit->Width(), edit->Top() + edit->Height() / 2 - plus->Height() / 2, kKeepCoordinate,
                  kKeepCoordinate);
  edit->Font.SetStyle(L"square.label");
  edit->SetAlignment(kAlignCenter | kAlignMiddle);
  PlaceSecondsField(seconds_);
  group_->SetBounds(panel_->Width() / 2 - group_->Width() / 2, gapY, kKeepCoordinate, kKeepCoordinate);
}

// The shared selection is read only at the moment of the call, so this has to be called again
// after the selection changes.
void ShowPanel::Refresh() { start_->SetEnabled(CSlowoExtended::selectionHead != nullptr); }

void ShowPanel::StartShowExercise() {
  // Collecting at the click gives the plug-in the selection as it is now, not as it was when the
  // panel was built. Without a plug-in the words are collected but nothing starts.
  params_->CollectSelectedWords();
  if (plugin_) plugin_->Start(caller_, params_);
}

}  // namespace shell
