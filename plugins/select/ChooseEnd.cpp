// The end of a task: the rounds, points, errors and time on the results
// panel and in the patient task, and the end button's two questions.
#include <cmath>

#include "plugins/common/Card.h"
#include "plugins/select/ChooseForm.h"
#include "plugins/select/ChooseModule.h"
#include "shared/model/ZadaniePacjenta.h"
#include "shared/params/ChooseParams.h"
#include "shared/params/ControlValues.h"

namespace {

constexpr double kMsPerDay = 86400000.0;

}  // namespace

void TChForm::ShowResults() {
  const TDateTime end = Clock();
  const int32_t configured = params::SelectedValue(params_->oddTilesBox).value_or(0);
  TChooseModule& module = ChooseModule();
  if (oddTilesLeft_ == configured)
    --module.rounds;
  else if (oddTilesLeft_ > 0)
    module.errors += oddTilesLeft_;
  oddTilesLeft_ = -1;

  const TDateTime start = startTime_ ? *startTime_ : end;
  // Whole milliseconds, truncated; the small allowance only absorbs the
  // clock's floating-point representation of an exact millisecond.
  const int64_t ms = static_cast<int64_t>(std::floor((end - start) * kMsPerDay + 1e-3));
  MakeResultTask(plugin::kChooseTaskKind.idZadania, start, end, ms, module.correct, module.errors);
  resultTask_->col1.SetInteger(module.rounds);

  ShowResultValues({module.rounds, module.correct, module.errors}, ms);
}

void TChForm::EndTask() {
  if (praiseTimer_.Enabled()) {
    pendingShowMs_ = 0;
    PochwalaWizTimerTimer();
  }
  if (startTime_ && oddTilesLeft_ != -1) {
    if (!ConfirmEnd()) {
      StartScanning();
      return;
    }
    selectedTile_ = nullptr;
    // As at the natural end: scanning starts again on the results, so a
    // patient with one switch can still reach the end button.
    FinishTask();
    return;
  }
  LeaveTask();
}
