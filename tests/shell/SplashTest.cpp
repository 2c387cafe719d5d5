// The start-up window on the headless window system: its size and place
// from its picture and the screen record, the status line's position, that
// the line is painted before SetStatusText returns, and the status log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/shell/ProgramModule.h"
#include "app/shell/Splash.h"
#include "platform/Exception.h"
#include "platform/Stream.h"
#include "platform/Text.h"
#include "platform/graphics/Bitmap.h"
#include "platform/window/WindowSystem.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicLabel.h"
#include "tests/support/EncodedFile.h"
#include "tests/support/TempDir.h"

namespace {

constexpr TColor kPictureColour = 0x402000;

class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path());
    MainScreen = std::make_unique<CScreen>();
  }
  void TearDown() override {
    shell::FreeSplash();
    unsetenv("RIVO_STATUS_LOG");
    std::filesystem::current_path(previous_);
  }

  // The installation's picture, encoded as every picture of the skin is.
  void StorePicture(int width, int height) {
    TBitmap picture(width, height, pf24bit);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) picture.SetPixel(x, y, kPictureColour);
    TMemoryStream bytes;
    picture.SaveToStream(bytes);
    const auto plain = dir_.Write("data/main/sproz.bmp", std::string(bytes.Bytes().begin(), bytes.Bytes().end()));
    rivo::test::StoreEncoded(plain);
    std::filesystem::remove(plain);
  }

  rivo::test::TempDir dir_;
  std::filesystem::path previous_;
};

TEST_F(SplashTest, TakesThePicturesSizeAndIsCentredOnTheScreensOrigin) {
  StorePicture(300, 200);
  // A screen of 1024 × 768 whose origin is not the desktop's.
  MainScreen->screenWidth = 1024;
  MainScreen->screenHeight = 768;
  MainScreen->screenLeft = 1280;
  MainScreen->screenTop = 16;
  shell::ShowSplash();
  ASSERT_NE(Splash, nullptr);
  EXPECT_EQ(Splash->Window().Title(), L"Rivo Splash");
  EXPECT_TRUE(Splash->Visible());
  EXPECT_EQ(Splash->Window().Bounds(), (TRect{1280 + 512 - 150, 16 + 384 - 100, 1280 + 512 + 150, 16 + 384 + 100}));
  EXPECT_EQ(Splash->StatusLabel()->Text, L"Uruchamianie Aplikacji.");
  EXPECT_EQ(Splash->StatusLabel()->Font.Style()->Name(), L"splash.label");
  // The program's styles are registered before the label takes its own.
  EXPECT_NE(GetFontsContainer().FindStyle(L"def.videoplayer"), nullptr);
  shell::FreeSplash();
  EXPECT_EQ(Splash, nullptr);
}

TEST_F(SplashTest, StatusLineIsCentredFiveAboveTheBottomAndPaintedAtOnce) {
  StorePicture(480, 320);
  shell::ShowSplash();
  const CGraphicLabel* label = Splash->StatusLabel();
  for (const UnicodeString text : {L"Ładowanie grafik", L"Ładowanie plugin'ów. bardzo_długa_nazwa_modułu_ćwiczeń.so", L"x"}) {
    Splash->SetStatusText(text);
    SCOPED_TRACE(platform::WideToUtf8(text));
    EXPECT_EQ(label->Text, text);
    EXPECT_GT(label->Width(), 0);
    EXPECT_EQ(label->Left(), 480 / 2 - label->Width() / 2);
    EXPECT_EQ(label->Top(), 320 - label->Height() - 5);
    // Light text on the dark picture, on screen before the caller goes on.
    const platform::PixelView shown = Splash->Window().Surface();
    int light = 0;
    for (int y = label->Top(); y < label->Top() + label->Height(); ++y)
      for (int x = label->Left(); x < label->Left() + label->Width(); ++x)
        if ((shown.At(x, y) & 0xFF00) > 0x8000) ++light;
    EXPECT_GT(light, 0);
    EXPECT_EQ(shown.At(2, 2) & 0xFFFFFF, 0x002040u);  // the picture, 0xRRGGBB
  }
}

TEST_F(SplashTest, EachStatusTextIsAppendedToTheLogTheEnvironmentNames) {
  StorePicture(200, 100);
  const auto log = dir_.Path() / "status.log";
  setenv("RIVO_STATUS_LOG", log.c_str(), 1);
  shell::ShowSplash();
  Splash->SetStatusText(L"Ładowanie plugin'ów.");
  Splash->SetStatusText(L"Ładowanie zasobów z bazy.");
  std::ifstream in(log);
  std::stringstream lines;
  lines << in.rdbuf();
  EXPECT_EQ(lines.str(), "Uruchamianie Aplikacji.\nŁadowanie plugin'ów.\nŁadowanie zasobów z bazy.\n");
}

TEST_F(SplashTest, PictureWithoutDataKeepsTheDesignSizeAndAMissingOneRaises) {
  EXPECT_THROW(shell::ShowSplash(), EFOpenError);
  EXPECT_EQ(Splash, nullptr);
  dir_.Write("data/main/sproz.+bmp", "");
  shell::ShowSplash();
  ASSERT_NE(Splash, nullptr);
  EXPECT_EQ(Splash->Width(), TSplash::kDesignWidth);
  EXPECT_EQ(Splash->Height(), TSplash::kDesignHeight);
}

}  // namespace
