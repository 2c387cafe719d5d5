// The rounds on the headless clock with the test clock's sounds, seeded:
// the candidate pairs and the media classes, the odd tiles' distribution,
// the clicks and their feedback, the passage to the next round or the
// results, a launch without material, the help, right clicks and hover,
// words sharing a drawn item, a word whose picture file is missing, and
// the feedback held under the end question.
#include <filesystem>
#include <set>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Jpeg.h"
#include "plugins/common/DrillSound.h"
#include "plugins/common/MediaKind.h"
#include "shared/drawing/RandomSlowa.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "tests/plugins/select/SelectFixture.h"
#include "tests/support/TempDir.h"

namespace rivo::test {
namespace {

namespace fs = std::filesystem;

class SelectRounds : public SelectTest {};

TEST_F(SelectRounds, CandidatePairsTakeSideAOnlyAndSkipRowsWithoutAChoice) {
  struct Case {
    std::vector<int32_t> rows;  // side A per row, -1 for no choice
    int32_t count;              // the "ldop" choice, 0 for none
    std::vector<TPoint> pairs;
  } const cases[] = {
      {{4}, 1, {{4, 4}}},
      {{1, 6, 2}, 3, {{1, 1}, {6, 6}, {2, 2}}},
      {{1, -1, 2}, 3, {{1, 1}, {2, 2}}},
      {{1, 6, 2}, 2, {{1, 1}, {6, 6}}},  // rows beyond the count play no part
      {{1}, 0, {}},
  };
  for (const Case& c : cases) {
    for (auto* box : left) box->SetItemIndex(-1);
    if (c.count == 0) settings->countBox->SetItemIndex(-1);
    else params::SelectRowWithValue(settings->countBox, c.count);
    for (size_t i = 0; i < c.rows.size(); ++i) {
      if (c.rows[i] >= 0) params::SelectRowWithValue(left[i], c.rows[i]);
      params::SelectRowWithValue(right[i], 5);
    }
    const std::vector<TPoint> pairs = BuildCandidatePairs(*settings);
    ASSERT_EQ(pairs.size(), c.pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
      EXPECT_EQ(pairs[i].X, c.pairs[i].X);
      EXPECT_EQ(pairs[i].Y, c.pairs[i].Y);
    }
  }
}

TEST_F(SelectRounds, MediaTypesFallIntoTheirClasses) {
  const std::pair<int32_t, int> cases[] = {{1, 2},  {2, 2},  {3, 3},  {10, 3}, {12, 3}, {4, 1}, {5, 1}, {6, 1},
                                           {7, 1},  {8, 1},  {11, 1}, {9, 5},  {13, 4}, {0, 0}, {14, 0}};
  for (const auto& [type, cls] : cases) EXPECT_EQ(ClassifyMediaType(type), cls) << type;
}

TEST_F(SelectRounds, ExactlyTheConfiguredOddTilesOverSeedsAndBoards) {
  Words(12);
  const struct {
    int32_t columns, rows, odd;
  } boards[] = {{3, 2, 1}, {4, 4, 2}, {6, 6, 4}, {10, 10, 3}, {0, 0, 1}};
  for (const auto& b : boards) {
    Board(b.columns, b.rows);
    FillNumberComboBox(settings->oddTilesBox, 10);
    Odd(b.odd);
    const size_t cells = b.columns == 0 ? 9u : static_cast<size_t>(b.columns * b.rows);
    std::set<size_t> oddPlaces;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(std::to_string(cells) + " seed " + std::to_string(seed));
      TChForm& f = Launch(seed);
      ASSERT_EQ(Tiles().size(), cells);
      ASSERT_TRUE(f.OddItem() && f.OtherItem());
      EXPECT_NE(f.OddItem(), f.OtherItem());
      EXPECT_EQ(f.OddTilesLeft(), b.odd);
      EXPECT_EQ(Module().rounds, 1);
      size_t odd = 0;
      for (size_t i = 0; i < cells; ++i) {
        CCard* t = Tiles()[i];
        EXPECT_TRUE(t->ownItem == f.OddItem() || t->ownItem == f.OtherItem());
        EXPECT_EQ(t->partner, nullptr);
        EXPECT_EQ(t->state, CCard::kFaceShown);
        if (t->ownItem == f.OddItem()) {
          ++odd;
          oddPlaces.insert(i);
        }
      }
      EXPECT_EQ(odd, static_cast<size_t>(b.odd));
      f.EndTask();  // nothing clicked: straight back, nothing asked
      EXPECT_TRUE(asked.empty());
      Run(600);
    }
    EXPECT_GT(oddPlaces.size(), 1u);  // the seeds move the odd tiles
  }
}

// Three words share one surroundings sound: once one of them is drawn the
// other two are set aside, so a round never shows that sound on the odd and
// on the ordinary tiles alike (a round nobody could solve).
TEST_F(SelectRounds, WordsSharingADrawnItemNeverMeetOnOneBoard) {
  CMultimediaExtended* shared = library->Media(999, 5, L"podworko.+wav");
  for (int32_t id = 1; id <= 3; ++id) {
    CSlowoExtended* w = library->Word(id);
    library->Link(w, shared);
    shared->SetChecked(1, w);
  }
  Words(4, {5}, 4);
  Rows({5});
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TChForm& f = Launch(seed);
    int rounds = 0;
    do {
      ASSERT_TRUE(f.OddItem() && f.OtherItem());
      EXPECT_NE(f.OddItem(), f.OtherItem()) << "round " << rounds + 1;
      ++rounds;
    } while (rounds < 4 && f.SetUpRound());
    f.EndTask();
    asked.clear();
    Run(600);
  }
}

