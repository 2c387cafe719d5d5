// That a loaded module keeps its own copy of the shared source and its globals
// while it shares the one platform library with the program.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <memory>

#include "platform/Exception.h"
#include "shared/db/SystemUtilities.h"
#include "tests/linking/LinkProbe.h"
#include "tests/linking/LinkTestState.h"
#include "tests/support/MessageRecorder.h"

namespace {

struct Module {
  void* handle = dlopen(LINKTEST_MODULE, RTLD_NOW | RTLD_LOCAL);
  ~Module() {
    if (handle) dlclose(handle);
  }
};

}  // namespace

TEST(LinkingModel, ModuleKeepsItsCopyAndSharesThePlatform) {
  Module m;
  ASSERT_NE(m.handle, nullptr) << dlerror();
  auto version = reinterpret_cast<void (*)(UnicodeString*)>(dlsym(m.handle, "getDllVersion"));
  auto make = reinterpret_cast<ILinkProbe* (*)()>(dlsym(m.handle, "getInterface"));
  ASSERT_NE(version, nullptr);
  ASSERT_NE(make, nullptr);
  // Nothing else is exported.
  EXPECT_EQ(dlsym(m.handle, "BumpLinkTestCounter"), nullptr);
  EXPECT_EQ(dlsym(m.handle, "_Z15UpperCasePolishRKNSt7__cxx1112basic_stringIwSt11char_traitsIwESaIwEEE"), nullptr);

  UnicodeString id;
  version(&id);
  EXPECT_EQ(id, L"linktest.1");
  std::unique_ptr<ILinkProbe> probe(make());

  // (a) the shared source is copied into each module, globals included.
  EXPECT_NE(probe->CommonFunctionAddress(), reinterpret_cast<const void*>(&UpperCasePolish));
  EXPECT_EQ(BumpLinkTestCounter(), 1);
  EXPECT_EQ(BumpLinkTestCounter(), 2);
  EXPECT_EQ(probe->BumpSharedState(), 1);

  // (b) the platform library is one instance: the module's message reaches
  // the handler this program installed.
  rivo::test::MessageRecorder recorder(platform::kIdYes);
  EXPECT_EQ(probe->ShowMessage(L"z modułu"), platform::kIdYes);
  ASSERT_EQ(recorder.Messages().size(), 1u);
  EXPECT_EQ(recorder.Messages()[0].text, L"z modułu");

  // (c) the module's own exception class is caught by the platform's base
  // and named by its class and its innermost inner exception's class.
  try {
    probe->ThrowWrapped();
    FAIL() << "nothing was thrown";
  } catch (const Exception& e) {
    EXPECT_EQ(e.ClassName(), L"EModuleError");
    EXPECT_EQ(e.Message(), L"skutek");
    EXPECT_EQ(e.InnermostException().ClassName(), L"EModuleInner");
    EXPECT_EQ(e.InnermostException().Message(), L"przyczyna");
  }
}
