// The seconds sets and their switches.
#include "app/shell/SecondsControls.h"

#include <algorithm>
#include <string>

#include "app/shell/Eventfunctions.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicImage.h"

namespace shell {

// FilterSeconds runs first and works on the change in place through the reference arguments, so
// the text computed afterwards is what the edit will hold once the change goes in. With "12" shown
// and "5" typed at the end, 125 is stored.
void FilterSecondsInput(const SecondsControls& set, TObject* sender, int& start, int& count, UnicodeString& text,
                        int& caret) {
  FilterSeconds(sender, start, count, text, caret);
  auto* edit = dynamic_cast<CGraphicEdit*>(sender);
  if (!edit) return;
  // A refused change leaves the shown text, which was accepted before.
  const UnicodeString result = edit->GetReplacedText(start, count, text);
  int32_t* value = set.Value();
  // An empty result stores nothing, so the last number stays in force while the user retypes. The
  // length test also keeps std::stoi to three characters, which cannot overflow an int.
  if (result.empty() || !value || result.size() > static_cast<size_t>(kSecondsDigits)) return;
  *value = std::stoi(result);
}

void OnSecondsEditExit(const SecondsControls& set) {
  // An edit that still holds text needs nothing here, because the filter stored its number as it
  // was typed.
  if (!set.edit || !set.edit->GetText().empty()) return;
  set.edit->SetText(L"1");
  if (int32_t* value = set.Value()) *value = kMinSeconds;
}

// The step starts from the stored value, not from the edit's text, so a set without a value does
// nothing. At 1, minus gives 0 and is clamped back to 1; at 999, plus gives 1000 and is clamped
// back to 999.
void StepSeconds(const SecondsControls& set, int step) {
  int32_t* value = set.Value();
  if (!value) return;
  *value = std::clamp(*value + step, kMinSeconds, kMaxSeconds);
  if (set.edit) set.edit->SetText(std::to_wstring(*value));
}

// Call this only once the set is complete: the closures keep their own copies, so a control or
// value function assigned later would not reach them. The edit and both buttons must exist, while
// the field may be null.
void BindSecondsControls(const SecondsControls& set) {
  set.edit->SetMaxLength(kSecondsDigits);
  set.edit->OnFilterInput = [set](TObject* sender, int& start, int& count, UnicodeString& text, int& caret) {
    FilterSecondsInput(set, sender, start, count, text, caret);
  };
  set.edit->OnExit = [set](TObject*) { OnSecondsEditExit(set); };
  set.minus->OnClick = [set](TObject*) { StepSeconds(set, -1); };
  set.plus->OnClick = [set](TObject*) { StepSeconds(set, +1); };
}

CGraphicImage* MakeSecondsField(CGraphicComponent* parent, CAppBitmaps& skin) {
  auto* field = new CGraphicImage(parent);
  field->SetTransparent(true);
  field->SetAutoSize(true);
  field->SetBitmap(skin.tloSekundy.get());
  return field;
}

// Call this after the edit has its bounds, and again whenever they change, since the position is
// worked out from them once. For an edit at left 247 and width 70, a field 80 wide goes to 247 +
// 35 - 40 = 242.
void PlaceSecondsField(const SecondsControls& set) {
  if (!set.field || !set.edit) return;
  const CGraphicEdit& e = *set.edit;
  set.field->SetBounds(e.Left() + e.Width() / 2 - set.field->Width() / 2, e.Top() + e.Height() / 2 - set.field->Height() / 2,
                       kKeepCoordinate, kKeepCoordinate);
}

// Each control is tested on its own, so a set that is only partly built can be switched too.
void SetSecondsControlsOn(const SecondsControls& set, bool on) {
  if (set.field) set.field->SetVisible(on);
  if (set.edit) set.edit->SetVisible(on);
  if (set.minus) set.minus->SetEnabled(on);
  if (set.plus) set.plus->SetEnabled(on);
}

// A missing radio counts as off.
void UpdateShowSecondsControls(const CGraphicCheckRadio* automatic, const SecondsControls& seconds) {
  SetSecondsControlsOn(seconds, automatic && automatic->Checked() == 1);
}

void UpdateScanStepControls(const CGraphicCheckRadio* stepMode, const SecondsControls& step) {
  SetSecondsControlsOn(step, stepMode && stepMode->Checked() == 1);
}

void OnOptionsRadioClick(const ScanningOptions& options, CAppBitmaps& skin) {
  if (!options.scanning) return;
  const int state = options.scanning->Checked();
  // Leaving here keeps the button's picture, the radios and the step controls in agreement, as
  // none of them has been touched yet.
  if (state != 0 && state != 1) return;
  const bool on = state == 1;
  if (CGraphicButton* button = options.scanningButton) {
    SetDumpName(button, on ? L"bSkanTick" : L"bSkanNotTick");
    if (on)
      button->SetBitmaps(true, skin.bSkanTick_n.get(), skin.bSkanTick_o.get(), skin.bSkanTick_p.get(),
                         skin.bSkanTick_d.get(), true);
    else
      button->SetBitmaps(true, skin.bSkanNotTick_n.get(), skin.bSkanNotTick_o.get(), skin.bSkanNotTick_p.get(),
                         skin.bSkanNotTick_d.get(), true);
  }
  for (CGraphicCheckRadio* radio : {options.mode1, options.mode2, options.variantA, options.variantB})
    if (radio) radio->SetEnabled(on);
  // Switching off hides the step whatever the first radio says, but leaves that radio's check
  // alone, so switching on again brings the step back if it was checked.
  if (on)
    UpdateScanStepControls(options.mode1, options.step);
  else
    SetSecondsControlsOn(options.step, false);
}

}  // namespace shell