// Word 1's picture file is missing: a round of it would show empty tiles.
// Whenever it is drawn the box says so and the next word takes its place,
// so every round shows two pictures that are there.
TEST_F(SelectRounds, AWordWhosePictureFileIsMissingIsLeftOutWithTheBox) {
  rivo::test::TempDir folder;
  fs::create_directories(folder.Path() / "data" / "obr");
  for (int32_t id = 1; id <= 6; ++id) {
    CSlowoExtended* w = library->Word(id);
    CMultimediaExtended* item = library->Media(id * 10, 1, L"w" + std::to_wstring(id) + L".jpg");
    library->Link(w, item);
    item->SetChecked(1, w);
    if (id == 1) continue;
    TBitmap bitmap;
    bitmap.SetSize(64, 48);
    TJPEGImage jpeg;
    jpeg.Assign(bitmap);
    jpeg.SaveToFile(folder.Path() / "data" / "obr" / ("w" + std::to_string(id) + ".jpg"));
  }
  missingMedia = {10};
  Rows({1});
  const fs::path saved = fs::current_path();
  fs::current_path(folder.Path());
  int boxes = 0;
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    asked.clear();
    TChForm& f = Launch(seed);
    ASSERT_TRUE(f.OddItem() && f.OtherItem());
    EXPECT_NE(f.OddItem()->idMultimedia.AsInteger(), 10);
    EXPECT_NE(f.OtherItem()->idMultimedia.AsInteger(), 10);
    for (CCard* t : Tiles()) EXPECT_NE(t->face, nullptr) << "every tile shows its picture";
    for (const AskedBox& box : asked) {
      EXPECT_EQ(box.caption, L"Plik nieistnieje");
      EXPECT_EQ(box.text, L"Próba otwarcia pliku niepowiodła się, brak zasobu");
    }
    boxes += static_cast<int>(asked.size());
    f.EndTask();
    Run(600);
  }
  fs::current_path(saved);
  EXPECT_GT(boxes, 0) << "some seed draws word 1";
}

