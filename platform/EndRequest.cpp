// The end-request watch: the signal handler only notes the request; a
// system timer of the message loop hands it to the program's handler.
#include "platform/EndRequest.h"

#include <signal.h>

#include <csignal>
#include <cstdint>

#include "platform/window/WindowSystem.h"

namespace platform {
namespace {

// How often the loop looks for a noted request: short enough that ending
// feels immediate, long enough to cost nothing while the program waits.
constexpr unsigned kPollIntervalMs = 100;

volatile std::sig_atomic_t endRequested = 0;
volatile std::sig_atomic_t displayLost = 0;

void NoteEndRequest(int) { endRequested = 1; }

struct Watch {
  std::function<void()> handler;
  uintptr_t timer = 0;
  bool handled = false;
};

Watch& TheWatch() {
  static Watch watch;
  return watch;
}

void SetSignalHandlers(void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace

void NoteDisplayLost() {
  displayLost = 1;
  endRequested = 1;
}

bool DisplayLost() { return displayLost != 0; }

void WatchEndRequests(std::function<void()> onEndRequest) {
  Watch& watch = TheWatch();
  if (watch.timer != 0) KillSystemTimer(watch.timer);
  watch.timer = 0;
  watch.handler = std::move(onEndRequest);
  if (!watch.handler) return;
  SetSignalHandlers(NoteEndRequest);
  watch.timer = SetSystemTimer(kPollIntervalMs, [](uintptr_t) {
    Watch& w = TheWatch();
    if (!endRequested || w.handled) return;
    w.handled = true;
    // A second signal ends a program that does not manage to end by itself.
    SetSignalHandlers(SIG_DFL);
    // The handler may end the watch (and so this timer) itself.
    std::function<void()> handler = w.handler;
    handler();
  });
}

}  // namespace platform
