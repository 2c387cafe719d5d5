// The end of a run and its save: the save question, then the task row with
// its times and counts, one row per step and candidate, and for a new task
// its template and options, all in the shared transaction, handed to the
// main window after the commit.
#include <cmath>
#include <memory>

#include "platform/Exception.h"
#include "plugins/common/RunTask.h"
#include "plugins/common/ZasobZadania.h"
#include "plugins/exercise/CwRun.h"
#include "shared/db/DBFExtended.h"
#include "shared/db/SharedTransaction.h"
#include "shared/db/SystemUtilities.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/Pacjent.h"
#include "shared/model/TaskKindIds.h"
#include "shared/model/ZadaniePacjenta.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/params/ZadaniePacjentaCw.h"

namespace {

constexpr wchar_t kSaveCaption[] = L"Zapisanie wyników.";
constexpr wchar_t kSaveQuestion[] = L"Czy chcesz zapisać wyniki ?";
using plugin::DateField;
using plugin::IntegerField;

constexpr int32_t kTemplateFlag = 1;

}  // namespace

// Takes the run down once ExitExercise has settled the save. SaveResults reads the steps, so
// nothing may call this before the results are written; no saving happens here.
void CCwRun::EndRun() {
  ClearSteps();
  window_.ClearStep();
  window_.SwitchToCaller();
}

// Both the exit button and the Escape key come here, so an ended run is turned away first. The
// hint, the wave volume and the praise are put in order before the question is asked; scanning is
// only stopped, because Cancel or a failed save must be able to resume it.
void CCwRun::ExitExercise() {
  if (runEnded) return;
  window_.EndHint();
  SetWaveVolume(savedVolume);
  window_.EndPraise();
  const bool scanning = params->IsScanningOn();
  if (scanning) window_.StopScanning();
  // A run that was already finished never sees the question: the answer stays No, so it is neither
  // cancelled nor saved and goes straight to EndRun.
  int32_t answer = kMsgResultNo;
  if (!alreadyFinished) answer = window_.Message(kSaveCaption, kSaveQuestion, TCwButtons::kNoYesCancel);
  if (answer == kMsgResultCancel) {
    if (scanning) window_.ResumeScanning();
    return;
  }
  UnicodeString failure;
  // SaveResults runs only on a Yes. After a No the condition is false and the run ends with
  // nothing written.
  if (!alreadyFinished && answer == kMsgResultYes && !SaveResults(failure)) {
    // Nothing of this try is stored: the run goes on as after Cancel, so
    // the therapist can try again or leave without saving.
    window_.Message(kSaveCaption, failure, TCwButtons::kOk);
    if (scanning) window_.ResumeScanning();
    return;
  }
  if (scanning) window_.ResetScanning();
  EndRun();
}

// Returns true only after the commit. Any exception on the way, from loading the task to
// committing it, ends in false with the text for the therapist in failure.
bool CCwRun::SaveResults(UnicodeString& failure) {
  CDBFExtended& db = *params->database;
  const bool continued = params->taskId > 0;
  std::unique_ptr<CZadaniePacjenta> task;
  // A failed try leaves the run as it found it, its end time included.
  const TDateTime endBefore = endTime;
  // The transaction lives inside the try block, so an exception destroys it uncommitted before the
  // handler runs.
  try {
    db::TSharedTransaction transaction(db);
    if (continued) {
      task = plugin::StoredRunTask(db, params->taskId);
      CZadaniePacjentaCw view(task.get());
      // A continued task receives only its resumption date, from this run's start; the start date
      // is written only for a new task.
      view.SetDataWznowienia(DateField(startTime));
      if (IsTest()) view.SetCol2(IntegerField(testClosed ? 1 : 0));
    } else {
      task = plugin::NewRunTask(params->saveSelectionAsTemplate, kTemplateFlag, params->patient);
      CZadaniePacjentaCw view(task.get());
      view.SetIdZadania(IntegerField(IsTest() ? kTaskTest : kTaskExercise));
      if (IsTest()) view.SetCol2(IntegerField(testClosed ? 1 : 0));
      view.SetDataRozpoczecia(DateField(startTime));
    }
    WriteResults(*task, continued);
    transaction.Commit();
  } catch (...) {
    failure = plugin::SaveFailedText();
    // WriteResults fills in endTime only while it is 0. With the old value back, a second try
    // takes the time afresh instead of keeping that of the failed one.
    endTime = endBefore;
    return false;
  }
  // The record is the main window's from here on.
  if (params->taskAdded.IsSet()) params->taskAdded(task.release());
  return true;
}

