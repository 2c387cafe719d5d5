// CTransBitmap: deriving the alpha from a black/white pair, its errors and
// messages, replacing a plane, and copies (deep, scaled).
#include <gtest/gtest.h>

#include "shared/skin/TransBitmap.h"
#include "tests/skin/Pixels.h"

using rivo::test::Bgr;
using rivo::test::MakeBitmap;
using rivo::test::PixelAt;
using rivo::test::Solid;

// Checks how CTransBitmap keeps a 24-bit colour plane and an 8-bit alpha plane in step. The same
// drawing on black and on white yields both planes. Either plane may be absent, which is a null
// pointer and not the same as an empty bitmap. Replacing the colour resizes the alpha, while
// Assign and AssignScaled carry over just the planes the source has.
TEST(TransBitmap, PairDerivationTable) {
  struct Case {
    const char* what;
    Bgr onBlack, onWhite;
    int alpha;
    Bgr colour;
  };
  // Alpha is 255 less the rise in blue from black to white, and the colour is the black side times
  // 255 over alpha, capped at 255. In row four 100 - 10 = 90 gives alpha 165, so blue becomes 15,
  // green 30, and red 309 is cut to 255. In the inconsistent row blue falls by 100, so the colour
  // is divided by 355 whereas the stored alpha stops at 255.
  const Case cases[] = {
      {"red at half opacity", {0, 0, 128}, {127, 127, 255}, 128, {0, 0, 255}},
      {"identical pixels are opaque", {12, 200, 99}, {12, 200, 99}, 255, {12, 200, 99}},
      {"black on black, white on white", {0, 0, 0}, {255, 255, 255}, 0, {0, 0, 0}},
      {"only blue decides", {10, 20, 200}, {100, 20, 200}, 165, {10 * 255 / 165, 20 * 255 / 165, 255}},
      {"inconsistent pair", {200, 100, 50}, {100, 100, 50}, 255, {200 * 255 / 355, 100 * 255 / 355, 50 * 255 / 355}},
  };
  for (const Case& c : cases) {
    auto k = Solid(3, 2, pf24bit, c.onBlack);
    auto w = Solid(3, 2, pf24bit, c.onWhite);
    CTransBitmap picture;
    picture.FromBlackWhitePair(k.get(), w.get());
    ASSERT_NE(picture.Color(), nullptr);
    ASSERT_NE(picture.Alpha(), nullptr);
    EXPECT_EQ(picture.Color()->PixelFormat(), pf24bit);
    EXPECT_EQ(picture.Alpha()->PixelFormat(), pf8bit);
    EXPECT_EQ(picture.Alpha()->GetPalette(), TBitmap::GrayPalette());
    EXPECT_EQ(PixelAt(*picture.Alpha(), 2, 1)[0], c.alpha) << c.what;
    EXPECT_EQ(PixelAt(*picture.Color(), 2, 1), c.colour) << c.what;
  }
}

