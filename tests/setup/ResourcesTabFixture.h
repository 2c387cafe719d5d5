// The resources tab on a headless toolkit form with the generated skin
// (loaded once per test program) over a library built in memory: the
// fixture makes words, items, groups and templates, then the tab on them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/setup/ResourcesTab.h"
#include "platform/forms/Form.h"
#include "shared/model/Forward.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicListView.h"
#include "tests/support/LibraryBuilder.h"

class CAppBitmaps;
class CDBFExtended;
class CGraphicForm;
class CGraphicGroup;
class CScreen;

namespace rivo::test {

class ResourcesTabTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A media type with its column caption and place.
  CTypMultimediaExtended* Type(int32_t idTypu, const UnicodeString& shortName, int32_t place);
  // The seven types of the demo (pictures, photos, narrator, surroundings,
  // onomatopoeia, scene video, caption).
  void DemoTypes();
  CGrupaExtended* Group(int32_t id, const UnicodeString& name, CGrupaExtended* parent = nullptr);
  CSzablonExtended* Template(int32_t id, const UnicodeString& name);
  // Makes the tab on what was made so far (again when it exists).
  setup::ResourcesTab& Tab();

  // The texts of the list's first column, row by row (continuation rows
  // give "").
  std::vector<std::string> WordColumn() const;
  std::vector<std::string> TreeTexts(const CGraphicListView& tree) const;
  CGraphicListCellCheck* HeaderCell(int column) const;
  std::string HeaderText(int column = 0) const;
  CGraphicListCellCheck* CheckAt(int row, int column) const;

  MemoryLibrary lib;
  THmSzablonyExt templates;
  TExcludedMediaTypes excluded;
  std::unique_ptr<TForm> host;
  std::unique_ptr<CGraphicForm> form;
  CGraphicGroup* page = nullptr;
  std::unique_ptr<setup::ResourcesTab> tab;
  // The tab's database (none unless a test gives one) and what it asked of
  // the main window ("disable", "enable", "help N"), in order.
  CDBFExtended* database = nullptr;
  std::vector<std::string> mainWindowCalls;

  static CAppBitmaps* skin;
  static CScreen* screen;
};

std::string Utf8(const UnicodeString& text);

}  // namespace rivo::test
