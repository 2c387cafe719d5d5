// The generated skin as a therapist reads it, probed in its pixels at both
// design resolutions: the start-up picture dark enough under the white
// status line, the square buttons that stand in rows (the patient tab's
// four, the template panel's three) lettered in one face, the hint
// bubble's halves with their tails, and stretched as the programs stretch
// them with a straight rim around plain paper, the about panel's animation
// frames, the settings panels' tick boxes and radios large enough to aim
// at, the labels of the composed panels clear of their boxes' rims, the
// letter tiles readable and sharp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Paths.h"
#include "platform/graphics/Bitmap.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/db/PictureLoaders.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Blend.h"
#include "shared/skin/ResourceManagerBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/skin/SkinNames.h"
#include "shared/skin/TransBitmap.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/PngFile.h"
#include "tests/support/TempDir.h"

namespace {

// Relative luminance of a colour (0x00BBGGRR), as the contrast ratio of
// WCAG defines it.
double Luminance(TColor c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) + 0.0722 * channel((c >> 16) & 0xFF);
}

double ContrastWithWhite(TColor c) { return 1.05 / (Luminance(c) + 0.05); }

// The height of a picture's first glyph: the white ink of the columns from
// the first inked one to the next column without ink. A button's word
// starts with a capital, so this is the face's capital height.
int FirstGlyphHeight(const CTransBitmap& picture) {
  const TBitmap& colour = *picture.Color();
  const TBitmap& alpha = *picture.Alpha();
  auto ink = [&](int x, int y) {
    const TColor c = colour.GetPixel(x, y);
    return (alpha.GetPixel(x, y) & 0xFF) > 200 && (c & 0xFF) > 225 && ((c >> 8) & 0xFF) > 225 &&
           ((c >> 16) & 0xFF) > 225;
  };
  int top = colour.Height(), bottom = -1;
  bool started = false;
  for (int x = 0; x < colour.Width(); ++x) {
    bool inked = false;
    for (int y = 0; y < colour.Height(); ++y)
      if (ink(x, y)) {
        inked = true;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    if (inked) started = true;
    if (started && !inked) break;
  }
  return bottom < 0 ? 0 : bottom - top + 1;
}

// The composed panels' labels are dark ink on light paper; a box's rim is
// the skin's blue.
bool IsInk(TColor c) {
  const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  return r < 90 && g < 110 && b < 130;
}
bool IsRim(TColor c) {
  const int r = c & 0xFF, b = (c >> 16) & 0xFF;
  return b - r > 80 && !IsInk(c);
}

// The ink's clearance from the rim in a rectangle of a composed panel: the
// fewest pixels between a piece of ink and the first rim pixel to its right
// (across) or below it (down). -1 when the rectangle holds no ink.
int ClearanceFromRim(const TBitmap& panel, const TRect& area, bool down) {
  int least = -1;
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x) {
      if (!IsInk(panel.GetPixel(x, y))) continue;
      int gap = 0;
      for (int px = x, py = y; px < panel.Width() && py < panel.Height(); down ? ++py : ++px) {
        const TColor c = panel.GetPixel(px, py);
        if (IsRim(c)) break;
        if (IsInk(c)) gap = 0; else ++gap;
      }
      if (least < 0 || gap < least) least = gap;
    }
  return least;
}

class SkinLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // `init` once per build; each test works on its own copy.
    ASSERT_EQ(rivo::test::CopyCachedAdminInstallation("init", "init", dir.Path() / "Rivo"), "");
    ::setenv("RIVO_HOME", (dir.Path() / "Rivo").c_str(), 1);
    platform::StartWindowSystem(platform::WindowBackend::Headless);
  }
  void TearDown() override {
    ::unsetenv("RIVO_HOME");
    platform::headless::SetMonitors({});
  }
  // The screen record of each design resolution, for `look`.
  static void OnBothScreens(const std::function<void(int width, const CScreen& screen)>& look) {
    for (const auto& [w, h] : {std::pair{1280, 1024}, std::pair{1024, 768}}) {
      SCOPED_TRACE(testing::Message() << w << "x" << h);
      platform::headless::SetMonitors({TRect{0, 0, w, h}});
      const CScreen screen;
      look(w, screen);
    }
  }
  // The main skin loaded at each design resolution, for `look`.
  static void AtBothSizes(const std::function<void(int width, CAppBitmaps& skin)>& look) {
    OnBothScreens([&](int w, const CScreen& screen) {
      CAppBitmaps skin(&screen);
      ASSERT_NO_THROW(skin.Load());
      look(w, skin);
    });
  }
  rivo::test::TempDir dir;
};

