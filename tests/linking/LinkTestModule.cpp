// The test module for the linking test: built like a plug-in module, it hands
// out a probe whose calls run the module's own copy of the shared source.
#include "platform/Exception.h"
#include "platform/PlainMessage.h"
#include "shared/db/SystemUtilities.h"
#include "tests/linking/LinkProbe.h"
#include "tests/linking/LinkTestState.h"

namespace {

class EModuleInner : public Exception {
 public:
  using Exception::Exception;
  UnicodeString ClassName() const override { return L"EModuleInner"; }
};

class EModuleError : public Exception {
 public:
  using Exception::Exception;
  UnicodeString ClassName() const override { return L"EModuleError"; }
};

class Probe final : public ILinkProbe {
 public:
  const void* CommonFunctionAddress() const override { return reinterpret_cast<const void*>(&UpperCasePolish); }
  int BumpSharedState() override { return BumpLinkTestCounter(); }
  int ShowMessage(const UnicodeString& text) override { return platform::ShowPlainMessage(L"moduł", text); }
  void ThrowWrapped() override {
    try {
      throw EModuleInner(L"przyczyna");
    } catch (...) {
      throw EModuleError(L"skutek", Exception::CaptureCurrent());
    }
  }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void getDllVersion(UnicodeString* id) { *id = L"linktest.1"; }
extern "C" __attribute__((visibility("default"))) ILinkProbe* getInterface() { return new Probe; }
