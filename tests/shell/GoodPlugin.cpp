// A plug-in module written the way the real ones are: its exports come from
// the shared macro, so the export test checks what every plug-in exports.
#include "plugins/common/PluginExports.h"

namespace {

class GoodTab final : public IExternTab {
 public:
  virtual ~GoodTab() = default;
  bool Init() override { return initialised_ = true; }
  bool IsInitialized() override { return initialised_; }
  bool IsDatabaseReady() override { return ready_; }
  int CreateForm(TComponent*, const CScreen*) override { return 1; }
  int RegisterTask(CDBFExtended* db) override {
    ready_ = db != nullptr;
    return ready_ ? 1 : -1;
  }
  int DestroyForm() override { return 1; }
  int Start(TComponent*, IParams*) override { return 1; }
  int Stop() override { return 1; }

 private:
  bool initialised_ = false;
  bool ready_ = false;
};

}  // namespace

RIVO_PLUGIN_EXPORTS(L"CHOOSE.1", GoodTab)
