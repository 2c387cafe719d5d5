// A plug-in that creates its exercise window the way the real ones do:
// hidden, full screen, owned by the window the host passes as owner.
#include <memory>

#include "platform/forms/Form.h"
#include "plugins/common/PluginExports.h"

namespace {

class WindowTab final : public IExternTab {
 public:
  virtual ~WindowTab() = default;
  bool Init() override { return initialised_ = true; }
  bool IsInitialized() override { return initialised_; }
  bool IsDatabaseReady() override { return true; }
  int CreateForm(TComponent* owner, const CScreen* screen) override {
    if (screen != nullptr) new TForm(owner, platform::WindowOptions{L"okno ćwiczenia", {}, true});
    return 1;
  }
  int RegisterTask(CDBFExtended*) override { return 1; }
  int DestroyForm() override { return 1; }
  int Start(TComponent*, IParams*) override { return 1; }
  int Stop() override { return 1; }

 private:
  bool initialised_ = false;
};

}  // namespace

RIVO_PLUGIN_EXPORTS(L"CHOOSE.1", WindowTab)
