// The process's one component-tree dump writer.
#include "platform/UiDump.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/Exception.h"
#include "platform/ReplacementFile.h"
#include "platform/window/WindowSystem.h"

namespace platform {

namespace {

struct Writer {
  std::map<int, UiDumpCollector> collectors;
  int nextId = 1;
  uint64_t sequence = 0;
  uint64_t inputs = 0;
  bool writing = false;
  bool stale = false;  // a window went since the file was written
  std::string logged;  // the windows and components last appended to the log
};

// The file RIVO_UI_DUMP names now; empty when it names none.
std::string DumpPath() {
  const char* path = std::getenv("RIVO_UI_DUMP");
  return path ? path : "";
}

// Left to the end of the process: plug-ins remove their collectors from
// static destructors.
Writer& TheWriter() {
  static auto* writer = new Writer;
  return *writer;
}

void Field(std::string& out, const UnicodeString& text) {
  out += '\t';
  for (char c : WideToUtf8(text)) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
}

void Number(std::string& out, long long value) {
  out += '\t';
  out += std::to_string(value);
}

void Rectangle(std::string& out, const TRect& r) {
  Number(out, r.Left);
  Number(out, r.Top);
  Number(out, r.Width());
  Number(out, r.Height());
}

// Appended when it shows something else than the last one appended.
void AppendToLog(Writer& w, uint64_t sequence, const std::string& body) {
  const char* log = std::getenv("RIVO_UI_DUMP_LOG");
  if (!log || !*log || body == w.logged) return;
  w.logged = body;
  std::ofstream out(log, std::ios::binary | std::ios::app);
  // The program's clock with each state: a test reads how long a state
  // lasted as the program timed it, not as a busy machine let it look.
  out << "seq\t" << sequence << '\t' << TickCount() << '\n' << body;
}

// Written beside the file and renamed over it: a reader sees the old file
// or the new one, never a part.
void Replace(const std::string& path, const std::string& text) {
  try {
    ReplaceFileContent(path, text.data(), text.size());
  } catch (const Exception&) {
    // A dump that cannot be written leaves the last one; the program goes on.
  }
}

}  // namespace

void UiDumpSink::Window(WindowId id, const UnicodeString& title, const TRect& screen) {
  windows_.push_back(id);
  text_ += "window";
  Number(text_, static_cast<long long>(id));
  Field(text_, title);
  Rectangle(text_, screen);
  text_ += '\n';
}

void UiDumpSink::Component(int depth, const UnicodeString& className, const UnicodeString& name,
                           const UnicodeString& text, bool enabled, int checked, uint32_t colour,
                           const TRect& screen) {
  text_ += "comp";
  Number(text_, depth);
  Field(text_, className);
  Field(text_, name);
  Field(text_, text);
  Number(text_, enabled ? 1 : 0);
  Number(text_, checked);
  char hex[16];
  std::snprintf(hex, sizeof hex, "\t0x%06X", colour & 0xFFFFFFu);
  text_ += hex;
  Rectangle(text_, screen);
  text_ += '\n';
}

bool UiDumpSink::Reported(WindowId id) const {
  return std::find(windows_.begin(), windows_.end(), id) != windows_.end();
}

bool UiDumpEnabled() { return !DumpPath().empty(); }

int AddUiDumpCollector(UiDumpCollector collector) {
  if (!UiDumpEnabled() || !collector) return 0;
  Writer& writer = TheWriter();
  const int id = writer.nextId++;
  writer.collectors.emplace(id, std::move(collector));
  return id;
}

void RemoveUiDumpCollector(int id) {
  if (id != 0) TheWriter().collectors.erase(id);
}

void UiDumpAfterPaint() {
  const std::string path = DumpPath();
  if (path.empty()) return;
  Writer* w = &TheWriter();
  // A collector that paints would come back here.
  if (w->writing) return;
  w->writing = true;
  w->stale = false;
  UiDumpSink sink;
  for (auto& [id, collector] : w->collectors) collector(sink);
  std::string body = sink.Text();
  for (platform::Window* window : platform::Window::All()) {
    if (!window->Visible() || sink.Reported(window->Id())) continue;
    body += "window";
    Number(body, static_cast<long long>(window->Id()));
    Field(body, window->Title());
    Rectangle(body, window->Bounds());
    body += '\n';
  }
  body += "end\n";
  const uint64_t sequence = ++w->sequence;
  // The clock here too: a test that had an event handled reads from the
  // file written after it how far the program's time has gone.
  Replace(path, "seq\t" + std::to_string(sequence) + "\t" + std::to_string(TickCount()) + "\ninput\t" +
                    std::to_string(w->inputs) + "\n" + body);
  AppendToLog(*w, sequence, body);
  w->writing = false;
}

void UiDumpInputBegins() {
  if (UiDumpEnabled()) ++TheWriter().inputs;
}

void UiDumpAfterInput() { UiDumpAfterPaint(); }

void UiDumpStale() {
  if (UiDumpEnabled()) TheWriter().stale = true;
}

void UiDumpIfStale() {
  if (UiDumpEnabled() && TheWriter().stale) UiDumpAfterPaint();
}

uint64_t UiDumpSequence() { return TheWriter().sequence; }

}  // namespace platform
