// A headless window whose procedure records every message it gets, for the
// window-system tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/window/Headless.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace rivo::test {

class RecordingWindow {
 public:
  explicit RecordingWindow(bool show = true) {
    window_ = platform::Window::Create(platform::WindowOptions{L"test", {}, true});
    window_->SetProcedure([this](platform::Window& w, platform::Message& m) -> platform::LRESULT {
      messages.push_back(m);
      if (onMessage) onMessage(m);
      return platform::DefaultWindowProcedure(w, m);
    });
    if (show) {
      window_->Show();
      platform::ProcessMessages();  // activation
      messages.clear();
    }
  }

  platform::Window& operator*() { return *window_; }
  platform::Window* operator->() { return window_.get(); }
  platform::WindowId Id() const { return window_->Id(); }
  void Destroy() { window_.reset(); }

  // The numbers of the recorded messages, without the given ones.
  std::vector<uint32_t> Numbers(std::vector<uint32_t> skip = {}) const {
    std::vector<uint32_t> out;
    for (const auto& m : messages)
      if (std::find(skip.begin(), skip.end(), m.message) == skip.end()) out.push_back(m.message);
    return out;
  }

  std::vector<platform::Message> messages;
  std::function<void(const platform::Message&)> onMessage;

 private:
  std::unique_ptr<platform::Window> window_;
};

// Every test starts with a fresh headless window system.
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::StartWindowSystem(platform::WindowBackend::Headless); }
};

}  // namespace rivo::test
