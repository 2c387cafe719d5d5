// The help page: painting, loading only inside the Help folder, anchors, link
// hits and a Windows-1250 page.
#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "platform/help/HtmlPage.h"
#include "platform/graphics/Canvas.h"
#include "tests/support/TempDir.h"

namespace {

using platform::HtmlPage;
using rivo::test::TempDir;

// TColor keeps red in the low byte and blue in the high one, the reverse of a CSS colour: #ff0000
// in a style sheet is 0x0000FF here, while #00ff00 reads the same both ways.
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kRed = 0x0000FF;
constexpr TColor kGreen = 0x00FF00;

void WritePicture(const std::filesystem::path& file, int w, int h, TColor colour) {
  TBitmap b(w, h, pf24bit);
  b.Canvas()->Brush.Color = colour;
  b.Canvas()->FillRect(TRect{0, 0, w, h});
  b.SaveToFile(file);
}

// The area is half-open, so TRect{0, 0, 40, 20} covers 40 * 20 pixels. Only an exact colour match
// counts, each adding 1 through the bool.
int CountColour(const TBitmap& b, TColor colour, const TRect& area) {
  int n = 0;
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x) n += b.GetPixel(x, y) == colour;
  return n;
}

// Ink is any pixel that is not pure white, pictures and coloured boxes included, so the area must
// hold nothing but the text or bullets in question.
bool AnyInk(const TBitmap& b, const TRect& area) {
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x)
      if (b.GetPixel(x, y) != clWhite) return true;
  return false;
}

// A help folder with one page of headings, a list, a picture and anchors,
// and, beside the folder, files the page must not reach.
class HtmlPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    help = dir.Path() / "Help";
    std::filesystem::create_directories(help);
    WritePicture(help / "blue.bmp", 40, 20, kBlue);
    WritePicture(dir.Path() / "red.bmp", 40, 20, kRed);
    // The same red as red.bmp, so one count of red pixels catches both a picture and a style sheet
    // taken from outside.
    dir.Write("evil.css", "body { background-color: #ff0000; }");
    dir.Write("Help/own.css", "#box { background-color: #00ff00; }");
    dir.Write("Help/page.html", R"(<html><head><meta charset="utf-8"><title>Pomoc – spis</title>
<link rel="stylesheet" href="own.css"><link rel="stylesheet" href="../evil.css"></head>
<body style="margin:0">
<img src="blue.bmp">
<div style="height:30px"><img src="../red.bmp"><img src="/etc/red.bmp"></div>
<div id="box" style="height:20px"></div>
<h1 id="first">Pierwszy rozdział</h1>
<ul><li>jeden</li><li>dwa</li></ul>
<p><a href="#second">dalej</a> <a href="../outside.html">poza</a></p>
<div style="height:900px"></div>
<h2><a name="second">Drugi rozdział</a></h2>
<p>Koniec.</p>
</body></html>)");
    // The page is opened before it is laid out, and the layout width of 400 matches the bitmaps
    // the tests draw into.
    page.Open(L"page.html");
    height = page.Layout(400, 300);
  }

  TempDir dir;
  std::filesystem::path help;
  // Members are built in order of declaration, so dir must stay above page. The Help folder does
  // not exist yet at this point; SetUp creates it before the first Open.
  HtmlPage page{dir.Path() / "Help"};
  int height = 0;
};

TEST_F(HtmlPageTest, PaintsHeadingsListPictureAndOwnStyles) {
  EXPECT_GT(height, 900);
  EXPECT_EQ(page.Title(), L"Pomoc – spis");
  TBitmap target(400, 300, pf32bit);
  page.Draw(target, 0);
  // The picture at the top-left corner, the box of the folder's own style
  // sheet below the empty row, and white where the page has nothing.
  EXPECT_EQ(CountColour(target, kBlue, TRect{0, 0, 40, 20}), 40 * 20);
  // The box should fill about 400 * 20 = 8000 pixels; asking for more than 3000 leaves room for
  // its exact top to shift.
  EXPECT_GT(CountColour(target, kGreen, TRect{0, 20, 400, 80}), 300 * 10);
  EXPECT_EQ(target.GetPixel(399, 5), clWhite);
  // The heading's and the list's text, and the list's bullets left of it.
  const int first = page.AnchorTop("first").value_or(-1);
  // A missing anchor gives -1 and stops the test here, before the areas below are worked out from
  // it.
  ASSERT_GT(first, 40);
  EXPECT_TRUE(AnyInk(target, TRect{0, first, 400, first + 30}));
  EXPECT_TRUE(AnyInk(target, TRect{0, first + 40, 30, first + 120}));
}

