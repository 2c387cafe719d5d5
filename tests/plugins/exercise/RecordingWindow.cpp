// The exercise tests' recording window (RecordingWindow.h).
#include "tests/plugins/exercise/RecordingWindow.h"

namespace rivo::test {

// The script goes by order alone: a scripted answer is given whatever buttons the box has, and
// each box uses one up.
int32_t RecordingWindow::Message(const UnicodeString& caption, const UnicodeString& text, TCwButtons buttons) {
  Record("Message " + platform::WideToUtf8(caption) + "|" + platform::WideToUtf8(text));
  int32_t answer = buttons == TCwButtons::kOk ? kMsgResultOk : kMsgResultNo;
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  }
  return answer;
}

// Swapping with a fresh vector leaves calls_ empty for the next take.
std::vector<std::string> RecordingWindow::TakeCalls() {
  std::vector<std::string> calls;
  calls.swap(calls_);
  return calls;
}

}  // namespace rivo::test
