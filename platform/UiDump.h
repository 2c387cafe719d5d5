// The component-tree dump that real-window tests read to find controls:
// when the environment variable RIVO_UI_DUMP names a file, after each
// repaint the process replaces that file atomically (written beside it,
// then renamed over it) by every visible window with its visible
// components. A toolkit's window is listed once it has shown its first
// picture since it was shown: before that the screen holds black there. Without the variable nothing is collected or written.
//
// One writer per process lives here; each deliverable's toolkit adds a
// collector that reports the windows it draws and their components, so
// the program's and the plug-ins' windows come in one file. Windows no
// collector reports are listed with their title and rectangle alone.
//
// The file also counts the key and mouse button events the program has
// handled, and is written after each one that left nothing to repaint, so
// that a test can wait until its click or key has been handled even when
// nothing on screen changed (an event that changed something is written
// after the repaint that shows it). A window hidden or destroyed may leave
// nothing to repaint either: the file is written again once the loop has
// nothing else to do. With RIVO_UI_DUMP_LOG naming a file, each dump whose
// windows and components differ from the last one appended there is
// appended to it (seq line with the program's clock in milliseconds,
// windows, components, end), so a test can read afterwards what was shown,
// however briefly, and when the program showed it.
//
// The file is lines of tab-separated fields (a tab, a line feed or a
// backslash inside a text is written \t, \n, \\):
//   seq <n> <milliseconds of the program's clock>
//   input <n>   (key and mouse button events handled so far)
//   window <id> <title> <left> <top> <width> <height>
//   comp <depth> <class> <name> <text> <enabled 0|1> <checked -1|0|1|2> <colour 0xBBGGRR> <left> <top> <width> <height>
//   end
// Rectangles are on the screen; a component's depth is 0 for a window's
// toolkit form and one more for each parent below it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Api.h"
#include "platform/Text.h"
#include "platform/graphics/Rect.h"
#include "platform/window/Window.h"

namespace platform {

// What a collector writes into.
class RIVO_API UiDumpSink {
 public:
  void Window(WindowId id, const UnicodeString& title, const TRect& screen);
  // A window the collector knows and leaves out of this dump (one that has
  // shown no picture yet): not listed by its title alone either.
  void Withhold(WindowId id) { windows_.push_back(id); }
  // checked: -1 for a component that has no checked state.
  void Component(int depth, const UnicodeString& className, const UnicodeString& name, const UnicodeString& text,
                 bool enabled, int checked, uint32_t colour, const TRect& screen);

  const std::string& Text() const { return text_; }
  bool Reported(WindowId id) const;

 private:
  std::string text_;
  std::vector<WindowId> windows_;
};

using UiDumpCollector = std::function<void(UiDumpSink& sink)>;

// RIVO_UI_DUMP names a file (read at each call).
RIVO_API bool UiDumpEnabled();
// 0 and nothing kept while the dump is off: a toolkit adds its collector
// when its first form is made with the dump on.
RIVO_API int AddUiDumpCollector(UiDumpCollector collector);
RIVO_API void RemoveUiDumpCollector(int id);
// A window repainted: the file is written again.
RIVO_API void UiDumpAfterPaint();
// A key or mouse button event is about to be handled (counted), and has
// been handled leaving nothing to repaint (the file written again).
RIVO_API void UiDumpInputBegins();
RIVO_API void UiDumpAfterInput();
// A shown window was hidden or destroyed, or painted from inside a handler
// that has not finished its change (a box that closes repaints its host at
// once, before the caller acts on the answer): the file is written again by
// the next UiDumpIfStale (the loop, idle) unless a repaint writes it first.
// A test that reads the file so never sees a change half made.
RIVO_API void UiDumpStale();
RIVO_API void UiDumpIfStale();
// The number of the last file written (0 before the first).
RIVO_API uint64_t UiDumpSequence();

}  // namespace platform
