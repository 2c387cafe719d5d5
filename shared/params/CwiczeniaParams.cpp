// The exercise's and the test's settings in the settings store, their
// readers, and the options of a stored task put back on the panel.
#include "shared/params/CwiczeniaParams.h"

#include <algorithm>
#include <memory>
#include <string>

#include "shared/model/MainParams.h"
#include "shared/model/OpcjaZadaniaPacjenta.h"
#include "shared/params/ControlValues.h"
#include "shared/params/SettingsKey.h"
#include "shared/params/TaskOptionIds.h"
#include "shared/params/ZadaniePacjentaCw.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicEdit.h"

CCwiczeniaParams::CCwiczeniaParams(CMainParams* settings) : mainParams(params::RequireMainParams(settings)) {}

// The task view is the one bound object deleted here; the controls and the database belong to
// others.
CCwiczeniaParams::~CCwiczeniaParams() { delete taskView; }

// Only stores its arguments. Save, Load and the readers work on these controls and on baseKey, so
// it has to run before them.
void CCwiczeniaParams::Bind(const CScreen& screenRecord, CAppBitmaps* appSkin, CDBFExtended* db,
                            CGraphicComboBox* count, std::vector<CGraphicComboBox*>* left,
                            std::vector<CGraphicComboBox*>* right, CGraphicEdit* choices,
                            CGraphicCheckRadio* allWords, CGraphicCheckRadio* givenNumber, CGraphicEdit* wordCount,
                            CGraphicCheckRadio* keepOrder, CGraphicCheckRadio* randomOrder,
                            CGraphicCheckRadio* praise, CGraphicCheckRadio* advance, const UnicodeString& key) {
  screen = screenRecord;
  skin = appSkin;
  database = db;
  countBox = count;
  leftRows = left;
  rightRows = right;
  choiceCountEdit = choices;
  allWordsRadio = allWords;
  givenNumberRadio = givenNumber;
  wordCountEdit = wordCount;
  keepOrderRadio = keepOrder;
  randomOrderRadio = randomOrder;
  praiseBox = praise;
  advanceBox = advance;
  baseKey = key;
}

void CCwiczeniaParams::SetWordMap(const THmParyTypowSlowa& index) {
  // Being handed its own index back is allowed and changes nothing.
  if (&index != &wordsByMediaPair) wordsByMediaPair = index;
}

// Takes ownership of the view and deletes the one held before. Without the equality check, passing
// the current view again would delete it and keep a dangling pointer. Null just drops the current
// view.
void CCwiczeniaParams::SetTaskView(CZadaniePacjentaCw* view) {
  if (view == taskView) return;
  delete taskView;
  taskView = view;
}

bool CCwiczeniaParams::IsScanningOn() const { return params::IsOn(mainParams->scanning); }

// 0 stands for no bound box as well as for no selected row.
int32_t CCwiczeniaParams::GetMatchingRowCount() const { return params::SelectedValue(countBox).value_or(0); }

int32_t CCwiczeniaParams::GetChoiceCount() const {
  // A text that does not convert counts as 2 choices.
  return params::StrToIntDef(params::EditText(choiceCountEdit), 2);
}

// The limit n is the smaller of the selected words and chosenWordCount; the typed number counts
// only when the all-words radio is off and it lies below n. With 12 selected words and
// chosenWordCount 10, typing 5 gives 5, typing 20 gives 10, and all words gives 10. A text that
// does not convert counts as 0.
int32_t CCwiczeniaParams::GetQuestionCount() const {
  const int32_t n = std::min(static_cast<int32_t>(selectedWords.size()), chosenWordCount);
  const int32_t m = params::StrToIntDef(params::EditText(wordCountEdit), 0);
  return !IsAllWords() && m < n ? m : n;
}

bool CCwiczeniaParams::IsRandomOrder() const { return params::IsOn(randomOrderRadio); }

bool CCwiczeniaParams::IsAllWords() const { return params::IsOn(allWordsRadio); }

bool CCwiczeniaParams::IsPraiseOn() const { return params::IsOn(praiseBox); }

bool CCwiczeniaParams::IsAutoAdvance() const { return params::IsOn(advanceBox); }

void CCwiczeniaParams::Save() {
  try {
    const params::CSettingsKey key(baseKey, Subkey());
    key.Create();
    key.WriteCheck("aPrz", advanceBox);
    // In mode 1 the praise option is neither written here nor read by Load, so a value already
    // stored under the key stays as it is.
    if (mode != 1) key.WriteCheck("poch", praiseBox);
    key.WriteEdit("lWyb", choiceCountEdit);
    key.WriteEdit("lSl", wordCountEdit);
    key.WriteCheck("wsz", allWordsRadio);
    key.WriteCheck("nwsz", givenNumberRadio);
    key.WriteCheck("pok", keepOrderRadio);
    key.WriteCheck("los", randomOrderRadio);
    key.WriteIndexList("dopa", leftRows);
    key.WriteIndexList("dopb", rightRows);
    key.WriteIndex("ldop", countBox);
  } catch (...) {
  }
}

