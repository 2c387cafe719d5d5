// The end of a memory game: the results panel, the patient task built from
// the score and the times, the save question and the way back to the host.
#include <cmath>
#include <memory>

#include "plugins/common/Card.h"
#include "plugins/common/DrillSound.h"
#include "plugins/pairs/MemoryForm.h"
#include "plugins/pairs/MemoryModule.h"
#include "shared/db/DBFExtended.h"
#include "shared/model/Pacjent.h"
#include "shared/model/ZadaniePacjenta.h"
#include "shared/params/MemoryParams.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/ShowMessages.h"

namespace {

constexpr double kMsPerDay = 86400000.0;

void SetLabel(CGraphicLabel* label, int64_t value) {
  if (!label) return;
  label->Text = UnicodeString(std::to_wstring(value));
  label->Invalidate();
}

}  // namespace

void TMForm::ShowResults() {
  const TDateTime end = Clock();
  TMemoryModule& module = MemoryModule();
  if (pairsLeft > 0) {
    module.errors += pairsLeft;
    pairsLeft = 0;
  }
  const TDateTime start = startTime ? *startTime : end;
  const int64_t ms = static_cast<int64_t>(std::floor((end - start) * kMsPerDay + 0.5));
  delete resultTask;
  resultTask = new CZadaniePacjenta();
  resultTask->idZadania.SetInteger(1);
  if (params->patient) resultTask->idPacjenta = params->patient->idPacjenta;
  resultTask->dataRozpoczecia.SetDateTime(start);
  resultTask->dataZakonczenia.SetDateTime(end);
  resultTask->czasWykonania.SetInteger(static_cast<int32_t>(ms));
  resultTask->poprawne.SetInteger(module.points);
  resultTask->bledy.SetInteger(module.errors);

  const int64_t seconds = ms / 1000;
  SetLabel(resultLabels[kErrors], module.errors);
  SetLabel(resultLabels[kPoints], module.points);
  SetLabel(resultLabels[kMinutes], seconds / 60);
  SetLabel(resultLabels[kSeconds], seconds % 60);
  helpButton->SetVisible(false);
  boardGroup->SetVisible(false);
  resultsGroup->SetVisible(true);
}

void TMForm::EndTask() {
  EndRunningReveals();
  if (startTime && pairsLeft != 0) {
    StopScanning();
    const int answer = AskBox(L"Zakończenie.",
                              L"Czy zakończyć wykonywanie zadania ?\r\n(Brak możliwości powrotu do przerwanego zadania)",
                              kMsgButtonsNoYes);
    if (answer != kMsgResultYes) return;
    plugin::Sounds().Stop();
    stepTimer.SetEnabled(false);
    ShowResults();
    ResetScanList();
    return;
  }
  plugin::Sounds().Stop();
  stepTimer.SetEnabled(false);
  StopScanning();
  if (resultTask) {
    const int answer = AskBox(L"Zapisanie wyników.", L"Czy chcesz zapisać wyniki ?", kMsgButtonsNoYes);
    // A failing save leaves the task here and the window on the results;
    // the error reaches the host's handler and the next press asks again.
    if (answer == kMsgResultYes) SaveResult();
    else DiscardResult();
  }
  startTime.reset();
  FreeCards();
  SwitchForms(this, params->caller);
}

void TMForm::SaveResult() {
  if (!resultTask) return;
  params->database->SavePatientTask(resultTask, true, true);
  CZadaniePacjenta* task = resultTask;
  resultTask = nullptr;
  // Without anybody to take it over, the saved task is freed here.
  if (params->taskAdded.IsSet()) params->taskAdded(task);
  else delete task;
}

void TMForm::DiscardResult() {
  delete resultTask;
  resultTask = nullptr;
}

void TMForm::FreeCards() {
  if (firstCard || currentCard) stepTimer.SetEnabled(false);
  firstCard = nullptr;
  currentCard = nullptr;
  helpTag = nullptr;
  HelpTimer.SetEnabled(false);
  for (auto& column : board)
    for (CCard*& card : column) {
      delete card;
      card = nullptr;
    }
  soundQueue.clear();
  soundIndex = -1;
}
