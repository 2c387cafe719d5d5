// What the odd-one-out exercise's tests share: the window on the headless
// clock without skin files (small blank pictures in their place), the main
// settings' switches, a choose settings object bound to panel controls, a
// small library whose checked items fill the selection, sounds that last
// their length on the clock, and the boxes answered from a script.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/window/Headless.h"
#include "plugins/common/Card.h"
#include "plugins/common/MediaFileCheck.h"
#include "plugins/select/ChooseBitmaps.h"
#include "plugins/select/ChooseForm.h"
#include "plugins/select/ChooseModule.h"
#include "shared/model/MainParams.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/Pacjent.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/ZadaniePacjenta.h"
#include "shared/params/ChooseParams.h"
#include "shared/params/ControlValues.h"
#include "shared/params/FillNumberComboBox.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/ShowMessages.h"
#include "tests/params/ParamsFixture.h"
#include "tests/support/ClockedSound.h"
#include "tests/support/LibraryBuilder.h"

namespace rivo::test {

inline CScreen ScreenOf(int width, int height, int resolutionClass) {
  CScreen s;
  s.screenWidth = s.usableWidth = width;
  s.screenHeight = s.usableHeight = height;
  s.scaleX = static_cast<float>(width) / 1280.f;
  s.scaleY = static_cast<float>(height) / 1024.f;
  s.offsetX = s.offsetY = 0;
  s.resolutionClass = resolutionClass;
  return s;
}

struct AskedBox {
  std::wstring caption;
  std::wstring text;
};

inline std::unique_ptr<CTransBitmap> Blank(int w, int h) {
  auto picture = std::make_unique<CTransBitmap>();
  picture->CreateBlank(w, h, 255);
  return picture;
}

class SelectTest : public ParamsTest {
 protected:
  void SetUp() override {
    ParamsTest::SetUp();
    platform::headless::SetMonitors({TRect{0, 0, 1280, 1024}});
    // The words are made without files: each counts as there unless a test
    // names it missing.
    plugin::CMediaFileCheck::SetProbe(
        [this](const CMultimediaExtended& item) { return missingMedia.count(item.idMultimedia.AsInteger()) == 0; });
    library = std::make_unique<MemoryLibrary>();
    NewPanel();
    mainParams.praiseSound = Check();
    mainParams.praisePicture = Check();
    mainParams.scanning = Check();
    mainParams.scanningMode1 = Radio(20);
    mainParams.scanningMode2 = Radio(20);
    mainParams.scanVariantA = Radio(21);
    mainParams.scanVariantB = Radio(21);
    mainParams.scanningStep = 1;
    settings = std::make_unique<CChooseParams>(&mainParams);
    settings->countBox = Combo({1, 2, 3, 4});
    for (int i = 0; i < 4; ++i) {
      left.push_back(Combo({0, 1, 2, 4, 5, 6, 7, 11, 12}));
      right.push_back(Combo({0, 1, 2, 4, 5, 6, 7, 11, 12}));
    }
    settings->leftRows = &left;
    settings->rightRows = &right;
    settings->boardRadios = BoardRadios(22);
    settings->praiseBox = Check();
    settings->oddTilesBox = Combo({1, 2, 3, 4});
    settings->mediaTypes = {1, 2, 4, 5, 6, 7, 11};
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
    Rows({4});
    Odd(1);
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
    ParamsTest::TearDown();
  }

  void Screen(int w, int h, int resolutionClass) {
    settings->screen = ScreenOf(w, h, resolutionClass);
    ChooseModule().screen = settings->screen;
  }
  // The side-A values of the matching rows in use; side B is set to
  // something else, which the exercise must ignore.
  void Rows(const std::vector<int32_t>& rows) {
    params::SelectRowWithValue(settings->countBox, static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
      params::SelectRowWithValue(left[i], rows[i]);
      params::SelectRowWithValue(right[i], 12);
    }
  }
  void Odd(int32_t n) { params::SelectRowWithValue(settings->oddTilesBox, n); }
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
  void Words(int32_t n, const std::vector<int32_t>& types = {4}, int32_t firstId = 1) {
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
  // The window built as CreateForm builds it, with blank pictures in place
  // of the skin's files.
  TChForm& Form() {
    if (!form) {
      form = std::make_unique<TChForm>(nullptr, ChooseModule().screen, false);
      FillSkin(*form->Skin());
      form->BuildScreen();
      form->FitToScreen();
      form->Ask = [this](const UnicodeString& caption, const UnicodeString& text, int) {
        asked.push_back({caption, text});
        if (answers.empty()) return static_cast<int>(kMsgResultOk);
        const int a = answers.front();
        answers.pop_front();
        return a;
      };
      form->Clock = [] { return 46000.0 + static_cast<double>(platform::TickCount()) / 86400000.0; };
    }
    return *form;
  }
  static void FillSkin(CChooseBitmaps& skin) {
    skin.soundFace = Blank(40, 30);
    skin.hoverMark = Blank(40, 30);
    skin.correctMark = Blank(40, 30);
    skin.wrongMark = Blank(40, 30);
    skin.tileMask = std::make_unique<TBitmap>(40, 30, pf8bit);
    skin.markedTileMask = std::make_unique<TBitmap>(40, 30, pf8bit);
    for (auto& c : skin.captions) c = Blank(120, 40);
    skin.goodFace = Blank(100, 100);
    skin.badFace = Blank(100, 100);
  }
  // A launch as the panel makes it, seeded.
  TChForm& Launch(uint32_t seed = 1) {
    ChooseModule().drawing.random = TRandomGenerator(seed);
    settings->selectionIndex = SelectionIndex;
    TChForm& f = Form();
    f.Start(host.get(), settings.get());
    return f;
  }
  std::vector<CCard*> Tiles() const {
    std::vector<CCard*> all;
    for (auto& column : form->Board())
      for (CCard* c : column) all.push_back(c);
    return all;
  }
  CCard* OddTile(int k = 0) const {
    for (CCard* c : Tiles())
      if (c->Visible() && c->ownItem == form->OddItem() && k-- == 0) return c;
    return nullptr;
  }
  CCard* OrdinaryTile(int k = 0) const {
    for (CCard* c : Tiles())
      if (c->ownItem == form->OtherItem() && k-- == 0) return c;
    return nullptr;
  }
  void Click(CCard* tile, TMouseButton b = mbLeft) { form->CardMouseDown(tile, b); }
  static void Run(uint64_t ms) { platform::headless::RunFor(ms); }
  static TChooseModule& Module() { return ChooseModule(); }

  std::unique_ptr<MemoryLibrary> library;
  std::unique_ptr<CChooseParams> settings;
  std::vector<CGraphicComboBox*> left, right;
  CPacjent patient;
  std::unique_ptr<TForm> host;
  std::unique_ptr<TChForm> form;
  ClockedSound sound;
  std::vector<AskedBox> asked;
  std::deque<int> answers;
  // The items whose files the drill finds missing.
  std::set<int32_t> missingMedia;
};

}  // namespace rivo::test