// The end question comes during a click's feedback: the step timer is held
// under the box, so "Nie" finds the tile still selected with its mark, and
// the feedback ends once the box has closed.
TEST_F(SelectRounds, AClicksFeedbackWaitsUnderTheEndQuestion) {
  Words(6);
  TChForm& f = Launch();
  CCard* tile = OrdinaryTile();
  Click(tile);
  bool timerUnderBox = true;
  f.Ask = [&](const UnicodeString& caption, const UnicodeString&, int) {
    asked.push_back({caption, L""});
    timerUnderBox = f.StepTimer().Enabled();
    Run(4000);  // the box stays up for 4 s
    return static_cast<int>(kMsgResultNo);
  };
  f.EndTask();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, L"Zakończenie.");
  EXPECT_FALSE(timerUnderBox);
  EXPECT_EQ(f.SelectedTile(), tile) << "not resolved behind the box";
  EXPECT_TRUE(f.StepTimer().Enabled());
  Run(3100);
  EXPECT_EQ(f.SelectedTile(), nullptr);
}

TEST_F(SelectRounds, ClicksCountMarkAndResolve) {
  // "ps" on: the feedback runs to its end and takes no other click.
  Words(6);
  On(settings->praiseBox);
  On(mainParams.praiseSound);
  TChForm& f = Launch();
  CCard* ordinary = OrdinaryTile();
  Click(ordinary);
  EXPECT_EQ(Module().errors, 1);
  EXPECT_EQ(f.SelectedTile(), ordinary);
  EXPECT_EQ(Module().marks.click, f.Skin()->wrongMark.get());
  CCard* odd = OddTile();
  Click(odd);  // ignored: the feedback of the first click still runs
  Click(ordinary);  // the selected tile: ignored
  EXPECT_EQ(Module().correct, 0);
  EXPECT_EQ(Module().errors, 1);
  Run(1050);
  ASSERT_EQ(sound.started.size(), 1u);
  EXPECT_EQ(sound.started[0], L"data\\pBla\\jeszcze.+wav");
  Run(2100);
  EXPECT_EQ(f.SelectedTile(), nullptr);  // resolved: plain again, still there
  EXPECT_TRUE(ordinary->Visible());
  EXPECT_EQ(Module().marks.click, nullptr);
  Click(odd);
  EXPECT_EQ(Module().correct, 1);
  EXPECT_EQ(f.OddTilesLeft(), 0);
  EXPECT_EQ(Module().marks.click, f.Skin()->correctMark.get());
  EXPECT_TRUE(odd->Visible());  // until its feedback ends
  Run(3100);
  // The found tile left the board, and with words left a new round began.
  EXPECT_EQ(Module().rounds, 2);
  EXPECT_EQ(f.OddTilesLeft(), 1);
}

TEST_F(SelectRounds, WithoutFeedbackAQuickSecondClickResolvesTheFirstEvenWhileItsSoundPlays) {
  Words(8);
  Board(4, 4);
  Odd(2);
  TChForm& f = Launch();  // "ps" off
  CCard* first = OddTile(0);
  CCard* second = OddTile(1);
  // The pointer on the first odd tile plays its sound, which still plays
  // when the second click comes.
  f.TileMouseEnter(first);
  Run(150);
  Click(first);
  Run(50);
  ASSERT_TRUE(plugin::Sounds().Playing());
  Click(OrdinaryTile(1));
  // The odd tile counted once is gone before the new click counts.
  EXPECT_FALSE(first->Visible());
  EXPECT_FALSE(plugin::Sounds().Playing());
  EXPECT_EQ(f.SelectedTile(), OrdinaryTile(1));
  EXPECT_EQ(Module().correct, 1);
  EXPECT_EQ(Module().errors, 1);
  EXPECT_EQ(f.OddTilesLeft(), 1);
  Click(second);
  EXPECT_EQ(Module().correct, 2);
  EXPECT_EQ(f.OddTilesLeft(), 0);
  EXPECT_EQ(Module().rounds, 1);
  Run(3100);
  EXPECT_EQ(Module().rounds, 2);
}

TEST_F(SelectRounds, OnceTheLastOddTileIsFoundFurtherClicksWaitForTheNextRound) {
  Words(6);
  TChForm& f = Launch();
  CCard* odd = OddTile();
  Click(odd);
  Run(50);
  Click(OrdinaryTile());
  EXPECT_EQ(Module().errors, 0);
  EXPECT_EQ(f.SelectedTile(), odd);
  Run(3100);
  EXPECT_EQ(Module().rounds, 2);
}

