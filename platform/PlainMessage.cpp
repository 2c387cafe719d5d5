/*
 * Passes each message to one process-wide handler, which starts as the stderr writer and can be
 * swapped at run time.
 */
#include "platform/PlainMessage.h"

#include <cstdio>

namespace platform {
namespace {

int WriteToStandardError(const UnicodeString& caption, const UnicodeString& text, unsigned flags) {
  std::fprintf(stderr, "[%s] %s\n", WideToUtf8(caption).c_str(), WideToUtf8(text).c_str());
  return DefaultMessageResult(flags);
}

PlainMessageHandler& Handler() {
  static PlainMessageHandler handler = WriteToStandardError;
  return handler;
}

}  // namespace

int DefaultMessageResult(unsigned flags) {
  // The mask drops the icon bits: kMbYesNo | kMbIconQuestion is 0x24, which leaves 0x04 and gives
  // kIdYes.
  switch (flags & 0x0F) {
    case kMbYesNo:
    case kMbYesNoCancel:
      return kIdYes;
    default:
      return kIdOk;
  }
}

int ShowPlainMessage(const UnicodeString& caption, const UnicodeString& text, unsigned flags) {
  return Handler()(caption, text, flags);
}

PlainMessageHandler SetPlainMessageHandler(PlainMessageHandler handler) {
  PlainMessageHandler previous = std::move(Handler());
  // Calling an empty std::function throws, so the stderr writer takes its place.
  Handler() = handler ? std::move(handler) : PlainMessageHandler(WriteToStandardError);
  return previous;
}

}  // namespace platform
