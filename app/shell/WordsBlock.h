// The words group that the exercise, test and caption panels share: the
// count box (all words or a given number, with the word-count edit between
// its minus and plus buttons on the "tloSekundy" background) and the order
// box (selection order or random), with their titles. It also carries the
// one set of word-count and order rules of those panels: the count follows
// the edit (1..999), keeping the order forces all words, and every step
// leaves the panel's required word count in line with the controls. The
// panels differ only in what a count of "1" (and all words) requires.
#pragma once

#include <cstdint>

#include "platform/graphics/Rect.h"

class CAppBitmaps;
class CGraphicButton;
class CGraphicCheckRadio;
class CGraphicEdit;
class CGraphicGroup;
class CGraphicImage;
class CScreen;
class STypyDopasowan;
class TObject;

namespace shell {

inline constexpr int32_t kMinWordCount = 1;
inline constexpr int32_t kMaxWordCount = 999;

class WordsBlock {
 public:
  // Builds the words group on `panel` with everything on it, in the order
  // the panels build it. `oneRequires`: the required word count for all
  // words and for a count of 1.
  WordsBlock(CGraphicGroup* panel, CAppBitmaps& skin, STypyDopasowan& matching, int32_t oneRequires);
  WordsBlock(const WordsBlock&) = delete;
  WordsBlock& operator=(const WordsBlock&) = delete;

  // The handlers; the sender is the control that raised the event, or null.
  void OnWordsModeClick();
  void OnWordCountChange(TObject* sender);
  void OnOrderClick();

  // The two boxes' insides, laid out from the design, and the boxes sized;
  // each box at the top-left of the group until the panel places it.
  void LayoutBoxes(const CScreen& screen);
  // The titles over their boxes once the boxes are placed.
  void PlaceTitles(const CScreen& screen);

  // The word count the edit says, 1 when it says no number.
  int32_t EditedCount() const;

  CGraphicGroup* group = nullptr;
  CGraphicGroup* countBox = nullptr;
  CGraphicImage* wordsTitle = nullptr;
  CGraphicCheckRadio* allWords = nullptr;
  CGraphicCheckRadio* givenNumber = nullptr;
  CGraphicGroup* countBackground = nullptr;
  CGraphicEdit* wordCount = nullptr;
  CGraphicButton* minus = nullptr;
  CGraphicButton* plus = nullptr;
  CGraphicGroup* orderBox = nullptr;
  CGraphicImage* orderTitle = nullptr;
  CGraphicCheckRadio* keepOrder = nullptr;
  CGraphicCheckRadio* randomOrder = nullptr;

 private:
  void Require(int32_t count);

  STypyDopasowan& matching_;
  int32_t oneRequires_;
  // The boxes' frame edges (the frame picture's nine-slice corners): the
  // radios' captions stand inside them, clear of the rim.
  TRect frameEdges_;
};

// The edit fills its background: the background's width, as high as its
// font's pixel height, centred vertically on it.
void FillEditBackground(CGraphicEdit* edit, const CGraphicGroup* background);
// The option-row rule: the label picture (the control's first child) at
// `labelGap` right of the control, centred on it (halves of both heights, or
// half the difference with `wholeDifference`), and the control widened by
// `growGap` and the label to cover it.
void PlaceOptionLabel(CGraphicCheckRadio* control, int labelGap, int growGap, bool wholeDifference = false);
// True while the edit has its form's focus: the user is typing in it.
bool IsEditing(const CGraphicEdit* edit);

}  // namespace shell
