// The reports: one "name=value" line per member or reader, pointers by
// address (program and plug-in share one address space).
#include "tests/fixtureplugin/ParamsReport.h"

#include <cstdio>
#include <sstream>

#include "shared/model/MainParams.h"
#include "shared/params/ParamsContract.h"
#include "shared/params/ChooseParams.h"
#include "shared/params/ControlValues.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/params/MemoryParams.h"
#include "shared/params/PodpisParams.h"
#include "shared/params/PokazParams.h"
#include "shared/params/ZadaniePacjentaCw.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicEdit.h"

namespace rivo::test {

namespace {

// Turns a params object into plain text, so that what one side filled in and what the other side
// reads can be compared as strings. ParamsReport picks the function for the slot, which collects
// its lines in a Lines object and returns the text. The order of the calls is the order of the
// lines, so a moved or added call changes the report. Pointers appear as addresses and lists as
// entries closed by a separator, while members reached through controls or reader methods appear
// as the value read.
class Lines {
 public:
  // Takes whatever a stream can print; a bool comes out as 1 or 0. Enum and flag members are cast
  // to int by the callers so that they print as numbers.
  template <class T>
  void Add(const char* name, const T& value) {
    out_ << name << '=' << value << '\n';
  }
  void Pointer(const char* name, const void* p) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", p);
    Add(name, text);
  }
  void Text(const char* name, const UnicodeString& text) { Add(name, platform::WideToUtf8(text)); }
  // The separator follows each text, so an empty one keeps its place: "a", "" and "b" give
  // "a;;b;".
  void Texts(const char* name, const std::vector<UnicodeString>& texts) {
    std::string joined;
    for (const auto& t : texts) joined += platform::WideToUtf8(t) + ";";
    Add(name, joined);
  }
  void Numbers(const char* name, const std::vector<int32_t>& numbers) {
    std::string joined;
    for (int32_t n : numbers) joined += std::to_string(n) + ";";
    Add(name, joined);
  }
  // A missing list and an empty one both give an empty value. A row without a selection gives -1,
  // so the number of entries still equals the number of rows.
  void Rows(const char* name, const std::vector<CGraphicComboBox*>* rows) {
    std::string joined;
    if (rows)
      for (const CGraphicComboBox* box : *rows) joined += std::to_string(params::SelectedValue(box).value_or(-1)) + ";";
    Add(name, joined);
  }
  void Words(const char* name, const std::vector<CSlowoExtended*>& words) {
    std::ostringstream joined;
    // The loop variable is a plain address, so the words' contents are never read; the order of
    // the list is part of the result.
    for (const void* w : words) joined << w << ';';
    Add(name, joined.str());
  }
  void ByCount(const char* name, const std::multimap<int32_t, CSlowoExtended*>& words) {
    std::ostringstream joined;
    // Sorted by count, with equal counts in the order they were inserted, so a different order
    // among ties shows up as well.
    for (const auto& [count, w] : words) joined << count << ':' << static_cast<const void*>(w) << ';';
    Add(name, joined.str());
  }
  void Index(const char* name, const THmParyTypowSlowa& index) {
    // Walked by sorted keys: the hash order of the copy may differ.
    std::map<std::pair<int32_t, int32_t>, std::string> pairs;
    for (const auto& [a, inner] : index)
      for (const auto& [b, words] : inner) {
        std::ostringstream joined;
        for (const auto& [w, n] : words) joined << static_cast<const void*>(w) << 'x' << n << ',';
        // The number after the x is the value stored with the word: one word filed with 1 under
        // [2][1] gives "2/1:", its address and "x1,;". A pair without words still appears, as
        // "2/1:;".
        pairs[{a, b}] = joined.str();
      }
    std::ostringstream joined;
    for (const auto& [key, words] : pairs) joined << key.first << '/' << key.second << ':' << words << ';';
    Add(name, joined.str());
  }
  void Callback(const char* name, bool set, const void* object) {
    Add(name, set ? "set" : "unset");
    // Gives a second line, such as "taskAdded.object", for the object behind the callback. The
    // temporary string lives until the call returns, so its c_str() stays valid long enough.
    Pointer((std::string(name) + ".object").c_str(), object);
  }
  void Screen(const CScreen& s) {
    Add("screen.usable", std::to_string(s.usableWidth) + "x" + std::to_string(s.usableHeight));
    Add("screen.class", s.resolutionClass);
  }
  std::string Take() const { return out_.str(); }

