// STypyDopasowan: the matching-type settings of one exercise's settings
// panel. It keeps the chosen and the required numbers of words and of media
// combinations with the labels that show them, the panel's rows of combo
// boxes, and filters the click of the panel's start button: the exercise
// starts only when both chosen numbers reach their requirements, otherwise
// a message under "Mało zasobów." names what is missing. The main window
// embeds one per exercise panel and stores the chosen numbers on each
// recount of the selection.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/forms/Form.h"

class CGraphicButton;
class CGraphicComboBox;
class CGraphicGroup;
class CGraphicLabel;
class ShowMessages;

class STypyDopasowan {
 public:
  STypyDopasowan() = default;
  STypyDopasowan(const STypyDopasowan&) = delete;
  STypyDopasowan& operator=(const STypyDopasowan&) = delete;

  // Where new labels are created; labels already shown stay where they are.
  void SetLabelParent(CGraphicGroup* group) { labelParent = group; }
  // Puts OnButtonClick in the button's click closure and keeps the closure
  // it replaces; null forgets the button and the kept closure (a button
  // bound before keeps the filter).
  void AttachButton(CGraphicButton* button);

  // Each stores the number and shows it in its label when the label exists.
  void SetChosenCombinations(int32_t value);
  void SetChosenWords(int32_t value);
  void SetRequiredCombinations(int32_t value);
  void SetRequiredWords(int32_t value);
  int32_t GetChosenCombinations() const { return chosenCombinations; }
  int32_t GetChosenWords() const { return chosenWords; }
  int32_t GetRequiredCombinations() const { return requiredCombinations; }
  int32_t GetRequiredWords() const { return requiredWords; }

  // On: a new label on the label parent in place of any shown one (a
  // required number shows at once, a chosen one with its next setter call).
  // Off: the label is deleted.
  void SetShowChosenCombinations(bool show);
  void SetShowChosenWords(bool show);
  void SetShowRequiredCombinations(bool show);
  void SetShowRequiredWords(bool show);
  bool GetShowChosenCombinations() const { return showChosenCombinations; }
  bool GetShowChosenWords() const { return showChosenWords; }
  bool GetShowRequiredCombinations() const { return showRequiredCombinations; }
  bool GetShowRequiredWords() const { return showRequiredWords; }

  bool IsEnough() const { return chosenCombinations >= requiredCombinations && chosenWords >= requiredWords; }
  // The start button's click: the kept closure when there is enough, else
  // the message through the message owner (nothing without one).
  void OnButtonClick(TObject* sender);

  // --- Members in their fixed order.
  int32_t chosenCombinations = 0;
  int32_t chosenWords = 0;
  int32_t requiredCombinations = 0;
  int32_t requiredWords = 0;
  bool showChosenCombinations = false;
  bool showChosenWords = false;
  bool showRequiredCombinations = false;
  bool showRequiredWords = false;
  TNotifyEvent keptClick;
  CGraphicButton* startButton = nullptr;
  // The idTypu values the combo boxes offer; empty offers every loaded type
  // but those the main settings' media-type mode leaves out.
  std::vector<int32_t> leftMediaTypes;
  std::vector<int32_t> rightMediaTypes;
  bool offerAllLeft = false;   // the boxes begin with "wszystkie" (value 0)
  bool offerAllRight = false;
  int32_t listRows = 0;        // entries a drop-down shows at once, -1 all
  bool rightSideShown = true;
  ShowMessages* messageOwner = nullptr;
  CGraphicGroup* labelParent = nullptr;
  CGraphicComboBox* rowCountBox = nullptr;
  // The components are owned by their parents; these only refer to them.
  std::vector<CGraphicGroup*> rows;
  std::vector<CGraphicComboBox*> leftBoxes;
  std::vector<CGraphicComboBox*> rightBoxes;
  CGraphicLabel* chosenCombinationsLabel = nullptr;
  CGraphicLabel* requiredCombinationsLabel = nullptr;
  CGraphicLabel* chosenWordsLabel = nullptr;
  CGraphicLabel* requiredWordsLabel = nullptr;

 private:
  void SetNumber(int32_t& number, CGraphicLabel* label, int32_t value);
  void SwitchLabel(bool& flag, CGraphicLabel*& label, bool show, const int32_t* shownNumber);
};
