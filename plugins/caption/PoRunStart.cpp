// The caption run's start, its navigation between the words, the summary
// with its marks, the closing of a test and the window's keys.
#include "platform/Exception.h"
#include "plugins/caption/PoForm.h"
#include "plugins/caption/PodpisBitmaps.h"
#include "plugins/common/DrillMessages.h"
#include "plugins/common/KeyChain.h"
#include "shared/db/SystemUtilities.h"
#include "shared/model/MainParams.h"
#include "shared/params/ControlValues.h"
#include "shared/params/PodpisParams.h"
#include "shared/skin/Blend.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicListRow.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/ShowMessages.h"
#include "shared/ui/SkanGraphicObject.h"

namespace {

// Milliseconds handed to the scanner's Start by StartScanning, the same in both scanning modes.
constexpr int kScanGuardMs = 2000;

// Reads one check box through a member pointer. Without settings, or without their main params,
// every box counts as off, so callers need no null check of their own.
bool On(const CPodpisParams* p, CGraphicCheckRadio* CMainParams::*box) {
  return p && p->mainParams && params::IsOn(p->mainParams->*box);
}

int Bottom(const CGraphicComponent* c) { return c->Top() + c->Height(); }

// The results list inside its frame, the frame's picture made for its size.
void FrameResultsList(const CPodpisBitmaps& skin, CGraphicImage* frame, CGraphicListView* list, int gapX, int gapY) {
  // The list's bounds are relative to the frame, with one gap on each side: a frame of 600 by 400
  // with gaps 10 and 8 gives a list of 580 by 384.
  list->SetBounds(gapX, gapY, frame->Width() - 2 * gapX, frame->Height() - 2 * gapY);
  auto picture = std::make_unique<CTransBitmap>();
  picture->CreateBlank(frame->Width(), frame->Height(), 255);
  FrameWholePicture(picture.get(), skin.praiseFrame.get(), skin.FrameInsets());
  // The picture is drawn for the frame's present size, so this function has to run again whenever
  // the frame's bounds change. release() gives up ownership to the frame.
  frame->TakeBitmap(picture.release());
}

}  // namespace

bool TPoForm::ScanningOn() const { return On(run_.params, &CMainParams::scanning); }

// The mode boxes count only while scanning itself is on. If both are on, mode 1 wins; if neither
// is, the result is 0 and scanning does not start.
int32_t TPoForm::ScanMode() const {
  if (!ScanningOn()) return 0;
  if (On(run_.params, &CMainParams::scanningMode1)) return 1;
  if (On(run_.params, &CMainParams::scanningMode2)) return 2;
  return 0;
}

// May be called repeatedly, and has to be called again after anything that hooks the form, because
// hooking replaces the key preview. Does nothing until the form exists.
void TPoForm::InstallKeys() {
  if (graphicForm_) plugin::InstallKeyChain(graphicForm_.get(), [this](wchar_t key) { return KeyPreview(key); });
}

bool TPoForm::KeyPreview(wchar_t key) {
  // 27 is Escape. It is taken before the scanner sees the key, so the exercise can be left in any
  // scanning mode.
  if (key == 27) {
    ExitExercise();
    return true;
  }
  return scanner_ && plugin::ScanningKey(*scanner_, key);
}

void TPoForm::StartScanning() {
  const int32_t mode = ScanMode();
  if (!scanner_ || mode == 0) return;
  // Only mode 1 steps by itself, at the interval from the settings; mode 2 just starts the
  // scanner. A mode other than 0 also proves that params and mainParams are set, so they can be
  // dereferenced here.
  if (mode == 1) scanner_->StartAutoStep(run_.params->mainParams->scanningStep, true);
  scanner_->Start(kScanGuardMs);
  // Starting hooks the form again, which replaces its key preview.
  InstallKeys();
}

void TPoForm::StopScanning() {
  // The mode is read from the settings again, as in StartScanning, so scanning has to be stopped
  // before those settings change.
  if (!scanner_ || ScanMode() == 0) return;
  scanner_->StopAutoStep();
  scanner_->Stop();
}

