// Podpis: the caption exercise's plug-in object ("PODPISYWANIE.1") and the
// module's two exports. It registers task kind 5 with its option catalogue
// and makes the one window with its whole fixed screen at once.
#include "plugins/caption/CaptionModule.h"
#include "plugins/caption/CaptionRegistration.h"
#include "plugins/caption/PoForm.h"
#include "plugins/caption/PodpisBitmaps.h"
#include "plugins/common/PluginExports.h"
#include "plugins/common/SmallPlugin.h"
#include "shared/db/DBFExtended.h"

namespace {

class Podpis final : public plugin::CSmallPlugin {
 public:
  Podpis() : CSmallPlugin(&caption::kCaptionTaskKind, CaptionModule().screen) {}

 private:
  plugin::ISmallDrillWindow* MakeWindow(TComponent* owner, CScreen& screen) override {
    auto* form = new TPoForm(owner, screen, CaptionModule().drawing);
    // A skin file that cannot be read leaves the window unbuilt rather than
    // breaking the host's start; the run start then refuses to run.
    form->LoadScreen();
    return form;
  }

  int RegisterMore(CDBFExtended* db) override {
    try {
      caption::RegisterTaskOptions(*db);
      return 1;
    } catch (...) {
      return -1;
    }
  }
};

}  // namespace

RIVO_PLUGIN_EXPORTS(L"PODPISYWANIE.1", Podpis)
