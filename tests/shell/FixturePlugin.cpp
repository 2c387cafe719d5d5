// A plug-in module for the host's tests, built in several variants from
// compile definitions: FIXTURE_ID (the identifier it reports),
// FIXTURE_NO_VERSION, FIXTURE_NO_INTERFACE, FIXTURE_NULL_INTERFACE and
// FIXTURE_REGISTER_FAILS.
#include "plugins/common/PluginExports.h"

namespace {

class FixtureTab final : public IExternTab {
 public:
  virtual ~FixtureTab() = default;
  bool Init() override {
    ++initCalls_;
    initialised_ = true;
    return true;
  }
  bool IsInitialized() override { return initialised_; }
  bool IsDatabaseReady() override { return databaseReady_; }
  int CreateForm(TComponent*, const CScreen*) override { return 1; }
  int RegisterTask(CDBFExtended* db) override {
    ++registerCalls_;
#ifdef FIXTURE_REGISTER_FAILS
    (void)db;
    databaseReady_ = false;
    return -1;
#else
    // The host must hand over its database object.
    databaseReady_ = db != nullptr;
    return databaseReady_ ? 1 : -1;
#endif
  }
  // The test reads the call counts through the two operations the host
  // never calls.
  int DestroyForm() override { return initCalls_; }
  int Start(TComponent*, IParams*) override { return 1; }
  int Stop() override { return registerCalls_; }

 private:
  bool initialised_ = false;
  bool databaseReady_ = false;
  int initCalls_ = 0;
  int registerCalls_ = 0;
};

}  // namespace

#ifndef FIXTURE_NO_VERSION
extern "C" __attribute__((visibility("default"))) wchar_t* getDllVersion(wchar_t* buffer, std::size_t capacity) {
  return plugin::CopyIdentifier(FIXTURE_ID, buffer, capacity);
}
#endif

#ifndef FIXTURE_NO_INTERFACE
extern "C" __attribute__((visibility("default"))) IExternTab* getInterface() {
#ifdef FIXTURE_NULL_INTERFACE
  return nullptr;
#else
  return new FixtureTab;
#endif
}
#endif
