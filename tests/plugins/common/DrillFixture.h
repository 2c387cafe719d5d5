// What the tests of the small drills' windows (the memory game's and the
// odd-one-out's) share, as their windows share TDrillForm: the window on the
// headless clock without skin files, the main settings' switches, the drill's
// settings object bound to panel controls, a small library whose checked
// items fill the selection, sounds that last their length on the clock, and
// the boxes answered from a script. A drill's fixture adds the controls of
// its own settings, the skin pictures its window needs and its first
// material.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/window/Headless.h"
#include "plugins/common/Card.h"
#include "plugins/common/MediaFileCheck.h"
#include "shared/drawing/RandomGenerator.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/Pacjent.h"
#include "shared/model/SelectionIndex.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/ControlValues.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/ShowMessages.h"
#include "tests/params/ParamsFixture.h"
#include "tests/plugins/common/DrillScreen.h"
#include "tests/support/ClockedSound.h"
#include "tests/support/LibraryBuilder.h"

namespace rivo::test {

struct AskedBox {
  std::wstring caption;
  std::wstring text;
  // Whether the drill's window was up under the box.
  bool windowShown = false;
};

inline std::unique_ptr<CTransBitmap> Blank(int w, int h) {
  auto picture = std::make_unique<CTransBitmap>();
  picture->CreateBlank(w, h, 255);
  return picture;
}

// TWindow: the drill's window; TSettings: its settings object; ModuleOf: the
// module's state (screen record, drawing state, counters).
template <class TWindow, class TSettings, class TModule, TModule& (*ModuleOf)()>
class DrillTest : public ParamsTest {
 protected:
  // The values each matching row's two boxes offer.
  virtual std::vector<int32_t> RowValues() const = 0;
  // The drill's own controls of the settings object, and its media types.
  virtual void SetUpSettings() = 0;
  // The material of a launch before a test changes it.
  virtual void SetUpMaterial() = 0;
  // The skin's pictures the window needs, in place of the skin's files.
  virtual void FillSkin(TWindow& window) = 0;

  void SetUp() override {
    ParamsTest::SetUp();
    platform::headless::SetMonitors({TRect{0, 0, 1280, 1024}});
    // The words are made without files: each counts as there unless a test
    // names it missing.
    plugin::CMediaFileCheck::SetProbe(
        [this](const CMultimediaExtended& item) { return missingMedia.count(item.idMultimedia.AsInteger()) == 0; });
    library = std::make_unique<MemoryLibrary>();
    // The module has its own copy of the host's global main settings, never
    // set: the drill reaches them through its settings object alone.
    MainParams = nullptr;
    NewPanel();
    mainParams.praiseSound = Check();
    mainParams.praisePicture = Check();
    ScanningSwitches();
    settings = std::make_unique<TSettings>(&mainParams);
    settings->countBox = Combo({1, 2, 3, 4});
    for (int i = 0; i < 4; ++i) {
      left.push_back(Combo(RowValues()));
      right.push_back(Combo(RowValues()));
    }
    settings->leftRows = &left;
    settings->rightRows = &right;
    settings->boardRadios = BoardRadios(22);
    SetUpSettings();
    settings->mediaTypeMap = &library->types;
    settings->mediaFolders.picture = L"data\\obr\\";
    settings->mediaFolders.photo = L"data\\zd\\";
    settings->mediaFolders.narrator = L"data\\lek\\";
    settings->mediaFolders.surroundings = L"data\\oto\\";
    settings->mediaFolders.onomatopoeia = L"data\\ono\\";
    settings->praiseSounds = {L"data\\pPop\\brawo.+wav"};
    settings->errorSounds = {L"data\\pBla\\jeszcze.+wav"};
    patient.idPacjenta.SetInteger(5);
    settings->patient = &patient;
    Screen(1280, 1024, 2);
    host = std::make_unique<TForm>();
    settings->caller = host.get();
    SetUpMaterial();
    Board(3, 2);
    sound.defaultMs = 1000;
  }
  void TearDown() override {
    form.reset();
    host.reset();
    settings.reset();
    CCard::SetCardMask(nullptr);
    library.reset();
    plugin::CMediaFileCheck::SetProbe({});
    SelectionIndex.clear();
    MainParams = nullptr;
    ParamsTest::TearDown();
  }

  void Screen(int w, int h, int resolutionClass) {
    settings->screen = ScreenOf(w, h, resolutionClass);
    ModuleOf().screen = settings->screen;
  }
  // The two sides' values of the matching rows in use.
  void Rows(const std::vector<std::pair<int32_t, int32_t>>& rows) {
    params::SelectRowWithValue(settings->countBox, static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
      params::SelectRowWithValue(left[i], rows[i].first);
      params::SelectRowWithValue(right[i], rows[i].second);
    }
  }
  // Checks the radio of columns × rows; 0 × 0 unchecks all six.
  void Board(int32_t columns, int32_t rows) {
    if (columns == 0) {
      for (auto* r : settings->boardRadios) r->SetChecked(0);
      return;
    }
    settings->SetGridRadios(columns, rows);
  }
  static void On(CGraphicCheckRadio* box, bool on = true) { box->SetChecked(on ? 1 : 0); }
  // n words, each with one checked item of each type; item ids are
  // idSlowa * 10 + the type's position, uris "w<id>_<type>.+wav".
  void Words(int32_t n, const std::vector<int32_t>& types, int32_t firstId = 1) {
    for (int32_t id = firstId; id < firstId + n; ++id) {
      CSlowoExtended* w = library->Word(id, L"s" + std::to_wstring(id));
      int32_t k = 0;
      for (int32_t t : types) {
        CMultimediaExtended* item =
            library->Media(id * 10 + k++, t, L"w" + std::to_wstring(id) + L"_" + std::to_wstring(t) + L".+wav");
        library->Link(w, item);
        item->SetChecked(1, w);
      }
    }
  }
  // The window built as CreateForm builds it, without skin files.
  TWindow& Form() {
    if (!form) {
      form = std::make_unique<TWindow>(nullptr, ModuleOf().screen, false);
      FillSkin(*form);
      form->BuildScreen();
      form->FitToScreen();
      form->Ask = [this](const UnicodeString& caption, const UnicodeString& text, int) {
        asked.push_back({caption, text, form->Visible()});
        if (answers.empty()) return static_cast<int>(kMsgResultOk);
        const int a = answers.front();
        answers.pop_front();
        return a;
      };
      form->Clock = [] { return 46000.0 + static_cast<double>(platform::TickCount()) / 86400000.0; };
    }
    return *form;
  }
  // A launch as the panel makes it, seeded.
  TWindow& Launch(uint32_t seed = 1) {
    ModuleOf().drawing.random = TRandomGenerator(seed);
    settings->selectionIndex = SelectionIndex;
    TWindow& f = Form();
    f.Start(host.get(), settings.get());
    return f;
  }
  // The board's cards, column by column.
  std::vector<CCard*> Cards() const {
    std::vector<CCard*> all;
    for (auto& column : form->Board())
      for (CCard* c : column) all.push_back(c);
    return all;
  }
  static void Run(uint64_t ms) { platform::headless::RunFor(ms); }

  std::unique_ptr<MemoryLibrary> library;
  std::unique_ptr<TSettings> settings;
  std::vector<CGraphicComboBox*> left, right;
  CPacjent patient;
  std::unique_ptr<TForm> host;
  std::unique_ptr<TWindow> form;
  ClockedSound sound;
  std::vector<AskedBox> asked;
  std::deque<int> answers;
  // The items whose files the drill finds missing.
  std::set<int32_t> missingMedia;
};

}  // namespace rivo::test
