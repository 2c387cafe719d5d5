// The end of a small drill's run: the results panel (value boxes with
// their labels, captions, their places), the patient task built from the
// counters and the times, the end and save questions and the way back to
// the host.
#include "plugins/common/DrillForm.h"

#include "plugins/common/DrillPictures.h"
#include "plugins/common/DrillSkin.h"
#include "plugins/common/DrillSound.h"
#include "shared/db/DBFExtended.h"
#include "shared/model/Pacjent.h"
#include "shared/model/ZadaniePacjenta.h"
#include "shared/skin/MemorySkinSet.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/ShowMessages.h"

namespace plugin {

namespace {

int Cut(double value) { return static_cast<int>(value); }

TSize ValueBoxSize(const CScreen& screen_) { return TSize{Cut(117 * screen_.scaleX), Cut(75 * screen_.scaleY)}; }

// An image right of x or left of x, centred on y.
void RightAt(CGraphicImage* image, int right, int y) {
  image->SetBounds(right - image->Width(), y - image->Height() / 2, kKeepCoordinate, kKeepCoordinate);
}

void LeftAt(CGraphicImage* image, int left, int y) {
  image->SetBounds(left, y - image->Height() / 2, kKeepCoordinate, kKeepCoordinate);
}

}  // namespace

void TDrillForm::MakeResultsPanel(const std::vector<const wchar_t*>& names,
                                  std::span<const std::unique_ptr<CTransBitmap>> captions) {
  if (resultLabels_.empty()) {
    for (const wchar_t* name : names) {
      CGraphicImage* box = new CGraphicImage(resultsPanel_);
      box->SetTransparent(true);
      CGraphicLabel* label = new CGraphicLabel(box);
      // The value stands on its box's framed paper.
      label->SetTransparent(true);
      label->Font.SetStyle(L"wyniki.label");
      label->SetAlignment(kAlignCenter | kAlignMiddle);
      label->Invalidate();
      SetDumpName(label, name);
      valueBoxes_.push_back(box);
      resultLabels_.push_back(label);
    }
    for (size_t i = 0; i < captions.size(); ++i) {
      CGraphicImage* caption = new CGraphicImage(resultsPanel_);
      caption->SetTransparent(true);
      captionImages_.push_back(caption);
    }
  }
  for (size_t i = 0; i < captionImages_.size(); ++i) captionImages_[i]->SetBitmap(captions[i].get());
}

void TDrillForm::PlaceResultsPanel(CGraphicImage* title, CGraphicImage* gapCaption, int gapDivisor,
                                   std::initializer_list<TResultRow> rows, const TTimeRow& time) {
  const int gx = Cut(10 * screen_.scaleX);
  const int gy = Cut(10 * screen_.scaleY);
  const TSize box = ValueBoxSize(screen_);
  const int captionRight = Cut(350 * screen_.scaleX);
  const int boxLeft = Cut(379 * screen_.scaleX);
  title->SetBounds(resultsPanel_->Width() / 2 - title->Width() / 2, gy, kKeepCoordinate, kKeepCoordinate);
  const int gap = (resultsPanel_->Height() - title->Height() - 2 * gy - 3 * gapCaption->Height()) / gapDivisor;
  auto placeRow = [&](CGraphicImage* caption, size_t value, int y) {
    RightAt(caption, captionRight, y);
    valueBoxes_[value]->SetBounds(boxLeft, y - box.cy / 2, box.cx, box.cy);
  };
  int y = gy + title->Top() + title->Height() + gap + gapCaption->Height() / 2;
  for (const TResultRow& row : rows) {
    placeRow(row.caption, row.value, y);
    y += gap + row.stepCaption->Height();
  }
  placeRow(time.caption, time.minutes, y);
  CGraphicImage* minutes = valueBoxes_[time.minutes];
  LeftAt(time.minCaption, minutes->Left() + minutes->Width() + gx, y);
  CGraphicImage* seconds = valueBoxes_[time.seconds];
  seconds->SetBounds(time.minCaption->Left() + time.minCaption->Width() + gx, y - box.cy / 2, box.cx, box.cy);
  LeftAt(time.secCaption, seconds->Left() + seconds->Width() + gx, y);

  // One framed picture for all the boxes; the last box owns it. The values
  // are centred on the paper, not on the whole box with its shadow: the
  // digits of a cell taller than the box would otherwise stand on the rim.
  const CDrillPictures& skin = Pictures();
  const int* paper = kValueFramePaper;
  for (CGraphicLabel* label : resultLabels_)
    label->SetBounds(paper[0], paper[1], box.cx - paper[0] - paper[2], box.cy - paper[1] - paper[3]);
  std::unique_ptr<CTransBitmap> picture = FramedPicture(box.cx, box.cy, skin.editFrame.get(), skin.editMargins);
  CTransBitmap* shared = picture.get();
  valueBoxes_.back()->TakeBitmap(picture.release());
  for (size_t i = 0; i + 1 < valueBoxes_.size(); ++i) valueBoxes_[i]->SetBitmap(shared);
}

void TDrillForm::MakeResultTask(int32_t idZadania, TDateTime start, TDateTime end, int64_t ms, int32_t correct,
                                int32_t errors) {
  delete resultTask_;
  resultTask_ = new CZadaniePacjenta();
  resultTask_->idZadania.SetInteger(idZadania);
  const TDrillLaunch launch = Launch();
  if (launch.patient) resultTask_->idPacjenta = launch.patient->idPacjenta;
  resultTask_->dataRozpoczecia.SetDateTime(start);
  resultTask_->dataZakonczenia.SetDateTime(end);
  resultTask_->czasWykonania.SetInteger(static_cast<int32_t>(ms));
  resultTask_->poprawne.SetInteger(correct);
  resultTask_->bledy.SetInteger(errors);
}

void TDrillForm::ShowResultValues(std::initializer_list<int64_t> counters, int64_t ms) {
  std::vector<int64_t> values(counters);
  const int64_t seconds = ms / 1000;
  values.push_back(seconds / 60);
  values.push_back(seconds % 60);
  for (size_t i = 0; i < values.size() && i < resultLabels_.size(); ++i) {
    CGraphicLabel* label = resultLabels_[i];
    label->Text = UnicodeString(std::to_wstring(values[i]));
    label->Invalidate();
  }
  helpButton_->SetVisible(false);
  boardGroup_->SetVisible(false);
  resultsGroup_->SetVisible(true);
}

bool TDrillForm::ConfirmEnd() {
  StopScanning();
  const int answer = AskBox(L"Zakończenie.",
                            L"Czy zakończyć wykonywanie zadania ?\r\n(Brak możliwości powrotu do przerwanego zadania)",
                            kMsgButtonsNoYes);
  if (answer != kMsgResultYes) return false;
  Sounds().Stop();
  stepTimer_.SetEnabled(false);
  return true;
}

void TDrillForm::LeaveTask() {
  Sounds().Stop();
  stepTimer_.SetEnabled(false);
  StopScanning();
  if (resultTask_) {
    const int answer = AskBox(L"Zapisanie wyników.", L"Czy chcesz zapisać wyniki ?", kMsgButtonsNoYes);
    // A failing save leaves the task here and the window on the results;
    // the error reaches the host's handler and the next press asks again.
    if (answer == kMsgResultYes)
      SaveResult();
    else
      DiscardResult();
  }
  startTime_.reset();
  FreeBoard();
  handOver_.Switch(this, Launch().caller);
}

void TDrillForm::SaveResult() {
  if (!resultTask_) return;
  const TDrillLaunch launch = Launch();
  launch.database->SavePatientTask(resultTask_, true, true);
  CZadaniePacjenta* task = resultTask_;
  resultTask_ = nullptr;
  // Without anybody to take it over, the saved task is freed here.
  if (launch.taskAdded->IsSet())
    (*launch.taskAdded)(task);
  else
    delete task;
}

void TDrillForm::DiscardResult() {
  delete resultTask_;
  resultTask_ = nullptr;
}

}  // namespace plugin
