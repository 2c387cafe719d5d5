// A picture card's two other ways of showing its file: the right button's
// enlarged view (only of a face-up picture card, and no turn), and the box
// that a picture file which cannot be read brings up when the card is
// turned, the card then staying face down while the turn goes on.
#include <filesystem>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Jpeg.h"
#include "plugins/pairs/MemoryModule.h"
#include "tests/plugins/pairs/PairsFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TempDir.h"

namespace rivo::test {
namespace {

namespace fs = std::filesystem;

class CardView : public PairsTest {
 protected:
  void SetUp() override {
    PairsTest::SetUp();
    fs::create_directories(folder_.Path() / "data" / "obr");
    TBitmap bitmap;
    bitmap.SetSize(64, 48);
    TJPEGImage jpeg;
    jpeg.Assign(bitmap);
    jpeg.SaveToFile(folder_.Path() / "data" / "obr" / "a.jpg");
    saved_ = fs::current_path();
    fs::current_path(folder_.Path());
    // Three words, each a picture and a narrator recording; the third
    // word's picture file is not there.
    for (int32_t id = 1; id <= 3; ++id) {
      CSlowoExtended* w = library->Word(id, L"s" + std::to_wstring(id));
      CMultimediaExtended* picture = library->Media(id * 10, 1, id == 3 ? L"brak.jpg" : L"a.jpg");
      CMultimediaExtended* narrator = library->Media(id * 10 + 1, 4, L"w" + std::to_wstring(id) + L".+wav");
      for (CMultimediaExtended* item : {picture, narrator}) {
        library->Link(w, item);
        item->SetChecked(1, w);
      }
    }
    Rows({{1, 4}});
  }
  void TearDown() override {
    fs::current_path(saved_);
    PairsTest::TearDown();
  }
  // The picture card of the word, and its narrator partner.
  CCard* PictureOf(int32_t idSlowa) const {
    for (CCard* c : Cards())
      if (c->ownItem->idTypu.AsInteger() == 1 && c->ownItem->idMultimedia.AsInteger() == idSlowa * 10) return c;
    return nullptr;
  }

 private:
  TempDir folder_;
  fs::path saved_;
};

// The box has no skin here, so a picture it is asked to show reaches the
// plain message box as its "not set up" notice: one message per view.
TEST_F(CardView, TheRightButtonViewsAFaceUpPictureCardOnlyAndTurnsNothing) {
  TMForm& f = Launch();
  ASSERT_EQ(MemoryMessages().GetInitLevel(), 1) << "a set-up box would wait for a click";
  CCard* picture = PictureOf(1);
  ASSERT_NE(picture, nullptr);
  CCard* narrator = picture->partner;
  MessageRecorder plain;

  Press(picture, mbRight);
  EXPECT_TRUE(plain.Messages().empty()) << "a face-down card shows nothing";
  EXPECT_EQ(picture->state, CCard::kBackShown);
  EXPECT_EQ(f.FirstCard(), nullptr);
  EXPECT_FALSE(picture->seen);

  Press(picture, mbMiddle);
  EXPECT_EQ(picture->state, CCard::kBackShown) << "only the left button turns a card";
  EXPECT_EQ(f.FirstCard(), nullptr);

  Press(picture);
  ASSERT_EQ(picture->state, CCard::kFaceShown);
  Press(picture, mbRight);
  ASSERT_EQ(plain.Messages().size(), 1u);
  EXPECT_EQ(f.FirstCard(), picture);
  EXPECT_EQ(f.CurrentCard(), picture);
  EXPECT_EQ(picture->state, CCard::kFaceShown);
  EXPECT_EQ(MemoryModule().points, 0);
  EXPECT_EQ(MemoryModule().errors, 0);

  // A face-up sound card has no picture to view.
  Press(narrator);
  ASSERT_EQ(narrator->state, CCard::kFaceShown);
  Press(narrator, mbRight);
  EXPECT_EQ(plain.Messages().size(), 1u);
  EXPECT_EQ(MemoryModule().points, 2) << "the pair still counts as found";
}

TEST_F(CardView, AnUnreadablePictureShowsTheMissingFileBoxAndTheTurnGoesOn) {
  TMForm& f = Launch();
  CCard* missing = PictureOf(3);
  ASSERT_NE(missing, nullptr);
  Press(missing);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, L"Plik nieistnieje");
  EXPECT_EQ(asked[0].text, L"Próba otwarcia pliku niepowiodła się, brak zasobu");
  EXPECT_EQ(missing->face, nullptr);
  EXPECT_EQ(missing->state, CCard::kBackShown) << "no face: the card stays face down";
  EXPECT_TRUE(missing->seen);
  EXPECT_EQ(f.FirstCard(), missing);
  Press(missing->partner);
  EXPECT_EQ(MemoryModule().points, 2);
  EXPECT_EQ(f.PairsLeft(), 2);

  // A readable picture asks nothing.
  Run(4000);
  Press(PictureOf(1));
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_NE(PictureOf(1)->face, nullptr);
}

}  // namespace
}  // namespace rivo::test