// Reads the same names that Save writes; a name changed in one must change in the other. An error
// ends the loading quietly, and the controls not yet reached keep what the panel gave them.
void CCwiczeniaParams::Load() {
  // No defaults of its own: the panel sets them on the controls first.
  try {
    const params::CSettingsKey key(baseKey, Subkey());
    key.Create();
    key.LoadCheck("aPrz", advanceBox);
    if (mode != 1) key.LoadCheck("poch", praiseBox);
    key.LoadEdit("lWyb", choiceCountEdit);
    key.LoadEdit("lSl", wordCountEdit);
    key.LoadCheck("wsz", allWordsRadio);
    key.LoadCheck("nwsz", givenNumberRadio);
    key.LoadCheck("pok", keepOrderRadio);
    key.LoadCheck("los", randomOrderRadio);
    // The two row lists are the exception: each passes a default text of its own.
    key.LoadIndexList("dopa", leftRows, L"4 0 0 0 ");
    key.LoadIndexList("dopb", rightRows, L"2 0 0 0 ");
    key.LoadIndex("ldop", countBox);
  } catch (...) {
  }
}

// Puts the options of a stored task back on the controls, without touching the settings store. An
// option that was not stored leaves its control as it is, except the row count, which then falls
// back to index 1.
void CCwiczeniaParams::ApplyTaskOptions(int32_t idZadaniaPacjenta) {
  const std::unique_ptr<THmOpcjeZadaniaPacjenta> options = params::LoadTaskOptions(database, idZadaniaPacjenta);
  // In a mode without ids nothing is found.
  const params::ExerciseOptionIds* ids = mode == 0 || mode == 1 ? &params::kExerciseOptionIds[mode] : nullptr;
  auto value = [&](int32_t id) -> std::optional<UnicodeString> {
    // Id 0 marks an option the mode does not have and is treated like one that was not stored.
    if (!ids || !id) return std::nullopt;
    return params::OptionText(*options, id);
  };

  // Counts the complete pairs and is also the next row to fill, so the rows close up: if pairs 0
  // and 2 are stored and pair 1 lacks a side, they land in rows 0 and 1 and the count is 2.
  int32_t restored = 0;
  for (int k = 0; ids && k < 4; ++k) {
    const std::optional<UnicodeString> left = value(ids->left[k]);
    const std::optional<UnicodeString> right = value(ids->right[k]);
    if (!left || !right) continue;
    // A value that no row carries leaves that box's selection unchanged, yet the pair still counts
    // as restored.
    params::SelectRowWithValue(params::BoxAt(leftRows, restored), params::StrToIntDef(*left, 0));
    params::SelectRowWithValue(params::BoxAt(rightRows, restored), params::StrToIntDef(*right, 0));
    ++restored;
  }
  // SelectRowWithValue does the selecting inside the condition; index 1 is set only when no pair
  // was restored or no row carries the count.
  if (countBox && (restored == 0 || !params::SelectRowWithValue(countBox, restored))) countBox->SetItemIndex(1);

  if (ids) {
    if (auto v = value(ids->answerCount); v && choiceCountEdit) choiceCountEdit->SetText(*v);
    if (auto v = value(ids->order)) {
      // A text that is neither of the two known orders leaves both radios alone.
      if (*v == params::kOptionRandomOrder && randomOrderRadio) randomOrderRadio->SetChecked(1);
      else if (*v == params::kOptionListOrder && keepOrderRadio) keepOrderRadio->SetChecked(1);
    }
    if (auto v = value(ids->words)) {
      if (*v == params::kOptionAllWords) {
        if (allWordsRadio) allWordsRadio->SetChecked(1);
        // With all words chosen a number has no meaning, so the edit is emptied.
        if (wordCountEdit) wordCountEdit->SetText(UnicodeString());
      } else {
        // Here the stored text is the number of words; converting it and back puts 0 in the edit
        // when it is no integer.
        if (wordCountEdit) wordCountEdit->SetText(std::to_wstring(params::StrToIntDef(*v, 0)));
        if (givenNumberRadio) givenNumberRadio->SetChecked(1);
      }
    }
  }
  // Runs in every mode, after the rows, radios and edits are set, so it sees the restored values.
  // The two boxes below are set after it, so their stored states win over anything the refresh
  // does to them.
  if (panelRefresh.IsSet()) panelRefresh();
  if (ids) {
    if (auto v = value(ids->autoAdvance); v && advanceBox) advanceBox->SetChecked(*v == params::kOptionYes ? 1 : 0);
    // Praise is restored in mode 0 only, in line with Save and Load, which skip it in mode 1. Any
    // stored text other than kOptionYes unchecks the box.
    if (auto v = value(ids->praise); v && praiseBox && mode == 0) praiseBox->SetChecked(*v == params::kOptionYes ? 1 : 0);
  }
}
