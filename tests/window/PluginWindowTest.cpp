// A module's window gets its mouse from the program's message loop.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "platform/window/Headless.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "shared/ui/Pariodicalfunctionexecute.h"
#include "tests/window/WindowProbe.h"

using namespace platform;

namespace {

struct Module {
  void* handle = dlopen(WINDOW_TEST_MODULE, RTLD_NOW | RTLD_LOCAL);
  ~Module() {
    if (handle) dlclose(handle);
  }
};

TEST(PluginWindow, AModulesWindowGetsItsMouseFromTheProgramsLoop) {
  StartWindowSystem(WindowBackend::Headless);
  Module m;
  ASSERT_NE(m.handle, nullptr) << dlerror();
  auto make = reinterpret_cast<IWindowProbe* (*)()>(dlsym(m.handle, "getInterface"));
  ASSERT_NE(make, nullptr);
  std::unique_ptr<IWindowProbe> probe(make());
  const WindowId id = probe->OpenWindow();
  ASSERT_NE(Window::Find(id), nullptr);  // the module's window is in the one window list
  Dl_info info{};
  ASSERT_NE(dladdr(probe->ModuleCodeAddress(), &info), 0);
  EXPECT_NE(std::string(info.dli_fname).find("window_test_module"), std::string::npos);

  headless::MouseMove(id, 40, 30);
  headless::MouseDown(id, 41, 31);
  headless::MouseUp(id, 42, 32);
  // The program's own periodic call is a separate one: starting it does not
  // stop the module's.
  int programTicks = 0;
  StartPeriodicCall(50, 1, 0, &programTicks, [](void* o, int) { ++*static_cast<int*>(o); });
  headless::RunFor(100);
  EXPECT_EQ(probe->Events(),
            (std::vector<std::string>{"move 40 30", "down 41 31", "up 42 32", "deferred", "periodic 5"}));
  EXPECT_EQ(programTicks, 1);

  // Closing the module's window drops what is still queued for it.
  headless::MouseMove(id, 1, 1);
  probe->CloseWindow();
  ProcessMessages();
  EXPECT_EQ(probe->Events().size(), 5u);
  EXPECT_EQ(Window::Find(id), nullptr);
}

}  // namespace
