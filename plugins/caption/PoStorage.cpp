// A caption run stored as a patient task and rebuilt from one: the task row
// with its counts and times, one word row per word, the working state of
// every word in the extra rows and, for a new task, its template and its
// options; all in the database object's shared transaction.
#include <cmath>
#include <memory>

#include "platform/Exception.h"
#include "plugins/caption/CaptionRegistration.h"
#include "plugins/caption/DodatkowyZasobZadania.h"
#include "plugins/caption/PoRun.h"
#include "plugins/common/RunTask.h"
#include "plugins/common/ZasobZadania.h"
#include "shared/db/DBFExtended.h"
#include "shared/db/SharedTransaction.h"
#include "shared/drawing/RandomSlowa.h"
#include "shared/model/MediaTypeIds.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/Pacjent.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/ZadaniePacjenta.h"
#include "shared/model/ZadaniePacjentaPodpis.h"
#include "shared/params/PodpisParams.h"

namespace {

using plugin::DateField;
using plugin::IntegerField;

constexpr int32_t kTemplateFlag = 4;

// The whole milliseconds between two times.
int64_t MillisecondsBetween(TDateTime a, TDateTime b) {
  // A time as days holds about a microsecond near today's dates: the small
  // addend keeps a whole number of milliseconds from losing one to it.
  return static_cast<int64_t>(std::floor(std::fabs(b - a) * 86'400'000.0 + 0.01));
}

// Stamps the task's id on the row just before saving, so callers fill in only their own columns.
void SaveRow(CDBFExtended& db, CDodZasZadPod& row, int32_t taskId) {
  row.SetIdZadaniaPacjenta(IntegerField(taskId));
  db.SaveExtraTaskResource(row.Record(), false, false);
}

}  // namespace

