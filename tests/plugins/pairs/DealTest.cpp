// Dealing and laying out the board: every size over many seeds with the
// second card's search wrapping to position 0, the odd 3 × 3 board, the
// geometry on two screens, words sharing a drawn item, a word whose picture
// file is missing, a selection that runs dry, a drawer that raises and a
// first card without a back.
#include <set>

#include "platform/Exception.h"
#include "plugins/common/MediaKind.h"

#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/SkanGraphicObject.h"
#include "tests/plugins/pairs/PairsFixture.h"

namespace rivo::test {
namespace {

class Deal : public PairsTest {};

int32_t WordOf(const CMultimediaExtended* item) { return item->idMultimedia.AsInteger() / 10; }

TEST_F(Deal, EverySizeOverThirtySeedsDealsEachCardOnceInMutualPairsOfOneWord) {
  Words(130);
  const std::vector<std::pair<int32_t, int32_t>> sizes = {{3, 2}, {4, 4}, {6, 6}, {8, 8}, {10, 10}, {16, 16}, {0, 0}};
  for (const auto& [columns, rows] : sizes) {
    Board(columns, rows);
    const int32_t cells = columns == 0 ? 9 : columns * rows;
    for (uint32_t seed = 1; seed <= (columns == 0 ? 5u : 30u); ++seed) {
      SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows) + " seed " + std::to_string(seed));
      TMForm& f = Launch(seed);
      ASSERT_EQ(static_cast<int32_t>(Cards().size()), cells);
      EXPECT_EQ(f.PairsLeft(), cells / 2);
      EXPECT_EQ(MemoryModule().points, 0);
      EXPECT_EQ(MemoryModule().errors, 0);
      EXPECT_FALSE(f.FirstCard() || f.CurrentCard());
      std::set<int32_t> words;
      int dealt = 0;
      for (CCard* c : Cards()) {
        if (!c->partner) {
          // The odd board's last cell: no card to play or scan.
          EXPECT_EQ(cells % 2, 1);
          EXPECT_FALSE(c->Visible() || c->Enabled());
          continue;
        }
        ++dealt;
        EXPECT_NE(c->partner, c);
        EXPECT_EQ(c->partner->partner, c);
        EXPECT_EQ(c->partnerItem, c->partner->ownItem);
        EXPECT_EQ(WordOf(c->ownItem), WordOf(c->partnerItem));
        EXPECT_NE(c->ownItem, c->partnerItem);
        EXPECT_EQ(c->state, CCard::kBackShown);
        words.insert(WordOf(c->ownItem));
      }
      EXPECT_EQ(dealt, cells / 2 * 2);
      EXPECT_EQ(static_cast<int32_t>(words.size()), cells / 2);  // a word for every pair
      EXPECT_EQ(f.Scanner()->Count(), dealt);
      f.EndTask();  // nothing pressed: straight back, nothing asked
      EXPECT_TRUE(asked.empty());
    }
    // The second card's position for every count of free cells this board
    // passes through: the drawn cell unless it holds the first card, then
    // the next one, and from the last cell back to position 0.
    for (int32_t n = 2; n <= cells; ++n) {
      SCOPED_TRACE(std::to_string(n) + " free cells");
      EXPECT_EQ(TMForm::SecondCell(n - 1, n - 1, n), 0);
      EXPECT_EQ(TMForm::SecondCell(n - 1, 0, n), 0);
      EXPECT_EQ(TMForm::SecondCell(0, n - 1, n), n - 1);
      int32_t wrong = 0;
      for (int32_t k = 0; k + 1 < n; ++k) {
        if (TMForm::SecondCell(k, k, n) != k + 1) ++wrong;
        if (TMForm::SecondCell(k, n - 1, n) != n - 1) ++wrong;
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

struct Geometry {
  int width, height, screenClass;
  TRect board;
  int cardW, cardH, gx, gy;
};

TEST_F(Deal, TheBoardAndItsCardsTakeTheirPlacesOnBothScreens) {
  Words(3);
  const Geometry cases[] = {
      {1280, 1024, 2, TRect{19, 76, 19 + 1244, 76 + 930}, 408, 456, 5, 6},
      {1024, 768, 1, TRect{15, 57, 15 + 995, 57 + 697}, 326, 342, 4, 4},
  };
  for (const Geometry& g : cases) {
    SCOPED_TRACE(g.width);
    form.reset();
    Screen(g.width, g.height, g.screenClass);
    TMForm& f = Launch();
    EXPECT_EQ((TRect{f.BoardGroup()->Left(), f.BoardGroup()->Top(), f.BoardGroup()->Left() + f.BoardGroup()->Width(),
                     f.BoardGroup()->Top() + f.BoardGroup()->Height()}),
              g.board);
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 2; ++r) {
        const CCard* card = f.Board()[static_cast<size_t>(c)][static_cast<size_t>(r)];
        EXPECT_EQ(card->Left(), c * (g.cardW + g.gx) + g.gx);
        EXPECT_EQ(card->Top(), r * (g.cardH + g.gy) + g.gy);
        EXPECT_EQ(card->Width(), g.cardW);
        EXPECT_EQ(card->Height(), g.cardH);
      }
    EXPECT_EQ(f.EndButton()->Left() + f.EndButton()->Width(),
              g.board.Right - static_cast<int>(10 * (g.width / 1280.f)));
    f.EndTask();
  }
}

// Three words share one onomatopoeia recording: once one of them is dealt,
// the other two are set aside, so the shared sound lies on one card only
// (two cards with the same sound in different pairs could never be told
// apart).
TEST_F(Deal, WordsSharingADrawnItemAreSetAsideSoTheItemLiesOnOneCardOnly) {
  CMultimediaExtended* shared = library->Media(999, 6, L"podworko.+wav");
  for (int32_t id = 1; id <= 3; ++id) {
    CSlowoExtended* w = library->Word(id);
    CMultimediaExtended* own = library->Media(id * 10, 4, L"w" + std::to_wstring(id) + L".+wav");
    for (CMultimediaExtended* item : {own, shared}) {
      library->Link(w, item);
      item->SetChecked(1, w);
    }
  }
  Words(4, {4, 6}, 4);
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TMForm& f = Launch(seed);
    ASSERT_EQ(Cards().size(), 6u);
    int onShared = 0;
    for (CCard* c : Cards()) onShared += c->ownItem == shared ? 1 : 0;
    EXPECT_LE(onShared, 1);
    f.EndTask();
  }
}

// Word 1's picture file is missing: its pair would lie face down for good
// and still pair and score. Whenever it is drawn the box says so and the
// next word takes its place; no card carries its items.
TEST_F(Deal, AWordWhosePictureFileIsMissingIsLeftOutWithTheBox) {
  Words(5, {1, 4});
  missingMedia = {10};
  Rows({{1, 4}});
  int boxes = 0;
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    asked.clear();
    TMForm& f = Launch(seed);
    ASSERT_EQ(Cards().size(), 6u);
    for (CCard* c : Cards()) {
      ASSERT_NE(c->partner, nullptr);
      EXPECT_NE(WordOf(c->ownItem), 1);
    }
    for (const AskedBox& box : asked) {
      EXPECT_EQ(box.caption, L"Plik nieistnieje");
      EXPECT_EQ(box.text, L"Próba otwarcia pliku niepowiodła się, brak zasobu");
      EXPECT_TRUE(box.windowShown) << "the box stands on the game's window";
    }
    boxes += static_cast<int>(asked.size());
    f.EndTask();
  }
  EXPECT_GT(boxes, 0) << "some seed draws word 1";
}

TEST_F(Deal, ASelectionThatRunsDryShowsInfoAndEndsTheLaunchWithNoCardsLeft) {
  Words(2);  // three pairs wanted
  Form();
  host->Show();
  Launch();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, L"Info");
  EXPECT_EQ(asked[0].text, L"Wybierz więcej słów, lub typów multimediów dla gry.");
  // The box stood on the game's window, which went again with it.
  EXPECT_TRUE(asked[0].windowShown);
  for (CCard* c : Cards()) EXPECT_EQ(c, nullptr);
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(host->Visible());
  EXPECT_EQ(form->BoardGroup()->ChildCount(), 0);
}