// Prepares the buttons, takes up a stored task or draws the first word, and only then hooks the
// scanner, lays out the results and shows the window. Returns false when the stored task could not
// be rebuilt; the run is then already finished and the window is not shown here.
bool TPoForm::BeginRun() {
  int32_t volume = 0;
  // A failed read keeps the volume saved before.
  savedVolume_ = GetWaveVolume(volume) ? volume : savedVolume_;
  // Each run lists its buttons afresh, once.
  if (scanner_) scanner_->Reset();
  if (ScanningOn() && scanner_) {
    scanner_->AddComponent(parts_.prevButton, false, false, false);
    scanner_->AddComponent(parts_.nextButton, false, false, false);
    scanner_->AddComponent(parts_.exitButton, false, false, false);
  }
  // Made at most once and kept for later runs, and only when the setting is on and the skin has
  // the picture.
  if (!parts_.praiseImage && On(run_.params, &CMainParams::praisePicture) && skin_->praiseGood) {
    parts_.praiseImage = new CGraphicImage(parts_.contentGroup);
    parts_.praiseImage->SetVisible(false);
    parts_.praiseImage->SetTransparent(true);
    // Centred by halves: a group 1000 wide and a picture 300 wide give left 500 - 150 = 350.
    const TSize size = PictureSize(skin_->praiseGood.get());
    parts_.praiseImage->SetBounds(parts_.mainGroup->Width() / 2 - size.cx / 2,
                                  parts_.mainGroup->Height() / 2 - size.cy / 2, size.cx, size.cy);
  }
  // The cast drops the fraction: a scale of 1.33 gives 79, not 80.
  LoadLetterFont(static_cast<int32_t>(60 * screen_.GetMinScale()));
  // Has to come before ResumeTask: this opens the run and clears its summary flag, while
  // ResumeTask sets both from the stored row.
  run_.BeginRun();
  parts_.nextButton->SetEnabled(true);
  parts_.helpButton->SetEnabled(true);

  PrepareMessages();
  int32_t restored = 0;
  // -1 marks a new task, which has nothing to restore.
  if (run_.params->taskId != -1) {
    try {
      restored = run_.ResumeTask();
    } catch (const Exception& e) {
      AskBox(L"Błąd", e.Message(), kPoButtonsOk);
      FinishRun();
      return false;
    }
  }
  // A stored task without any word rows also comes here and begins by drawing a word.
  if (restored == 0) {
    parts_.resultsGroup->SetVisible(false);
    parts_.resultsButton->SetEnabled(run_.closed);
    parts_.prevButton->SetEnabled(false);
    if (run_.DrawNextWord()) {
      run_.GoToWord(0);
      ShowWord(0);
    }
  } else {
    // A taken-up run continues at its last word: 5 restored words lead to index 4.
    run_.GoToWord(static_cast<unsigned>(restored - 1));
    parts_.resultsButton->SetEnabled(run_.closed);
    // At word 0 the button still has a use when the summary is shown, since it leads back from the
    // summary to the word.
    parts_.prevButton->SetEnabled(run_.currentWord != 0 || run_.summaryShown);
    if (run_.summaryShown) {
      if (run_.closed) {
        parts_.helpButton->SetEnabled(false);
        CloseTest();
      } else {
        ShowSummary();
      }
      parts_.resultsGroup->SetVisible(true);
    } else {
      ShowWord(run_.currentWord);
      parts_.resultsGroup->SetVisible(false);
    }
  }

  const int32_t mode = ScanMode();
  if (scanner_) {
    scanner_->Mode = mode;
    if (mode == 0) scanner_->UnhookForm(graphicForm_.get());
    // Letters have no scanning path: the pointer still enters them, so its
    // presses reach the work area; elsewhere they act as the switch.
    else
      scanner_->HookForm(graphicForm_.get(), parts_.contentGroup->AbsoluteRect());
  }
  // Needed besides the call in StartScanning, which returns before installing the keys when the
  // mode is 0.
  InstallKeys();
  StartScanning();
  // Comes after any CloseTest above, so the final positions follow from the run's kind and closed
  // flag and not from the shift made there.
  LayoutResults();
  Show();
  return true;
}

void TPoForm::PrepareMessages() {
  ShowMessages& box = CaptionMessages();
  if (box.GetInitLevel() < 3 && run_.params->skin)
    plugin::InitDrillMessages(box, this, graphicForm_.get(), &screen_, *run_.params->skin);
}