TEST_F(SkinLookTest, TheStartUpPictureIsDarkUnderTheWhiteStatusLine) {
  // The window takes the picture's own size at any screen: one probe.
  TBitmap picture;
  LoadPictureFile(&picture, platform::Utf8ToWide((dir.Path() / "Rivo" / "data" / "main" / "sproz.+bmp").string()),
                  0);
  ASSERT_FALSE(picture.Empty());
  // The line stands 5 pixels above the bottom edge and is about 20 high
  // (style "splash.label", 14 bold), at any width the texts take.
  double worst = 100;
  for (int y = picture.Height() - 28; y < picture.Height() - 3; ++y)
    for (int x = 0; x < picture.Width(); ++x) worst = std::min(worst, ContrastWithWhite(picture.GetPixel(x, y)));
  EXPECT_GE(worst, 4.5);
}

TEST_F(SkinLookTest, TheSquareButtonsThatStandInRowsShareOneReadableFace) {
  AtBothSizes([](int w, CAppBitmaps& skin) {
    const struct {
      const char* name;
      const CTransBitmap* picture;
    } buttons[] = {
        // The patient tab's row.
        {"Dodaj", skin.bAdd_n.get()},       {"Edytuj", skin.bEdit_n.get()},
        {"Usuń", skin.bDelete_n.get()},     {"Skan: nie", skin.bSkanNotTick_n.get()},
        {"Skan: tak", skin.bSkanTick_n.get()},
        // The template panel's row.
        {"Zapisz", skin.bSave_n.get()},     {"Wróć", skin.bWroc_n.get()},
    };
    const int capital = FirstGlyphHeight(*buttons[0].picture);
    // Readable from the therapist's chair: a capital at least 10 pixels
    // high on the large screen, 8 on the small one.
    EXPECT_GE(capital, w == 1280 ? 10 : 8);
    for (const auto& b : buttons) {
      SCOPED_TRACE(b.name);
      ASSERT_TRUE(b.picture && b.picture->Color() && b.picture->Alpha());
      EXPECT_NEAR(FirstGlyphHeight(*b.picture), capital, 1);
    }
  });
}

TEST_F(SkinLookTest, TheHintBubblesHalvesHaveATailAtTheRowTheyPointTo) {
  OnBothScreens([](int, const CScreen& screen) {
    CZarzadzanieZasobamiBitmaps skin(&screen);
    ASSERT_NO_THROW(skin.Load());
    auto opaque = [](const CTransBitmap& picture, int x, int y) {
      return (picture.Alpha()->GetPixel(x, y) & 0xFF) > 128;
    };
    for (const auto& [name, picture, tipSide] : {std::tuple{"halfDymeklb", skin.halfDymeklb.get(), 8},
                                                 std::tuple{"halfDymeklb_right", skin.halfDymeklb_right.get(), -5}}) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(picture && picture->Alpha());
      // A column between the edge and the body: the tail in the rows that
      // are never stretched (14 to 27), nothing above or below it.
      const int x = tipSide > 0 ? tipSide : picture->Alpha()->Width() + tipSide;
      EXPECT_TRUE(opaque(*picture, x, 21));
      EXPECT_FALSE(opaque(*picture, x, 8));
      EXPECT_FALSE(opaque(*picture, x, 40));
    }
  });
}

TEST_F(SkinLookTest, TheHeaderCellsBubbleHasATailUnderItsBody) {
  AtBothSizes([](int, CAppBitmaps& skin) {
    const CTransBitmap* picture = skin.halfDymeklb_bottom.get();
    ASSERT_TRUE(picture && picture->Alpha());
    auto opaque = [&](int x, int y) { return (picture->Alpha()->GetPixel(x, y) & 0xFF) > 128; };
    // Below the body (rows that are never stretched): the tail in the
    // middle columns, nothing at the sides.
    const int y = picture->Alpha()->Height() - 7;
    EXPECT_TRUE(opaque(20, y));
    EXPECT_FALSE(opaque(6, y));
    EXPECT_FALSE(opaque(picture->Alpha()->Width() - 8, y));
  });
}