// Must run inside the caller's transaction: the task is saved twice with its rows in between,
// first to have an id for the rows, then with the counts gathered while writing them.
void CCwRun::WriteResults(CZadaniePacjenta& task, bool continued) {
  CDBFExtended& db = *params->database;
  CZadaniePacjentaCw view(&task);
  if (endTime == 0) endTime = platform::Now();
  // A TDateTime counts days, so the difference is multiplied by the milliseconds of a day: a run
  // of 90 seconds gives 90000. The absolute value keeps the time positive if the clock was set
  // back meanwhile.
  const int64_t runMs = std::llround(std::fabs(endTime - startTime) * 86'400'000.0);
  // A continued task adds this run to its stored time. The sum is made in 64 bits and capped on
  // the next line, before it becomes an integer field.
  const int64_t total = static_cast<int64_t>(view.GetCzasWykonania().AsInteger()) + runMs;
  view.SetCzasWykonania(IntegerField(total > plugin::kMaxWorkingMs ? plugin::kMaxWorkingMs : total));
  view.SetDataZakonczenia(DateField(platform::Now()));
  db.SavePatientTask(&task, true, false);
  const int32_t id = view.GetIdZadaniaPacjenta().AsInteger();
  // All the steps are written again below, so the rows of the earlier run must go first or they
  // would stand twice.
  if (continued) db.DeleteTaskResources(id, true);

  int32_t errors = 0, correct = 0, notDone = 0, corrected = 0;
  for (size_t s = 0; s < steps.size(); ++s) {
    const CCwStep& step = steps[s];
    // Writes one row of the current step. Steps count from 1, and within a step the question has
    // place 1 and candidate j place j + 2: the third candidate of the first step is krok 1,
    // kolejnosc 4. A null stan leaves that field unset, as for the question.
    auto write = [&](int32_t idSlowa, const CMultimediaExtended* item, size_t kolejnosc, const int32_t* stan) {
      CZasobZadania row;
      row.idZadaniaPacjenta.SetInteger(id);
      row.idSlowa.SetInteger(idSlowa);
      if (item) row.idMultimedia.SetInteger(item->idMultimedia.AsInteger());
      row.krok.SetInteger(static_cast<int32_t>(s) + 1);
      row.kolejnosc.SetInteger(static_cast<int32_t>(kolejnosc));
      if (stan) row.stan.SetInteger(*stan);
      db.InsertTaskResource(&row, false, false);
    };
    write(step.wordId, step.questionMedia, 1, nullptr);
    bool rightTried = false;
    int32_t wrongTries = 0;
    for (size_t j = 0; j < step.candidates.size(); ++j) {
      const bool right = step.IsRight(j);
      int32_t stan = 0;
      if (IsTest()) {
        stan = step.chosen == static_cast<int32_t>(j) ? 1 : 0;
      } else if (step.candidates[j].tried) {
        stan = 1;
        if (right) rightTried = true;
        else ++wrongTries;
      }
      write(step.candidates[j].wordId, step.candidates[j].media, j + 2, &stan);
    }
    // Each step adds to exactly one counter. In a test, -1 has to be caught before the cast to
    // size_t, which would turn it into a huge index.
    if (IsTest()) {
      const int32_t chosen = step.chosen;
      if (chosen == -1) ++notDone;
      else if (step.IsRight(static_cast<size_t>(chosen)))
        ++correct;
      else ++errors;
    } else if (rightTried) {
      // The right candidate pressed after two wrong ones counts as corrected, pressed with no
      // wrong one as correct. Wrong presses alone make an error, and no press at all a step not
      // done.
      ++(wrongTries > 0 ? corrected : correct);
    } else if (wrongTries > 0) {
      ++errors;
    } else {
      ++notDone;
    }
  }
  view.SetBledy(IntegerField(errors));
  view.SetPoprawne(IntegerField(correct));
  view.SetNiewykonane(IntegerField(notDone));
  view.SetCol1(IntegerField(corrected));
  view.SetCol3(IntegerField(noMoreSteps ? 1 : 0));
  view.SetCol4(IntegerField(plannedSteps));
  db.SavePatientTask(&task, false, false);
  if (!continued) params->SaveTaskOptions(id);
}
