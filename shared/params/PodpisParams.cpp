// The caption exercise's settings in the settings store, its word lists,
// and the options of a stored caption task put back on the panel.
#include "shared/params/PodpisParams.h"

#include <memory>
#include <string>

#include "shared/model/OpcjaZadaniaPacjenta.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/ControlValues.h"
#include "shared/params/SettingsKey.h"
#include "shared/params/TaskOptionIds.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicEdit.h"

CPodpisParams::CPodpisParams(CMainParams* settings) : mainParams(params::RequireMainParams(settings)) {}

CPodpisParams::~CPodpisParams() = default;

// The screen record is held by value, so later changes to the panel's own record do not reach this
// object. The controls are held as plain pointers and have to outlive it.
void CPodpisParams::Bind(THmSlowaExt* words, const CScreen& screenRecord, const std::vector<int32_t>& types,
                         THmTypyMultimediowExt* typesMap, const Controls& c, CDBFExtended* db,
                         const UnicodeString& key) {
  wordsMap = words;
  screen = screenRecord;
  mediaTypes = types;
  mediaTypeMap = typesMap;
  praiseBox = c.praise;
  autoAdvanceBox = c.autoAdvance;
  keepOrderRadio = c.keepOrder;
  randomOrderRadio = c.randomOrder;
  allWordsRadio = c.allWords;
  givenNumberRadio = c.givenNumber;
  wordCountEdit = c.wordCount;
  captioningRadio = c.captioning;
  arrangingRadio = c.arranging;
  exerciseRadio = c.exercise;
  testRadio = c.test;
  printedCapitalsRadio = c.printedCapitals;
  printedLowerRadio = c.printedLower;
  handwrittenLowerRadio = c.handwrittenLower;
  hintStartBox = c.hintStart;
  hintMiddleBox = c.hintMiddle;
  hintEndBox = c.hintEnd;
  matchingCountBox = c.matchingCount;
  matchingRows = c.matchingRows;
  database = db;
  baseKey = key;
}

// Rebuilds the lists from the panel's present state. With reset false the word position is kept
// while the lists are still renewed. Two enabled rows with the values 2 and 4 give the pairs (2,2)
// and (4,4).
void CPodpisParams::PrepareWords(bool reset) {
  if (reset) wordPosition = -1;
  shownItems.clear();
  matchingPairs.clear();
  // The matching count disables the rows beyond its number. A row with no
  // selected entry names no media type and gives no pair.
  if (matchingRows)
    for (const CGraphicComboBox* box : *matchingRows)
      if (box && box->Enabled())
        if (std::optional<int32_t> v = params::SelectedValue(box)) matchingPairs.push_back(TPoint{*v, *v});
  // Only the list of the checked order is refilled, and the other keeps what it held. Keep-order
  // wins if both radios are on; with neither on, no list changes.
  if (params::IsOn(keepOrderRadio)) orderedWords = CSlowoExtended::GetSelectedWords();
  else if (params::IsOn(randomOrderRadio)) wordsByCount = CSlowoExtended::GetSelectedWordsByCount();
}

namespace {

// Null controls are skipped, so the callers below need no checks of their own.
void SetRadio(CGraphicCheckRadio* radio, bool on) {
  if (radio) radio->SetChecked(on ? 1 : 0);
}

void SetIndex(CGraphicComboBox* box, int32_t index) {
  if (box) box->SetItemIndex(index);
}

}  // namespace

