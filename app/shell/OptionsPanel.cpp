// Building and binding the options panel.
#include "app/shell/OptionsPanel.h"

#include <string>

#include "app/shell/MainScreenFrame.h"
#include "app/shell/PanelControls.h"
#include "app/shell/SkinButton.h"
#include "shared/model/MainParams.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicTabControl.h"

namespace shell {

namespace {

// Builds the options panel as a hidden group in the frame's root, over the tabs' place, and joins
// its controls to the program's settings. The constructor makes the scanning, display-mode, praise
// and import groups and the back button, then stacks them with Layout, which needs their finished
// sizes, and last hands the panel to the frame. Bind comes later: it gives the controls to the
// settings object, loads the stored values and brings the dependent scanning controls into line.
// The handlers keep references to this object, the skin and the frame, so these must outlive the
// controls.
constexpr TColor kOptionsPanelColor = static_cast<TColor>(0xF6CF6D);

}  // namespace

OptionsPanel::OptionsPanel(MainScreenFrame& frame, CAppBitmaps& skin, const CScreen& screen, int marginX, int marginY,
                           Hooks hooks)
    : skin_(skin), screen_(screen), marginX_(marginX), marginY_(marginY) {
  panel_ = new CGraphicGroup(frame.Root());
  panel_->SetBackgroundColor(kOptionsPanelColor);
  panel_->SetVisible(false);
  SetDumpName(panel_, L"OptionsPanel");
  const CGraphicTabControl* tabs = frame.Tabs();
  // The width has to be set before Layout, which centres the groups on it. With scaleY 0.5 the
  // panel starts at 38 and is 465 high.
  panel_->SetBounds(tabs->Left(), static_cast<int>(76 * screen_.scaleY), tabs->Width(),
                    static_cast<int>(930 * screen_.scaleY));

  // The button and the step accessor go in before BuildScanningGroup, because that method ends by
  // binding the step controls.
  scanning_.scanningButton = hooks.scanningButton;
  scanning_.step.value = std::move(hooks.scanningStep);
  BuildScanningGroup(skin);

  modeGroup_ = BuildFramedGroup(skin.optionsBox1.get(), skin.lTrybWysw.get());
  full_ = AddChoice(modeGroup_, 1, 30, 25, L"smFull", {skin.lPelny.get()});
  limited_ = AddChoice(modeGroup_, 1, 30, 60, L"smLimited", {skin.lOgraniczony.get(), skin.lOgraniczonyOpis.get()});
  // Both radios get their own copy of the hook, so it must not be moved here as the single-use
  // hooks are.
  for (CGraphicCheckRadio* radio : {full_, limited_}) radio->OnChange = hooks.optionsChanged;

  praiseGroup_ = BuildFramedGroup(skin.optionsBox2.get(), skin.lRodzPoch.get());
  praisePicture_ = AddChoice(praiseGroup_, 0, 30, 25, L"pwiz", {skin.lPochWiz.get()});
  praiseSound_ = AddChoice(praiseGroup_, 0, 30, 60, L"pdzw", {skin.lPochDzw.get()});

  BuildImportGroup(skin);
  if (hooks.import) {
    import_->OnClick = std::move(hooks.import);
    import_->SetEnabled(true);
  }

  back_ = MakeSkinButton(panel_, skin.bCofnij_n, skin.bCofnij_o, skin.bCofnij_p, skin.bCofnij_d, L"bCofnij");
  back_->OnClick = [&frame](TObject*) { frame.ToggleOptionsPanel(); };
  Layout();
  frame.SetOptionsPanel(panel_);
}

// Fills scanning_ as it goes. The tick box is in group 0, which makes it a check box, while the
// radios use groups 1 and 2, so choosing a mode leaves the variant choice alone.
void OptionsPanel::BuildScanningGroup(CAppBitmaps& skin) {
  auto X = [this](double n) { return static_cast<int>(n * screen_.scaleX); };
  auto Y = [this](double n) { return static_cast<int>(n * screen_.scaleY); };
  scanningGroup_ = new CGraphicGroup(panel_);
  scanningGroup_->SetBackground(true, skin.scanningPanel.get(), true, false);

  auto* box = new CGraphicCheckRadio(scanningGroup_, 0);
  box->SetBitmaps(true, skin.cbTickUpChecked.get(), skin.cbTickUpUnchecked.get(), skin.cbTickEnterChecked.get(),
                  skin.cbTickEnterUnchecked.get(), nullptr, nullptr, nullptr, nullptr, nullptr);
  const TSize boxSize = PictureSize(skin.cbTickUpChecked.get());
  box->SetBounds(X(12), Y(8), boxSize.cx, boxSize.cy);
  SetDumpName(box, L"ss");
  scanning_.scanning = box;

  const struct {
    CGraphicCheckRadio** control;
    int group, x, y, width;
    const wchar_t* name;
  } radios[] = {{&scanning_.mode1, 1, 99, 12, 173, L"p1s"},
                {&scanning_.mode2, 1, 99, 42, 173, L"p2s"},
                {&scanning_.variantA, 2, 293, 12, 153, L"wss"},
                {&scanning_.variantB, 2, 293, 42, 153, L"zss"}};
  // Each control is stored through its member's address, so a new radio needs both a row in the
  // table and a field in scanning_. The height stays as MakeSmallCheck left it.
  for (const auto& r : radios) {
    *r.control = MakeSmallCheck(scanningGroup_, skin, r.group, true, r.name);
    (*r.control)->SetBounds(X(r.x), Y(r.y), X(r.width), kKeepCoordinate);
  }

  SecondsControls& step = scanning_.step;
  step.minus = MakeSkinButton(scanningGroup_, skin.bMinus_n, skin.bMinus_o, skin.bMinus_p, skin.bMinus_d, L"bMinus");
  step.plus = MakeSkinButton(scanningGroup_, skin.bPlus_n, skin.bPlus_o, skin.bPlus_p, skin.bPlus_d, L"bPlus");
  step.field = MakeSecondsField(scanningGroup_, skin);
  step.edit = new CGraphicEdit(scanningGroup_);
  step.edit->SetTransparent(true);
  step.edit->Font.SetStyle(L"square.label");
  step.edit->SetAlignment(kAlignCenter | kAlignMiddle);
  // The edit is placed first because the two buttons take their position from it. At scale 1 it
  // spans 500 to 570 across and its middle is at 18 + 45 / 2 = 40, so minus ends at 500, plus
  // starts at 570, and a button 30 high gets top 25.
  step.edit->SetBounds(X(500), Y(18), X(70), Y(45));
  PlaceSecondsField(step);
  SetDumpName(step.edit, L"ssek");
  CGraphicEdit* edit = step.edit;
  step.minus->SetBounds(edit->Left() - step.minus->Width(), edit->Top() + edit->Height() / 2 - step.minus->Height() / 2,
                        kKeepCoordinate, kKeepCoordinate);
  step.plus->SetBounds(edit->Left() + edit->Width(), edit->Top() + edit->Height() / 2 - step.plus->Height() / 2,
                       kKeepCoordinate, kKeepCoordinate);
  // Binding waits until the buttons, the field and the edit are stored in step.
  BindSecondsControls(step);

  box->OnChange = [this](TObject*) { OnOptionsRadioClick(scanning_, skin_); };
  scanning_.mode1->OnChange = [this](TObject*) { UpdateScanStepControls(scanning_.mode1, scanning_.step); };
}

// The background is set before the title is centred, since no width is given here and the title
// relies on the one the group has by then.
CGraphicGroup* OptionsPanel::BuildFramedGroup(CTransBitmap* background, CTransBitmap* title) {
  auto* group = new CGraphicGroup(panel_);
  group->SetBackground(true, background, true, false);
  CGraphicImage* image = MakePicture(group, title);
  image->SetEnabled(false);
  image->SetBounds((group->Width() - image->Width()) / 2, static_cast<int>(102 * screen_.scaleY), kKeepCoordinate,
                   kKeepCoordinate);
  return group;
}

// The labels are children of the control, so their positions count from its left edge. With a
// control 20 wide and labels of 80 and 60, the first label stands at 20 and the control grows to
// 100; the second stands at 100 and leaves the width at 100. The starting offset must be read
// before the control is widened.
CGraphicCheckRadio* OptionsPanel::AddChoice(CGraphicGroup* group, int radioGroup, int x, int y,
                                            const wchar_t* dumpName, std::initializer_list<CTransBitmap*> labels) {
  CGraphicCheckRadio* control = MakeSmallCheck(group, skin_, radioGroup, true, dumpName);
  control->SetBounds(static_cast<int>(static_cast<double>(x) * screen_.scaleX),
                     static_cast<int>(static_cast<double>(y) * screen_.scaleY), kKeepCoordinate, kKeepCoordinate);
  int left = control->Width();
  bool first = true;
  for (CTransBitmap* picture : labels) {
    CGraphicImage* label = AddLabelPicture(control, picture);
    label->SetBounds(left, (control->Height() - label->Height()) / 2, kKeepCoordinate, kKeepCoordinate);
    left += label->Width();
    // Only the first label counts as a click on the control.
    if (first) control->SetBounds(kKeepCoordinate, kKeepCoordinate, left, kKeepCoordinate);
    first = false;
  }
  return control;
}

void OptionsPanel::BuildImportGroup(CAppBitmaps& skin) {
  importGroup_ = new CGraphicGroup(panel_);
  CGraphicImage* title = MakePicture(importGroup_, skin.lZasoby.get());
  title->SetEnabled(false);
  import_ = MakeSkinButton(importGroup_, skin.bImport_n, skin.bImport_o, skin.bImport_p, skin.bImport_d, L"bImport");
  // Enabled once the main window hands in the import.
  import_->SetEnabled(false);
  removeImported_ = MakeSkinButton(importGroup_, skin.bUsunZaimportowane_n, skin.bUsunZaimportowane_o,
                                   skin.bUsunZaimportowane_p, skin.bUsunZaimportowane_d, L"bUsunZaimportowane");
  removeImported_->OnClick = [](TObject*) {};

  // The frame is drawn to this size, so it is worked out from the buttons and the title first.
  // With margins of 10 and buttons 100 and 150 wide the width is 290: import takes 10 to 110, the
  // other button 120 to 270, and 20 remain on the right.
  const int width = import_->Width() + removeImported_->Width() + 4 * marginX_;
  const int height = title->Height() + import_->Height() + 3 * marginY_;
  // This picture is made for the group alone and release() gives up its ownership, whereas the
  // other groups' backgrounds stay with the skin; hence the different flags.
  CAppBitmaps::Picture frame = skin.ComposeFrame(width, height);
  importGroup_->SetBackground(true, frame.release(), false, true);
  importGroup_->SetBounds(kKeepCoordinate, kKeepCoordinate, width, height);
  title->SetBounds((width - title->Width()) / 2, marginY_, kKeepCoordinate, kKeepCoordinate);
  const int buttonsTop = title->Top() + title->Height() + marginY_;
  import_->SetBounds(marginX_, buttonsTop, kKeepCoordinate, kKeepCoordinate);
  removeImported_->SetBounds(import_->Left() + import_->Width() + marginX_, buttonsTop, kKeepCoordinate,
                             kKeepCoordinate);
}

// Only positions change here, no sizes. With marginY_ 10 and groups 100 and 200 high, the first
// three tops are 10, 120 and 330; the back button follows the import group by the same rule.
void OptionsPanel::Layout() {
  int top = marginY_;
  for (CGraphicGroup* group : {scanningGroup_, modeGroup_, praiseGroup_, importGroup_}) {
    group->SetBounds((panel_->Width() - group->Width()) / 2, top, kKeepCoordinate, kKeepCoordinate);
    top += group->Height() + marginY_;
  }
  back_->SetBounds((panel_->Width() - back_->Width()) / 2, top, kKeepCoordinate, kKeepCoordinate);
}

void OptionsPanel::Bind(CMainParams& settings, CGraphicListView* patients) {
  // The sound box goes before the picture box here. Both have the same type, so the compiler would
  // not notice a swap.
  settings.BindControls(patients, scanning_.scanning, scanning_.mode1, scanning_.mode2, scanning_.variantA,
                        scanning_.variantB, full_, limited_, praiseSound_, praisePicture_);
  settings.LoadOptions();
  scanning_.step.edit->SetText(std::to_wstring(settings.scanningStep));
  // Called directly, after loading, so that the dependent controls match the loaded scanning box
  // without relying on a change event.
  OnOptionsRadioClick(scanning_, skin_);
}

}  // namespace shell
