// The probe of a drill's result value on its box.
#include "tests/support/ValueBoxLook.h"

#include <algorithm>

#include "platform/graphics/Bitmap.h"
#include "platform/Text.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"

namespace rivo::test {

namespace {

// Brightness from 0 to 765; a plain sum, so the order of the channels does not matter.
int Sum(TColor c) { return static_cast<int>((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)); }
bool Paper(TColor c) { return Sum(c) > 650; }
// Grey 217 (sum 651) is already paper and grey 83 (sum 249) still ink. What lies between, such as
// the smoothed edge of a digit, is neither.
bool Ink(TColor c) { return Sum(c) < 250; }

}  // namespace

::testing::AssertionResult ValueStandsOnItsPaper(const TBitmap& shot, const TRect& box) {
  // The paper's rows, found on a column left of the digits (the first paper
  // one from an eighth of the box in, towards its rim: a value as wide as
  // its box reaches further out), and its columns, found from either side of
  // the digits on the row just under its top.
  const int middle = box.Top + box.Height() / 2;
  // In a box 80 wide with Left 100 the search starts at column 110 and may go back to 100.
  int probeX = box.Left + box.Width() / 8;
  while (probeX > box.Left && !Paper(shot.GetPixel(probeX, middle))) --probeX;
  // The loop also ends at the box's left edge without having found paper, hence the second test.
  if (!Paper(shot.GetPixel(probeX, middle)))
    return ::testing::AssertionFailure() << "the value does not stand on light paper";
  // Both rows are inclusive and grow one at a time while the next pixel is paper, without leaving
  // the box.
  int top = middle, bottom = middle;
  while (top > box.Top && Paper(shot.GetPixel(probeX, top - 1))) --top;
  while (bottom < box.Bottom - 1 && Paper(shot.GetPixel(probeX, bottom + 1))) ++bottom;
  int left = probeX, right = box.Right - 1 - box.Width() / 8;
  while (left > box.Left && Paper(shot.GetPixel(left - 1, top + 1))) --left;
  while (right < box.Right - 1 && Paper(shot.GetPixel(right + 1, top + 1))) ++right;
  // Starts inside out, so the first ink pixel sets all four sides, and with no ink Left stays
  // right of Right. Right and Bottom are exclusive, unlike the paper's bounds.
  TRect ink{box.Right, box.Bottom, box.Left, box.Top};
  // The whole box is searched, not just the paper, so digits that run over the rim are found as
  // well.
  for (int y = box.Top; y < box.Bottom; ++y)
    for (int x = box.Left; x < box.Right; ++x)
      if (Ink(shot.GetPixel(x, y))) {
        ink.Left = std::min(ink.Left, x);
        ink.Top = std::min(ink.Top, y);
        ink.Right = std::max(ink.Right, x + 1);
        ink.Bottom = std::max(ink.Bottom, y + 1);
      }
  if (ink.Left >= ink.Right) return ::testing::AssertionFailure() << "no digits are drawn on the box";
  constexpr int kMargin = 2;
  // The + 1 turns the paper's inclusive ends into exclusive ones. With paper rows 10 to 29,
  // ink.Top must be at least 12 and ink.Bottom at most 28, which leaves rows 28 and 29 free.
  if (ink.Top < top + kMargin || ink.Bottom > bottom + 1 - kMargin || ink.Left < left + kMargin ||
      ink.Right > right + 1 - kMargin)
    return ::testing::AssertionFailure() << "the digits (rows " << ink.Top << ".." << ink.Bottom - 1 << ", columns "
                                         << ink.Left << ".." << ink.Right - 1 << ") leave the paper (rows " << top
                                         << ".." << bottom << ", columns " << left << ".." << right << ")";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult EveryNumberStandsOnItsPaper(const std::vector<CGraphicLabel*>& labels,
                                                       const std::vector<CGraphicImage*>& boxes,
                                                       const std::function<const TBitmap&()>& repaint) {
  for (const wchar_t* number : {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"38", L"59"}) {
    // Every label gets the number before the one repaint, so a single picture serves all boxes.
    for (CGraphicLabel* label : labels) {
      label->Text = number;
      label->Invalidate();
    }
    const TBitmap& shot = repaint();
    for (size_t i = 0; i < boxes.size() && i < labels.size(); ++i)
      if (::testing::AssertionResult r = ValueStandsOnItsPaper(shot, boxes[i]->AbsoluteRect()); !r)
        return r << " (\"" << platform::WideToUtf8(number) << "\" in box " << i << ")";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ResultsStandOnTheirPaper(CGraphicForm& form, const std::vector<CGraphicLabel*>& labels,
                                                    const std::vector<CGraphicImage*>& boxes) {
  // The values as shown have to be checked first, because the run through the numbers overwrites
  // the labels' texts.
  const TBitmap& shot = *form.DisplayManager()->BackBuffer();
  for (size_t i = 0; i < boxes.size(); ++i)
    if (::testing::AssertionResult r = ValueStandsOnItsPaper(shot, boxes[i]->AbsoluteRect()); !r)
      return r << " (box " << i << " as shown)";
  return EveryNumberStandsOnItsPaper(labels, boxes, [&form]() -> const TBitmap& {
    // Painting comes before the back buffer is fetched, so the probe sees the number just set.
    form.RepaintNow();
    return *form.DisplayManager()->BackBuffer();
  });
}

}  // namespace rivo::test