// A bubble as the programs build it from its half: stretched around the
// first middle to `first`, then that picture around the second middle to
// `whole`.
std::unique_ptr<CTransBitmap> Stretched(const CTransBitmap& half, const TRect& firstMiddle, TSize first,
                                        const TRect& secondMiddle, TSize whole) {
  auto part = std::make_unique<CTransBitmap>();
  part->CreateBlank(first.cx, first.cy, 0);
  FrameWholePicture(part.get(), &half, firstMiddle);
  auto bubble = std::make_unique<CTransBitmap>();
  bubble->CreateBlank(whole.cx, whole.cy, 0);
  FrameWholePicture(bubble.get(), part.get(), secondMiddle);
  return bubble;
}

// The rim's orange (the paper is cream, the text black).
bool RimColoured(TColor c) {
  const int r = c & 0xFF, b = (c >> 16) & 0xFF;
  return r > 180 && r - b > 100;
}

// A stretched bubble keeps its look: its outline straight along the top,
// the bottom and both sides away from the corners (the tail's rows and
// columns left out), and plain paper inside its rim, without a stretched
// corner or a patch of the rim's colour.
void ExpectWholeBubble(const CTransBitmap& bubble, int tailFrom, int tailTo, bool tailBelow) {
  const TBitmap& colour = *bubble.Color();
  const TBitmap& alpha = *bubble.Alpha();
  const int w = colour.Width(), h = colour.Height();
  auto opaque = [&](int x, int y) { return (alpha.GetPixel(x, y) & 0xFF) > 128; };
  auto edge = [&](int from, int to, int step, auto at) {
    for (int i = from; i != to; i += step)
      if (at(i)) return i;
    return -1;
  };
  auto top = [&](int x) { return edge(0, h, 1, [&](int y) { return opaque(x, y); }); };
  auto bottom = [&](int x) { return edge(h - 1, -1, -1, [&](int y) { return opaque(x, y); }); };
  auto left = [&](int y) { return edge(0, w, 1, [&](int x) { return opaque(x, y); }); };
  auto right = [&](int y) { return edge(w - 1, -1, -1, [&](int x) { return opaque(x, y); }); };
  int crookedColumns = 0, crookedRows = 0, rimInside = 0;
  for (int x = 30; x < w - 30; ++x) {
    if (tailBelow && x >= tailFrom && x < tailTo) continue;
    crookedColumns += top(x) != top(w / 2) || (!tailBelow && bottom(x) != bottom(w / 2));
  }
  for (int y = 30; y < h - 30; ++y) {
    if (!tailBelow && y >= tailFrom && y < tailTo) continue;
    crookedRows += left(y) != left(h / 2 - 1) || right(y) != right(h / 2 - 1);
    for (int x = left(y) + 6; x < right(y) - 6; ++x) rimInside += RimColoured(colour.GetPixel(x, y));
  }
  EXPECT_EQ(crookedColumns, 0) << "the top or bottom edge is not straight";
  EXPECT_EQ(crookedRows, 0) << "a side is not straight";
  EXPECT_EQ(rimInside, 0) << "pixels of the rim's colour on the paper";
}

TEST_F(SkinLookTest, TheHintBubblesStretchedKeepAStraightRimAroundPlainPaper) {
  OnBothScreens([](int w, const CScreen& screen) {
    CZarzadzanieZasobamiBitmaps manager(&screen);
    ASSERT_NO_THROW(manager.Load());
    CAppBitmaps mainSkin(&screen);
    ASSERT_NO_THROW(mainSkin.Load());
    // A side bubble 80 rows above its tail's picture and 120 below; a
    // header cell's 100 columns left of its tail's picture and 140 right.
    constexpr int kAbove = 80, kBelow = 120, kBefore = 100, kAfter = 140;
    const struct {
      const char* name;
      const char* file;
      const CTransBitmap* half;
      TRect first, second;
      bool tailBelow;
    } bubbles[] = {
        {"the manager's group hint", "manager-group", manager.halfDymeklb.get(), manager.halfDymeklbCentre1,
         manager.halfDymeklbCentre2, false},
        {"the manager's word hint", "manager-word", manager.halfDymeklb_right.get(), manager.halfDymeklbRightCentre1,
         manager.halfDymeklbRightCentre2, false},
        {"a template's description", "template", mainSkin.halfDymeklb.get(), mainSkin.halfDymeklbCentre,
         TRect{29, 12, 47, 14}, false},
        {"a header cell's counts", "header", mainSkin.halfDymeklb_bottom.get(), mainSkin.halfDymeklbBottomCentre,
         TRect{11, 16, 12, 18}, true},
    };
    for (const auto& b : bubbles) {
      SCOPED_TRACE(b.name);
      ASSERT_TRUE(b.half && b.half->Color() && b.half->Alpha());
      const TSize p = PictureSize(b.half);
      const std::unique_ptr<CTransBitmap> bubble =
          b.tailBelow ? Stretched(*b.half, b.first, {p.cx + kAfter, 110}, b.second, {p.cx + kAfter + kBefore, 110})
                      : Stretched(*b.half, b.first, {320, p.cy + kBelow}, b.second, {320, kAbove + p.cy + kBelow});
      rivo::test::SavePng(*bubble->Color(), rivo::test::ReviewFolder() /
                                                ("bubble-" + std::string(b.file) + "-" + std::to_string(w) + ".png"));
      // The tail stays in the half's rows 14 to 27 (columns 13 to 27 of the
      // header cell's), moved by the stretch before it.
      if (b.tailBelow)
        ExpectWholeBubble(*bubble, kBefore + 8, kBefore + 32, true);
      else
        ExpectWholeBubble(*bubble, kAbove + 10, kAbove + 32, false);
    }
  });
}

