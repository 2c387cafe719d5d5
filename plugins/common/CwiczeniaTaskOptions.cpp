// The options a question-and-answer run is stored with, one row each, read
// from the panel's controls in place. The program reads them back with
// ApplyTaskOptions when the task is continued.
#include <string>

#include "shared/db/DBFExtended.h"
#include "shared/params/ControlValues.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/params/TaskOptionIds.h"

void CCwiczeniaParams::SaveTaskOptions(int32_t idZadaniaPacjenta) {
  const params::ExerciseOptionIds& ids = params::kExerciseOptionIds[mode == 1 ? 1 : 0];
  auto insert = [&](int32_t id, const UnicodeString& value) { database->InsertTaskOption(idZadaniaPacjenta, id, value); };
  auto boxValue = [](const std::vector<CGraphicComboBox*>* boxes, int32_t row) {
    return std::to_wstring(params::SelectedValue(params::BoxAt(boxes, row)).value_or(0));
  };
  const int32_t rows = GetMatchingRowCount();
  for (int32_t row = 0; row < 4 && row < rows; ++row) {
    insert(ids.left[row], boxValue(leftRows, row));
    insert(ids.right[row], boxValue(rightRows, row));
  }
  insert(ids.answerCount, std::to_wstring(GetChoiceCount()));
  insert(ids.order, IsRandomOrder() ? params::kOptionRandomOrder : params::kOptionListOrder);
  insert(ids.words, IsAllWords() ? UnicodeString(params::kOptionAllWords) : std::to_wstring(GetQuestionCount()));
  insert(ids.autoAdvance, IsAutoAdvance() ? params::kOptionYes : params::kOptionNo);
  if (mode != 1) insert(ids.praise, IsPraiseOn() ? params::kOptionYes : params::kOptionNo);
}