// Saves the task row twice: first to have an id for the word rows, then with the counts gathered
// while writing them. The transaction spans both, so a failure between them leaves no task without
// its counts.
void CPoRun::StoreResults() {
  CDBFExtended& db = *params->database;
  const bool continued = params->taskId > 0;
  std::unique_ptr<CZadaniePacjenta> task;
  db::TSharedTransaction transaction(db);
  if (continued) {
    task = plugin::StoredRunTask(db, params->taskId);
    // A continued task keeps its first start; this run's start goes into the resume date instead.
    if (startTime) CZadaniePacjentaPodpis(task.get()).SetDataWznowienia(DateField(*startTime));
  } else {
    task = plugin::NewRunTask(params->saveSelectionAsTemplate, kTemplateFlag, params->patient);
    CZadaniePacjentaPodpis view(task.get());
    view.SetCol5(IntegerField(IsTest() ? kTestMark : 1));
    view.SetIdZadania(IntegerField(caption::kCaptionTaskKind.idZadania));
    // Starts at zero so that the addition below has a number to add to.
    view.SetCzasWykonania(IntegerField(0));
    if (startTime) view.SetDataRozpoczecia(DateField(*startTime));
  }
  CZadaniePacjentaPodpis view(task.get());
  view.SetCol16(IntegerField(params->wordPosition));
  const CDBField storedEnd = view.GetDataZakonczenia();
  // Without a new end time nothing is added, so storing the same run again does not count its span
  // twice.
  if (endTime && startTime && (storedEnd.IsNull() || storedEnd.AsFloat() != *endTime)) {
    // Adds this run's span to what earlier runs took: 60,000 ms stored and 90,000 ms now make
    // 150,000. The sum is made in 64 bits, so it cannot overflow before it is cut to the limit.
    const int64_t total = MillisecondsBetween(*startTime, *endTime) +
                          static_cast<int64_t>(view.GetCzasWykonania().AsInteger());
    view.SetCzasWykonania(IntegerField(total > plugin::kMaxWorkingMs ? plugin::kMaxWorkingMs : total));
    view.SetDataZakonczenia(DateField(*endTime));
  }
  db.SavePatientTask(task.get(), true, false);
  // Read only after the save above, when a new task has its id too.
  const int32_t id = view.GetIdZadaniaPacjenta().AsInteger();
  // The old rows go before the new ones are written; otherwise a continued task would hold each
  // word twice.
  if (continued) {
    db.DeleteTaskResources(id, true);
    db.DeleteExtraTaskResources(id, false);
  }

  int32_t solved = 0, corrected = 0, wrong = 0, notDone = 0;
  // Bounded by both lists: a word that was drawn but never shown has no state, and so gets no row.
  for (size_t i = 0; i < wordStates.size() && i < WordCount(); ++i) {
    const CZadanieState& w = *wordStates[i];
    const auto wordIndex = static_cast<int32_t>(i);
    CZasobZadania row;
    row.idZadaniaPacjenta.SetInteger(id);
    row.idSlowa.Assign(WordAt(i)->idSlowa);
    row.idMultimedia.Assign(ItemAt(i)->idMultimedia);
    row.krok.SetInteger(wordIndex);
    row.kolejnosc.SetInteger(1);
    db.InsertTaskResource(&row, false, false);

    // The column numbers are a contract with ResumeTask, which reads the same ones back. Column 7
    // holds the word's index in all three kinds of row.
    CDodZasZadPod word(CDodZasZadPod::kWord);
    word.SetColInteger(7, wordIndex);
    word.SetColInteger(8, w.errors);
    word.SetColInteger(9, w.solved ? 1 : 0);
    word.SetColInteger(10, w.completed ? 1 : 0);
    word.SetColInteger(11, w.cursor);
    word.SetColInteger(12, w.openSlots);
    SaveRow(db, word, id);
    for (size_t j = 0; j < w.slots.size(); ++j) {
      const CLiterkiData& s = *w.slots[j];
      CDodZasZadPod slot(CDodZasZadPod::kSlot);
      slot.SetColInteger(2, s.shown);
      slot.SetColInteger(3, s.expected);
      slot.SetColInteger(4, s.current);
      slot.SetColInteger(5, s.tileIndex);
      // The slot's place is stored with it, so reading back does not depend on the order of the
      // rows.
      slot.SetColInteger(6, static_cast<int32_t>(j));
      slot.SetColInteger(7, wordIndex);
      SaveRow(db, slot, id);
    }
    for (size_t k = 0; k < w.letterOrder.size(); ++k) {
      CDodZasZadPod letter(CDodZasZadPod::kBoardLetter);
      // The board letter uses column 3, which holds the expected letter in a slot row; the row's
      // kind tells them apart.
      letter.SetColInteger(3, w.letterOrder[k]);
      letter.SetColInteger(6, static_cast<int32_t>(k));
      letter.SetColInteger(7, wordIndex);
      SaveRow(db, letter, id);
    }
    // The same split as the summary's marks. Words with solved/errors of yes/0, yes/2, no/1 and
    // no/0 add one each to solved, corrected, wrong and not done.
    if (w.solved) ++(w.errors == 0 ? solved : corrected);
    else if (w.errors > 0) ++wrong;
    else ++notDone;
  }
  view.SetBledy(IntegerField(wrong));
  view.SetPoprawne(IntegerField(solved));
  view.SetNiewykonane(IntegerField(notDone));
  view.SetCol1(IntegerField(corrected));
  view.SetCol3(IntegerField(summaryShown ? 1 : 0));
  view.SetCol2(IntegerField(closed ? 1 : 0));
  view.SetCol4(IntegerField(params->GetPlannedWordCount()));
  db.SavePatientTask(task.get(), false, false);
  // Only a new task saves its options, and inside the transaction, so they are undone with it.
  if (!continued) params->SaveTaskOptions(id);
  transaction.Commit();
  // The record is the main window's from here on.
  if (params->taskAdded.IsSet()) params->taskAdded(task.release());
}

namespace {

// Empty entries in the word's list are skipped. A null result means the word no longer has that
// item, which ResumeTask turns into an error.
CMultimediaExtended* FindItem(const CSlowoExtended& word, int32_t idMultimedia) {
  for (CMultimediaExtended* item : word.mediaItems)
    if (item && item->idMultimedia.AsInteger() == idMultimedia) return item;
  return nullptr;
}

}  // namespace

