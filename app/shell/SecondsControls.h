// The seconds edits with their minus and plus buttons: the show panel's
// seconds per word ("psek") and the options panel's scanning step ("ssek").
// The edit takes a number of 1 to 999 without a leading zero, or nothing
// while it is being edited; every accepted number is stored at once where
// the set keeps its value, and an edit left empty becomes "1". The buttons
// step the value by one within 1..999.
//
// Also the switches of these sets: the show panel's automatic radio and the
// options panel's first scanning radio show the edit and enable the buttons
// while they are on, and the scanning check box enables the scanning options
// and swaps the pictures of the patients tab's scanning button. The edit's
// field ("tloSekundy") is a picture of its own, shown and hidden with the
// edit: a field left on the panel's picture stood empty while the edit was
// hidden.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Text.h"

class CAppBitmaps;
class CGraphicButton;
class CGraphicCheckRadio;
class CGraphicComponent;
class CGraphicEdit;
class CGraphicImage;
class TObject;

namespace shell {

inline constexpr int32_t kMinSeconds = 1;
inline constexpr int32_t kMaxSeconds = 999;
inline constexpr int kSecondsDigits = 3;

struct SecondsControls {
  CGraphicImage* field = nullptr;
  CGraphicEdit* edit = nullptr;
  CGraphicButton* minus = nullptr;
  CGraphicButton* plus = nullptr;
  // Where the value lives now; null (or no function) stores nothing.
  std::function<int32_t*()> value;

  int32_t* Value() const { return value ? value() : nullptr; }
};

// The edit's input filter: refuses a change whose text is neither empty nor
// a number without a leading zero; an accepted number is stored.
void FilterSecondsInput(const SecondsControls& set, TObject* sender, int& start, int& count, UnicodeString& text,
                        int& caret);
// Leaving an empty edit gives "1", and 1 is stored.
void OnSecondsEditExit(const SecondsControls& set);
// Minus (-1) or plus (+1): the value stepped, clamped to 1..999 and shown.
void StepSeconds(const SecondsControls& set, int step);
// Binds the edit's filter and exit, the buttons' clicks and the edit's
// length limit; the set is copied into the closures.
void BindSecondsControls(const SecondsControls& set);
// The edit's field, made before the edit so that it lies under it.
CGraphicImage* MakeSecondsField(CGraphicComponent* parent, CAppBitmaps& skin);
// The field centred on the edit.
void PlaceSecondsField(const SecondsControls& set);
// On: the edit and its field shown and both buttons enabled; off: the edit
// and its field hidden and the buttons disabled (they stay visible).
void SetSecondsControlsOn(const SecondsControls& set, bool on);

// The show panel's automatic radio, and the options panel's first scanning
// radio: their sets are on exactly while the radio is checked (state 1).
void UpdateShowSecondsControls(const CGraphicCheckRadio* automatic, const SecondsControls& seconds);
void UpdateScanStepControls(const CGraphicCheckRadio* stepMode, const SecondsControls& step);

// What the scanning check box switches.
struct ScanningOptions {
  CGraphicCheckRadio* scanning = nullptr;  // "ss"
  CGraphicCheckRadio* mode1 = nullptr;     // "p1s"
  CGraphicCheckRadio* mode2 = nullptr;     // "p2s"
  CGraphicCheckRadio* variantA = nullptr;  // "wss"
  CGraphicCheckRadio* variantB = nullptr;  // "zss"
  SecondsControls step;
  CGraphicButton* scanningButton = nullptr;  // the patients tab's
};

// State 1: the button shows "bSkanTick", the four radios are enabled and
// the step follows "p1s". State 0: "bSkanNotTick", the radios and the step
// controls disabled, the step edit hidden. Any other state changes nothing.
void OnOptionsRadioClick(const ScanningOptions& options, CAppBitmaps& skin);

}  // namespace shell