TEST_F(SelectRounds, TheRoundEndsInTheNextRoundWhileWordsRemainElseInTheResults) {
  Words(4);
  TChForm& f = Launch();
  EXPECT_GT(f.Drawer()->availableWordCount, 1);
  Click(OddTile());
  Run(3100);
  ASSERT_EQ(Module().rounds, 2);
  EXPECT_TRUE(f.BoardGroup()->Visible());
  Click(OddTile());
  Run(3100);
  // Four words make two rounds; the third cannot be set up and does not count.
  EXPECT_EQ(f.OddTilesLeft(), -1);
  EXPECT_TRUE(f.ResultsGroup()->Visible());
  EXPECT_FALSE(f.BoardGroup()->Visible());
  ASSERT_TRUE(f.ResultTask());
  EXPECT_EQ(f.ResultTask()->col1.AsInteger(), 2);
  EXPECT_EQ(f.ResultTask()->poprawne.AsInteger(), 2);
  EXPECT_EQ(f.ResultTask()->bledy.AsInteger(), 0);
  EXPECT_TRUE(asked.empty());  // the results come without a question
}

TEST_F(SelectRounds, WhenTheLastDrawHadOneCandidateFindingTheOddTileEndsTheTask) {
  Words(3);
  TChForm& f = Launch();
  f.Drawer()->availableWordCount = 1;
  Click(OddTile());
  Run(3100);
  EXPECT_EQ(f.OddTilesLeft(), -1);
  EXPECT_EQ(Module().rounds, 1);
  EXPECT_TRUE(f.ResultsGroup()->Visible());
}

TEST_F(SelectRounds, ALaunchWithTooFewWordsSaysSoAndKeepsTheHost) {
  Words(1);
  host->Show();
  TChForm& f = Launch();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, L"Info");
  EXPECT_EQ(asked[0].text, L"Wybierz więcej słów, lub typów multimediów dla gry.");
  EXPECT_FALSE(f.Visible());
  Run(600);
  EXPECT_TRUE(host->Visible());
  for (CCard* t : Tiles()) EXPECT_EQ(t, nullptr);  // freed
  EXPECT_EQ(f.ResultTask(), nullptr);
  f.CardMouseDown(nullptr, mbLeft);  // no round is running: nothing happens
  EXPECT_EQ(Module().correct + Module().errors, 0);
}

TEST_F(SelectRounds, HelpMarksTheFirstOddTileInColumnOrderAndCountsNothing) {
  Words(8);
  Board(4, 4);
  Odd(3);
  TChForm& f = Launch(5);
  auto firstOdd = [&] {
    for (CCard* t : Tiles())
      if (t->Visible() && t->ownItem == f.OddItem()) return t;
    return static_cast<CCard*>(nullptr);
  };
  CCard* first = firstOdd();
  f.HelpClick();
  Run(150);
  // The odd tile's sound plays, as the pointer on it would play it.
  ASSERT_EQ(sound.started.size(), 1u);
  EXPECT_EQ(sound.started[0], UnicodeString(L"data\\lek\\") + first->ownItem->uri.AsString());
  EXPECT_EQ(Module().correct + Module().errors, 0);
  EXPECT_EQ(f.SelectedTile(), nullptr);
  EXPECT_FALSE(f.StartTime());
  // Found, the first odd tile is passed over for the next one.
  Click(first);
  Run(3100);
  CCard* next = firstOdd();
  ASSERT_TRUE(next);
  EXPECT_NE(next, first);
  sound.started.clear();
  f.HelpClick();
  Run(150);
  ASSERT_EQ(sound.started.size(), 1u);
  EXPECT_EQ(sound.started[0], UnicodeString(L"data\\lek\\") + next->ownItem->uri.AsString());
  EXPECT_EQ(Module().correct, 1);
  EXPECT_EQ(Module().errors, 0);
}

