// The end of a task: the results board (rounds, points, errors, time), the
// patient task built from the counters and the times, the end and save
// questions and the way back to the host.
#include <cmath>
#include <memory>

#include "plugins/common/Card.h"
#include "plugins/common/DrillSkin.h"
#include "plugins/common/DrillSound.h"
#include "plugins/select/ChooseBitmaps.h"
#include "plugins/select/ChooseForm.h"
#include "plugins/select/ChooseModule.h"
#include "shared/db/DBFExtended.h"
#include "shared/model/Pacjent.h"
#include "shared/model/ZadaniePacjenta.h"
#include "shared/params/ChooseParams.h"
#include "shared/params/ControlValues.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/ShowMessages.h"

namespace {

constexpr double kMsPerDay = 86400000.0;

int Cut(double value) { return static_cast<int>(value); }

void SetLabel(CGraphicLabel* label, int64_t value) {
  label->Text = UnicodeString(std::to_wstring(value));
  label->Invalidate();
}

}  // namespace

void TChForm::BuildResultsPanel() {
  // Built once: later launches only point the captions at this launch's
  // pictures, so that no control keeps a picture freed in between.
  if (!valueLabels[0]) {
    const wchar_t* names[kValueCount] = {L"rounds", L"correct", L"errors", L"minutes", L"seconds"};
    for (size_t i = 0; i < valueBoxes.size(); ++i) {
      valueBoxes[i] = new CGraphicImage(resultsBoard);
      valueBoxes[i]->SetTransparent(true);
      valueLabels[i] = new CGraphicLabel(valueBoxes[i]);
      // The value stands on its box's framed paper.
      valueLabels[i]->SetTransparent(true);
      valueLabels[i]->Font.SetStyle(L"wyniki.label");
      valueLabels[i]->SetAlignment(0x11);
      SetDumpName(valueLabels[i], names[i]);
    }
    for (CGraphicImage*& caption : captionImages) {
      caption = new CGraphicImage(resultsBoard);
      caption->SetTransparent(true);
    }
  }
  for (size_t i = 0; i < captionImages.size(); ++i) captionImages[i]->SetBitmap(skin->captions[i].get());
}

void TChForm::LayoutResultsPanel() {
  const int gx = Cut(10 * screen.scaleX);
  const int gy = Cut(10 * screen.scaleY);
  const int W = resultsBoard->Width();
  const int H = resultsBoard->Height();
  CGraphicImage* title = captionImages[CChooseBitmaps::kWyniki];
  CGraphicImage* roundsCaption = captionImages[CChooseBitmaps::kLiczbaZadan];
  CGraphicImage* pointsCaption = captionImages[CChooseBitmaps::kPunkty];
  CGraphicImage* errorsCaption = captionImages[CChooseBitmaps::kBledy];
  CGraphicImage* timeCaption = captionImages[CChooseBitmaps::kCzasGry];
  CGraphicImage* minCaption = captionImages[CChooseBitmaps::kMin];
  CGraphicImage* secCaption = captionImages[CChooseBitmaps::kS];
  title->SetBounds(W / 2 - title->Width() / 2, gy, kKeepCoordinate, kKeepCoordinate);
  const int s = (H - title->Height() - 2 * gy - 3 * pointsCaption->Height()) / 6;
  const int captionRight = Cut(350 * screen.scaleX);
  const int boxLeft = Cut(379 * screen.scaleX);
  const int boxW = Cut(117 * screen.scaleX);
  const int boxH = Cut(75 * screen.scaleY);
  auto rightAt = [](CGraphicImage* image, int right, int y) {
    image->SetBounds(right - image->Width(), y - image->Height() / 2, kKeepCoordinate, kKeepCoordinate);
  };
  auto leftAt = [](CGraphicImage* image, int left, int y) {
    image->SetBounds(left, y - image->Height() / 2, kKeepCoordinate, kKeepCoordinate);
  };
  auto box = [&](Value v, int left, int y) { valueBoxes[v]->SetBounds(left, y - boxH / 2, boxW, boxH); };
  const int y1 = gy + title->Top() + title->Height() + s + pointsCaption->Height() / 2;
  const int y2 = y1 + s + pointsCaption->Height();
  const int y3 = y2 + s + errorsCaption->Height();
  const int y4 = y3 + s + errorsCaption->Height();
  rightAt(roundsCaption, captionRight, y1);
  box(kRounds, boxLeft, y1);
  rightAt(pointsCaption, captionRight, y2);
  box(kCorrect, boxLeft, y2);
  rightAt(errorsCaption, captionRight, y3);
  box(kErrors, boxLeft, y3);
  rightAt(timeCaption, captionRight, y4);
  box(kMinutes, boxLeft, y4);
  leftAt(minCaption, valueBoxes[kMinutes]->Left() + boxW + gx, y4);
  box(kSeconds, minCaption->Left() + minCaption->Width() + gx, y4);
  leftAt(secCaption, valueBoxes[kSeconds]->Left() + boxW + gx, y4);
  for (size_t i = 0; i < valueLabels.size(); ++i) valueLabels[i]->SetBounds(0, 0, boxW, boxH);
  // One framed picture for the five boxes; the seconds box owns it.
  std::unique_ptr<CTransBitmap> picture = plugin::FramedPicture(boxW, boxH, skin->editFrame.get(), skin->editMargins);
  CTransBitmap* shared = picture.get();
  valueBoxes[kSeconds]->TakeBitmap(picture.release());
  for (size_t i = 0; i < valueBoxes.size(); ++i)
    if (i != kSeconds) valueBoxes[i]->SetBitmap(shared);
}

