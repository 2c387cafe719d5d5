// The plain message box recorder of MessageRecorder.h.
#include "tests/support/MessageRecorder.h"

namespace rivo::test {

// Installs a handler that stores each message and returns the current answer, and the destructor
// puts the earlier handler back, so nested recorders must end in the reverse order of their
// creation.
MessageRecorder::MessageRecorder(int answer) : answer_(answer) {
  previous_ = platform::SetPlainMessageHandler(
      [this](const UnicodeString& caption, const UnicodeString& text, unsigned flags) {
        messages_.push_back({caption, text, flags});
        return answer_;
      });
}

MessageRecorder::~MessageRecorder() { platform::SetPlainMessageHandler(std::move(previous_)); }

std::vector<UnicodeString> MessageRecorder::Texts() const {
  std::vector<UnicodeString> out;
  for (const auto& m : messages_) out.push_back(m.text);
  return out;
}

}  // namespace rivo::test
