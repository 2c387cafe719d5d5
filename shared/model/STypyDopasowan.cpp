// The matching-type counters: labels kept in step with the numbers, and the
// start button's filter with its message.
#include "shared/model/STypyDopasowan.h"

#include <string>

#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/ShowMessages.h"

// The installed closure captures this object's address, so the object must outlive the button's
// use of it.
void STypyDopasowan::AttachButton(CGraphicButton* button) {
  startButton = button;
  if (!button) {
    keptClick = nullptr;
    return;
  }
  // Taken before the next line overwrites it; OnButtonClick can only pass a click on through this
  // saved closure.
  keptClick = button->OnClick;
  button->OnClick = [this](TObject* sender) { OnButtonClick(sender); };
}

void STypyDopasowan::SetNumber(int32_t& number, CGraphicLabel* label, int32_t value) {
  number = value;
  if (!label) return;
  label->Text = std::to_wstring(value);
  label->Invalidate();
}

void STypyDopasowan::SetChosenCombinations(int32_t value) {
  SetNumber(chosenCombinations, chosenCombinationsLabel, value);
}
void STypyDopasowan::SetChosenWords(int32_t value) { SetNumber(chosenWords, chosenWordsLabel, value); }
void STypyDopasowan::SetRequiredCombinations(int32_t value) {
  SetNumber(requiredCombinations, requiredCombinationsLabel, value);
}
void STypyDopasowan::SetRequiredWords(int32_t value) { SetNumber(requiredWords, requiredWordsLabel, value); }

// The label comes by reference so that the member itself is replaced. A shown label is deleted
// even when show is true, so switching on twice gives a fresh one. The flag is stored first and
// can be true while no label exists, when no parent was set.
void STypyDopasowan::SwitchLabel(bool& flag, CGraphicLabel*& label, bool show, const int32_t* shownNumber) {
  flag = show;
  delete label;
  // Cleared before the early return, because SetNumber tests this pointer to decide whether to
  // write to the label.
  label = nullptr;
  // Without a parent nobody would own or show the label.
  if (!show || !labelParent) return;
  label = new CGraphicLabel(labelParent);
  label->Font.SetStyle(L"square.label");
  label->SetTransparent(true);
  label->Invalidate();
  label->SetAlignment(kAlignCenter | kAlignMiddle);
  // The chosen numbers pass null here, so their labels stay blank until SetNumber next runs for
  // them.
  if (shownNumber) {
    label->Text = std::to_wstring(*shownNumber);
    label->Invalidate();
  }
}

void STypyDopasowan::SetShowChosenCombinations(bool show) {
  SwitchLabel(showChosenCombinations, chosenCombinationsLabel, show, nullptr);
}
void STypyDopasowan::SetShowChosenWords(bool show) { SwitchLabel(showChosenWords, chosenWordsLabel, show, nullptr); }
void STypyDopasowan::SetShowRequiredCombinations(bool show) {
  SwitchLabel(showRequiredCombinations, requiredCombinationsLabel, show, &requiredCombinations);
}
void STypyDopasowan::SetShowRequiredWords(bool show) {
  SwitchLabel(showRequiredWords, requiredWordsLabel, show, &requiredWords);
}

void STypyDopasowan::OnButtonClick(TObject* sender) {
  if (!startButton) return;
  // Both counts must reach their requirement. With both requirements at 0, the initial counts of 0
  // already pass.
  if (IsEnough()) {
    // A copy: the kept closure may rebind the button.
    if (TNotifyEvent kept = keptClick) kept(sender);
    return;
  }
  if (!messageOwner) return;
  UnicodeString text = L"Należy wybrać więcej zasobów.\r\n";
  // A block appears for each requirement above 0, even one already met: 5 of 5 words and 1 of 2
  // combinations lists both.
  if (requiredWords > 0)
    text += L"\r\nSłowa.\r\n          wybrano   " + std::to_wstring(chosenWords) + L" wymagane   " +
            std::to_wstring(requiredWords) + L"\r\n";
  if (requiredCombinations > 0)
    text += L"\r\nKombinacje multimediów.\r\n          wybrano   " + std::to_wstring(chosenCombinations) +
            L" wymagane   " + std::to_wstring(requiredCombinations);
  messageOwner->ShowMessageSized(L"Mało zasobów.", text, 400, 300, kMsgButtonsOk, -1, -1);
}