TEST_F(SelectRounds, HoverPlaysASoundTilesItemAndATypeWithoutFolderKeepsItsSize) {
  Words(6, {4});
  TChForm& f = Launch();
  CCard* t = OrdinaryTile();
  f.TileMouseEnter(t);
  Run(150);
  ASSERT_EQ(sound.started.size(), 1u);
  EXPECT_EQ(sound.started[0], UnicodeString(L"data\\lek\\") + t->ownItem->uri.AsString());
  f.TileMouseLeave(t);
  EXPECT_FALSE(plugin::Sounds().Playing());
  // Type 7 has no sound folder: nothing plays, the tile keeps its size.
  Rows({7});
  Words(6, {7}, 100);
  TChForm& g = Launch(2);
  ASSERT_EQ(ClassifyMediaType(g.OddItem()->idTypu.AsInteger()), plugin::kMediaSound);
  CCard* silent = OrdinaryTile();
  const int w = silent->Width();
  const int h = silent->Height();
  g.TileMouseEnter(silent);
  Run(150);
  EXPECT_EQ(sound.started.size(), 1u);
  EXPECT_EQ(silent->Width(), w);
  EXPECT_EQ(silent->Height(), h);
}

TEST_F(SelectRounds, ARightClickOpensAPictureTilesBoxAndDoesNothingOnASoundTile) {
  int boxes = 0;
  Form().PictureBox = [&boxes](CTransBitmap* picture) {
    // The tile's own file, read whole.
    EXPECT_TRUE(picture && picture->Color() && picture->Color()->Width() == 64);
    return ++boxes;
  };
  Words(6);
  TChForm& sounds = Launch();
  Click(OddTile(), mbRight);
  EXPECT_EQ(boxes, 0) << "a sound tile has no picture to show";
  EXPECT_EQ(sounds.SelectedTile(), nullptr);
  EXPECT_EQ(Module().correct + Module().errors, 0);
  EXPECT_FALSE(sounds.StartTime());

  // Two JPEG pictures in the picture folder, three words on each.
  rivo::test::TempDir folder;
  fs::create_directories(folder.Path() / "data" / "obr");
  for (const char* name : {"a.jpg", "b.jpg"}) {
    TBitmap bitmap;
    bitmap.SetSize(64, 48);
    TJPEGImage jpeg;
    jpeg.Assign(bitmap);
    jpeg.SaveToFile(folder.Path() / "data" / "obr" / name);
  }
  const fs::path saved = fs::current_path();
  fs::current_path(folder.Path());
  for (int32_t id = 100; id < 106; ++id) {
    CSlowoExtended* w = library->Word(id, L"s" + std::to_wstring(id));
    CMultimediaExtended* item = library->Media(id * 10, 1, id % 2 ? L"a.jpg" : L"b.jpg");
    library->Link(w, item);
    item->SetChecked(1, w);
  }
  Rows({1});
  TChForm& pictures = Launch(2);
  ASSERT_EQ(ClassifyMediaType(pictures.OddItem()->idTypu.AsInteger()), plugin::kMediaPicture);
  Click(OddTile(), mbRight);
  EXPECT_EQ(boxes, 1);
  Click(OrdinaryTile(), mbRight);
  EXPECT_EQ(boxes, 2);
  // The box shows the picture; the task neither starts nor scores.
  EXPECT_EQ(pictures.SelectedTile(), nullptr);
  EXPECT_EQ(Module().correct + Module().errors, 0);
  EXPECT_FALSE(pictures.StartTime());
  EXPECT_TRUE(OddTile()->Visible());
  fs::current_path(saved);
}

TEST_F(SelectRounds, PraiseSmileyComesASecondAfterTheClickAndStaysTwo) {
  Words(6);
  On(settings->praiseBox);
  On(mainParams.praisePicture);
  TChForm& f = Launch();
  ASSERT_TRUE(f.FeedbackImage());
  Click(OddTile());
  EXPECT_FALSE(f.FeedbackImage()->Visible());
  Run(1010);
  EXPECT_TRUE(f.FeedbackImage()->Visible());
  EXPECT_EQ(f.FeedbackImage()->Bitmap(), f.Skin()->goodFace.get());
  Run(2000);
  EXPECT_FALSE(f.FeedbackImage()->Visible());
}

}  // namespace
}  // namespace rivo::test
