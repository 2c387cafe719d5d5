// The resources tab's fixture: the generated skin once per program, a
// toolkit form and page per test.
#include "tests/setup/ResourcesTabFixture.h"

#include <cstdlib>

#include "platform/Text.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/model/GrupaExtended.h"
#include "shared/model/SzablonExtended.h"
#include "shared/model/TypMultimediaExtended.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/TempDir.h"

namespace rivo::test {

// Puts a resources tab over a library held in memory on a headless window system, where the tests
// of a suite share one screen and one skin. SetUp makes the host, form and page; a test then fills
// the library and templates through the helpers, and Tab() hands their addresses to a new tab and
// fills its trees. The functions that read columns and cells look into that tab, so they need
// Tab() to have run first.
CAppBitmaps* ResourcesTabTest::skin = nullptr;
CScreen* ResourcesTabTest::screen = nullptr;

namespace {
TempDir* installation = nullptr;
}

std::string Utf8(const UnicodeString& text) { return platform::WideToUtf8(text); }

void ResourcesTabTest::SetUpTestSuite() {
  const CachedInstallation init = CachedAdminInstallation("init", "init");
  ASSERT_EQ(init.outcome.status, 0) << init.outcome.output;
  installation = new TempDir;
  ASSERT_TRUE(CopyInstallation(init, installation->Path() / "Rivo"));
  ::setenv("RIVO_HOME", (installation->Path() / "Rivo").c_str(), 1);
  platform::StartWindowSystem(platform::WindowBackend::Headless);
  // The monitor is set before the CScreen is made; Slides repeats this order to get a screen of
  // another size.
  platform::headless::SetMonitors({TRect{0, 0, 1280, 1024}});
  screen = new CScreen;
  skin = new CAppBitmaps(screen);
  skin->Load();
}

void ResourcesTabTest::TearDownTestSuite() {
  // The skin was made with the screen, so it goes first. The pointers return to null because a
  // suite of a derived fixture runs the suite setup again.
  delete skin;
  skin = nullptr;
  delete screen;
  screen = nullptr;
  delete installation;
  installation = nullptr;
  ::unsetenv("RIVO_HOME");
}

void ResourcesTabTest::SetUp() {
  // Skin is still null when the suite setup stopped at a failed assertion; stopping here keeps
  // Tab() from reading its units.
  ASSERT_TRUE(skin);
  host = std::make_unique<TForm>(platform::WindowOptions{L"test", {0, 0, 1280, 1024}, false});
  form = std::make_unique<CGraphicForm>(host.get());
  form->SetBounds(0, 0, 1280, 1024);
  page = new CGraphicGroup(form.get());
  // 1260 by 900 is the monitor less 20 and 124, the margins Slides uses for its other screen
  // sizes.
  page->SetBounds(0, 76, 1260, 900);
}

void ResourcesTabTest::TearDown() {
  // The tab holds pointers to the form and the page, so it goes before them.
  tab.reset();
  form.reset();
  host.reset();
}

CTypMultimediaExtended* ResourcesTabTest::Type(int32_t idTypu, const UnicodeString& shortName, int32_t place) {
  CTypMultimediaExtended* type = lib.Type(idTypu);
  type->nazwaSkrocona.SetString(shortName);
  type->nazwaWyswietlana.SetString(shortName);
  type->kolejnosc.SetInteger(place);
  return type;
}

void ResourcesTabTest::DemoTypes() {
  Type(1, L"Obr", 1);
  Type(2, L"Zdj", 2);
  Type(4, L"Lek", 3);
  Type(5, L"Oto", 4);
  Type(6, L"Ono", 5);
  Type(12, L"Sce", 6);
  Type(13, L"Pod", 7);
}

CGrupaExtended* ResourcesTabTest::Group(int32_t id, const UnicodeString& name, CGrupaExtended* parent) {
  CGrupaExtended* group = lib.Group(id, parent);
  group->nazwaWyswietlana.SetString(name);
  group->nazwa.SetString(name);
  return group;
}

CSzablonExtended* ResourcesTabTest::Template(int32_t id, const UnicodeString& name) {
  auto t = std::make_unique<CSzablonExtended>();
  t->idSzablonu.SetInteger(id);
  t->nazwa.SetString(name);
  t->typ.SetInteger(0);
  CSzablonExtended* result = t.get();
  // The object stays where it is when its owner moves into the map, so the result is valid until
  // the entry is erased or its id is used again.
  templates[id] = std::move(t);
  return result;
}

setup::ResourcesTab& ResourcesTabTest::Tab() {
  // The old tab goes before the new one is built, so its cells are no longer bound to the
  // templates. References from an earlier call end here.
  tab.reset();
  setup::ResourcesTab::Sources s;
  s.page = page;
  s.root = form.get();
  s.skin = skin;
  // Read at each call, which lets Slides swap in another screen around Tab().
  s.screen = screen;
  s.words = &lib.words;
  s.media = &lib.media;
  s.mediaTypes = &lib.types;
  s.groups = &lib.groups;
  s.templates = &templates;
  s.excluded = &excluded;
  s.selectionCounter = &lib.selectionCounter;
  s.marginX = skin->unitX;
  s.marginY = skin->unitY;
  s.database = database;
  // Calls are logged in order: opening and closing the template panel gives "disable", "help 12",
  // "enable", "help 7".
  s.disableMainTabs = [this] { mainWindowCalls.push_back("disable"); };
  s.enableMainTabs = [this] { mainWindowCalls.push_back("enable"); };
  s.setHelpContext = [this](int context) { mainWindowCalls.push_back("help " + std::to_string(context)); };
  tab = std::make_unique<setup::ResourcesTab>(s);
  tab->FillGroupTree();
  tab->FillTemplateList();
  return *tab;
}

std::vector<std::string> ResourcesTabTest::WordColumn() const {
  std::vector<std::string> texts;
  for (auto& row : tab->WordList()->rows) texts.push_back(Utf8(row->Cell(0)->text));
  return texts;
}

std::vector<std::string> ResourcesTabTest::TreeTexts(const CGraphicListView& tree) const {
  std::vector<std::string> texts;
  for (auto& row : tree.rows) texts.push_back(Utf8(row->Cell(0)->text));
  return texts;
}

CGraphicListCellCheck* ResourcesTabTest::HeaderCell(int column) const {
  return dynamic_cast<CGraphicListCellCheck*>(tab->WordList()->headerRow->Cell(column));
}

// The column must hold a check cell, as HeaderCell gives null for another kind.
std::string ResourcesTabTest::HeaderText(int column) const { return Utf8(HeaderCell(column)->text); }

CGraphicListCellCheck* ResourcesTabTest::CheckAt(int row, int column) const {
  return dynamic_cast<CGraphicListCellCheck*>(tab->WordList()->GetRow(row)->Cell(column));
}

}  // namespace rivo::test
