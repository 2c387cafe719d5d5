// Turning and matching on the headless clock: the error rule and the score,
// how long a pair stays up and what it plays, presses that cut a turn short,
// the feedback faces with the scanner paused, the help reveals, and the
// faults mended (help on a found pair, a sound type without a folder).
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/SkanGraphicObject.h"
#include "tests/plugins/pairs/PairsFixture.h"

namespace rivo::test {
namespace {

class Play : public PairsTest {
 protected:
  void SetUp() override {
    PairsTest::SetUp();
    Words(3);
  }
  TMForm& Game() {
    TMForm& f = Launch();
    a = PairCard(0);
    b = PairCard(1);
    c = PairCard(2);
    return f;
  }
  static UnicodeString SoundOf(const CCard* card) {
    const int32_t t = card->ownItem->idTypu.AsInteger();
    return UnicodeString(t == 4 ? L"data\\lek\\" : L"data\\ono\\") + card->ownItem->uri.AsString();
  }
  int32_t Points() const { return MemoryModule().points; }
  int32_t Errors() const { return MemoryModule().errors; }
  CCard* a = nullptr;
  CCard* b = nullptr;
  CCard* c = nullptr;
};

TEST_F(Play, AMissCountsOnlyOnceThePartnerWasSeenAndAPairAfterItScoresOne) {
  TMForm& f = Game();
  Press(a);
  Press(b);  // a's partner never turned: no error
  EXPECT_EQ(Errors(), 0);
  EXPECT_FALSE(a->missed || b->missed);
  Run(4000);
  EXPECT_EQ(a->state, CCard::kBackShown);
  EXPECT_EQ(b->state, CCard::kBackShown);
  EXPECT_EQ(f.firstCard, nullptr);
  Press(a->partner);
  Press(c);  // a was seen: one error, a and its partner missed
  EXPECT_EQ(Errors(), 1);
  EXPECT_TRUE(a->missed && a->partner->missed);
  Press(a);  // cuts the wrong pair short and opens a
  EXPECT_EQ(a->partner->state, CCard::kBackShown);
  EXPECT_EQ(c->state, CCard::kBackShown);
  EXPECT_EQ(f.firstCard, a);
  Press(a->partner);
  EXPECT_EQ(Points(), 1);
  EXPECT_EQ(f.pairsLeft, 2);
  Press(b);  // resolves the found pair first: it leaves the board
  EXPECT_FALSE(a->Visible() || a->Enabled() || a->partner->Visible());
  Press(b->partner);
  EXPECT_EQ(Points(), 3);
  EXPECT_EQ(Errors(), 1);
}

TEST_F(Play, AFoundPairStaysUpUntilItsSoundsEndsAndAtLeastTheBudget) {
  settings->soundBox->SetChecked(1);
  mainParams.praiseSound->SetChecked(1);
  sound.defaultMs = 3000;
  TMForm& f = Game();
  Press(a);
  Run(200);
  ASSERT_EQ(sound.started, (std::vector<UnicodeString>{SoundOf(a)}));
  Press(a->partner);  // cuts a's sound: the partner's, then praise
  Run(6000);
  EXPECT_EQ(sound.started, (std::vector<UnicodeString>{SoundOf(a), SoundOf(a->partner), L"data\\pPop\\brawo.+wav"}));
  EXPECT_TRUE(a->Visible());  // two sounds of 3000 ms: still up at 6200 ms
  Run(400);
  EXPECT_FALSE(a->Visible());
  EXPECT_EQ(f.pairsLeft, 2);
  EXPECT_EQ(Points(), 2);
}

TEST_F(Play, ShortSoundsKeepTheWrongPairUpForTheWholeBudget) {
  settings->soundBox->SetChecked(1);
  mainParams.praiseSound->SetChecked(1);
  sound.defaultMs = 100;
  Game();
  Press(a);
  Press(b);
  Run(3800);
  EXPECT_EQ(b->state, CCard::kFaceShown);
  Run(300);
  EXPECT_EQ(b->state, CCard::kBackShown);
  EXPECT_EQ(sound.started.back(), L"data\\pBla\\jeszcze.+wav");
}

TEST_F(Play, PressingTheOpenSecondCardDoesNothing) {
  TMForm& f = Game();
  Press(a);
  Press(b);
  Press(b);
  EXPECT_EQ(f.firstCard, a);
  EXPECT_EQ(f.currentCard, b);
  EXPECT_EQ(b->state, CCard::kFaceShown);
}

TEST_F(Play, WithFeedbackOffNothingIsQueuedButTheScoreIsTheSame) {
  mainParams.praiseSound->SetChecked(1);
  TMForm& f = Game();
  Press(a);
  Run(500);
  Press(a->partner);
  Run(5000);
  EXPECT_EQ(sound.started, (std::vector<UnicodeString>{SoundOf(a), SoundOf(a->partner)}));
  EXPECT_EQ(Points(), 2);
  EXPECT_EQ(f.feedbackImage, nullptr);
}

TEST_F(Play, TheSmileyComesAfter2000MsFor2000MsWithTheScannerPaused) {
  settings->soundBox->SetChecked(1);
  mainParams.praisePicture->SetChecked(1);
  Form().skin->goodFace = std::make_unique<CTransBitmap>();
  form->skin->goodFace->CreateBlank(65, 65, 255);
  form->skin->badFace = std::make_unique<CTransBitmap>();
  form->skin->badFace->CreateBlank(65, 65, 255);
  TMForm& f = Game();
  ASSERT_TRUE(f.feedbackImage);
  Press(a);
  Press(a->partner);
  Run(1900);
  EXPECT_FALSE(f.feedbackImage->Visible());
  Run(200);
  EXPECT_TRUE(f.feedbackImage->Visible());
  EXPECT_EQ(f.feedbackImage->Bitmap(), f.skin->goodFace.get());
  EXPECT_TRUE(f.scan->MouseSuspended);
  Run(1800);  // up from 2000 ms to 4000 ms after the press
  EXPECT_TRUE(f.feedbackImage->Visible());
  Run(200);
  EXPECT_FALSE(f.feedbackImage->Visible());
  EXPECT_FALSE(f.scan->MouseSuspended);
  // A press while the face is up takes it away at once.
  Press(b);
  Press(c);
  Run(2100);
  EXPECT_EQ(f.feedbackImage->Bitmap(), f.skin->badFace.get());
  ASSERT_TRUE(f.feedbackImage->Visible());
  Press(b->partner);
  EXPECT_FALSE(f.feedbackImage->Visible());
  EXPECT_FALSE(f.scan->MouseSuspended);
}

TEST_F(Play, HelpRevealsTheFirstPairOrTheOpenCardsPartnerFor2000Ms) {
  TMForm& f = Game();
  CCard* first = nullptr;
  for (CCard* card : Cards())
    if (!first) first = card;
  f.HelpClick();
  EXPECT_EQ(first->state, CCard::kFaceShown);
  EXPECT_EQ(first->partner->state, CCard::kFaceShown);
  Run(2100);
  EXPECT_EQ(first->state, CCard::kBackShown);
  EXPECT_EQ(first->partner->state, CCard::kBackShown);
  Press(b);
  Run(4100);  // b settles as the open first card
  f.HelpClick();
  EXPECT_EQ(b->partner->state, CCard::kFaceShown);
  Run(2100);
  EXPECT_EQ(b->partner->state, CCard::kBackShown);
  EXPECT_EQ(b->state, CCard::kFaceShown);
  EXPECT_EQ(Points(), 0);
  EXPECT_FALSE(b->partner->seen);  // help marks nothing
}

TEST_F(Play, HelpWhileAFoundPairIsStillUpTakesThePairOffFirst) {
  TMForm& f = Game();
  Press(a);
  Press(a->partner);
  EXPECT_EQ(f.pairsLeft, 2);
  f.HelpClick();
  EXPECT_FALSE(a->Visible() || a->partner->Visible());
  EXPECT_EQ(f.pairsLeft, 2);
  EXPECT_EQ(Points(), 2);
  Run(2100);
  EXPECT_FALSE(a->Visible());
}

TEST_F(Play, ASoundTypeWithoutAFolderKeepsItsSizeAndPlaysNothing) {
  library.reset();
  library = std::make_unique<MemoryLibrary>();
  SelectionIndex.clear();
  settings->mediaTypeMap = &library->types;
  settings->mediaTypes = {7, 4};
  Rows({{7, 4}});
  Words(3, {7, 4});
  TMForm& f = Game();
  CCard* silent = a->ownItem->idTypu.AsInteger() == 7 ? a : a->partner;
  const int width = silent->Width();
  Press(silent);
  Run(4100);
  EXPECT_EQ(silent->Width(), width);
  EXPECT_TRUE(sound.started.empty());
  EXPECT_EQ(f.firstCard, silent);
}

TEST_F(Play, TheLastPairOpensTheResults) {
  TMForm& f = Game();
  for (CCard* card : {a, b, c}) {
    Press(card);
    Press(card->partner);
    Run(4100);
  }
  EXPECT_EQ(f.pairsLeft, 0);
  EXPECT_TRUE(f.resultsGroup->Visible());
  EXPECT_FALSE(f.boardGroup->Visible());
  EXPECT_TRUE(f.resultTask);
  EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace rivo::test