TEST(TransBitmap, PairErrorsLeaveTheObjectEmpty) {
  struct Case {
    TBitmap* onBlack;
    TBitmap* onWhite;
    int code;
    const wchar_t* message;
  };
  auto a = Solid(10, 10, pf24bit, {1, 1, 1});
  auto tall = Solid(10, 11, pf24bit, {1, 1, 1});
  auto deep = Solid(10, 10, pf32bit, {1, 1, 1});
  auto gray = Solid(10, 10, pf8bit, {1, 1, 1});
  for (const Case& c : {Case{a.get(), tall.get(), berrSize, L"CTransBitmap, Błąd berrSize"},
                        Case{a.get(), deep.get(), berrPixelFormat, L"CTransBitmap, Błąd berrPixelFormat"},
                        Case{gray.get(), a.get(), berrPixelFormat, L"CTransBitmap, Błąd berrPixelFormat"}}) {
    CTransBitmap picture;
    // Gives the object planes to lose; without them the null checks at the end would hold even if
    // the failed call changed nothing.
    picture.CreateBlank(4, 4, 255);
    try {
      picture.FromBlackWhitePair(c.onBlack, c.onWhite);
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      ASSERT_EQ(e.ClassName(), L"ETransBitmap");
      EXPECT_EQ(dynamic_cast<const ETransBitmap&>(e).Code(), c.code);
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(picture.Color(), nullptr);
    EXPECT_EQ(picture.Alpha(), nullptr);
  }
}

TEST(TransBitmap, EmptyPairGivesEmptyPlanes) {
  TBitmap k(0, 0, pf24bit), w(0, 0, pf24bit);
  CTransBitmap picture;
  picture.FromBlackWhitePair(&k, &w);
  // A 0x0 pair is valid input: both planes exist and are empty, unlike the null planes after an
  // error.
  ASSERT_NE(picture.Color(), nullptr);
  ASSERT_NE(picture.Alpha(), nullptr);
  EXPECT_TRUE(picture.Color()->Empty());
  EXPECT_TRUE(picture.Alpha()->Empty());
}

TEST(TransBitmap, MessagesByCode) {
  struct Case {
    int code;
    const wchar_t* message;
  };
  // Codes 0 and 19 lie just outside the known ones and fall back to the unknown text. The
  // comparison is exact, so the colon that some messages have after Błąd and others lack matters.
  for (const Case& c : {Case{1, L"CTransBitmap, Błąd: berrUnknown"}, Case{5, L"CTransBitmap, Błąd: berrUnknownType"},
                        Case{6, L"CTransBitmap, Błąd berrLoad"}, Case{14, L"CTransBitmap, Błąd berrFormat"},
                        Case{18, L"CTransBitmap, Błąd berrDifferentType"}, Case{0, L"CTransBitmap, Błąd: NIEZNANY!"},
                        Case{19, L"CTransBitmap, Błąd: NIEZNANY!"}}) {
    const ETransBitmap e(c.code);
    EXPECT_EQ(e.Message(), c.message);
    EXPECT_EQ(e.Code(), c.code);
    const ETransBitmap copy(e);
    EXPECT_EQ(copy.Message(), c.message);
    EXPECT_EQ(copy.Code(), c.code);
  }
}

TEST(TransBitmap, ReplacingTheColourPlaneFitsTheAlphaPlane) {
  CTransBitmap picture;
  picture.CreateBlank(16, 16, 200);
  picture.SetColor(Solid(32, 32, pf32bit, {1, 2, 3}));
  EXPECT_EQ(picture.Color()->PixelFormat(), pf24bit);
  ASSERT_EQ(picture.Alpha()->Width(), 32);
  ASSERT_EQ(picture.Alpha()->Height(), 32);
  EXPECT_EQ(PixelAt(*picture.Alpha(), 15, 15)[0], 200);
  // The old 16x16 alpha stays in the top left corner, so (15, 15) still reads 200, and the area
  // gained by growing to 32x32 is filled with 0, fully transparent.
  EXPECT_EQ(PixelAt(*picture.Alpha(), 16, 15)[0], 0);
  EXPECT_EQ(PixelAt(*picture.Alpha(), 0, 31)[0], 0);

  // A copy of the picture, the caller keeping its own.
  auto own = Solid(8, 4, pf8bit, {90, 0, 0});
  // The 8-bit value 90 becomes 90 in all three channels of the picture's plane. The caller's
  // bitmap must stay 8-bit, so the conversion may not touch it.
  picture.SetColorCopy(own.get());
  EXPECT_EQ(picture.Color()->PixelFormat(), pf24bit);
  EXPECT_EQ(PixelAt(*picture.Color(), 7, 3), (Bgr{90, 90, 90}));
  EXPECT_EQ(picture.Alpha()->Width(), 8);
  EXPECT_EQ(own->PixelFormat(), pf8bit);

  picture.CreateColor(2, 3);
  EXPECT_EQ(PixelAt(*picture.Color(), 1, 2), (Bgr{0, 0, 0}));
  EXPECT_EQ(picture.Alpha()->Height(), 3);

  picture.SetColor(nullptr);
  EXPECT_EQ(picture.Color(), nullptr);
  EXPECT_NE(picture.Alpha(), nullptr);
}

TEST(TransBitmap, AssignIsADeepCopy) {
  CTransBitmap source;
  source.CreateBlank(3, 3, 77);
  CTransBitmap copy;
  copy.Assign(&source);
  // Written after the copy was made: if both shared one bitmap, the copy would read 1 here instead
  // of 77.
  rivo::test::PutPixel(*source.Alpha(), 0, 0, {1, 1, 1});
  EXPECT_EQ(PixelAt(*copy.Alpha(), 0, 0)[0], 77);
  EXPECT_EQ(copy.Alpha()->PixelFormat(), pf8bit);

  CTransBitmap opaque;
  opaque.SetColor(Solid(2, 2, pf24bit, {5, 5, 5}));
  copy.Assign(&opaque);
  EXPECT_NE(copy.Color(), nullptr);
  EXPECT_EQ(copy.Alpha(), nullptr);
}

TEST(TransBitmap, AssignScaledKeepsThePlanesTheSourceHas) {
  CTransBitmap opaque;
  opaque.SetColor(Solid(100, 80, pf24bit, {10, 20, 30}));
  CTransBitmap scaled;
  scaled.CreateBlank(5, 5, 255);
  scaled.AssignScaled(&opaque, 50, 40);
  ASSERT_NE(scaled.Color(), nullptr);
  EXPECT_EQ(scaled.Color()->Width(), 50);
  EXPECT_EQ(scaled.Color()->Height(), 40);
  EXPECT_EQ(scaled.Alpha(), nullptr);
  EXPECT_EQ(PixelAt(*scaled.Color(), 49, 39), (Bgr{10, 20, 30}));

  CTransBitmap both;
  both.CreateBlank(10, 10, 0);
  // One opaque corner in a clear plane: after doubling, the last pixel must still be 255, with no
  // fade towards the border.
  rivo::test::PutPixel(*both.Alpha(), 9, 9, {255, 0, 0});
  scaled.AssignScaled(&both, 20, 20);
  ASSERT_NE(scaled.Alpha(), nullptr);
  EXPECT_EQ(scaled.Alpha()->PixelFormat(), pf8bit);
  EXPECT_EQ(scaled.Alpha()->Width(), 20);
  EXPECT_EQ(PixelAt(*scaled.Alpha(), 19, 19)[0], 255);
  EXPECT_EQ(PixelAt(*scaled.Alpha(), 0, 0)[0], 0);

  CTransBitmap alphaOnly;
  alphaOnly.CreateBlank(4, 4, 60);
  alphaOnly.SetColor(nullptr);
  // Doubles the width and halves the height in one call; an even 60 must come through both
  // unchanged.
  scaled.AssignScaled(&alphaOnly, 8, 2);
  EXPECT_EQ(scaled.Color(), nullptr);
  ASSERT_NE(scaled.Alpha(), nullptr);
  EXPECT_EQ(scaled.Alpha()->Width(), 8);
  EXPECT_EQ(PixelAt(*scaled.Alpha(), 7, 1)[0], 60);
}