TEST_F(SkinLookTest, TheAboutAnimationsFramesAreCardsNotStartButtons) {
  AtBothSizes([](int w, CAppBitmaps& skin) {
    for (int n = 0; n <= 5; ++n) {
      SCOPED_TRACE(n);
      const CAppBitmaps::Picture frame = skin.LoadStateButton(n);
      ASSERT_TRUE(frame && frame->Color());
      const TBitmap& c = *frame->Color();
      rivo::test::SavePng(c, rivo::test::ReviewFolder() /
                                 ("about-frame-" + std::to_string(n) + "-" + std::to_string(w) + ".png"));
      // Large enough to be seen in the middle of the panel, on light paper
      // (a button is a small green patch).
      EXPECT_GE(c.Width(), w == 1280 ? 300 : 240);
      const TColor paper = c.GetPixel(c.Width() / 2, c.Height() * 93 / 100);
      EXPECT_GT((paper & 0xFF) + ((paper >> 8) & 0xFF) + ((paper >> 16) & 0xFF), 650);
    }
  });
}

TEST_F(SkinLookTest, TheSettingsPanelsTickBoxesAndRadiosAreLargeEnoughToAimAt) {
  AtBothSizes([](int, CAppBitmaps& skin) {
    for (const auto& [name, picture] : {std::pair{"cbTickUpCheckedSmall", skin.cbTickUpCheckedSmall.get()},
                                        std::pair{"crUpCheckedSmall", skin.crUpCheckedSmall.get()}}) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(picture && picture->Alpha());
      // The box itself, its soft shadow left out: the opaque columns.
      const TBitmap& alpha = *picture->Alpha();
      int first = alpha.Width(), last = -1;
      for (int x = 0; x < alpha.Width(); ++x)
        for (int y = 0; y < alpha.Height(); ++y)
          if ((alpha.GetPixel(x, y) & 0xFF) > 128) first = std::min(first, x), last = std::max(last, x);
      EXPECT_GE(last - first + 1, 14);
    }
  });
}