// Looks for the next word among those already drawn, then asks for a new one, and ends at the
// summary when neither exists. With 5 words and index 3 it shows index 4; the next call draws a
// sixth word and shows index 5, or shows the summary with the index still 4.
void TPoForm::NextWord() {
  actionSoundTimer_.SetEnabled(false);
  // A praise still waiting for its timer is finished now, so that it cannot fire over the next
  // word.
  if (praiseTimer_.Enabled()) PochwalaWizTimerTimer();
  ClearWordScreen();
  if (run_.currentWord + 1 < run_.WordCount()) {
    run_.GoToWord(run_.currentWord + 1);
    ShowWord(run_.currentWord);
    parts_.nextButton->SetEnabled(true);
  } else if (run_.DrawNextWord()) {
    run_.GoToWord(static_cast<unsigned>(run_.WordCount() - 1));
    ShowWord(run_.currentWord);
    parts_.nextButton->SetEnabled(true);
  } else if (run_.closed) {
    CloseTest();
  } else {
    ShowSummary();
  }
  // The flag stays set until the next run begins, so after the first summary the results stay
  // reachable from the words.
  if (run_.summaryShown) parts_.resultsButton->SetEnabled(true);
  parts_.prevButton->SetEnabled(true);
}

void TPoForm::PreviousWord() {
  actionSoundTimer_.SetEnabled(false);
  if (praiseTimer_.Enabled()) PochwalaWizTimerTimer();
  // On the results page the index is not lowered, because the page was opened over that word.
  // Elsewhere the index is above 0, so the unsigned subtraction cannot wrap.
  if ((run_.currentWord > 0 || parts_.resultsGroup->Visible()) && run_.WordCount() > 0) {
    ClearWordScreen();
    if (parts_.resultsGroup->Visible())
      parts_.resultsGroup->SetVisible(false);
    else
      run_.GoToWord(run_.currentWord - 1);
    ShowWord(run_.currentWord);
    if (run_.currentWord == 0) parts_.prevButton->SetEnabled(false);
    parts_.nextButton->SetEnabled(true);
  }
  if (run_.summaryShown) parts_.resultsButton->SetEnabled(true);
}

void TPoForm::ShowSummary() {
  ClearWordScreen();
  parts_.nextButton->SetEnabled(false);
  parts_.prevButton->SetEnabled(true);
  FillResults();
  parts_.resultsGroup->SetVisible(true);
}

void TPoForm::FillResults() {
  parts_.resultsList->DeleteAllRows();
  // Stamped before JudgeSolved, which may close the run: a closed run no longer takes a new end
  // time.
  run_.StampEndTime();
  const bool exercise = !run_.IsTest();
  if (exercise) {
    run_.JudgeSolved();
    parts_.resultsListFrame->SetBounds(0, Bottom(parts_.exerciseLegend), parts_.resultsGroup->Width(),
                                       parts_.resultsGroup->Height() - Bottom(parts_.exerciseLegend));
  } else {
    parts_.testLegendOpen->SetVisible(!run_.closed);
    parts_.testLegendClosed->SetVisible(run_.closed);
  }
  // An open test must not reveal what is right, so it only tells answered words from unanswered
  // ones.
  const bool plainMarks = exercise || run_.closed;
  const int rowHeight = PictureSize(skin_->marks[CPodpisBitmaps::kCorrect].get()).cy;
  for (size_t i = 0; i < run_.wordStates.size(); ++i) {
    const CZadanieState& s = *run_.wordStates[i];
    CPodpisBitmaps::Mark mark = CPodpisBitmaps::kNoAnswer;
    if (plainMarks) {
      // Solved without errors is correct, solved after 2 errors is almost correct, unsolved with 1
      // error is wrong, and unsolved with none is no answer.
      if (s.solved) mark = s.errors == 0 ? CPodpisBitmaps::kCorrect : CPodpisBitmaps::kAlmostCorrect;
      else if (s.errors > 0) mark = CPodpisBitmaps::kWrong;
    } else if (s.solved || s.completed) {
      // Here the mark means only that an answer was given, as the open test's legend says.
      mark = CPodpisBitmaps::kAlmostCorrect;
    }
    CGraphicListRow* row = parts_.resultsList->AddRow();
    row->AddTextCell(UnicodeString(std::to_wstring(i + 1)));
    if (rowHeight > 0) parts_.resultsList->SetRowHeight(row, rowHeight);
    auto* check = new CGraphicListCellCheck();
    check->SetCheckBitmaps(&skin_->markSets[static_cast<size_t>(mark)]);
    row->AddCell(check);
  }
  run_.MarkSummaryShown();
}