// Expects an empty word list, because the restored words are appended to it and the extra rows
// refer to them by position.
int32_t CPoRun::ResumeTask() {
  CDBFExtended& db = *params->database;
  db::TSharedTransaction transaction(db);
  try {
    std::unique_ptr<CZadaniePacjenta> task = db.FindPatientTask(params->taskId);
    if (!task) throw Exception(L"Brak zadania w bazie danych.");
    const CZadaniePacjentaPodpis view(task.get());
    summaryShown = view.GetCol3().AsInteger() != 0;
    closed = view.GetCol2().AsInteger() != 0;
    const CDBField position = view.GetCol16();
    // A task stored without a position gets -1.
    params->wordPosition = position.IsNull() ? -1 : position.AsInteger();

    CRandomSlowa& drawer = Drawer();
    for (const std::unique_ptr<CZasobZadania>& row : db.LoadTaskResources(params->taskId)) {
      CSlowoExtended* word = params->wordsMap ? Find(*params->wordsMap, row->idSlowa.AsInteger()) : nullptr;
      if (!word) throw Exception(L"Brak słowa użytego w zadaniu");
      CMultimediaExtended* item = FindItem(*word, row->idMultimedia.AsInteger());
      if (!item) throw Exception(L"Brak multimedium użytego w zadaniu");
      // The place in this list is the word's index, the one column 7 of the extra rows refers to.
      params->shownItems.emplace_back(item, word);
      // The drawer did not draw these words itself, so it has to be told of each one.
      drawer.MarkRestoredWord(word, kTypeCaption, item->idTypu.AsInteger());
    }

    // Every stored number is checked against the run and the caption before
    // it is used; none decides how much is allocated.
    const size_t words = WordCount();
    wordStates.clear();
    // Every word gets a state, even one without extra rows; having no slots, it counts as new.
    for (size_t i = 0; i < words; ++i) wordStates.push_back(std::make_unique<CZadanieState>());
    std::vector<bool> misfit(words, false);
    std::unique_ptr<THmDodatkoweZasobyZadania> rows = db.LoadExtraTaskResources(params->taskId);
    if (rows) {
      for (const auto& entry : *rows) {
        const CDodatkowyZasobZadania& r = *entry.second;
        // A row without a valid word index cannot be tied to any word, so it is skipped and no
        // word is marked as a misfit.
        if (r.col7.IsNull() || r.col7.AsInteger() < 0 || static_cast<size_t>(r.col7.AsInteger()) >= words) continue;
        const auto w = static_cast<size_t>(r.col7.AsInteger());
        CZadanieState& state = *wordStates[w];
        // Read before its null check, but used only in the two cases below that test it first.
        // Word rows have no use for it.
        const int32_t at = r.col6.AsInteger();
        switch (r.col1.AsInteger()) {
          case CDodZasZadPod::kWord:
            state.errors = r.col8.AsInteger();
            state.solved = r.col9.AsInteger() != 0;
            state.completed = r.col10.AsInteger() != 0;
            state.cursor = r.col11.AsInteger();
            state.openSlots = r.col12.AsInteger();
            break;
          case CDodZasZadPod::kSlot: {
            // Spaces have no slots: "dom i las" has 7 letters, so places 0 to 6 are accepted and 7
            // marks the word as a misfit.
            if (r.col6.IsNull() || at < 0 || at >= CaptionLetterCount(AnswerText(WordAt(w)))) {
              misfit[w] = true;
              break;
            }
            // Rows may come in any order: place 2 arriving first makes three slots, and the rows
            // for 0 and 1 fill theirs later. The check above bounds the growth.
            while (state.slots.size() <= static_cast<size_t>(at))
              state.slots.push_back(std::make_unique<CLiterkiData>());
            CLiterkiData& slot = *state.slots[static_cast<size_t>(at)];
            slot.shown = r.col2.AsInteger();
            slot.expected = r.col3.AsInteger();
            slot.current = r.col4.AsInteger();
            slot.tileIndex = r.col5.AsInteger();
            break;
          }
          case CDodZasZadPod::kBoardLetter: {
            // When arranging, the board holds the caption's own characters, spaces included, so
            // "dom i las" allows 9 places; otherwise it is the full alphabet.
            const int32_t board =
                Arranging() ? static_cast<int32_t>(AnswerText(WordAt(w)).size()) : kAlphabetSize;
            if (r.col6.IsNull() || at < 0 || at >= board) {
              misfit[w] = true;
              break;
            }
            while (state.letterOrder.size() <= static_cast<size_t>(at)) state.letterOrder.push_back(0);
            state.letterOrder[static_cast<size_t>(at)] = r.col3.AsInteger();
            break;
          }
          default:
            break;
        }
      }
    }
    // A word whose stored answer no longer fits its caption (edited since,
    // or rows out of range) starts afresh.
    for (size_t i = 0; i < words; ++i)
      if (misfit[i] || !StateFitsCaption(i)) wordStates[i] = std::make_unique<CZadanieState>();
    transaction.Commit();
  } catch (...) {
    // Both lists are emptied together, so no word stays without its state. The transaction object
    // is still alive here and ends when the exception leaves the function.
    params->shownItems.clear();
    wordStates.clear();
    throw;
  }
  return static_cast<int32_t>(WordCount());
}
