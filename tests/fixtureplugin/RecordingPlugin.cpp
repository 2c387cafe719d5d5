// The recording fixture plug-in: stands in for a real exercise plug-in in
// the tests and the end-to-end runs until the real ones land. One source,
// built once per identifier: FIXTURE_ID (the identifier), FIXTURE_SLOT (its
// slot, which selects its settings class) and FIXTURE_REGISTER_FAILS.
//
// Like a real plug-in it creates its exercise window hidden, owned by the
// main window. At Start it reads its settings object in place (static_cast,
// no virtual call on the object), appends what it read to the file the
// variable RIVO_FIXTURE_REPORT names, writes what a plug-in may write,
// calls the callbacks that are set, hides the caller and shows its window;
// Esc on its window shows the caller again.
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/forms/Form.h"
#include "platform/window/Messages.h"
#include "shared/skin/Screen.h"
#include "plugins/common/PluginExports.h"
#include "shared/model/ZadaniePacjenta.h"
#include "shared/params/ChooseParams.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/params/MemoryParams.h"
#include "shared/params/PodpisParams.h"
#include "shared/params/PokazParams.h"
#include "tests/fixtureplugin/ParamsReport.h"

namespace {

void Report(const std::string& text) {
  const char* file = std::getenv(rivo::test::kReportVariable);
  if (!file) return;
  std::ofstream out(file, std::ios::app);
  out << text;
}

// The record the plug-in hands over; the program frees it through the
// virtual destructor, which the report shows.
class RecordedTask final : public CZadaniePacjenta {
 public:
  ~RecordedTask() override { Report("task freed through its virtual destructor\n"); }
};

// The task kind each slot stores.
constexpr int32_t kSlotKinds[6] = {2, 3, 4, 1, 5, 6};

// Calls the callbacks the object holds, each only when set. The record has
// the same id at every call, so a second call replaces the first; `col4`
// counts the calls, so the replacement shows new values.
template <class P>
void CallTaskAdded(P& p) {
  if (!p.taskAdded.IsSet()) return;
  static int32_t calls = 0;
  auto* task = new RecordedTask;
  task->idZadaniaPacjenta.SetInteger(FIXTURE_SLOT + 100);
  task->idZadania.SetInteger(kSlotKinds[FIXTURE_SLOT]);
  task->col4.SetInteger(++calls);
  p.taskAdded(task);
}

template <class P>
void CallSaveTemplate(P& p) {
  if (!p.saveSelectionAsTemplate.IsSet()) return;
  Report("saveSelectionAsTemplate=" + std::to_string(p.saveSelectionAsTemplate(L"szablon z ćwiczenia", 1)) + "\n");
}

class RecordingTab final : public IExternTab {
 public:
  virtual ~RecordingTab() = default;
  bool Init() override { return initialised_ = true; }
  bool IsInitialized() override { return initialised_; }
  bool IsDatabaseReady() override { return databaseReady_; }
  // Where the real plug-ins place their full-screen window, from the
  // screen record.
  int CreateForm(TComponent* owner, const CScreen* screen) override {
    TRect bounds{0, 0, 320, 240};
    if (screen)
      bounds = {screen->screenLeft, screen->screenTop, screen->screenLeft + screen->usableWidth,
                screen->screenTop + screen->usableHeight};
    form_ = new TForm(owner, platform::WindowOptions{FIXTURE_ID, bounds, false, true});
    form_->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) {
      if (key != platform::VK_ESCAPE) return;
      form_->Hide();
      if (caller_) caller_->Show();
    };
    return 1;
  }
  int RegisterTask(CDBFExtended* db) override {
#ifdef FIXTURE_REGISTER_FAILS
    (void)db;
    databaseReady_ = false;
#else
    databaseReady_ = db != nullptr;
#endif
    return databaseReady_ ? 1 : -1;
  }
  int DestroyForm() override { return 1; }
  int Start(TComponent* caller, IParams* params) override {
    caller_ = static_cast<TForm*>(caller);
    Report(std::string("[") + platform::WideToUtf8(FIXTURE_ID) + "]\n" + rivo::test::ParamsReport(FIXTURE_SLOT, params));
    Write(params);
    if (caller_) caller_->Hide();
    if (form_) form_->Show();
    return 1;
  }
  int Stop() override { return 1; }

 private:
  // Only what a plug-in may write, then the callbacks.
  void Write(IParams* params) {
    switch (FIXTURE_SLOT) {
      case 0: static_cast<CPokazParams*>(params)->caller = caller_; break;
      case 1:
      case 2: {
        auto* p = static_cast<CCwiczeniaParams*>(params);
        p->caller = caller_;
        CallSaveTemplate(*p);
        if (p->panelRefresh.IsSet()) p->panelRefresh();
        CallTaskAdded(*p);
        break;
      }
      case 3: CallTaskAdded(*static_cast<CMemoryParams*>(params)); break;
      case 4: {
        auto* p = static_cast<CPodpisParams*>(params);
        p->caller = caller_;
        ++p->wordPosition;
        CSlowoExtended* first = p->orderedWords.empty() ? nullptr : p->orderedWords.front();
        p->shownItems.push_back({nullptr, first});
        CallSaveTemplate(*p);
        CallTaskAdded(*p);
        break;
      }
      case 5: CallTaskAdded(*static_cast<CChooseParams*>(params)); break;
      default: break;
    }
  }

  bool initialised_ = false;
  bool databaseReady_ = false;
  TForm* form_ = nullptr;  // owned by the main window
  TForm* caller_ = nullptr;
};

}  // namespace

RIVO_PLUGIN_EXPORTS(FIXTURE_ID, RecordingTab)
