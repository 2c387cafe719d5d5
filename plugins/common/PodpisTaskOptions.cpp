// The caption run's readers of its settings object and the options a
// caption run is stored with, one row each, read from the panel's controls
// in place: the inverse of ApplyTaskOptions, which puts them back when the
// task is continued.
#include <string>

#include "shared/db/DBFExtended.h"
#include "shared/params/ControlValues.h"
#include "shared/params/PodpisParams.h"
#include "shared/params/TaskOptionIds.h"
#include "shared/ui/GraphicComboBox.h"

namespace {

wchar_t Flag(const CGraphicCheckRadio* box) { return params::IsOn(box) ? L'c' : L'u'; }

// A missing box is stored as "0", the same text as a box standing on its first entry.
std::wstring IndexOf(const CGraphicComboBox* box) { return std::to_wstring(box ? box->ItemIndex() : 0); }

}  // namespace

// Returns 0, 1 or 3, and 1 also when no radio is on. The value 2 is not given out; it matches the
// fixed third place in the kRodzajPisma text that SaveTaskOptions writes.
int32_t CPodpisParams::GetScriptKind() const {
  if (params::IsOn(printedCapitalsRadio)) return 0;
  if (params::IsOn(printedLowerRadio)) return 1;
  return params::IsOn(handwrittenLowerRadio) ? 3 : 1;
}

// The order radios are asked first, and the number radios count only for random order. With random
// order and a given number, the text "12" gives 12 and text that is no number gives 0; the result
// is not capped to the words at hand.
int32_t CPodpisParams::GetPlannedWordCount() const {
  if (params::IsOn(keepOrderRadio)) return static_cast<int32_t>(orderedWords.size());
  if (!params::IsOn(randomOrderRadio)) return 0;
  if (params::IsOn(allWordsRadio)) return static_cast<int32_t>(wordsByCount.size());
  if (params::IsOn(givenNumberRadio)) return params::StrToIntDef(params::EditText(wordCountEdit), 0);
  return 0;
}

// Needs database to be set. The rows are inserted one by one without a transaction of their own,
// so the caller's transaction has to hold them together if a failure halfway is to leave none
// behind.
void CPodpisParams::SaveTaskOptions(int32_t idZadaniaPacjenta) {
  auto insert = [&](int32_t id, const UnicodeString& value) { database->InsertTaskOption(idZadaniaPacjenta, id, value); };
  const int32_t rows[] = {params::kTypDop1A, params::kTypDop2A, params::kTypDop3A, params::kTypDop4A};
  // The ids in rows stand in the order of matchingRows, so row n of the panel is stored under
  // rows[n]. A row with nothing selected is stored as 0.
  for (int32_t row = 0; row < 4; ++row)
    insert(rows[row], std::to_wstring(params::SelectedValue(params::BoxAt(matchingRows, row)).value_or(0)));
  insert(params::kLiczbaWyb, std::to_wstring(params::SelectedValue(matchingCountBox).value_or(0)));
  insert(params::kKolejnoscSlow,
         params::IsOn(randomOrderRadio) ? params::kOptionRandomOrder : params::kOptionListOrder);
  insert(params::kLiczbaSlow,
         params::IsOn(allWordsRadio)
             ? UnicodeString(params::kOptionAllWords)
             : UnicodeString(std::to_wstring(params::StrToIntDef(params::EditText(wordCountEdit), 0))));
  insert(params::kPrzejscieAuto, params::IsOn(autoAdvanceBox) ? params::kOptionYes : params::kOptionNo);
  insert(params::kPochwalyDzw, params::IsOn(praiseBox) ? params::kOptionYes : params::kOptionNo);
  // One letter for each radio in a fixed order, c for on and u for off: captioning with test gives
  // "cuuc". A reader depends on the positions, so the order must not change.
  insert(params::kRodzajZadania,
         UnicodeString{Flag(captioningRadio), Flag(arrangingRadio), Flag(exerciseRadio), Flag(testRadio)});
  // The constant third letter keeps handwriting at index 3, the value GetScriptKind returns for
  // it: handwriting alone gives "uuuc".
  insert(params::kRodzajPisma,
         UnicodeString{Flag(printedCapitalsRadio), Flag(printedLowerRadio), L'u', Flag(handwrittenLowerRadio)});
  insert(params::kPodpowiedzPoczatek, IndexOf(hintStartBox));
  insert(params::kPodpowiedzSrodek, IndexOf(hintMiddleBox));
  insert(params::kPodpowiedzKoniec, IndexOf(hintEndBox));
}
