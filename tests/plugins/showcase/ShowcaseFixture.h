// What the show's tests share: the skin as rivo-admin draws it (made once
// per build, also the program folder and the current folder, so that the
// media files below resolve), the show window built as CreateForm builds
// it, the main settings' switches, a show settings object with its radios,
// words of a small library whose checked items make the entries, sounds
// that last their length on the clock, and the boxes recorded and answered
// from a script.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/Headless.h"
#include "plugins/showcase/PokazBitmaps.h"
#include "plugins/showcase/PokazForm.h"
#include "plugins/showcase/PokazModule.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/PokazParams.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/ShowMessagesExtended.h"
#include "shared/ui/SkanGraphicObject.h"
#include "tests/params/ParamsFixture.h"
#include "tests/plugins/common/DrillScreen.h"
#include "tests/support/ClockedSound.h"
#include "tests/support/SharedFixtures.h"
#include "tests/support/LibraryBuilder.h"

namespace rivo::test {

// A box the show opened: its kind ("text", "picture", "video", "message"),
// what it showed and its auto-close time.
struct OpenedBox {
  std::string kind;
  std::wstring shown;
  int ms = 0;
  uint64_t at = 0;
};

class ShowTest : public ParamsTest {
 protected:
  static void SetUpTestSuite() {
    // The skin alone, drawn once per build; its pictures are the media too.
    folder_ = new std::filesystem::path(SkinOnlyFolder());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  void SetUp() override {
    ParamsTest::SetUp();
    ASSERT_FALSE(folder_->empty());
    const char* home = std::getenv("RIVO_HOME");
    savedHome_ = home ? home : "";
    setenv("RIVO_HOME", folder_->c_str(), 1);
    savedFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(*folder_);
    platform::headless::SetMonitors({TRect{0, 0, 1280, 1024}});
    library = std::make_unique<MemoryLibrary>();
    NewPanel();
    ScanningSwitches();
    settings = std::make_unique<CPokazParams>(&mainParams);
    settings->manualRadio = Radio(22);
    settings->automaticRadio = Radio(22);
    settings->automaticRadio->SetChecked(1);
    settings->seconds = 1;
    settings->menuInterval = 1;
    settings->menuMode = 0;
    // Pictures come from the skin's own JPEGs, sounds last on the clock.
    settings->pictureFolder = settings->photoFolder = settings->thirdPictureFolder = L"data\\pPok\\";
    settings->letterPictureFolder = L"data\\pal\\";
    settings->narratorFolder = L"data\\lek\\";
    settings->surroundingsFolder = L"data\\oto\\";
    settings->onomatopoeiaFolder = L"data\\ono\\";
    PokazModule().screen = ScreenOf(1280, 1024, 2);
    host = std::make_unique<TForm>();
    sound.defaultMs = 1500;
  }
  void TearDown() override {
    form.reset();
    messages.reset();
    host.reset();
    settings.reset();
    library.reset();
    std::filesystem::current_path(savedFolder_);
    if (savedHome_.empty()) unsetenv("RIVO_HOME");
    else setenv("RIVO_HOME", savedHome_.c_str(), 1);
    ParamsTest::TearDown();
  }

  // A word with checked items of the types given, in order; uris by type:
  // pictures the skin's JPEG, sounds "<id>.+wav", videos "<id>.mpg".
  CSlowoExtended* Word(int32_t id, const std::vector<int32_t>& types, const UnicodeString& napis = L"kot") {
    CSlowoExtended* w = library->Word(id, napis);
    w->napisBezOgonkow.SetString(napis);
    int32_t k = 0;
    for (int32_t t : types) {
      const bool picture = t == 1 || t == 2 || t == 11;
      const UnicodeString uri = picture ? UnicodeString(L"unavailableImage.+jpg")
                                        : UnicodeString(std::to_wstring(id * 100 + k) + L".+wav");
      CMultimediaExtended* item = library->Media(id * 100 + k++, t, uri);
      if (t == 9 || t == 13) item->virtual_.SetInteger(1);
      library->Link(w, item);
      item->SetChecked(1, w);
    }
    settings->words.push_back(w);
    return w;
  }
  TPForm& Form() {
    if (!form) {
      form = std::make_unique<TPForm>(nullptr, PokazModule().screen);
      messages = std::make_unique<ShowMessagesExtended>();
      form->UseMessages(messages.get());
      form->BuildScreen();
      form->FitToScreen();
      form->boxes.text = [this](const UnicodeString& text, int ms) { return Opened("text", text, ms); };
      form->boxes.picture = [this](CTransBitmap*, bool, int ms) { return Opened("picture", L"", ms); };
      form->boxes.video = [this](const UnicodeString& file) { return Opened("video", file, -1); };
      form->boxes.message = [this](const UnicodeString& caption, const UnicodeString& text) {
        return Opened("message", caption + L": " + text, 0);
      };
    }
    return *form;
  }
  TPForm& Launch() {
    TPForm& f = Form();
    f.Start(host.get(), settings.get());
    return f;
  }
  int Opened(const std::string& kind, const UnicodeString& shown, int ms) {
    opened.push_back({kind, shown, ms, platform::TickCount()});
    if (answers.empty()) return 0;
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  void Manual() {
    settings->manualRadio->SetChecked(1);
  }
  static void Run(uint64_t ms) { platform::headless::RunFor(ms); }

  static std::filesystem::path* folder_;
  std::unique_ptr<MemoryLibrary> library;
  std::unique_ptr<CPokazParams> settings;
  std::unique_ptr<TForm> host;
  std::unique_ptr<TPForm> form;
  std::unique_ptr<ShowMessagesExtended> messages;
  ClockedSound sound;
  std::vector<OpenedBox> opened;
  std::deque<int> answers;

 private:
  std::string savedHome_;
  std::filesystem::path savedFolder_;
};

inline std::filesystem::path* ShowTest::folder_ = nullptr;

}  // namespace rivo::test
