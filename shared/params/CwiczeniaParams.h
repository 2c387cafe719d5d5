// CCwiczeniaParams: the settings object of the question-and-answer
// exercise (ExerciseDrill), one per build: mode 0 the exercise (key "\cw"),
// mode 1 the test (key "\test"). The panel's option controls hold its
// options; at launch it carries the selected words, the selection index,
// the patient and the run mode, with a view of a continued task. The
// plug-in reads it in place and writes only the caller, so the members
// below keep their order in every deliverable.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Text.h"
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
class CZadaniePacjentaCw;
class TForm;

class CCwiczeniaParams : public IParams {
 public:
  // Raises Exception "MainParams can't be null" for none. The mode is set
  // right after.
  explicit CCwiczeniaParams(CMainParams* settings);
  // Frees the stored-task view (never its record).
  ~CCwiczeniaParams() override;
  CCwiczeniaParams(const CCwiczeniaParams&) = delete;
  CCwiczeniaParams& operator=(const CCwiczeniaParams&) = delete;

  // Called once by the panel, after the mode is set; the screen record is
  // copied. The praise box is null in test mode.
  void Bind(const CScreen& screenRecord, CAppBitmaps* appSkin, CDBFExtended* db, CGraphicComboBox* count,
            std::vector<CGraphicComboBox*>* left, std::vector<CGraphicComboBox*>* right, CGraphicEdit* choices,
            CGraphicCheckRadio* allWords, CGraphicCheckRadio* givenNumber, CGraphicEdit* wordCount,
            CGraphicCheckRadio* keepOrder, CGraphicCheckRadio* randomOrder, CGraphicCheckRadio* praise,
            CGraphicCheckRadio* advance, const UnicodeString& key);
  // Copies the map into the selection index; the member itself is left.
  void SetWordMap(const THmParyTypowSlowa& index);
  // Frees the view held, then keeps this one (null for free practice).
  void SetTaskView(CZadaniePacjentaCw* view);
  // Sets the panel's controls from the options stored with the task.
  // Database errors pass to the caller.
  void ApplyTaskOptions(int32_t idZadaniaPacjenta);

  // The readers the plug-in calls on the program's object.
  bool IsScanningOn() const;
  // The integer of the count box's selected row, 0 for none.
  int32_t GetMatchingRowCount() const;
  // The choice-count edit as a number, 2 when it is none.
  int32_t GetChoiceCount() const;
  // The words asked: the words, at most the usable count, and at most the
  // word-count edit's number unless all words are asked.
  int32_t GetQuestionCount() const;
  bool IsRandomOrder() const;
  bool IsAllWords() const;
  bool IsPraiseOn() const;
  bool IsAutoAdvance() const;
  // The plug-in's own (plugins/common): stores the run's options with the
  // task, in the shared transaction, by this object's mode.
  void SaveTaskOptions(int32_t idZadaniaPacjenta);

  void Save() override;
  void Load() override;

  // --- The shared layout, in its fixed order.
  UnicodeString baseKey;
  CMainParams* mainParams = nullptr;
  CGraphicCheckRadio* allWordsRadio = nullptr;     // "wsz"
  CGraphicCheckRadio* givenNumberRadio = nullptr;  // "nwsz"
  CGraphicEdit* wordCountEdit = nullptr;           // "lSl"
  CGraphicCheckRadio* keepOrderRadio = nullptr;    // "pok"
  CGraphicCheckRadio* randomOrderRadio = nullptr;  // "los"
  CGraphicCheckRadio* praiseBox = nullptr;         // "poch", exercise mode only
  CGraphicCheckRadio* advanceBox = nullptr;        // "aPrz"
  int32_t mode = 0;                                // 0 exercise, 1 test
  int32_t taskId = 0;                              // -1 free practice, else idZadaniaPacjenta
  uint8_t continueFlag = 0;                        // 1 when a stored task is continued
  TForm* caller = nullptr;                         // written by the plug-in at start
  CScreen screen;
  CAppBitmaps* skin = nullptr;
  CPacjent* patient = nullptr;
  CZadaniePacjentaCw* taskView = nullptr;  // owned
  CDBFExtended* database = nullptr;
  CGraphicComboBox* countBox = nullptr;                 // "ldop"
  std::vector<CGraphicComboBox*>* leftRows = nullptr;   // "dopa", the main window's
  std::vector<CGraphicComboBox*>* rightRows = nullptr;  // "dopb", the main window's
  int32_t chosenWordCount = 0;                          // usable words at launch
  CGraphicEdit* choiceCountEdit = nullptr;              // "lWyb"
  THmParyTypowSlowa wordsByMediaPair;
  std::vector<CSlowoExtended*> selectedWords;
  TSaveTemplateCallback saveSelectionAsTemplate;
  TRefreshCallback panelRefresh;
  TTaskAddedCallback taskAdded;
  params::TMediaFolders mediaFolders;
  std::vector<UnicodeString> praiseSounds;  // exercise build only
  std::vector<UnicodeString> errorSounds;

 private:
  const char* Subkey() const { return mode == 1 ? "\\test" : "\\cw"; }
};