// The drawer raises once the cards are made (here its constructor: the
// selection offers nothing to draw from): the cards go, and the exception
// reaches the host's handler with the game window never shown and the
// main window still in front. The next launch deals afresh.
TEST_F(Deal, ADrawerThatRaisesFreesTheCardsAndReachesTheHost) {
  Form();
  host->Show();
  EXPECT_THROW(Launch(), Exception);
  for (CCard* c : Cards()) EXPECT_EQ(c, nullptr);
  EXPECT_EQ(form->BoardGroup()->ChildCount(), 0);
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(host->Visible());
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(form->ResultTask(), nullptr);
  EXPECT_EQ(form->Scanner()->Count(), 0) << "no freed card left in the scan list";
  Words(3);
  TMForm& f = Launch();
  EXPECT_EQ(Cards().size(), 6u);
  EXPECT_EQ(f.Scanner()->Count(), 6);
  EXPECT_EQ(f.PairsLeft(), 3);
  f.EndTask();
}

TEST_F(Deal, LaterCardsTakeTheSkinsBackWhenTheFirstCardHasNone) {
  settings->mediaTypes = {12, 4};
  Rows({{12, 4}});
  Words(3, {12, 4});
  Form().Skin()->cardBack = std::make_unique<CTransBitmap>();
  form->Skin()->cardBack->CreateColor(8, 8);
  form->Skin()->cardBack->Color()->SetPixel(1, 1, clRed);
  bool checked = false;
  for (uint32_t seed = 1; seed < 40 && !checked; ++seed) {
    TMForm& f = Launch(seed);
    CCard* first = f.Board()[0][0];
    if (TMForm::GetMediaKind(first->ownItem->idTypu.AsInteger()) == plugin::kMediaVideo) {
      checked = true;
      EXPECT_FALSE(first->back);
      for (CCard* c : Cards()) {
        if (TMForm::GetMediaKind(c->ownItem->idTypu.AsInteger()) != plugin::kMediaSound) continue;
        ASSERT_TRUE(c->back);
        EXPECT_EQ(PictureSize(c->back.get()).cx, c->Width());
      }
    }
    f.EndTask();
  }
  EXPECT_TRUE(checked) << "no seed put a video card first";
}

}  // namespace
}  // namespace rivo::test
