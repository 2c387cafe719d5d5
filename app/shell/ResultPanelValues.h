// What the result panel of a chosen task shows, as a plain value: which
// panel, the text of every value label, the style of the answer labels and
// which buttons and notices are visible. The results tab applies it to the
// panel's components; working it out apart keeps every kind's branch
// testable without a window.
#pragma once

#include <functional>

#include "platform/Text.h"

class CZadaniePacjenta;

namespace shell {

enum class ResultPanelKind { kNone, kPairs, kExercise, kCaption, kChoose };

inline constexpr wchar_t kResultLabelStyle[] = L"wyniki.label";
inline constexpr wchar_t kHiddenResultLabelStyle[] = L"wyniki.orange.label";
// The dates and times of the memory game's and the choose task's panels.
inline constexpr wchar_t kResultDateStyle[] = L"wyniki.data.label";

struct ResultPanelView {
  ResultPanelKind panel = ResultPanelKind::kNone;
  // The counts of the exercise, test and caption panels.
  UnicodeString done, possible, correct, corrected, wrong, noAnswer;
  // The pairs and choose panels.
  UnicodeString points, errors, taskCount;
  UnicodeString startDate, startTime, endDate, endTime, duration;
  // The style of the correct, corrected, wrong and no-answer labels.
  const wchar_t* answerStyle = kResultLabelStyle;
  // The exercise panel's "lOdpPrawZBled" row (hidden for a test).
  bool correctedRow = false;
  bool continueButton = false;
  bool previewButton = false;
  bool closedNotice = false;      // "lTestZakonczony"
  bool openNotice = false;        // "lTestNiezakonczony"
  bool fewerDoneNotice = false;   // "lSpecyfikaZasobow"
  bool selectionMissing = false;  // "lZasobUsuniety"
};

// Whether the plug-in of a slot is loaded.
using PluginLoaded = std::function<bool(int slot)>;

// The panel for the task by its idZadania; kNone for a kind without one.
// Dates and times in the program's formats ("dd-MM-yyyy", "hh:mm").
ResultPanelView DescribeResultPanel(CZadaniePacjenta& task, const PluginLoaded& loaded);

}  // namespace shell
