// CPodpisParams: the settings object of the caption exercise (CaptionDrill,
// key "\podpis"). The panel's nineteen option controls hold its options;
// PrepareWords turns the selection into the word lists the plug-in draws
// from, and ApplyTaskOptions puts a stored task's options back on the
// controls before it is continued. The plug-in reads it in place and writes
// only the caller, the word position and its shown items, so the members
// below keep their order in every deliverable.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/Text.h"
#include "platform/graphics/Rect.h"
#include "shared/model/Forward.h"
#include "shared/model/SelectionIndex.h"
#include "shared/params/IParams.h"
#include "shared/params/MediaFolders.h"
#include "shared/params/ParamsCallback.h"
#include "shared/skin/Screen.h"

class CAppBitmaps;
class CDBFExtended;
class CGraphicCheckRadio;
class CGraphicComboBox;
class CGraphicEdit;
class CMainParams;
class TForm;

class CPodpisParams : public IParams {
 public:
  // The option controls in the order Bind takes them.
  struct Controls {
    CGraphicCheckRadio* praise = nullptr;         // "ps"
    CGraphicCheckRadio* autoAdvance = nullptr;    // "pa"
    CGraphicCheckRadio* keepOrder = nullptr;      // "pok"
    CGraphicCheckRadio* randomOrder = nullptr;    // "los"
    CGraphicCheckRadio* allWords = nullptr;       // "wsz"
    CGraphicCheckRadio* givenNumber = nullptr;    // "nwsz"
    CGraphicEdit* wordCount = nullptr;            // "lSl"
    CGraphicCheckRadio* captioning = nullptr;     // "pod"
    CGraphicCheckRadio* arranging = nullptr;      // "ukl"
    CGraphicCheckRadio* exercise = nullptr;       // "cwi"
    CGraphicCheckRadio* test = nullptr;           // "tes"
    CGraphicCheckRadio* printedCapitals = nullptr;  // "drdu"
    CGraphicCheckRadio* printedLower = nullptr;     // "drma"
    CGraphicCheckRadio* handwrittenLower = nullptr;  // "pima"
    CGraphicComboBox* hintStart = nullptr;        // "pocz"
    CGraphicComboBox* hintMiddle = nullptr;       // "srod"
    CGraphicComboBox* hintEnd = nullptr;          // "koni"
    CGraphicComboBox* matchingCount = nullptr;    // "ldop"
    std::vector<CGraphicComboBox*>* matchingRows = nullptr;  // "dopa", the main window's
  };

  // Raises Exception "MainParams can't be null" for none.
  explicit CPodpisParams(CMainParams* settings);
  ~CPodpisParams() override;
  CPodpisParams(const CPodpisParams&) = delete;
  CPodpisParams& operator=(const CPodpisParams&) = delete;

  // Called once by the panel, right after construction; the screen record
  // and the media types are copied.
  void Bind(THmSlowaExt* words, const CScreen& screenRecord, const std::vector<int32_t>& types,
            THmTypyMultimediowExt* typesMap, const Controls& controls, CDBFExtended* db, const UnicodeString& key);
  // The matching pairs, the ordered words or the words by count from the
  // current selection; the shown items are emptied.
  void PrepareWords(bool reset);
  // Sets the option controls from the options stored with the task. A value
  // of an option that must be an integer and is none raises EConvertError
  // there; the controls set before keep their new state. Then the panel is
  // refreshed, so it shows what a start would use.
  void ApplyTaskOptions(int32_t idZadaniaPacjenta);

  // The plug-in's own readers and writer (plugins/common). The letter style:
  // 0 "drdu", 3 "pima", else 1. The planned number of words: in order the
  // ordered words, at random all selected words ("wsz") or the "lSl" number
  // ("nwsz"), else 0. SaveTaskOptions inserts the fourteen option rows 28 to
  // 41 of the task from the controls, in the shared transaction.
  int32_t GetScriptKind() const;
  int32_t GetPlannedWordCount() const;
  void SaveTaskOptions(int32_t idZadaniaPacjenta);

  void Save() override;
  void Load() override;

  // --- The shared layout, in its fixed order.
  std::vector<int32_t> mediaTypes;
  std::vector<TPoint> matchingPairs;  // (v, v) per enabled matching row
  UnicodeString baseKey;
  CMainParams* mainParams = nullptr;
  CAppBitmaps* skin = nullptr;  // set by the panel after Bind
  int32_t wordPosition = 0;     // the plug-in's place in the ordered words
  int32_t taskId = 0;           // -1 new task, else idZadaniaPacjenta
  bool noSaveQuestion = false;
  TForm* caller = nullptr;  // set by the panel after Bind
  CPacjent* patient = nullptr;
  std::vector<UnicodeString> praiseSounds;
  std::vector<UnicodeString> errorSounds;
  CGraphicCheckRadio* praiseBox = nullptr;
  CGraphicCheckRadio* autoAdvanceBox = nullptr;
  CGraphicCheckRadio* keepOrderRadio = nullptr;
  CGraphicCheckRadio* randomOrderRadio = nullptr;
  CGraphicCheckRadio* allWordsRadio = nullptr;
  CGraphicCheckRadio* givenNumberRadio = nullptr;
  CGraphicEdit* wordCountEdit = nullptr;
  CGraphicCheckRadio* captioningRadio = nullptr;
  CGraphicCheckRadio* arrangingRadio = nullptr;
  CGraphicCheckRadio* exerciseRadio = nullptr;
  CGraphicCheckRadio* testRadio = nullptr;
  CGraphicCheckRadio* printedCapitalsRadio = nullptr;
  CGraphicCheckRadio* printedLowerRadio = nullptr;
  CGraphicCheckRadio* handwrittenLowerRadio = nullptr;
  CGraphicComboBox* hintStartBox = nullptr;
  CGraphicComboBox* hintMiddleBox = nullptr;
  CGraphicComboBox* hintEndBox = nullptr;
  CGraphicComboBox* matchingCountBox = nullptr;
  std::vector<CGraphicComboBox*>* matchingRows = nullptr;
  THmParyTypowSlowa selectionIndex;
  THmTypyMultimediowExt* mediaTypeMap = nullptr;
  CScreen screen;
  THmSlowaExt* wordsMap = nullptr;
  std::multimap<int32_t, CSlowoExtended*> wordsByCount;
  std::vector<CSlowoExtended*> orderedWords;
  std::vector<std::pair<CMultimediaExtended*, CSlowoExtended*>> shownItems;  // appended by the plug-in
  CDBFExtended* database = nullptr;
  params::TMediaFolders mediaFolders;
  TTaskAddedCallback taskAdded;
  TSaveTemplateCallback saveSelectionAsTemplate;
  // The panel shows its word controls as the options now stand (set by the
  // panel after Bind; called at the end of ApplyTaskOptions).
  TRefreshCallback panelRefresh;
};