// Applies the options one after another. A number that cannot be converted raises to the caller,
// with the controls before it already changed and the panel refresh not called.
void CPodpisParams::ApplyTaskOptions(int32_t idZadaniaPacjenta) {
  // Owned here on every way out, the conversion error's included.
  const std::unique_ptr<THmOpcjeZadaniaPacjenta> options = params::LoadTaskOptions(database, idZadaniaPacjenta);
  // Gives no value when the task stores no such option; the control concerned is then left as it
  // is, except for the matching count, which is derived below.
  auto text = [&](int32_t id) { return params::OptionText(*options, id); };

  int32_t k = 0;
  // k counts the options found, not their slots, so the rows fill from the top without gaps: with
  // only 1A and 3A stored, as 2 and 4, row 0 gets 2 and row 1 gets 4.
  for (int32_t id : {params::kTypDop1A, params::kTypDop2A, params::kTypDop3A, params::kTypDop4A}) {
    const std::optional<UnicodeString> v = text(id);
    if (!v) continue;
    const int32_t type = params::StrToInt(*v);
    params::SelectRowWithValue(params::BoxAt(matchingRows, k), type);
    ++k;
  }
  // Derives the count from the rows filled: two types select the row whose value is 2. With no
  // types, or no row of that value, the entry at index 1 is taken.
  if (k == 0 || !params::SelectRowWithValue(matchingCountBox, k)) SetIndex(matchingCountBox, 1);
  // Comes after the derived count so that a stored count has the last word.
  if (auto v = text(params::kLiczbaWyb)) params::SelectRowWithValue(matchingCountBox, params::StrToInt(*v));

  if (auto v = text(params::kKolejnoscSlow)) {
    // Both radios are set explicitly, one on and one off. A text that is neither of the two known
    // orders leaves them both alone.
    if (*v == params::kOptionRandomOrder) {
      SetRadio(randomOrderRadio, true);
      SetRadio(keepOrderRadio, false);
    } else if (*v == params::kOptionListOrder) {
      SetRadio(randomOrderRadio, false);
      SetRadio(keepOrderRadio, true);
    }
  }
  if (auto v = text(params::kLiczbaSlow)) {
    if (*v == params::kOptionAllWords) {
      SetRadio(allWordsRadio, true);
      SetRadio(givenNumberRadio, false);
      if (wordCountEdit) wordCountEdit->SetText(UnicodeString());
    } else {
      // Unlike the other numbers here, a text that is no number becomes 0 instead of raising.
      if (wordCountEdit) wordCountEdit->SetText(std::to_wstring(params::StrToIntDef(*v, 0)));
      SetRadio(allWordsRadio, false);
      SetRadio(givenNumberRadio, true);
    }
  }
  if (auto v = text(params::kPrzejscieAuto)) SetRadio(autoAdvanceBox, *v == params::kOptionYes);
  if (auto v = text(params::kPochwalyDzw)) SetRadio(praiseBox, *v == params::kOptionYes);
  // The code below reads positions 0 to 3, so a text of any other length is replaced whole by the
  // default flags.
  auto flags = [](UnicodeString v) { return v.size() == 4 ? v : UnicodeString(params::kOptionDefaultFlags); };
  if (auto v = text(params::kRodzajZadania)) {
    const UnicodeString f = flags(*v);
    // Each position drives one radio, and only a 'c' switches it on: "cxcx" checks captioning and
    // exercise and clears arranging and test.
    SetRadio(captioningRadio, f[0] == L'c');
    SetRadio(arrangingRadio, f[1] == L'c');
    SetRadio(exerciseRadio, f[2] == L'c');
    SetRadio(testRadio, f[3] == L'c');
  }
  if (auto v = text(params::kRodzajPisma)) {
    const UnicodeString f = flags(*v);
    SetRadio(printedCapitalsRadio, f[0] == L'c');
    SetRadio(printedLowerRadio, f[1] == L'c');
    // Position 2 has no radio here, so the handwritten one reads position 3.
    SetRadio(handwrittenLowerRadio, f[3] == L'c');
  }
  // The hints are stored as row indexes, whereas the matching types above are looked up by the
  // value a row carries.
  if (auto v = text(params::kPodpowiedzPoczatek)) SetIndex(hintStartBox, params::StrToInt(*v));
  if (auto v = text(params::kPodpowiedzSrodek)) SetIndex(hintMiddleBox, params::StrToInt(*v));
  if (auto v = text(params::kPodpowiedzKoniec)) SetIndex(hintEndBox, params::StrToInt(*v));
  // Comes last, so the panel re-reads controls that are all in their final state. Calling an unset
  // callback would jump through a null pointer, hence the test.
  if (panelRefresh.IsSet()) panelRefresh();
}

// The value names must match those in Load, or a saved option is taken for a missing one. An
// exception drops the remaining writes without a word to the caller.
void CPodpisParams::Save() {
  try {
    const params::CSettingsKey key(baseKey, "\\podpis");
    key.Create();
    key.WriteCheck("ps", praiseBox);
    key.WriteCheck("pa", autoAdvanceBox);
    key.WriteIndexList("dopa", matchingRows);
    key.WriteIndex("ldop", matchingCountBox);
    key.WriteEdit("lSl", wordCountEdit);
    key.WriteCheck("wsz", allWordsRadio);
    key.WriteCheck("nwsz", givenNumberRadio);
    key.WriteCheck("pok", keepOrderRadio);
    key.WriteCheck("los", randomOrderRadio);
    key.WriteCheck("pod", captioningRadio);
    key.WriteCheck("ukl", arrangingRadio);
    key.WriteCheck("cwi", exerciseRadio);
    key.WriteCheck("tes", testRadio);
    key.WriteIndex("pocz", hintStartBox);
    key.WriteIndex("srod", hintMiddleBox);
    key.WriteIndex("koni", hintEndBox);
    key.WriteCheck("drdu", printedCapitalsRadio);
    key.WriteCheck("drma", printedLowerRadio);
    key.WriteCheck("pima", handwrittenLowerRadio);
  } catch (...) {
  }
}

void CPodpisParams::Load() {
  try {
    const params::CSettingsKey key(baseKey, "\\podpis");
    key.Create();
    // A missing value keeps the panel's state, or takes its default here.
    auto check = [&](const char* name, CGraphicCheckRadio* box, int fallback) {
      // The fallback applies only when nothing was loaded: 0 or 1 sets the box, while -1 fails the
      // test and keeps its state.
      if (!key.LoadCheck(name, box) && box && fallback >= 0) box->SetChecked(fallback);
    };
    auto index = [&](const char* name, CGraphicComboBox* box) {
      if (!key.LoadIndex(name, box)) SetIndex(box, 0);
    };
    constexpr int kKept = -1;
    check("ps", praiseBox, kKept);
    check("pa", autoAdvanceBox, kKept);
    key.LoadIndexList("dopa", matchingRows, L"2 0 0 0 ");
    key.LoadIndex("ldop", matchingCountBox);
    key.LoadEdit("lSl", wordCountEdit);
    check("wsz", allWordsRadio, kKept);
    check("nwsz", givenNumberRadio, kKept);
    check("pok", keepOrderRadio, kKept);
    check("los", randomOrderRadio, kKept);
    // With nothing stored, these four defaults start the panel on captioning as an exercise, with
    // arranging and test off.
    check("pod", captioningRadio, 1);
    check("ukl", arrangingRadio, 0);
    check("cwi", exerciseRadio, 1);
    check("tes", testRadio, 0);
    index("pocz", hintStartBox);
    index("srod", hintMiddleBox);
    index("koni", hintEndBox);
    check("drdu", printedCapitalsRadio, 0);
    check("drma", printedLowerRadio, 0);
    check("pima", handwrittenLowerRadio, 0);
  } catch (...) {
  }
}
