// The real exercise window on the headless back end for the screen tests:
// the skin rivo-admin draws (made once per build), a settings object of
// either build at a chosen screen size, words whose items are pictures or
// sounds without files, and the window with its run, prepared as a launch
// prepares it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "plugins/exercise/CwForm.h"
#include "tests/plugins/common/DrillScreen.h"
#include "tests/plugins/exercise/ExerciseFixture.h"
#include "tests/support/SharedFixtures.h"

namespace rivo::test {

class CwWindowTest : public ExerciseTest {
 protected:
  static void SetUpTestSuite() {
    skinFolder_ = new std::filesystem::path(SkinOnlyFolder());
  }
  static void TearDownTestSuite() { delete skinFolder_; }
  void SetUp() override {
    ExerciseTest::SetUp();
    ASSERT_FALSE(skinFolder_->empty());
    const char* home = std::getenv("RIVO_HOME");
    savedHome_ = home ? home : "";
    setenv("RIVO_HOME", skinFolder_->c_str(), 1);
  }
  void TearDown() override {
    form.reset();
    if (savedHome_.empty())
      unsetenv("RIVO_HOME");
    else
      setenv("RIVO_HOME", savedHome_.c_str(), 1);
    ExerciseTest::TearDown();
  }

  // The panel of the build at the screen size.
  CCwiczeniaParams& PanelAt(int32_t mode, int width = 1280, int height = 1024, int resolutionClass = 2) {
    CCwiczeniaParams& p = Panel(mode);
    p.screen = ScreenOf(width, height, resolutionClass);
    return p;
  }
  // The window of the build, prepared for the launch of the panel: the
  // screens built and the task begun (nothing shown without words).
  TCwForm& Form(int32_t versionCtl) {
    form = std::make_unique<TCwForm>(nullptr, versionCtl, [this](int32_t n) { return draws(n); });
    form->Ask = [this](const UnicodeString& caption, const UnicodeString& text, TCwButtons) {
      asked.push_back(platform::WideToUtf8(caption + L"|" + text));
      return answer;
    };
    form->Run().PrepareRun(settings.get());
    form->PrepareRun();
    return *form;
  }
  // The index of the right candidate of the step shown, and of a wrong one.
  int32_t RightCandidate() const {
    const CCwRun& r = form->Run();
    const size_t s = static_cast<size_t>(r.currentStep - 1);
    for (size_t i = 0; i < r.steps[s].candidates.size(); ++i)
      if (r.steps[s].candidates[i].wordId == r.steps[s].wordId) return static_cast<int32_t>(i);
    return -1;
  }
  int32_t WrongCandidate() const { return RightCandidate() == 0 ? 1 : 0; }
  void Press(int32_t candidate, TMouseButton button = mbLeft) {
    form->AnswerPress(form->StepView().tiles[static_cast<size_t>(candidate)].view, button);
  }

  std::unique_ptr<TCwForm> form;
  std::vector<std::string> asked;
  int32_t answer = kMsgResultNo;

 private:
  static std::filesystem::path* skinFolder_;
  std::string savedHome_;
};

inline std::filesystem::path* CwWindowTest::skinFolder_ = nullptr;

}  // namespace rivo::test
