// The words group and its rules.
#include "app/shell/WordsBlock.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/shell/Eventfunctions.h"
#include "app/shell/PanelControls.h"
#include "app/shell/SkinButton.h"
#include "shared/model/STypyDopasowan.h"
#include "shared/params/ControlValues.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"

namespace shell {

namespace {

// The cast drops the fraction towards zero: a design length of 10 at scale 0.75 is 7.5 and becomes
// 7.
int Cut(double value) { return static_cast<int>(value); }

CGraphicCheckRadio* MakeRadio(CGraphicComponent* parent, CAppBitmaps& skin, const wchar_t* name, CTransBitmap* label) {
  CGraphicCheckRadio* radio = MakeSmallCheck(parent, skin, 1, true, name);
  AddLabelPicture(radio, label);
  return radio;
}

}  // namespace

void FillEditBackground(CGraphicEdit* edit, const CGraphicGroup* background) {
  // The whole background: an edit only as high as its face cut the digits
  // off at its inner margin; the edit centres its line itself.
  edit->SetBounds(0, 0, background->Width(), background->Height());
}

// The control must come in with its bare width: both the label's left and the new width start from
// it, so the label is placed before the control is widened. The two centrings round differently:
// for heights 15 and 20, halves give 7 - 10 = -3, the whole difference gives -5 / 2 = -2. A label
// taller than its control thus starts above it.
void PlaceOptionLabel(CGraphicCheckRadio* control, int labelGap, int growGap, bool wholeDifference) {
  CGraphicComponent* label = control->Child(0);
  const int top =
      wholeDifference ? (control->Height() - label->Height()) / 2 : control->Height() / 2 - label->Height() / 2;
  label->SetBounds(control->Width() + labelGap, top, kKeepCoordinate, kKeepCoordinate);
  control->SetBounds(kKeepCoordinate, kKeepCoordinate, control->Width() + growGap + label->Width(), kKeepCoordinate);
}

// An edit that is on no form counts as not being edited.
bool IsEditing(const CGraphicEdit* edit) { return edit->Form() && edit->Form()->Focused() == edit; }

// The handlers capture this block's address, so it has to outlive the controls' events. The
// constructor checks no radio and sets no required count; that is left to the panel, which can run
// the handlers once the radios are set.
WordsBlock::WordsBlock(CGraphicGroup* panel, CAppBitmaps& skin, STypyDopasowan& matching, int32_t oneRequires)
    : matching_(matching), oneRequires_(oneRequires) {
  const TSize frame = PictureSize(skin.tackab.get());
  const TRect& centre = skin.tackabCentre;
  // The centre's right and bottom are positions in the picture, so they are turned into
  // thicknesses: a frame 40 wide whose centre ends at 30 has a right edge of 10.
  frameEdges_ = TRect{centre.Left, centre.Top, frame.cx - centre.Right, frame.cy - centre.Bottom};
  group = new CGraphicGroup(panel);
  countBox = new CGraphicGroup(group);
  wordsTitle = MakePicture(group, skin.lLiczbSlo.get());

  allWords = MakeRadio(countBox, skin, L"wsz", skin.lWszy.get());
  givenNumber = MakeRadio(countBox, skin, L"nwsz", skin.lWart.get());
  for (CGraphicCheckRadio* radio : {allWords, givenNumber}) radio->OnClick = [this](TObject*) { OnWordsModeClick(); };

  countBackground = new CGraphicGroup(countBox);
  countBackground->SetBackground(true, skin.tloSekundy.get(), true, false);
  wordCount = new CGraphicEdit(countBackground);
  SetDumpName(wordCount, L"lSl");
  wordCount->OnFilterInput = FilterDigits;
  wordCount->OnChange = [this](TObject* sender) { OnWordCountChange(sender); };
  // Leaving the edit runs the same rule as typing, because an edit emptied while it had the focus
  // is left empty until then.
  wordCount->OnExit = [this](TObject* sender) { OnWordCountChange(sender); };
  wordCount->SetBorderWidth(0);
  wordCount->SetTransparent(true);
  wordCount->SetAlignment(kAlignCenter | kAlignMiddle);
  wordCount->Font.SetStyle(L"square.label");
  // Three digits are just enough for kMaxWordCount.
  wordCount->SetMaxLength(3);

  minus = MakeSkinButton(countBox, skin.bMinus_n, skin.bMinus_o, skin.bMinus_p, skin.bMinus_d, L"bMinusSl");
  plus = MakeSkinButton(countBox, skin.bPlus_n, skin.bPlus_o, skin.bPlus_p, skin.bPlus_d, L"bPlusSl");
  // Both buttons share the edit's handler, which tells them apart by the sender.
  for (CGraphicButton* button : {minus, plus}) button->OnClick = [this](TObject* sender) { OnWordCountChange(sender); };

  orderBox = new CGraphicGroup(group);
  orderTitle = MakePicture(group, skin.lKoleWys.get());
  keepOrder = MakeRadio(orderBox, skin, L"pok", skin.lZacho.get());
  randomOrder = MakeRadio(orderBox, skin, L"los", skin.lLoso.get());
  for (CGraphicCheckRadio* radio : {keepOrder, randomOrder}) radio->OnClick = [this](TObject*) { OnOrderClick(); };
}

int32_t WordsBlock::EditedCount() const { return params::StrToIntDef(wordCount->GetText(), 1); }

// A count of 1 is replaced by the panel's own value: with oneRequires_ at 0, counts of 1 and 2
// require 0 and 2.
void WordsBlock::Require(int32_t count) { matching_.SetRequiredWords(count == 1 ? oneRequires_ : count); }

// Hiding the edit leaves its text alone, so going back to a given number requires the count that
// stood there before. All words passes 1 to Require, which turns it into oneRequires_.
void WordsBlock::OnWordsModeClick() {
  const bool all = allWords->Checked() == 1;
  wordCount->SetVisible(!all);
  minus->SetEnabled(!all);
  plus->SetEnabled(!all);
  Require(all ? 1 : EditedCount());
}

// Only plus and minus step the count; with another sender, or null, the number is just brought
// into range. Plus at 999 makes 1000 and is clamped back to 999, and a typed 0 becomes 1.
void WordsBlock::OnWordCountChange(TObject* sender) {
  if (!wordCount->GetText().empty()) {
    int32_t n = EditedCount();
    if (sender == plus) ++n;
    if (sender == minus) --n;
    wordCount->SetText(std::to_wstring(std::clamp(n, kMinWordCount, kMaxWordCount)));
  } else if (!IsEditing(wordCount)) {
    wordCount->SetText(L"1");
  }
  // The text is read again here, so that the clamped number is required and not the one first
  // typed.
  Require(EditedCount());
}

// Going back to random order only makes the given number selectable again; all words stays checked
// until the user picks the other radio.
void WordsBlock::OnOrderClick() {
  if (keepOrder->Checked() == 1) {
    allWords->SetChecked(1);
    givenNumber->SetEnabled(false);
  } else {
    givenNumber->SetEnabled(true);
  }
  // The edit, the buttons and the required count must follow the words radio, which may just have
  // been forced.
  OnWordsModeClick();
}

void WordsBlock::LayoutBoxes(const CScreen& screen) {
  auto X = [&](double n) { return Cut(n * screen.scaleX); };
  auto Y = [&](double n) { return Cut(n * screen.scaleY); };
  const int h = X(30) / 2;
  // The captions go first, since the row heights and box widths below are measured from the radios
  // and their labels. With the same gap passed twice, a widened radio ends exactly at its label's
  // right edge.
  for (CGraphicCheckRadio* radio : {keepOrder, randomOrder, allWords, givenNumber}) PlaceOptionLabel(radio, h, h);
  // Each box holds two rows of a radio and its caption, as tall as the
  // taller of the two (a caption's picture is taller than its radio), the
  // radio centred on its row. The rows and the captions' ends stand inside
  // the frame's edges: at the design's 10-unit margins the captions met the
  // rim at 1024×768.
  auto rowHeight = [](const CGraphicCheckRadio* radio) {
    return std::max(radio->Height(), radio->Child(0)->Height());
  };
  // One row height is taken over all four radios, so both boxes get the same height and their rows
  // line up. With a row of 20 and top and bottom margins of 12, hr is 12 + 40 + 12 = 64.
  const int row = std::max({rowHeight(keepOrder), rowHeight(randomOrder), rowHeight(allWords), rowHeight(givenNumber)});
  const int top = std::max(Y(10), static_cast<int>(frameEdges_.Top));
  const int hr = top + 2 * row + std::max(Y(10), static_cast<int>(frameEdges_.Bottom));
  const int rightMargin = std::max(X(10), static_cast<int>(frameEdges_.Right));
  auto placeRows = [&](CGraphicCheckRadio* first, CGraphicCheckRadio* second) {
    first->SetBounds(X(10), top + (row - first->Height()) / 2, kKeepCoordinate, kKeepCoordinate);
    second->SetBounds(X(10), top + row + (row - second->Height()) / 2, kKeepCoordinate, kKeepCoordinate);
  };

  // The order box: the two radios one under the other.
  placeRows(keepOrder, randomOrder);
  // As wide as its title, and never narrower than its radios with their
  // labels: a longer label would reach into the count box.
  const int radiosEnd = X(10) + std::max(keepOrder->Width(), randomOrder->Width());
  // For a title 90 wide, X(10) of 7, radios ending at 120 and a right margin of 12, the width is
  // the larger of 97 and 132.
  orderBox->SetBounds(kKeepCoordinate, kKeepCoordinate, std::max(orderTitle->Width() + X(10), radiosEnd + rightMargin),
                      hr);

  // The count box: the radios, then minus, background and plus in a row
  // right of the wider radio.
  placeRows(allWords, givenNumber);
  // The radios start at X(10) but only their width is counted here, so the visible gap is h -
  // X(10): at scale 1, a radio 100 wide ends at 110 and minus starts at 115. The background and
  // plus are each placed from their left neighbour, so this order must stay.
  minus->SetBounds(std::max(allWords->Width(), givenNumber->Width()) + h, (hr - minus->Height()) / 2, kKeepCoordinate,
                   kKeepCoordinate);
  countBackground->SetBounds(minus->Left() + minus->Width(), (hr - countBackground->Height()) / 2, kKeepCoordinate,
                             kKeepCoordinate);
  plus->SetBounds(countBackground->Left() + countBackground->Width(), (hr - plus->Height()) / 2, kKeepCoordinate,
                  kKeepCoordinate);
  FillEditBackground(wordCount, countBackground);
  countBox->SetBounds(kKeepCoordinate, kKeepCoordinate, plus->Left() + plus->Width() + X(10), hr);
}

// The boxes' left edges must be final, as the titles are centred on them. The two formulas may
// differ by a pixel: a box 100 wide and a title 51 wide give 50 - 25 = 25 for the order title, but
// 49 / 2 = 24 for the words title.
void WordsBlock::PlaceTitles(const CScreen& screen) {
  const int y10 = Cut(10 * screen.scaleY);
  orderTitle->SetBounds(orderBox->Left() + orderBox->Width() / 2 - orderTitle->Width() / 2, y10, kKeepCoordinate,
                        kKeepCoordinate);
  wordsTitle->SetBounds((countBox->Width() - wordsTitle->Width()) / 2 + countBox->Left(), y10, kKeepCoordinate,
                        kKeepCoordinate);
}

}  // namespace shell
