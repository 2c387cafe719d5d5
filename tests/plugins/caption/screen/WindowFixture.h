// The caption window made as CreateForm makes it, on the headless clock:
// its skin and letter fonts as rivo-admin draws them (made once per build,
// also the program folder), the settings object with its option controls,
// the main settings' praise switches, the host's skin for the grey trays,
// words of a small library with their picture or their video (a sign video
// and a scene video, stored as an installation stores them), and sounds that
// last their length on the clock.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/Paths.h"
#include "platform/window/Headless.h"
#include "plugins/caption/CaptionModule.h"
#include "plugins/caption/PoForm.h"
#include "plugins/caption/PodpisBitmaps.h"
#include "shared/db/DataEncryption.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicImage.h"
#include "tests/plugins/caption/screen/CaptionScreenFixture.h"
#include "tests/support/ClockedSound.h"
#include "tests/support/EncodedFile.h"
#include "tests/support/LibraryBuilder.h"
#include "tests/support/PngFile.h"
#include "tests/support/VideoClip.h"

namespace rivo::test {

class CaptionWindowTest : public CaptionFolderTest {
 protected:
  static void SetUpTestSuite() {
    folder_ = new std::filesystem::path(CaptionWordMediaFolder());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  void SetUp() override {
    ParamsTest::SetUp();
    ASSERT_FALSE(folder_->empty());
    EnterFolder(*folder_);
    library = std::make_unique<MemoryLibrary>();
    NewPanel();
    main.praiseSound = Check();
    main.praisePicture = Check();
    settings = std::make_unique<CPodpisParams>(&main);
    settings->praiseBox = Check();
    settings->autoAdvanceBox = Check();
    settings->captioningRadio = Radio(30);
    settings->arrangingRadio = Radio(30);
    settings->exerciseRadio = Radio(31);
    settings->testRadio = Radio(31);
    settings->printedCapitalsRadio = Radio(32);
    settings->printedLowerRadio = Radio(32);
    settings->handwrittenLowerRadio = Radio(32);
    settings->hintStartBox = Combo({0, 1, 2, 3});
    settings->hintMiddleBox = Combo({0, 1, 2, 3});
    settings->hintEndBox = Combo({0, 1, 2, 3});
    for (CGraphicComboBox* c : {settings->hintStartBox, settings->hintMiddleBox, settings->hintEndBox})
      c->SetItemIndex(0);
    settings->captioningRadio->SetChecked(1);
    settings->exerciseRadio->SetChecked(1);
    settings->printedLowerRadio->SetChecked(1);
    settings->praiseSounds = {L"brawo.+wav"};
    settings->errorSounds = {L"sprobuj.+wav"};
    sound.SetLength(L"brawo.+wav", 1200);
    sound.SetLength(L"sprobuj.+wav", 1000);
  }
  void TearDown() override {
    form.reset();
    hostSkin.reset();
    settings.reset();
    library.reset();
    CaptionFolderTest::TearDown();
  }

  // A word with the given caption and an item of the type: a picture (type
  // 2) unless said otherwise, the videos (types 3, 10, 12) "kot.mpg".
  void Word(int32_t id, const UnicodeString& napis, int32_t type = 2) {
    CSlowoExtended* w = library->Word(id, napis);
    w->napisBezOgonkow.SetString(napis);
    const bool video = type == 3 || type == 10 || type == 12;
    CMultimediaExtended* item = library->Media(id * 10, type, video ? L"kot.mpg" : L"kot.+jpg");
    library->Link(w, item);
    settings->shownItems.emplace_back(item, w);
  }
  // The window at the screen size, its fixed screen built, the run's
  // settings in place and word 0 on screen.
  TPoForm& Show(int width = 1280, int height = 1024) {
    Make(width, height);
    form->Run().params = settings.get();
    form->Show();
    form->Run().currentWord = 0;
    form->ShowWord(0);
    return *form;
  }
  // The window as CreateForm leaves it, for the screen size, with the host's
  // skin on the settings object.
  TPoForm& Make(int width = 1280, int height = 1024) {
    const int cls = width <= 1024 ? 1 : 2;
    platform::headless::SetMonitors({TRect{0, 0, width, height}});
    CaptionModule().screen = ScreenOf(width, height, cls);
    settings->screen = CaptionModule().screen;
    hostSkin = std::make_unique<CAppBitmaps>(&settings->screen);
    hostSkin->Load();
    settings->skin = hostSkin.get();
    form = std::make_unique<TPoForm>(nullptr, CaptionModule().screen, CaptionModule().drawing);
    form->SetBounds(0, 0, width, height);
    form->Skin()->Load();
    form->BuildScreen();
    int next = 7;
    form->Shuffle = [next]() mutable { return next += 13; };
    return *form;
  }
  static void Run(uint64_t ms) { platform::headless::RunFor(ms); }
  // A click (press and release) on the tile.
  void Click(CGraphicImage* tile) {
    ASSERT_NE(tile, nullptr);
    tile->OnMouseUp(tile, mbLeft, {}, 1, 1);
  }
  // The board tile showing the letter.
  CGraphicImage* Tile(wchar_t letter) {
    for (size_t i = 0; i < form->Tiles().board.size(); ++i)
      if (form->Tiles().board[i].letter == letter) return form->Tiles().board[i].image;
    return nullptr;
  }
  // The board's letters in tile order.
  std::vector<wchar_t> BoardLetters() const {
    std::vector<wchar_t> letters;
    for (const TPoBoardTile& tile : form->Tiles().board) letters.push_back(tile.letter);
    return letters;
  }
  CPoRun::CZadanieState& State() { return *form->Run().wordStates[form->Run().currentWord]; }
  void Shot(const std::string& name) {
    form->GraphicForm()->RepaintNow();
    SavePng(*form->GraphicForm()->DisplayManager()->BackBuffer(), ReviewFolder() / ("caption-" + name + ".png"));
  }

  CMainParams main;
  std::unique_ptr<CPodpisParams> settings;
  std::unique_ptr<MemoryLibrary> library;
  std::unique_ptr<CAppBitmaps> hostSkin;
  std::unique_ptr<TPoForm> form;
  ClockedSound sound;

 private:
  static inline std::filesystem::path* folder_ = nullptr;
};

}  // namespace rivo::test
