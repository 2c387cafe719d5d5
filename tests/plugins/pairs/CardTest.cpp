// The turnable card and the mask operation, as one table of the cases that
// matter: a face that failed to load, the back shown twice, a board of
// another size, a card's end, and the mask put into pictures of every kind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/window/WindowSystem.h"
#include "plugins/common/Card.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicGroup.h"

namespace {

// A picture of one colour, with an alpha plane of alpha unless it is < 0.
std::unique_ptr<CTransBitmap> Picture(int w, int h, TColor colour, int alpha = -1) {
  auto p = std::make_unique<CTransBitmap>();
  if (alpha >= 0) p->CreateBlank(w, h, alpha);
  else p->CreateColor(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p->Color()->SetPixel(x, y, colour);
  return p;
}

// A mask: white inside, black on a one-pixel edge.
std::unique_ptr<TBitmap> Mask(int w, int h) {
  std::unique_ptr<TBitmap> m = CreateBitmap24(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) m->SetPixel(x, y, x == 0 || y == 0 || x == w - 1 || y == h - 1 ? clBlack : clWhite);
  return m;
}

uint8_t AlphaAt(const CTransBitmap* p, int x, int y) { return p->Alpha()->ScanLine(y)[x]; }

struct CardCase {
  const char* name;
  std::function<void(CGraphicGroup& board)> check;
};

class CardTable : public ::testing::TestWithParam<CardCase> {
 protected:
  static void SetUpTestSuite() { platform::StartWindowSystem(platform::WindowBackend::Headless); }
  void SetUp() override { CCard::SetCardMask(Mask(20, 10)); }
  void TearDown() override { CCard::SetCardMask(nullptr); }
  CGraphicGroup board{nullptr};
};

TEST_P(CardTable, Holds) { GetParam().check(board); }

const CardCase kCases[] = {
    {"ANewCardShowsNothingAndHasNoPairData",
     [](CGraphicGroup& board) {
       CCard card(&board);
       EXPECT_EQ(card.state, CCard::kNothingShown);
       EXPECT_FALSE(card.back || card.face || card.ownItem || card.partnerItem || card.partner);
       EXPECT_FALSE(card.seen || card.missed);
     }},
    {"ShowFaceWithoutAFaceShowsTheBackAndStateStaysOne",
     [](CGraphicGroup& board) {
       CCard card(&board);
       card.SetBounds(0, 0, 20, 10);
       card.back = Picture(20, 10, clRed);
       card.ShowFace();
       EXPECT_EQ(card.state, CCard::kBackShown);
       ASSERT_TRUE(card.Bitmap());
       EXPECT_EQ(card.Bitmap()->Color()->GetPixel(5, 5), clRed);
     }},
    {"TheBackShownTwiceIsTheSamePictureAndTheBackKeepsItsAlpha",
     [](CGraphicGroup& board) {
       CCard card(&board);
       card.SetBounds(0, 0, 20, 10);
       card.back = Picture(20, 10, clBlue, 200);
       card.ShowBack();
       const CTransBitmap* first = card.Bitmap();
       ASSERT_TRUE(first && first->Alpha());
       EXPECT_EQ(AlphaAt(first, 0, 0), 0);     // the mask's edge
       EXPECT_EQ(AlphaAt(first, 5, 5), 255);   // the mask's inside
       const uint8_t middle = AlphaAt(first, 5, 5);
       card.ShowBack();
       EXPECT_EQ(AlphaAt(card.Bitmap(), 5, 5), middle);
       EXPECT_EQ(card.Bitmap()->Color()->GetPixel(3, 3), clBlue);
       EXPECT_EQ(AlphaAt(card.back.get(), 0, 0), 200);  // its own alpha is untouched
       EXPECT_NE(card.Bitmap(), card.back.get());
     }},
    {"ACardOfAnotherSizeRescalesTheMaskThenItsPictures",
     [](CGraphicGroup& board) {
       CCard card(&board);
       card.SetBounds(0, 0, 40, 30);
       card.back = Picture(20, 10, clGreen);
       card.face = Picture(64, 48, clYellow);
       card.FitBitmaps();
       EXPECT_EQ(CCard::CardMask()->Width(), 40);
       EXPECT_EQ(CCard::CardMask()->Height(), 30);
       EXPECT_EQ(PictureSize(card.back.get()).cx, 40);
       EXPECT_EQ(PictureSize(card.face.get()).cy, 30);
       card.ShowFace();
       EXPECT_EQ(card.state, CCard::kFaceShown);
       EXPECT_EQ(PictureSize(card.Bitmap()).cx, 40);
       EXPECT_EQ(card.Bitmap()->Alpha()->Width(), 40);
       // A second card of that size finds the mask fitting.
       TBitmap* mask = CCard::CardMask();
       CCard other(&board);
       other.SetBounds(0, 0, 40, 30);
       other.FitBitmaps();
       EXPECT_EQ(CCard::CardMask(), mask);
     }},
    {"DestroyingACardLeavesTheMaskAndItsParent",
     [](CGraphicGroup& board) {
       TBitmap* mask = CCard::CardMask();
       auto* card = new CCard(&board);
       card->back = Picture(20, 10, clRed);
       card->face = Picture(20, 10, clRed);
       card->ShowFace();
       EXPECT_EQ(board.ChildCount(), 1);
       delete card;  // ASan sees its two pictures freed and nothing else
       EXPECT_EQ(board.ChildCount(), 0);
       EXPECT_EQ(CCard::CardMask(), mask);
     }},
    {"WithoutAMaskAShownPictureKeepsItsOwnAlpha",
     [](CGraphicGroup& board) {
       CCard::SetCardMask(nullptr);
       CCard card(&board);
       card.back = Picture(20, 10, clRed, 77);
       card.ShowBack();
       EXPECT_EQ(AlphaAt(card.Bitmap(), 5, 5), 77);
     }},
    {"SetAlphaCopyMakesEightBitGreyAtTheColourSizeWithTheGainBlack",
     [](CGraphicGroup&) {
       auto opaque = Picture(30, 12, clRed);  // no alpha plane yet
       opaque->SetAlphaCopy(Mask(20, 10).get());
       ASSERT_TRUE(opaque->Alpha());
       EXPECT_EQ(opaque->Alpha()->PixelFormat(), pf8bit);
       EXPECT_EQ(opaque->Alpha()->Width(), 30);
       EXPECT_EQ(opaque->Alpha()->Height(), 12);
       EXPECT_EQ(AlphaAt(opaque.get(), 5, 5), 255);
       EXPECT_EQ(AlphaAt(opaque.get(), 25, 5), 0);  // beyond the mask
       EXPECT_EQ(AlphaAt(opaque.get(), 5, 11), 0);
       opaque->SetAlphaCopy(nullptr);  // nothing to copy: unchanged
       EXPECT_EQ(AlphaAt(opaque.get(), 5, 5), 255);
     }},
};

INSTANTIATE_TEST_SUITE_P(Card, CardTable, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