void TPoForm::ResultsRowSelected() {
  const int row = parts_.resultsList->selectedIndex;
  // Rows and word states share their order, so the row number is the word's index. A negative row
  // means there is no selection.
  if (row < 0 || static_cast<size_t>(row) >= run_.wordStates.size()) return;
  parts_.resultsGroup->SetVisible(false);
  run_.GoToWord(static_cast<unsigned>(row));
  ShowWord(run_.currentWord);
  if (run_.currentWord != 0) parts_.prevButton->SetEnabled(true);
  parts_.nextButton->SetEnabled(true);
}

void TPoForm::CloseTest() {
  if (params::IsOn(run_.params->autoAdvanceBox)) actionSoundTimer_.SetEnabled(false);
  // The geometry below must change only once. A run counts as already closed only if the closing
  // button is hidden too, because a taken-up closed test can arrive with the button still showing.
  const bool wasClosed = run_.closed && !parts_.endTestButton->Visible();
  // Set before ShowSummary, whose marks and legends depend on it. The end time is no longer
  // stamped from here on.
  run_.CloseTest();
  if (!wasClosed) {
    // With legends of 100 open and 60 closed and a button of 40, the shift is -40: the list moves
    // up by 40 and grows by 40 + 40 = 80.
    const int shift = parts_.testLegendClosed->Height() - parts_.testLegendOpen->Height();
    parts_.resultsListFrame->SetBounds(parts_.resultsListFrame->Left(), parts_.resultsListFrame->Top() + shift,
                                       parts_.resultsListFrame->Width(),
                                       parts_.resultsListFrame->Height() - shift + parts_.endTestButton->Height());
    FrameResultsList(*skin_, parts_.resultsListFrame, parts_.resultsList, gapX_, gapY_);
  }
  parts_.endTestButton->SetVisible(false);
  ShowSummary();
}

// Shows exactly one of the three legends and fits the list under it. The button to end the test
// appears only for an open test.
void TPoForm::LayoutResults() {
  const int W = parts_.resultsGroup->Width();
  const int H = parts_.resultsGroup->Height();
  if (!run_.IsTest()) {
    parts_.exerciseLegend->SetVisible(true);
    parts_.testLegendOpen->SetVisible(false);
    parts_.testLegendClosed->SetVisible(false);
    parts_.endTestButton->SetVisible(false);
    parts_.resultsListFrame->SetBounds(0, Bottom(parts_.exerciseLegend), W, H - Bottom(parts_.exerciseLegend));
  } else if (run_.closed) {
    parts_.exerciseLegend->SetVisible(false);
    parts_.testLegendOpen->SetVisible(false);
    parts_.testLegendClosed->SetVisible(true);
    parts_.endTestButton->SetVisible(false);
    parts_.resultsListFrame->SetBounds(parts_.resultsListFrame->Left(), Bottom(parts_.testLegendClosed),
                                       parts_.testLegendClosed->Width(), H - Bottom(parts_.testLegendClosed));
  } else {
    parts_.exerciseLegend->SetVisible(false);
    parts_.testLegendOpen->SetVisible(true);
    parts_.testLegendClosed->SetVisible(false);
    parts_.endTestButton->SetVisible(true);
    const int top = Bottom(parts_.testLegendOpen);
    // Room is left for the button with a gap above and below: H 600, top 100, button 40 and gap 10
    // give a height of 440, the button at 550 and its end at 590.
    parts_.resultsListFrame->SetBounds(0, top, W, H - top - parts_.endTestButton->Height() - 2 * gapY_);
    parts_.endTestButton->SetBounds(parts_.resultsListFrame->Width() / 2 - parts_.endTestButton->Width() / 2,
                                    Bottom(parts_.resultsListFrame) + gapY_, kKeepCoordinate, kKeepCoordinate);
  }
  FrameResultsList(*skin_, parts_.resultsListFrame, parts_.resultsList, gapX_, gapY_);
}