 private:
  std::ostringstream out_;
};

// The folders share one line without names, so a folder is known only by its position in this
// list.
void MediaFolders(Lines& l, const params::TMediaFolders& f) {
  l.Texts("folders", {f.picture, f.photo, f.third, f.narrator, f.surroundings, f.onomatopoeia});
}

std::string Pokaz(const CPokazParams& p) {
  Lines l;
  // The size comes first: if program and plug-in were built with different layouts of the class,
  // the members below could not be read correctly.
  l.Add("sizeof", sizeof(CPokazParams));
  l.Text("baseKey", p.baseKey);
  l.Pointer("mainParams", p.mainParams);
  // Reads through the pointer, so mainParams has to be set; an equal value shows that the object
  // itself is readable, not just that the address matches.
  l.Add("mainParams.scanningStep", p.mainParams->scanningStep);
  l.Add("menuInterval", p.menuInterval);
  l.Add("seconds", p.seconds);
  l.Add("manual", params::IsOn(p.manualRadio));
  l.Add("automatic", params::IsOn(p.automaticRadio));
  l.Add("menuMode", static_cast<int>(p.menuMode));
  l.Pointer("skin", p.skin);
  l.Pointer("screen", p.screen);
  // The screen is a pointer here and may be null, in which case its two lines are left out. The
  // other params types that report a screen hold it by value.
  if (p.screen) l.Screen(*p.screen);
  l.Pointer("wordsMap", p.wordsMap);
  l.Texts("folders", {p.pictureFolder, p.photoFolder, p.thirdPictureFolder, p.letterPictureFolder, p.narratorFolder,
                      p.surroundingsFolder, p.onomatopoeiaFolder, p.phonogestureFolder, p.sceneFolder});
  l.Words("words", p.words);
  return l.Take();
}

std::string Cwiczenia(const CCwiczeniaParams& p) {
  Lines l;
  l.Add("sizeof", sizeof(CCwiczeniaParams));
  l.Text("baseKey", p.baseKey);
  l.Pointer("mainParams", p.mainParams);
  l.Add("mode", p.mode);
  l.Add("taskId", p.taskId);
  l.Add("continueFlag", static_cast<int>(p.continueFlag));
  l.Screen(p.screen);
  l.Pointer("skin", p.skin);
  l.Pointer("patient", p.patient);
  // Without a task view the task is reported as a null pointer and the state line below is
  // skipped, so the report is one line shorter.
  l.Pointer("taskView.task", p.taskView ? p.taskView->task : nullptr);
  if (p.taskView) l.Add("taskView.state", p.taskView->GetCompletionState());
  l.Pointer("database", p.database);
  l.Rows("dopa", p.leftRows);
  l.Rows("dopb", p.rightRows);
  l.Add("chosenWordCount", p.chosenWordCount);
  l.Index("wordsByMediaPair", p.wordsByMediaPair);
  l.Words("selectedWords", p.selectedWords);
  l.Callback("saveSelectionAsTemplate", p.saveSelectionAsTemplate.IsSet(), p.saveSelectionAsTemplate.object);
  l.Callback("panelRefresh", p.panelRefresh.IsSet(), p.panelRefresh.object);
  l.Callback("taskAdded", p.taskAdded.IsSet(), p.taskAdded.object);
  MediaFolders(l, p.mediaFolders);
  l.Texts("praiseSounds", p.praiseSounds);
  l.Texts("errorSounds", p.errorSounds);
  // From here on the values come from methods of the params object, so the report also covers how
  // they work out their answers from its state.
  l.Add("IsScanningOn", p.IsScanningOn());
  l.Add("GetMatchingRowCount", p.GetMatchingRowCount());
  l.Add("GetChoiceCount", p.GetChoiceCount());
  l.Add("GetQuestionCount", p.GetQuestionCount());
  l.Add("IsRandomOrder", p.IsRandomOrder());
  l.Add("IsAllWords", p.IsAllWords());
  l.Add("IsPraiseOn", p.IsPraiseOn());
  l.Add("IsAutoAdvance", p.IsAutoAdvance());
  return l.Take();
}

// The fields the pairs and the choose exercise share.
template <class P>
void Board(Lines& l, const P& p) {
  // A template, because the two params types are used through equally named members, not through a
  // common base; a member missing in one of them stops the build.
  l.Text("baseKey", p.baseKey);
  l.Pointer("mainParams", p.mainParams);
  l.Pointer("skin", p.skin);
  l.Add("GetColumns", p.GetColumns());
  l.Add("GetRows", p.GetRows());
  l.Pointer("caller", p.caller);
  l.Pointer("patient", p.patient);
  l.Callback("taskAdded", p.taskAdded.IsSet(), p.taskAdded.object);
  l.Texts("praiseSounds", p.praiseSounds);
  l.Texts("errorSounds", p.errorSounds);
  // -1 stands for no selection.
  l.Add("ldop", params::SelectedValue(p.countBox).value_or(-1));
  l.Rows("dopa", p.leftRows);
  l.Rows("dopb", p.rightRows);
  l.Numbers("drawerConstants", p.drawerConstants);
  l.Numbers("mediaTypes", p.mediaTypes);
  l.Index("selectionIndex", p.selectionIndex);
  l.Pointer("mediaTypeMap", p.mediaTypeMap);
  l.Screen(p.screen);
  l.Pointer("wordsMap", p.wordsMap);
  l.Pointer("database", p.database);
  MediaFolders(l, p.mediaFolders);
}

std::string Memory(const CMemoryParams& p) {
  Lines l;
  l.Add("sizeof", sizeof(CMemoryParams));
  l.Add("ps", params::IsOn(p.soundBox));
  l.Add("sShow", p.sShow);
  // The shared fields come after the exercise's own ones, so baseKey is not near the top as it is
  // in the first two reports.
  Board(l, p);
  return l.Take();
}

std::string Choose(const CChooseParams& p) {
  Lines l;
  l.Add("sizeof", sizeof(CChooseParams));
  l.Add("ps", params::IsOn(p.praiseBox));
  l.Add("showValue", p.showValue);
  // Falls back to 0 where the other selections use -1, so a missing selection and a selected 0
  // read the same in this line.
  l.Add("lini", params::SelectedValue(p.oddTilesBox).value_or(0));
  l.ByCount("wordsByCount", p.wordsByCount);
  Board(l, p);
  return l.Take();
}

std::string Podpis(const CPodpisParams& p) {
  Lines l;
  l.Add("sizeof", sizeof(CPodpisParams));
  l.Numbers("mediaTypes", p.mediaTypes);
  std::vector<int32_t> pairs;
  // Flattens each pair into two numbers in the order X, Y: (2, 1) and (3, 3) give "2;1;3;3;". An
  // odd number of entries cannot occur.
  for (const TPoint& pair : p.matchingPairs) pairs.insert(pairs.end(), {pair.X, pair.Y});
  l.Numbers("matchingPairs", pairs);
  l.Text("baseKey", p.baseKey);
  l.Pointer("mainParams", p.mainParams);
  l.Pointer("skin", p.skin);
  l.Add("wordPosition", p.wordPosition);
  l.Add("taskId", p.taskId);
  l.Add("noSaveQuestion", p.noSaveQuestion);
  l.Pointer("caller", p.caller);
  l.Pointer("patient", p.patient);
  l.Texts("praiseSounds", p.praiseSounds);
  l.Texts("errorSounds", p.errorSounds);
  // One digit per control, 13 in all, in the order of the list below; inserting a control shifts
  // the digits after it.
  std::string states;
  for (const CGraphicCheckRadio* box :
       {p.praiseBox, p.autoAdvanceBox, p.keepOrderRadio, p.randomOrderRadio, p.allWordsRadio, p.givenNumberRadio,
        p.captioningRadio, p.arrangingRadio, p.exerciseRadio, p.testRadio, p.printedCapitalsRadio,
        p.printedLowerRadio, p.handwrittenLowerRadio})
    states += params::IsOn(box) ? '1' : '0';
  l.Add("options", states);
  l.Text("lSl", params::EditText(p.wordCountEdit));
  // Reports the position in the box, not the selected value as for "ldop", and -1 when there is no
  // box.
  auto index = [](const CGraphicComboBox* box) { return std::to_string(box ? box->ItemIndex() : -1); };
  l.Add("hints", index(p.hintStartBox) + "," + index(p.hintMiddleBox) + "," + index(p.hintEndBox));
  l.Add("ldop", params::SelectedValue(p.matchingCountBox).value_or(-1));
  l.Rows("dopa", p.matchingRows);
  l.Index("selectionIndex", p.selectionIndex);
  l.Pointer("mediaTypeMap", p.mediaTypeMap);
  l.Screen(p.screen);
  l.Pointer("wordsMap", p.wordsMap);
  l.ByCount("wordsByCount", p.wordsByCount);
  l.Words("orderedWords", p.orderedWords);
  // Only the number of items is reported, so a change of their contents leaves this line as it is.
  l.Add("shownItems", p.shownItems.size());
  l.Pointer("database", p.database);
  MediaFolders(l, p.mediaFolders);
  l.Callback("taskAdded", p.taskAdded.IsSet(), p.taskAdded.object);
  l.Callback("saveSelectionAsTemplate", p.saveSelectionAsTemplate.IsSet(), p.saveSelectionAsTemplate.object);
  return l.Take();
}

}  // namespace

// The casts are not checked at run time, so the slot has to match the real type of params; slots 1
// and 2 share one type. The known slots read through params, which therefore must not be null,
// while an unknown slot returns a fixed text without touching it.
std::string ParamsReport(int slot, const IParams* params) {
  switch (slot) {
    case 0: return Pokaz(*static_cast<const CPokazParams*>(params));
    case 1:
    case 2: return Cwiczenia(*static_cast<const CCwiczeniaParams*>(params));
    case 3: return Memory(*static_cast<const CMemoryParams*>(params));
    case 4: return Podpis(*static_cast<const CPodpisParams*>(params));
    case 5: return Choose(*static_cast<const CChooseParams*>(params));
    default: return "unknown slot\n";
  }
}

}  // namespace rivo::test
