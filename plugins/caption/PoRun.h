// CPoRun: the state of one caption run that outlives its screens (the words
// drawn, each word's answer state, the run's flags and times, the word
// drawer) and what is done with it away from the screen: drawing the next
// word, storing the run as a patient task and rebuilding a stored one. The
// window (TPoForm) owns one; the tests drive it without a window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Text.h"
#include "plugins/caption/LiterkiData.h"

class CMultimediaExtended;
class CPodpisParams;
class CRandomSlowa;
class CSlowoExtended;
struct TDrawingModule;

class CPoRun {
 public:
  // One word's answer: made the first time the word is shown (or restored
  // from a stored task), kept until the end of the run. A state without
  // slots is shown as a new word: the resume leaves a word so when its
  // stored answer no longer fits its caption (IsNew).
  class CZadanieState {
   public:
    int32_t errors = 0;      // rows completed wrong
    bool solved = false;     // the row was completed right
    bool completed = false;  // every slot holds a letter
    int32_t cursor = 0;      // answer tile of the next letter; -1 none
    int32_t openSlots = 0;   // slots still to fill (kept and stored only)
    std::vector<std::unique_ptr<CLiterkiData>> slots;  // one per letter of the caption, spaces excluded
    std::vector<int32_t> letterOrder;                  // the board's letters as first shown
    bool IsNew() const { return slots.empty(); }
  };

  // The 33 letters of the captioning board, the last one a space.
  static constexpr wchar_t kAlphabet[] = L"aąbcćdeęfghijklłmnńoóprsśtuwyzżź ";
  static constexpr int32_t kAlphabetSize = 33;
  // col5 of a stored test (any value but 1 marks a test).
  static constexpr int32_t kTestMark = 0;

  explicit CPoRun(TDrawingModule& drawing);
  virtual ~CPoRun();
  CPoRun(const CPoRun&) = delete;
  CPoRun& operator=(const CPoRun&) = delete;

  // --- Word order (PoWordOrder.cpp).
  // True when a word was appended to the run's word list (params->shownItems).
  // Words whose item's file is missing are passed over; when one was,
  // MissingMediaFile is called once.
  bool DrawNextWord();
  // Tells the user that a word was passed over for a missing file (the
  // window's box); nothing without a window.
  virtual void MissingMediaFile() {}
  // The run's drawer, made at the first draw from the patient, the database
  // and the settings' media types and matching pairs.
  CRandomSlowa& Drawer();
  // The words of the run: params->shownItems.
  size_t WordCount() const;
  CSlowoExtended* WordAt(size_t index) const;
  CMultimediaExtended* ItemAt(size_t index) const;
  // Unless the run is closed, endTime becomes now.
  void StampEndTime();

  // --- What the window asks of the run as the patient goes.
  // The launch's settings object, the run's from now on.
  void BindParams(CPodpisParams* settings) { params = settings; }
  // A run begins, new or taken up again: open, its summary not shown, its
  // time started once (a taken-up run keeps its start), an earlier run's
  // end forgotten.
  void BeginRun();
  // The word shown (from 0).
  void GoToWord(unsigned index) { currentWord = index; }
  // The state of the word shown, made the first time the word is shown.
  CZadanieState& CurrentWordState();
  // The exercise's summary judges the run: closed exactly when every word
  // is solved.
  void JudgeSolved();
  void MarkSummaryShown() { summaryShown = true; }
  // The test closed by the therapist (or a taken-up closed one).
  void CloseTest() { closed = true; }

  // --- Storage (PoStorage.cpp). Both run in the database object's shared
  // transaction and roll it back on any failure, which they raise again.
  // Stores the run: a new task (params->taskId -1) is inserted and handed to
  // TaskAdded, a continued one updated and its rows replaced.
  void StoreResults();
  // Rebuilds the stored task params->taskId: the word list, every word's
  // state, closed, summaryShown and the ordered-list position. Returns the
  // number of words. On a failure ("Brak słowa użytego w zadaniu", "Brak
  // multimedium użytego w zadaniu" or the database's) nothing restored stays.
  int32_t ResumeTask();
  // The answer state of word `index` fits its caption as the word screen
  // would build it (slot count, board size, letters); a state that does not
  // is started afresh by the resume.
  bool StateFitsCaption(size_t index) const;
  // Empties the run: word states, the word list's drawer, the times.
  void FreeRun();

  // The settings of the letter style and of the run's kind, read in place.
  bool Capitals() const;   // "drdu"
  bool Arranging() const;  // "ukl"
  bool IsTest() const;     // "tes"
  // The caption as the answer row shows it: capitals with "drdu", else
  // lower case.
  UnicodeString AnswerText(const CSlowoExtended* word) const;

  // --- Run state, shared with the window and the tests.
  CPodpisParams* params = nullptr;
  unsigned currentWord = 0;
  std::vector<std::unique_ptr<CZadanieState>> wordStates;
  wchar_t emptyChar = L'-';
  bool closed = false;
  bool summaryShown = false;
  std::unique_ptr<TDateTime> startTime;
  std::unique_ptr<TDateTime> endTime;
  std::unique_ptr<CRandomSlowa> wordDrawer;
  // The clock of the run's times (replaced by the tests).
  std::function<TDateTime()> Clock = [] { return platform::Now(); };

 protected:
  TDrawingModule& drawing_;

 private:
  bool DrawUsableWord(bool& missing);
};

// The caption's letters in lower case: A to Z and the nine Polish capitals,
// every other character unchanged.
UnicodeString LowerCasePolish(const UnicodeString& text);
// The letters of a caption (every character but spaces).
int32_t CaptionLetterCount(const UnicodeString& caption);
