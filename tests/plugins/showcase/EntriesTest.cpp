// The show's entries and moves: how a word's checked items make its
// entries, the previous and next moves over words, the ends, and the words
// without any checked item passed over (an empty show keeps only exit).
#include "plugins/showcase/PokazBitmaps.h"
#include "shared/ui/GraphicButton.h"
#include "tests/plugins/showcase/ShowcaseFixture.h"

namespace rivo::test {
namespace {

using Entries = ShowTest;

// Entry k collects the k-th checked item of every type, so the type with the most checked items
// sets the number of entries. Here three items of type 1 give three entries, while the single
// photo, caption and narrator all land in entry 0 and stay null in later ones.
TEST_F(Entries, TheKthCheckedItemOfEachTypeMakesTheKthEntry) {
  CSlowoExtended* w = Word(1, {1, 1, 1, 2, 13, 4});
  CSlowoExtended* other = Word(2, {1});
  // An item not checked, and one checked only for the other word.
  CMultimediaExtended* unchecked = library->Media(150, 2, L"x.+jpg");
  // Were this unchecked type 2 item counted, entry 1 would get a photo; the null check on it below
  // guards that.
  library->Link(w, unchecked);
  CMultimediaExtended* foreign = library->Media(151, 11, L"y.+jpg");
  library->Link(w, foreign);
  // Linked to both words but checked for the second alone: the check mark belongs to a pair of
  // item and word, not to the item.
  library->Link(other, foreign);
  foreign->SetChecked(1, other);
  TPForm& f = Form();
  f.BindParams(settings.get());
  ASSERT_EQ(f.FillEntries(0), 1);
  ASSERT_EQ(f.Entries().size(), 3u);
  EXPECT_EQ(f.Entries()[0].picture->idMultimedia.AsInteger(), 100);
  EXPECT_EQ(f.Entries()[0].photo->idMultimedia.AsInteger(), 103);
  EXPECT_NE(f.Entries()[0].caption, nullptr);
  EXPECT_NE(f.Entries()[0].narrator, nullptr);
  EXPECT_EQ(f.Entries()[0].narratorSpeaker, f.Skin()->narratorSpeaker.get());
  EXPECT_EQ(f.Entries()[1].picture->idMultimedia.AsInteger(), 101);
  EXPECT_EQ(f.Entries()[1].photo, nullptr);
  EXPECT_EQ(f.Entries()[2].picture->idMultimedia.AsInteger(), 102);
  for (const CShowingMultimedia& e : f.Entries()) {
    EXPECT_EQ(e.word, w);
    EXPECT_EQ(e.extraPicture, nullptr);
  }
  // Two words have the indices 0 and 1, so 2 is the first one out of range.
  EXPECT_EQ(f.FillEntries(2), -1);
  EXPECT_EQ(f.Entries().size(), 3u) << "an index past the words changes nothing";
}

TEST_F(Entries, CountsAreTakenOnceAndUnlistedTypesStillMakeAnEntry) {
  Word(1, {7, 8});
  TPForm& f = Form();
  f.BindParams(settings.get());
  f.FillEntries(0);
  ASSERT_EQ(f.Entries().size(), 1u);
  CShowingMultimedia e = f.Entries()[0];
  EXPECT_EQ(e.CountVisuals(), 0);
  EXPECT_EQ(e.CountVideos(), 0);
  // Pointers set after the fill leave both counts at 0, because they are not worked out from the
  // pointers on each call.
  e.picture = e.type7;
  e.scene = e.type8;
  EXPECT_EQ(e.CountVisuals(), 0);
  EXPECT_EQ(e.CountVideos(), 0);
}

TEST_F(Entries, MovesGoOverWordsAndStopAtTheEnds) {
  Manual();
  Word(1, {1, 1});
  Word(2, {});  // no checked item: passed over
  Word(3, {2, 2, 2});
  Word(4, {1});
  TPForm& f = Launch();
  EXPECT_FALSE(f.PreviousButton()->Enabled());
  EXPECT_TRUE(f.NextButton()->Enabled());
  // Called directly, past the disabled button: the move itself has to stop at the first entry.
  f.PreviousEntry();
  EXPECT_EQ(f.WordIndex(), 0);
  EXPECT_EQ(f.EntryIndex(), 0);
  f.NextEntry();
  f.NextEntry();
  EXPECT_EQ(f.WordIndex(), 2) << "the word without items is passed over";
  EXPECT_EQ(f.EntryIndex(), 0);
  f.PreviousEntry();
  EXPECT_EQ(f.WordIndex(), 0);
  EXPECT_EQ(f.EntryIndex(), 1) << "previous from a first entry goes to the last of the word before";
  // From word 0, entry 1, four moves reach word 2's entries 0, 1 and 2 and then word 3; the fifth
  // finds nothing further and must change nothing.
  for (int i = 0; i < 5; ++i) f.NextEntry();
  EXPECT_EQ(f.WordIndex(), 3);
  EXPECT_FALSE(f.NextButton()->Enabled());
  EXPECT_TRUE(f.PreviousButton()->Enabled());
  f.NextEntry();
  EXPECT_EQ(f.WordIndex(), 3);
  EXPECT_EQ(f.Entries().size(), 1u);
}

TEST_F(Entries, AShowWithoutAnyEntryKeepsOnlyTheExitButton) {
  Word(1, {});
  Word(2, {});
  TPForm& f = Launch();
  EXPECT_TRUE(f.Entries().empty());
  // Null is the answer for an empty show, so callers must check it.
  EXPECT_EQ(f.CurrentEntry(), nullptr);
  EXPECT_FALSE(f.PreviousButton()->Enabled());
  EXPECT_FALSE(f.NextButton()->Enabled());
  EXPECT_TRUE(f.ExitButton()->Enabled());
  EXPECT_FALSE(f.CaptionLabel()->Visible());
  Run(100);  // the automatic timer finds nothing to show and stops
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(f.ShowTimer().Enabled());
  f.NextEntry();
  f.PreviousEntry();
  EXPECT_EQ(f.WordIndex(), 0);
}

TEST_F(Entries, TheShowStartsAtTheFirstWordWithAnEntry) {
  Manual();
  Word(1, {});
  Word(2, {1});
  TPForm& f = Launch();
  EXPECT_EQ(f.WordIndex(), 1);
  // Word 0 lies before this one but has no entry, so the buttons must follow reachable entries
  // rather than word indices.
  EXPECT_FALSE(f.PreviousButton()->Enabled());
  EXPECT_FALSE(f.NextButton()->Enabled());
  EXPECT_TRUE(f.Pictures()[TPForm::kPicture]->Visible());
}

}  // namespace
}  // namespace rivo::test
