// The end of a memory game: the score and the times on the results panel
// and in the patient task, the end button's two questions and the board
// freed.
#include <cmath>

#include "plugins/common/Card.h"
#include "plugins/pairs/MemoryForm.h"
#include "plugins/pairs/MemoryModule.h"

namespace {

constexpr double kMsPerDay = 86400000.0;

}  // namespace

void TMForm::ShowResults() {
  const TDateTime end = Clock();
  TMemoryModule& module = MemoryModule();
  if (pairsLeft_ > 0) {
    module.errors += pairsLeft_;
    pairsLeft_ = 0;
  }
  const TDateTime start = startTime_ ? *startTime_ : end;
  const int64_t ms = static_cast<int64_t>(std::floor((end - start) * kMsPerDay + 0.5));
  MakeResultTask(plugin::kMemoryTaskKind.idZadania, start, end, ms, module.points, module.errors);

  ShowResultValues({module.errors, module.points}, ms);
}

void TMForm::EndTask() {
  EndRunningReveals();
  if (startTime_ && pairsLeft_ != 0) {
    if (!ConfirmEnd()) return;
    ShowResults();
    ResetScanList();
    return;
  }
  LeaveTask();
}

void TMForm::FreeBoard() {
  if (firstCard_ || currentCard_) stepTimer_.SetEnabled(false);
  firstCard_ = nullptr;
  currentCard_ = nullptr;
  helpTag_ = nullptr;
  helpTimer_.SetEnabled(false);
  for (auto& column : board_)
    for (CCard*& card : column) {
      delete card;
      card = nullptr;
    }
  ClearSoundQueue();
}
