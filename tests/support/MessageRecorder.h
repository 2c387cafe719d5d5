// Records what goes to the platform's plain message box while it lives, and
// answers each message with a chosen result.
#pragma once

#include <vector>

#include "platform/PlainMessage.h"

namespace rivo::test {

struct RecordedMessage {
  UnicodeString caption;
  UnicodeString text;
  unsigned flags = 0;
};

class MessageRecorder {
 public:
  explicit MessageRecorder(int answer = platform::kIdOk);
  ~MessageRecorder();
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  const std::vector<RecordedMessage>& Messages() const { return messages_; }
  std::vector<UnicodeString> Texts() const;
  void SetAnswer(int answer) { answer_ = answer; }

 private:
  std::vector<RecordedMessage> messages_;
  int answer_;
  platform::PlainMessageHandler previous_;
};

}  // namespace rivo::test
