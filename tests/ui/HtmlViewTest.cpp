// The HTML view: anchors and the load, wheel scrolling, links inside the Help
// folder only, and a missing page.
#include <gtest/gtest.h>

#include "platform/graphics/Canvas.h"
#include "shared/ui/GraphicHtmlView.h"
#include "tests/support/TempDir.h"
#include "tests/ui/UiFixture.h"

namespace rivo::test {
namespace {

constexpr TColor kBlue = 0xFF0000;

// A 200 × 150 view over a page of two far-apart sections and in-page links,
// with a second page of the folder and a link out of it.
class HtmlViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    folder.Write("Help/a.html", R"(<html><body style="margin:0">
<p style="margin:0"><a href="#dol">na dół</a></p>
<p style="margin:0"><a href="b.html#tu">druga</a></p>
<p style="margin:0"><a href="../poza.html">poza</a></p>
<p style="margin:0"><a href="http://example.com/">sieć</a></p>
<div style="height:1000px"></div>
<h2 id="dol" style="margin:0; background-color:#0000ff; height:40px">Dół</h2>
<div style="height:300px"></div>
</body></html>)");
    folder.Write("Help/b.html", R"(<html><body><div style="height:500px"></div><p id="tu">Tu</p>
<div style="height:500px"></div></body></html>)");
    folder.Write("poza.html", "<html><body><p id='x'>x</p></body></html>");
    view = new HtmlView(form.get());
    view->SetBounds(0, 0, 200, 150);
    view->OnDownloadComplete = [this](TObject*) { ++loads; };
    Show();
  }
  using HtmlView = CGraphicHtmlView;
  std::filesystem::path Page(const char* name) const { return folder.Path() / "Help" / name; }

  TempDir folder;
  HtmlView* view = nullptr;
  int loads = 0;
};

TEST_F(HtmlViewTest, OpensAtAnAnchorAndReportsTheLoadAfterLayout) {
  int heightAtLoad = -1;
  view->OnDownloadComplete = [&](TObject*) {
    ++loads;
    heightAtLoad = view->PageHeight();
  };
  view->Navigate(Page("a.html"), "dol");
  EXPECT_EQ(loads, 1);
  EXPECT_GT(heightAtLoad, 1000) << "reported before the layout";
  EXPECT_EQ(view->PageName(), L"a.html");
  EXPECT_EQ(view->FirstVisibleAnchor(), "dol");
  EXPECT_GT(view->ScrollTop(), 1000);
  Run();
  // The blue heading fills the top of the view, the scroll bar its right edge.
  EXPECT_EQ(Buffer(20, 10), kBlue);
  // Opened without an anchor the page starts at its top.
  view->Navigate(Page("a.html"), "");
  EXPECT_EQ(view->ScrollTop(), 0);
  EXPECT_EQ(loads, 2);
}

TEST_F(HtmlViewTest, WheelScrollsWithinThePage) {
  view->Navigate(Page("a.html"), "");
  Move(50, 50);  // the wheel goes to the component under the pointer
  platform::headless::Wheel(Id(), 50, 50, -3);
  Run();
  const int scrolled = view->ScrollTop();
  EXPECT_GT(scrolled, 0);
  platform::headless::Wheel(Id(), 50, 50, 100);
  Run();
  EXPECT_EQ(view->ScrollTop(), 0);
  platform::headless::Wheel(Id(), 50, 50, -100);  // 12,000 pixels, within the message's 16 bits
  Run();
  EXPECT_EQ(view->ScrollTop(), view->PageHeight() - 150);
}

TEST_F(HtmlViewTest, FollowsLinksInsideTheHelpFolderOnly) {
  view->Navigate(Page("a.html"), "");
  // In-page and in-folder links move; a link out of the folder, a URL and a
  // missing anchor do nothing.
  EXPECT_FALSE(view->FollowLink("../poza.html#x"));
  EXPECT_FALSE(view->FollowLink("http://example.com/"));
  EXPECT_FALSE(view->FollowLink("#brak"));
  EXPECT_EQ(view->PageName(), L"a.html");
  EXPECT_EQ(view->ScrollTop(), 0);
  EXPECT_TRUE(view->FollowLink("#dol"));
  EXPECT_EQ(view->FirstVisibleAnchor(), "dol");
  EXPECT_TRUE(view->FollowLink("b.html#tu"));
  EXPECT_EQ(view->PageName(), L"b.html");
  EXPECT_EQ(view->FirstVisibleAnchor(), "tu");
}

TEST_F(HtmlViewTest, AClickOnALinkFollowsIt) {
  view->Navigate(Page("a.html"), "");
  Run();
  // The first line's link goes down the page.
  for (int y = 2; y < 40 && view->ScrollTop() == 0; y += 3) {
    Press(4, y);
    Release(4, y);
  }
  EXPECT_EQ(view->FirstVisibleAnchor(), "dol");
}

TEST_F(HtmlViewTest, AMissingPageRaisesAndKeepsTheViewAsItWas) {
  EXPECT_THROW(view->Navigate(Page("brak.html"), ""), EFOpenError);
  EXPECT_FALSE(view->HasPage());
  EXPECT_EQ(loads, 0);
  view->Navigate(Page("a.html"), "dol");
  EXPECT_THROW(view->Navigate(Page("brak.html"), ""), EFOpenError);
  EXPECT_EQ(view->PageName(), L"a.html");
  EXPECT_EQ(loads, 1);
}

}  // namespace
}  // namespace rivo::test
