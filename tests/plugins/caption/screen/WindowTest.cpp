// The caption window's word screen on the headless clock: the letter board
// and the answer row with its hints, letter entry with a full row judged at
// once (praise or error, the next word after the pause), clearing a row,
// the hint, a revisited word, and screenshots of the word screen at both
// screen sizes for review.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "plugins/caption/LiterkiData.h"
#include "plugins/caption/PodpisBitmaps.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicGroup.h"
#include "tests/plugins/caption/screen/WindowFixture.h"
#include "tests/support/TempDir.h"

namespace rivo::test {
namespace {

using Window = CaptionWindowTest;

TEST_F(Window, TheCaptioningBoardHoldsTheAlphabetInThreeRowsOfEleven) {
  for (bool capitals : {false, true}) {
    (capitals ? settings->printedCapitalsRadio : settings->printedLowerRadio)->SetChecked(1);
    // Word appends to shownItems, so without this the second pass would still show the first
    // pass's item as word 0.
    settings->shownItems.clear();
    Word(1, L"kot");
    TPoForm& f = Show();
    // 33 is 3 rows of 11: 32 letters and the space. The rows therefore begin at tiles 0, 11 and
    // 22, which the position checks below rely on.
    ASSERT_EQ(f.Tiles().board.size(), 33u);
    EXPECT_EQ(BoardLetters().front(), capitals ? L'A' : L'a');
    EXPECT_EQ(f.Tiles().board[31].letter, capitals ? L'Ź' : L'ź');
    EXPECT_EQ(BoardLetters().back(), L' ');
    // Row by row, 11 to a row, every tile inside the board.
    EXPECT_EQ(f.Tiles().board[11].image->Left(), f.Tiles().board[0].image->Left());
    EXPECT_GT(f.Tiles().board[11].image->Top(), f.Tiles().board[10].image->Top());
    EXPECT_EQ(f.Tiles().board[32].image->Top(), f.Tiles().board[22].image->Top());
    EXPECT_LE(f.Tiles().board[32].image->Left() + f.Tiles().board[32].image->Width(), f.Tiles().boardPanel->Width());
    EXPECT_LE(f.Tiles().board[32].image->Top() + f.Tiles().board[32].image->Height(), f.Tiles().boardPanel->Height());
    ASSERT_EQ(f.Tiles().answers.size(), 3u);
    EXPECT_EQ(State().cursor, 0);
    EXPECT_EQ(State().openSlots, 3);
    // Of the two answer frames, index 1 marks the cursor's slot and index 0 is the plain one.
    EXPECT_EQ(f.Tiles().answers[0].image->OverlayBitmap(), f.Tiles().answerTileBitmaps[1].get())
        << "the cursor's frame";
    EXPECT_EQ(f.Tiles().answers[1].image->OverlayBitmap(), f.Tiles().answerTileBitmaps[0].get());
  }
}

TEST_F(Window, HintsAreGivenFromTheStartAndTheCursorTakesTheFirstEmptySlot) {
  settings->hintStartBox->SetItemIndex(1);
  settings->hintEndBox->SetItemIndex(1);
  Word(1, L"kot");
  TPoForm& f = Show();
  ASSERT_EQ(State().slots.size(), 3u);
  // A slot given as a hint has expected 0 and its letter already in current. A slot still to be
  // filled keeps the wanted letter in expected and L'-' in current.
  EXPECT_EQ(State().slots[0]->expected, 0);
  EXPECT_EQ(State().slots[0]->current, L'k');
  EXPECT_EQ(State().slots[1]->expected, L'o');
  EXPECT_EQ(State().slots[1]->current, L'-');
  EXPECT_EQ(State().slots[2]->expected, 0);
  EXPECT_EQ(State().cursor, 1);
  // Three letters less one hint at the start and one at the end leave one open slot.
  EXPECT_EQ(State().openSlots, 1);
  EXPECT_EQ(f.Tiles().answers[1].image->Bitmap(), State().slots[1]->emptyBitmap.get());
  EXPECT_EQ(f.Tiles().answers[0].image->Bitmap(), State().slots[0]->letterBitmap.get());
}

TEST_F(Window, ArrangingShuffledBoardOfSixColumnsAboveTenLetters) {
  settings->arrangingRadio->SetChecked(1);
  Word(1, L"kot");
  Word(2, L"hipopotamek");
  TPoForm& f = Show();
  ASSERT_EQ(f.Tiles().board.size(), 3u);
  const std::vector<wchar_t> letters = BoardLetters();
  std::wstring board(letters.begin(), letters.end());
  // Sorting takes the shuffle out of the comparison: the board must hold the word's own letters,
  // in whatever order.
  std::wstring sorted = board;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, L"kot");
  // A change of word by hand follows the order of NextWord: clear the screen, move currentWord,
  // then show. State() reads the word at currentWord, so the index and the shown word must move
  // together.
  f.ClearWordScreen();
  f.Run().currentWord = 1;
  f.ShowWord(1);
  ASSERT_EQ(f.Tiles().board.size(), 11u);
  // Eleven letters are more than ten, so tile 6 begins the second row.
  EXPECT_EQ(f.Tiles().board[6].image->Left(), f.Tiles().board[0].image->Left()) << "six columns";
  EXPECT_GT(f.Tiles().board[6].image->Top(), f.Tiles().board[0].image->Top());
}

// The window's own shuffle, as the module makes it (not the tests'):
// an arranged board comes shuffled, and alike for one seed.
TEST_F(Window, TheWindowsOwnShuffleMixesAnArrangedBoardAlikeForOneSeed) {
  settings->arrangingRadio->SetChecked(1);
  Word(1, L"kot");
  Word(2, L"hipopotamek");
  Word(3, L"hipopotamek");
  TPoForm& f = Show();
  // The seed has to be in the environment before the windows below are made and their Shuffle is
  // used.
  setenv("RIVO_RANDOM_SEED", "7", 1);
  std::wstring boards[2];
  // Word 0 was already laid out by Show with the fixture's counting Shuffle, so the comparison
  // uses words 1 and 2, which have the same letters.
  for (unsigned w = 1; w <= 2; ++w) {
    TPoForm own(nullptr, CaptionModule().screen, CaptionModule().drawing);
    // Each word gets the Shuffle of a new window, so both boards are mixed from the start of the
    // seed's sequence rather than one carrying on from the other.
    f.Shuffle = own.Shuffle;
    f.ClearWordScreen();
    f.Run().currentWord = w;
    f.ShowWord(w);
    const std::vector<wchar_t> letters = BoardLetters();
    boards[w - 1].assign(letters.begin(), letters.end());
  }
  // The variable belongs to the whole process and would otherwise seed later tests as well.
  unsetenv("RIVO_RANDOM_SEED");
  EXPECT_NE(boards[0], L"hipopotamek");
  EXPECT_EQ(boards[1], boards[0]);
}

TEST_F(Window, ARightRowWithSoundPraiseShowsTheNextWordAfterTheBudgetAndTheSound) {
  settings->praiseBox->SetChecked(1);
  settings->autoAdvanceBox->SetChecked(1);
  main.praiseSound->SetChecked(1);
  // Longer than the 3000 ms the advance takes without sound, so the end of the sound decides when
  // the next word comes.
  sound.SetLength(L"brawo.+wav", 4000);
  Word(1, L"ul");
  Word(2, L"kot");
  TPoForm& f = Show();
  Click(Tile(L'u'));
  Click(Tile(L'l'));
  EXPECT_TRUE(State().solved);
  EXPECT_EQ(State().errors, 0);
  // Clicks take no time on the headless clock. 499 and then 2 more ms bracket the 500 ms between
  // the judged row and its sound.
  Run(499);
  EXPECT_TRUE(sound.started.empty());
  Run(2);
  ASSERT_EQ(sound.started.size(), 1u);
  EXPECT_EQ(sound.started[0], L"brawo.+wav");
  // The clock now stands at 4101 ms. The 3000 ms are over, but the sound begun at 500 ms lasts
  // until 4500 ms and holds the word back; the next 1000 ms go past its end.
  Run(3600);
  EXPECT_EQ(f.Run().currentWord, 0u) << "the sound still plays";
  Run(1000);
  EXPECT_EQ(f.Run().currentWord, 1u);
}

TEST_F(Window, WithoutSoundPraiseThePictureShowsAndTheNextWordComesAt3000Ms) {
  settings->praiseBox->SetChecked(1);
  settings->autoAdvanceBox->SetChecked(1);
  main.praisePicture->SetChecked(1);
  Word(1, L"ul");
  Word(2, L"kot");
  TPoForm& f = Show();
  // Show does not start a run, so the test loads the faces and makes the hidden praise picture
  // itself. The faces need praisePicture checked before this call, or none are loaded.
  f.Skin()->LoadPraiseBitmaps(*settings);
  f.Parts().praiseImage = new CGraphicImage(f.Parts().contentGroup);
  f.Parts().praiseImage->SetVisible(false);
  Click(Tile(L'u'));
  Click(Tile(L'l'));
  EXPECT_TRUE(f.Parts().praiseImage->Visible());
  EXPECT_EQ(f.Parts().praiseImage->Bitmap(), f.Skin()->praiseGood.get());
  Click(Tile(L'k'));  // blocked while the praise shows
  // The picture is gone by 2001 ms but the word stays until 3000 ms, so hiding the picture and
  // advancing are two separate steps.
  Run(2001);
  EXPECT_FALSE(f.Parts().praiseImage->Visible());
  EXPECT_EQ(f.Run().currentWord, 0u);
  Run(1000);
  EXPECT_EQ(f.Run().currentWord, 1u);
  EXPECT_TRUE(sound.started.empty());
}

TEST_F(Window, AWrongRowInAnExercisePlaysTheErrorSoundAndTheWordStays) {
  settings->praiseBox->SetChecked(1);
  settings->autoAdvanceBox->SetChecked(1);
  main.praiseSound->SetChecked(1);
  Word(1, L"ul");
  Word(2, L"kot");
  TPoForm& f = Show();
  // The row fills with u and k against "ul": the second slot is wrong, and filling the last slot
  // is what has the row judged.
  Click(Tile(L'u'));
  Click(Tile(L'k'));
  EXPECT_TRUE(State().completed);
  EXPECT_FALSE(State().solved);
  EXPECT_EQ(State().errors, 1);
  EXPECT_EQ(State().slots[1]->shown, 2);
  EXPECT_EQ(f.Tiles().answers[1].image->Bitmap(), State().slots[1]->wrongBitmap.get());
  // A full row has no cursor, so no slot may keep the cursor's frame.
  for (const TPoAnswerTile& t : f.Tiles().answers)
    EXPECT_EQ(t.image->OverlayBitmap(), f.Tiles().answerTileBitmaps[0].get());
  Run(600);
  ASSERT_EQ(sound.started.size(), 1u);
  EXPECT_EQ(sound.started[0], L"sprobuj.+wav");
  // Far beyond the 3000 ms at which an advance would have come, though auto advance is on: in an
  // exercise the child may try the word again.
  Run(5000);
  EXPECT_EQ(f.Run().currentWord, 0u);
  EXPECT_FALSE(f.FeedbackPending());
  // Letters go in no more; a click on a slot empties the row.
  Click(Tile(L'a'));
  EXPECT_EQ(State().slots[0]->current, L'u');
  // The click lands on the second slot, yet the first is emptied too and the cursor returns to 0.
  // The error count is kept, so solving the word afterwards still leaves errors at 1.
  Click(f.Tiles().answers[1].image);
  EXPECT_FALSE(State().completed);
  EXPECT_EQ(State().cursor, 0);
  EXPECT_EQ(State().slots[0]->current, L'-');
  EXPECT_EQ(State().errors, 1);
  Click(Tile(L'u'));
  Click(Tile(L'l'));
  EXPECT_TRUE(State().solved);
  EXPECT_EQ(State().errors, 1);
}

TEST_F(Window, InATestAWrongRowStartsTheAdvanceAndARightOneDoesNot) {
  settings->testRadio->SetChecked(1);
  settings->autoAdvanceBox->SetChecked(1);
  Word(1, L"ul");
  Word(2, L"ul");
  Word(3, L"ul");
  TPoForm& f = Show();
  Click(Tile(L'u'));
  Click(Tile(L'l'));
  EXPECT_FALSE(f.FeedbackPending());
  // Longer than the 3000 ms advance, so a pending one would have shown. The test then moves to
  // word 1 by hand.
  Run(4000);
  EXPECT_EQ(f.Run().currentWord, 0u);
  f.ClearWordScreen();
  f.Run().currentWord = 1;
  f.ShowWord(1);
  Click(Tile(L'k'));
  Click(Tile(L'k'));
  EXPECT_TRUE(f.FeedbackPending());
  // Nothing changes in the first 499 ms. The 2600 ms after them bring the clock to 3099 ms from
  // the wrong row, past the 3000 ms advance.
  Run(499);
  EXPECT_EQ(f.Run().currentWord, 1u);
  Run(2600);
  EXPECT_EQ(f.Run().currentWord, 2u);
  EXPECT_TRUE(sound.started.empty());
}

TEST_F(Window, TheHintShowsTheLetterOfTheCursorsSlotFor2000Ms) {
  Word(1, L"kot");
  TPoForm& f = Show();
  Click(Tile(L'k'));
  // The component dump names the slot "slot o help" while the letter shows.
  const auto name = [&] { return DumpName(f.Tiles().answers[1].image); };
  EXPECT_EQ(name(), L"slot o");
  // The hint only swaps the picture on the tile. The slot's current letter and the cursor stay as
  // they were, so the empty picture can come back when the time is up.
  f.ShowHint();
  EXPECT_EQ(f.Tiles().answers[1].image->Bitmap(), State().slots[1]->letterBitmap.get());
  EXPECT_EQ(State().slots[1]->current, L'-') << "the slot stays empty";
  EXPECT_EQ(name(), L"slot o help");
  f.ShowHint();  // ignored while shown
  EXPECT_EQ(name(), L"slot o help");
  // 1999 and then 2 more ms bracket the hint's 2000 ms.
  Run(1999);
  EXPECT_EQ(f.Tiles().answers[1].image->Bitmap(), State().slots[1]->letterBitmap.get());
  Run(2);
  EXPECT_EQ(f.Tiles().answers[1].image->Bitmap(), State().slots[1]->emptyBitmap.get());
  EXPECT_EQ(State().cursor, 1);
  EXPECT_EQ(name(), L"slot o");
  // A letter placed during the hint ends it first.
  f.ShowHint();
  // Tile gives null for a letter the board lacks. The check on the slot below expects a, so it
  // relies on the lowercase alphabet having no x. The a is wrong for this slot, but a wrong letter
  // is placed like a right one.
  Click(Tile(L'x') ? Tile(L'x') : Tile(L'a'));
  EXPECT_FALSE(f.HintShown());
  EXPECT_EQ(State().slots[1]->current, L'a');
  EXPECT_EQ(name(), L"slot o");
}

TEST_F(Window, ARevisitedWordShowsItsLettersWrongLooksAndBoardOrder) {
  settings->arrangingRadio->SetChecked(1);
  Word(1, L"lato");
  Word(2, L"kot");
  TPoForm& f = Show();
  const std::vector<wchar_t> board = BoardLetters();
  Click(Tile(L'l'));
  Click(Tile(L'o'));  // wrong in the second slot
  f.ClearWordScreen();
  f.Run().currentWord = 1;
  f.ShowWord(1);
  f.ClearWordScreen();
  f.Run().currentWord = 0;
  f.ShowWord(0);
  // The fixture's Shuffle counts on by 13 with each call (20, 33, 46), so a board mixed afresh
  // would draw other numbers. An equal order means the word's first layout was kept.
  EXPECT_EQ(BoardLetters(), board);
  EXPECT_EQ(State().slots[0]->current, L'l');
  EXPECT_EQ(f.Tiles().answers[0].image->Bitmap(), State().slots[0]->letterBitmap.get());
  EXPECT_EQ(State().slots[1]->current, L'o');
  EXPECT_EQ(f.Tiles().answers[1].image->Bitmap(), State().slots[1]->wrongBitmap.get());
  // Slots 0 and 1 are filled, the wrong letter included, so the first empty slot is 2.
  EXPECT_EQ(State().cursor, 2);
}

TEST_F(Window, WordScreenScreenshotsAtBothSizes) {
  for (const auto& [w, h] : {std::pair{1280, 1024}, std::pair{1024, 768}}) {
    settings->shownItems.clear();
    settings->hintStartBox->SetItemIndex(1);
    Word(1, L"żółw morski");
    TPoForm& f = Show(w, h);
    // The start hint has already given ż, so ó goes into the second slot and is right, while k
    // lands in the third, where ł is wanted. The picture thus shows a given, a right and a wrong
    // letter together.
    Click(Tile(L'ó'));
    Click(Tile(L'k'));  // a wrong letter
    Shot("word-" + std::to_string(w));
    // Every tile inside its panel.
    for (const TPoAnswerTile& answer : f.Tiles().answers) {
      const CGraphicImage* t = answer.image;
      EXPECT_GE(t->Left(), 0);
      EXPECT_LE(t->Left() + t->Width(), f.Tiles().answerPanel->Width()) << w;
      EXPECT_LE(t->Top() + t->Height(), f.Tiles().answerPanel->Height()) << w;
    }
    EXPECT_LE(f.Tiles().boardPanel->Top() + f.Tiles().boardPanel->Height(), f.Parts().contentGroup->Height()) << w;
    // The window goes before the next pass changes the module's screen and replaces the host's
    // skin. f refers to nothing from here on.
    form.reset();
  }
}

// A skin picture that cannot be read: the run start refuses with the
// resource error and the file it could not read.
TEST_F(Window, AMissingSkinPictureIsNamedWhenARunStarts) {
  // Sets the module's screen and the settings' skin while the files can still be found; its window
  // is replaced below.
  Make();
  const std::filesystem::path installed = std::filesystem::current_path();
  rivo::test::TempDir empty;
  // The variable and the current folder both point to the empty folder, so neither leads to the
  // installed skin.
  setenv("RIVO_HOME", empty.Path().c_str(), 1);
  std::filesystem::current_path(empty.Path());
  form = std::make_unique<TPoForm>(nullptr, CaptionModule().screen, CaptionModule().drawing);
  // A failed load does not throw here. The window stays unbuilt and keeps the error until Start
  // reports it.
  form->LoadScreen();
  // Both are put back before the checks, so Start runs with the skin files in reach again and the
  // message must come from the earlier failure.
  setenv("RIVO_HOME", installed.c_str(), 1);
  std::filesystem::current_path(installed);
  EXPECT_FALSE(form->ScreenBuilt());
  std::vector<UnicodeString> shown;
  // Ask takes the place of the message box: it records caption and text joined by a bar and
  // answers 1 at once.
  form->Ask = [&](const UnicodeString& caption, const UnicodeString& text, int32_t) {
    shown.push_back(caption + L"|" + text);
    return 1;
  };
  form->Start(nullptr, settings.get());
  ASSERT_EQ(shown.size(), 1u);
  const std::wstring text = shown[0];
  // Only the beginning is compared, up to the folder, because the name of the unreadable file
  // follows it. The system's reason is looked for separately below.
  EXPECT_TRUE(text.starts_with(L"Błąd zasobów|Błąd zasobów, przeinstaluj aplikacje\nNie można otworzyć pliku \"" +
                               platform::PathToWide(empty.Path())))
      << platform::WideToUtf8(text);
  EXPECT_NE(text.find(L"Nie ma takiego pliku ani folderu"), std::wstring::npos) << platform::WideToUtf8(text);
}

TEST_F(Window, TheFixedScreenAtBothSizes) {
  const struct {
    int w, h;
    TRect work;
    int gap;
  } cases[] = {{1280, 1024, TRect{19, 76, 19 + 1244, 76 + 930}, 10}, {1024, 768, TRect{15, 57, 15 + 995, 57 + 697}, 8}};
  // The smaller screen's numbers are the larger one's times 0.8 across and 0.75 down, fractions
  // dropped: 19 × 0.8 = 15.2 gives 15, 1244 × 0.8 = 995.2 gives 995, 930 × 0.75 = 697.5 gives 697,
  // and the gap of 10 becomes 8.
  for (const auto& c : cases) {
    settings->shownItems.clear();
    Word(1, L"kot");
    TPoForm& f = Show(c.w, c.h);
    EXPECT_EQ(f.GapX(), c.gap);
    EXPECT_EQ(f.Parts().contentGroup->Left(), c.work.Left);
    EXPECT_EQ(f.Parts().contentGroup->Top(), c.work.Top);
    EXPECT_EQ(f.Parts().contentGroup->Width(), c.work.Width());
    EXPECT_EQ(f.Parts().contentGroup->Height(), c.work.Height());
    // The top row ends gapX left of the work area's edge, gapX apart.
    EXPECT_EQ(f.Parts().exitButton->Left() + f.Parts().exitButton->Width(), c.work.Right - c.gap);
    EXPECT_EQ(f.Parts().nextButton->Left() + f.Parts().nextButton->Width(), f.Parts().exitButton->Left() - c.gap);
    EXPECT_EQ(f.Parts().helpButton->Left() + f.Parts().helpButton->Width(), f.Parts().resultsButton->Left() - c.gap);
    EXPECT_EQ(f.Parts().exitButton->Top(), c.gap);
    EXPECT_FALSE(f.Parts().scanButton->Visible());
    EXPECT_TRUE(f.ScreenBuilt());
    // Each legend spans the work area, its labels inside it.
    for (CGraphicImage* legend : {f.Parts().exerciseLegend, f.Parts().testLegendOpen, f.Parts().testLegendClosed}) {
      EXPECT_EQ(legend->Width(), c.work.Width());
      for (int i = 0; i < legend->ChildCount(); ++i) {
        const CGraphicComponent* part = legend->Child(i);
        // A child's position counts from its legend's own corner, so 0 and the legend's width are
        // the limits.
        EXPECT_GE(part->Left(), 0);
        EXPECT_LE(part->Left() + part->Width(), legend->Width()) << c.w;
        EXPECT_LE(part->Top() + part->Height(), legend->Height()) << c.w;
      }
    }
    EXPECT_EQ(f.Parts().messageStyles.size(), 8u);
    EXPECT_EQ(f.Parts().messageStyles[7], L"msg.label.napis8");
    form.reset();
  }
}

TEST_F(Window, TheSoundViewPlaysWhileThePointerIsOnIt) {
  // The word's file has no length of its own on the clock, so the default applies. No time runs in
  // this test, so only leaving the view can stop the sound.
  sound.defaultMs = 1500;
  Word(1, L"kot", 4);
  TPoForm& f = Show();
  ASSERT_EQ(f.CurrentMediaKind(), plugin::kMediaSound);
  // The cast to an image holds only because the kind was asserted to be sound just before.
  auto* view = static_cast<CGraphicImage*>(f.Tiles().mediaView);
  EXPECT_EQ(view->Bitmap(), f.Skin()->speaker.get());
  view->OnMouseEnter(view);
  EXPECT_EQ(view->Bitmap(), f.Skin()->speakerPlaying.get());
  ASSERT_EQ(sound.started.size(), 1u);
  EXPECT_TRUE(sound.Playing());
  view->OnMouseLeave(view);
  EXPECT_EQ(view->Bitmap(), f.Skin()->speaker.get());
  EXPECT_FALSE(sound.Playing());
  // While the enlarged view is up the pointer does nothing.
  f.SetMediaBusy(true);
  view->OnMouseEnter(view);
  // Still the one start from the first visit of the pointer.
  EXPECT_EQ(sound.started.size(), 1u);
}

TEST_F(Window, ALetterPicturesWordAndATextWordShowTheirViews) {
  // Type 9 gives the view made of letter pictures and type 13 the text view.
  Word(1, L"kot", 9);
  Word(2, L"kot", 13);
  TPoForm& f = Show();
  ASSERT_EQ(f.CurrentMediaKind(), plugin::kMediaLetters);
  ASSERT_NE(f.Tiles().mediaView, nullptr);
  EXPECT_NE(static_cast<CGraphicImage*>(f.Tiles().mediaView)->Bitmap(), nullptr);
  EXPECT_LE(f.Tiles().mediaFrame->Left() + f.Tiles().mediaFrame->Width(), f.Parts().contentGroup->Width());
  f.ClearWordScreen();
  f.Run().currentWord = 1;
  f.ShowWord(1);
  ASSERT_EQ(f.CurrentMediaKind(), plugin::kMediaText);
  EXPECT_EQ(f.Tiles().answerPanel->Height(), 335) << "a text word's answer panel is taller";
  // The label stays inside its frame.
  EXPECT_GE(f.Tiles().mediaView->Left(), 0);
  EXPECT_LE(f.Tiles().mediaView->Left() + f.Tiles().mediaView->Width(), f.Tiles().mediaFrame->Width());
  Shot("text-word-1280");
}

TEST_F(Window, ArrangingBoardScreenshot) {
  settings->arrangingRadio->SetChecked(1);
  settings->printedCapitalsRadio->SetChecked(1);
  Word(1, L"hipopotamek");
  TPoForm& f = Show();
  // The screenshot is taken between enter and leave, so that it shows tile 2 with frame 1 among
  // tiles with the plain frame 0.
  f.Tiles().board[2].image->OnMouseEnter(f.Tiles().board[2].image);  // the hover frame
  EXPECT_EQ(f.Tiles().board[2].image->OverlayBitmap(), f.Tiles().boardTileBitmaps[1].get());
  Shot("arranging-1280");
  f.Tiles().board[2].image->OnMouseLeave(f.Tiles().board[2].image);
  EXPECT_EQ(f.Tiles().board[2].image->OverlayBitmap(), f.Tiles().boardTileBitmaps[0].get());
}

}  // namespace
}  // namespace rivo::test
