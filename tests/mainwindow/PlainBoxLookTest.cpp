// The plain message box (what the window system shows for "Mało zasobów."
// and the other plain messages) beside the program's skinned box, through
// the skin of a fresh `rivo-admin init` at both design resolutions: the
// same paper, a light caption band with dark letters, a green button that
// agrees and a red one that refuses. The pictures go to <build>/review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/PlainMessage.h"
#include "platform/graphics/Bitmap.h"
#include "platform/window/DrawnMessageBox.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/PngFile.h"
#include "tests/support/TempDir.h"

namespace {

struct Rgb {
  int r, g, b;
};

Rgb Of(TColor c) { return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF)}; }
int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
bool Light(Rgb c) { return c.r + c.g + c.b > 600; }
bool Greenish(Rgb c) { return c.g > c.r + 40 && c.g > c.b + 20; }
bool Reddish(Rgb c) { return c.r > c.g + 60 && c.r > c.b + 60; }

// The colour most of a row of the picture has between x0 and x1.
Rgb Commonest(const TBitmap& picture, int y, int x0, int x1) {
  Rgb best{0, 0, 0};
  int bestCount = 0;
  for (int x = x0; x < x1; ++x) {
    const Rgb c = Of(picture.GetPixel(x, y));
    int count = 0;
    for (int u = x0; u < x1; ++u) count += Distance(Of(picture.GetPixel(u, y)), c) <= 6;
    if (count > bestCount) best = c, bestCount = count;
  }
  return best;
}

class PlainBoxLookTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    installation = new rivo::test::TempDir;
    ASSERT_EQ(rivo::test::CopyCachedAdminInstallation("init", "init", installation->Path() / "Rivo"), "");
  }
  static void TearDownTestSuite() {
    delete installation;
    installation = nullptr;
  }
  void SetUp() override {
    ::setenv("RIVO_HOME", (installation->Path() / "Rivo").c_str(), 1);
    platform::StartWindowSystem(platform::WindowBackend::Headless);
  }
  void TearDown() override {
    platform::headless::SetMonitors({});
    ::unsetenv("RIVO_HOME");
  }
  static inline rivo::test::TempDir* installation = nullptr;
};

TEST_F(PlainBoxLookTest, ThePlainBoxWearsTheSkinnedBoxsPaperAndButtons) {
  for (auto [w, h] : {std::pair{1280, 1024}, std::pair{1024, 768}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    platform::headless::SetMonitors({TRect{0, 0, w, h}});
    const CScreen screen;
    CAppBitmaps skin(&screen);
    ASSERT_NO_THROW(skin.Load());
    ASSERT_TRUE(skin.messageBackground && !skin.messageBackground->Empty());
    const TBitmap& skinned = *skin.messageBackground;
    const Rgb skinPaper = Of(skinned.GetPixel(skinned.Width() / 2, skinned.Height() / 2));

    const UnicodeString text = L"Należy wybrać więcej zasobów.\r\n\r\nSłowa.\r\n          wybrano   2 wymagane   8";
    const std::unique_ptr<TBitmap> box = platform::DrawnMessageBoxPicture(L"Mało zasobów.", text, platform::kMbOk);
    const std::unique_ptr<TBitmap> question =
        platform::DrawnMessageBoxPicture(L"Zakończenie pracy.", L"Czy chcesz zamknąć program?", platform::kMbYesNo);
    rivo::test::SavePng(*box, rivo::test::ReviewFolder() / ("plain-box-" + std::to_string(w) + ".png"));
    rivo::test::SavePng(*question, rivo::test::ReviewFolder() / ("plain-question-" + std::to_string(w) + ".png"));

    // The paper under the text, and behind the caption: the skinned box's.
    EXPECT_LE(Distance(Commonest(*box, box->Height() / 2, 10, box->Width() - 10), skinPaper), 12);
    EXPECT_LE(Distance(Commonest(*box, 8, 10, box->Width() - 10), skinPaper), 12);
    // The caption's letters dark on it.
    int dark = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 10; x < box->Width() / 2; ++x) dark += !Light(Of(box->GetPixel(x, y)));
    EXPECT_GT(dark, 40);
    // The buttons (104 wide, 12 apart, centred, their foot 20 above the
    // bottom edge), probed under their word: OK green like the skin's
    // "msgok"; Yes green, No red.
    const CTransBitmap* ok = skin.msgok_n.get();
    ASSERT_TRUE(ok && ok->Color());
    EXPECT_TRUE(Greenish(Commonest(*ok->Color(), ok->Color()->Height() * 3 / 4, 0, ok->Color()->Width())));
    const int centre = box->Width() / 2;
    EXPECT_TRUE(Greenish(Commonest(*box, box->Height() - 24, centre - 30, centre + 30)));
    const int yes = (question->Width() - 220) / 2 + 52, no = yes + 116;
    EXPECT_TRUE(Greenish(Commonest(*question, question->Height() - 24, yes - 30, yes + 30)));
    EXPECT_TRUE(Reddish(Commonest(*question, question->Height() - 24, no - 30, no + 30)));
  }
}

}  // namespace