double Contrast(TColor a, TColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Each letter tile's big letter against the pale stand-in it stands on
// reads at 4.5 : 1 at least, and the tile is drawn large enough that a
// three-letter word, as the caption drill shows it over the whole screen,
// enlarges it no more than twice.
TEST_F(SkinLookTest, TheLetterTilesReadClearlyAndStaySharpWhereTheDrillsShowThem) {
  AtBothSizes([](int w, CAppBitmaps& skin) {
    for (int i = 0; i < kLetterCount; ++i) {
      SCOPED_TRACE(platform::WideToUtf8(kLetterNames[i]));
      const TBitmap* tile = skin.letterPictures[static_cast<size_t>(i)].get();
      ASSERT_TRUE(tile && tile->Width() > 0);
      const int tw = tile->Width(), th = tile->Height();
      // The stand-in below its letter, and the strongest ink on it.
      const TColor paper = tile->GetPixel(tw / 2, th * 64 / 90);
      double best = 1;
      for (int y = th * 22 / 90; y < th * 56 / 90; ++y)
        for (int x = tw * 10 / 60; x < tw * 50 / 60; ++x) best = std::max(best, Contrast(paper, tile->GetPixel(x, y)));
      EXPECT_GE(best, 4.5);
    }
    const CAppBitmaps::LetterMeasure shown =
        skin.MeasureLetterTiles(skin.screen->usableWidth, skin.screen->usableHeight * 4 / 5, true, L"kot", false);
    ASSERT_GT(shown.tileWidth, 0);
    EXPECT_LE(shown.tileWidth, 2 * skin.letterPictures[0]->Width()) << w;
    if (w == 1280) rivo::test::SavePng(*skin.letterPictures[0], rivo::test::ReviewFolder() / "letter-tile-a.png");
  });
}

// The rows of a label picture's word, from the capitals' tops to the
// descenders' feet: the rows at least half covered (its soft shadow is
// fainter).
int WordRows(const CTransBitmap& label) {
  const TBitmap& alpha = *label.Alpha();
  int high = -1, low = -1;
  for (int y = 0; y < alpha.Height(); ++y)
    for (int x = 0; x < alpha.Width(); ++x)
      if ((alpha.GetPixel(x, y) & 0xFF) > 128) {
        if (high < 0) high = y;
        low = y;
        break;
      }
  return high < 0 ? 0 : low - high + 1;
}

// The show panel's mode captions ("Ręczny", "Automatyczny") are set as
// large as the other settings panels' radio captions ("Wszystkie",
// "Zachowaj"), each word with a capital and a descender: they were shrunk
// into a box too narrow for them, to about two thirds of that.
TEST_F(SkinLookTest, TheShowPanelsModeCaptionsAreAsLargeAsTheOtherPanelsCaptions) {
  AtBothSizes([](int, CAppBitmaps& skin) {
    skin.LoadTestBitmaps();
    ASSERT_TRUE(skin.lWszy && skin.lWszy->Alpha() && skin.lZacho && skin.lZacho->Alpha());
    const int others = std::min(WordRows(*skin.lWszy), WordRows(*skin.lZacho));
    int looked = 0;
    for (const SkinFile& file : CAppBitmaps::ComposedLabelFiles()) {
      if (file.stem != UnicodeString(L"lReczny") && file.stem != UnicodeString(L"lAutomat")) continue;
      SCOPED_TRACE(platform::WideToUtf8(file.stem));
      ++looked;
      CTransBitmap label;
      LoadTransBitmapPair(&label, SkinProgramFile(SkinFileName(file, skin.prefix, skin.prefixFull, false)),
                          SkinProgramFile(SkinFileName(file, skin.prefix, skin.prefixFull, true)), 0);
      ASSERT_TRUE(label.Alpha());
      EXPECT_GE(WordRows(label), others - 1);
    }
    EXPECT_EQ(looked, 2);
  });
}

TEST_F(SkinLookTest, TheComposedPanelsLabelsStandClearOfTheirBoxesRims) {
  AtBothSizes([](int w, CAppBitmaps& skin) {
    skin.LoadShowBitmaps();
    const double s = w / 1280.0;
    auto scaled = [s](int l, int t, int r, int b) {
      return TRect{static_cast<int>(l * s), static_cast<int>(t * s), static_cast<int>(r * s), static_cast<int>(b * s)};
    };
    const struct {
      const char* panel;
      const CTransBitmap* picture;
      std::vector<TRect> boxes;  // the framed boxes whose labels end before their right rim
    } panels[] = {
        {"show", skin.showPanelBackground.get(), {scaled(8, 5, 194, 84)}},
        {"scanning", skin.scanningPanel.get(), {scaled(86, 5, 274, 84), scaled(278, 5, 451, 84)}},
    };
    for (const auto& p : panels) {
      SCOPED_TRACE(p.panel);
      ASSERT_TRUE(p.picture && p.picture->Color());
      const TBitmap& c = *p.picture->Color();
      rivo::test::SavePng(c, rivo::test::ReviewFolder() /
                                 (std::string("panel-") + p.panel + "-" + std::to_string(w) + ".png"));
      for (const TRect& box : p.boxes) {
        // Ink looked for inside the rim (the rim's own dark edge is no ink),
        // followed to the rim.
        const TRect inside{box.Left + 8, box.Top + 8, box.Right - 8, box.Bottom - 8};
        const int across = ClearanceFromRim(c, inside, false);
        EXPECT_GE(across, 3) << "box at x " << box.Left;
      }
      // The title under the boxes, above the panel's bottom rim (the
      // panel's rounded corners, dark where they are see-through, left out).
      const int below =
          ClearanceFromRim(c, TRect{20, static_cast<int>(84 * s), c.Width() - 20, c.Height() - 8}, true);
      EXPECT_GE(below, 3);
    }
  });
}

}  // namespace