TEST_F(HtmlPageTest, NothingOutsideTheHelpFolderIsLoaded) {
  TBitmap target(400, 300, pf32bit);
  page.Draw(target, 0);
  EXPECT_EQ(CountColour(target, kRed, TRect{0, 0, 400, 300}), 0) << "a picture or style sheet from outside was used";
  // No outside.html is ever written, so getting EPathOutside and not EFOpenError shows that the
  // path is refused before a file is looked for.
  EXPECT_THROW(page.Open(L"../outside.html"), platform::EPathOutside);
  EXPECT_THROW(page.Open(L"missing.html"), EFOpenError);
  EXPECT_EQ(page.Name(), L"page.html") << "a failed open keeps the page";
}

TEST_F(HtmlPageTest, AnchorsByIdAndNameAndTheFirstInView) {
  const auto first = page.AnchorTop("first");
  const auto second = page.AnchorTop("second");
  ASSERT_TRUE(first && second);
  EXPECT_GT(*second, *first + 900);
  EXPECT_FALSE(page.AnchorTop("none"));
  // Both "box" and "first" lie in this view; the upper one is given.
  EXPECT_EQ(page.FirstAnchorIn(0, 300), "box");
  EXPECT_EQ(page.FirstAnchorIn(*second - 10, 300), "second");
  // This view ends at first + 500, inside the 900-pixel empty block, so it holds no anchor and the
  // answer is an empty string.
  EXPECT_EQ(page.FirstAnchorIn(*first + 200, 300), "");
  // Drawn from the second anchor, its heading stands at the top.
  TBitmap target(400, 300, pf32bit);
  page.Draw(target, *second);
  EXPECT_TRUE(AnyInk(target, TRect{0, 0, 400, 30}));
}

TEST_F(HtmlPageTest, ClickGivesTheLinkHit) {
  const int first = *page.AnchorTop("first");
  std::optional<std::string> hit;
  // The paragraph of links lies below the heading and the list.
  for (int y = first; y < first + 200 && !hit; y += 2) hit = page.Click(5, y);
  ASSERT_TRUE(hit);
  EXPECT_EQ(*hit, "#second");
  EXPECT_FALSE(page.Click(399, 5)) << "a click beside every link";
}

// An empty page with an anchor means a place in the page already open. Addresses with a scheme and
// paths starting with a slash or backslash give no target at all.
TEST(HtmlLinkTest, OnlyLinksInsideTheFolderAreTargets) {
  struct Case {
    const char* href;
    bool target;
    const char* page;
    const char* anchor;
  } cases[] = {
      {"#wyniki", true, "", "wyniki"},
      {"help.html#pacjent", true, "help.html", "pacjent"},
      {"inna.html", true, "inna.html", ""},
      {"http://example.com/x.html", false, "", ""},
      {"javascript:alert(1)", false, "", ""},
      {"file:///etc/passwd", false, "", ""},
      {"/etc/passwd", false, "", ""},
      {"\\Windows\\x.html", false, "", ""},
  };
  for (const Case& c : cases) {
    const auto t = HtmlPage::ParseLink(c.href);
    EXPECT_EQ(t.has_value(), c.target) << c.href;
    // A wrong verdict is already recorded above; skipping here keeps an empty result from being
    // dereferenced.
    if (!t || !c.target) continue;
    EXPECT_EQ(t->page, c.page) << c.href;
    EXPECT_EQ(t->anchor, c.anchor) << c.href;
  }
}

TEST(HtmlCharsetTest, Windows1250PageShowsItsPolishLetters) {
  TempDir dir;
  // "Zażółć gęślą jaźń" in Windows-1250.
  const std::string polish = "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1";
  dir.Write("Help/cp.html", "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"
                            "<title>" + polish + "</title></head><body><p>" + polish + "</p></body></html>");
  dir.Write("Help/utf.html", "<html><head><meta charset=\"utf-8\"><title>Zażółć gęślą jaźń</title></head></html>");
  HtmlPage page(dir.Path() / "Help");
  page.Open(L"cp.html");
  EXPECT_EQ(page.Title(), L"Zażółć gęślą jaźń");
  // The same object goes on to a UTF-8 page, so the charset of the page before must not carry
  // over.
  page.Open(L"utf.html");
  EXPECT_EQ(page.Title(), L"Zażółć gęślą jaźń");
}

}  // namespace