void TChForm::MakeResults() {
  const TDateTime end = Clock();
  const int32_t configured = params::SelectedValue(params->oddTilesBox).value_or(0);
  TChooseModule& module = ChooseModule();
  if (oddTilesLeft == configured) --module.rounds;
  else if (oddTilesLeft > 0) module.errors += oddTilesLeft;
  oddTilesLeft = -1;

  const TDateTime start = startTime ? *startTime : end;
  // Whole milliseconds, truncated; the small allowance only absorbs the
  // clock's floating-point representation of an exact millisecond.
  const int64_t ms = static_cast<int64_t>(std::floor((end - start) * kMsPerDay + 1e-3));
  delete resultTask;
  resultTask = new CZadaniePacjenta();
  resultTask->idZadania.SetInteger(6);
  if (params->patient) resultTask->idPacjenta = params->patient->idPacjenta;
  resultTask->dataRozpoczecia.SetDateTime(start);
  resultTask->dataZakonczenia.SetDateTime(end);
  resultTask->czasWykonania.SetInteger(static_cast<int32_t>(ms));
  resultTask->poprawne.SetInteger(module.correct);
  resultTask->bledy.SetInteger(module.errors);
  resultTask->col1.SetInteger(module.rounds);

  const int64_t seconds = ms / 1000;
  SetLabel(valueLabels[kRounds], module.rounds);
  SetLabel(valueLabels[kCorrect], module.correct);
  SetLabel(valueLabels[kErrors], module.errors);
  SetLabel(valueLabels[kMinutes], seconds / 60);
  SetLabel(valueLabels[kSeconds], seconds % 60);
  helpButton->SetVisible(false);
  boardGroup->SetVisible(false);
  resultsGroup->SetVisible(true);
}

void TChForm::EndDialog() {
  if (PochwalaWizTimer.Enabled()) {
    pendingShowMs = 0;
    PochwalaWizTimerTimer();
  }
  if (startTime && oddTilesLeft != -1) {
    StopScanning();
    const int answer = AskBox(L"Zakończenie.",
                              L"Czy zakończyć wykonywanie zadania ?\r\n(Brak możliwości powrotu do przerwanego zadania)",
                              kMsgButtonsNoYes);
    if (answer != kMsgResultYes) {
      StartScanning();
      return;
    }
    plugin::Sounds().Stop();
    stepTimer.SetEnabled(false);
    selectedTile = nullptr;
    // As at the natural end: scanning starts again on the results, so a
    // patient with one switch can still reach the end button.
    FinishTask();
    return;
  }
  plugin::Sounds().Stop();
  stepTimer.SetEnabled(false);
  StopScanning();
  if (resultTask) {
    const int answer = AskBox(L"Zapisanie wyników.", L"Czy chcesz zapisać wyniki ?", kMsgButtonsNoYes);
    // A failing save leaves the task here and the window on the results;
    // the error reaches the host's handler and the next press asks again.
    if (answer == kMsgResultYes) SaveResults();
    else DiscardResults();
  } else {
    DiscardResults();
  }
  startTime.reset();
  FreeTiles();
  SwitchWindow(this, params->caller);
}

void TChForm::SaveResults() {
  if (!resultTask) return;
  params->database->SavePatientTask(resultTask, true, true);
  CZadaniePacjenta* task = resultTask;
  resultTask = nullptr;
  // Without anybody to take it over, the saved task is freed here.
  if (params->taskAdded.IsSet()) params->taskAdded(task);
  else delete task;
}

void TChForm::DiscardResults() {
  delete resultTask;
  resultTask = nullptr;
}
