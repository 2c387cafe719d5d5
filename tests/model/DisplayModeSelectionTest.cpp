// The selection over a change of display mode: a word's state, its groups,
// the selection list and the selection index follow the items the mode shows,
// and the hidden items keep their checks for when they are shown again.
#include <gtest/gtest.h>

#include "shared/db/DBFExtended.h"
#include "shared/model/GrupaExtended.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "tests/support/LibraryBuilder.h"

namespace {

using rivo::test::IndexEntry;
using rivo::test::MemoryLibrary;

constexpr int32_t kPicture = 1, kSign = 3, kLetters = 9;
const TExcludedMediaTypes kLimited = {3, 9, 10};

// "Zwierzęta" with kot (a picture and letters) and kaczka (a picture and a
// sign-language video), every item checked by ticking the group.
struct Animals {
  MemoryLibrary lib;
  CGrupaExtended* group = lib.Group(1);
  CSlowoExtended* kot = lib.Word(1, L"kot");
  CSlowoExtended* kaczka = lib.Word(2, L"kaczka");
  CMultimediaExtended* kotPicture = lib.Media(11, kPicture);
  CMultimediaExtended* kaczkaPicture = lib.Media(21, kPicture);
  Animals() {
    lib.Link(kot, kotPicture).Link(kot, lib.Media(12, kLetters)).Member(kot, group);
    lib.Link(kaczka, kaczkaPicture).Link(kaczka, lib.Media(22, kSign)).Member(kaczka, group);
    group->SetCheckState(1);
  }
  void Mode(const TExcludedMediaTypes& excluded) { CDBFExtended::RebuildWordMultimediaByType(lib.words, excluded); }
};

TEST(DisplayModeSelection, AWordCountsOnlyTheItemsTheModeShows) {
  Animals a;
  a.Mode(kLimited);
  EXPECT_EQ(a.kot->GetCheckState(), 1);
  // Its one shown item unchecked: kot is unchecked and leaves the selection,
  // though its letters, hidden, keep their check.
  a.kotPicture->SetChecked(0, a.kot);
  EXPECT_EQ(a.kot->GetCheckState(), 0);
  EXPECT_EQ(a.group->GetCheckState(), 2);
  EXPECT_EQ(CSlowoExtended::GetSelectedWords(), std::vector<CSlowoExtended*>{a.kaczka});
  EXPECT_EQ(rivo::test::SelectionIndexEntries(), (std::vector<IndexEntry>{{kPicture, kPicture, 2, 1}}));
  // Shown again, the checked letters make kot partly checked.
  a.Mode({});
  EXPECT_EQ(a.kot->GetCheckState(), 2);
  EXPECT_EQ(a.kaczka->GetCheckState(), 1);
  EXPECT_EQ(CSlowoExtended::GetSelectedWords(), (std::vector<CSlowoExtended*>{a.kaczka, a.kot}));
  EXPECT_EQ(rivo::test::SelectionIndexEntries(),
            (std::vector<IndexEntry>{{kPicture, kPicture, 2, 1}, {kSign, kPicture, 2, 1}, {kSign, kSign, 2, 1},
                                     {kLetters, kLetters, 1, 1}}));
}

TEST(DisplayModeSelection, AGroupStaysInTheTherapistsHandsAfterTheModeComesBack) {
  Animals a;
  a.Mode(kLimited);
  a.kaczkaPicture->SetChecked(0, a.kaczka);
  a.Mode({});
  EXPECT_EQ(a.kaczka->GetCheckState(), 2);
  a.kaczka->SetCheckState(0);
  EXPECT_EQ(a.group->GetCheckState(), 2);
  // The group's clicks go through to every word, and each is seen.
  a.group->SetCheckState(0);
  EXPECT_EQ(a.group->GetCheckState(), 0);
  EXPECT_EQ(a.kot->GetCheckState(), 0);
  EXPECT_TRUE(CSlowoExtended::GetSelectedWords().empty());
  EXPECT_TRUE(rivo::test::SelectionIndexEntries().empty());
  a.group->SetCheckState(1);
  EXPECT_EQ(a.group->GetCheckState(), 1);
  EXPECT_EQ(a.kaczka->GetCheckState(), 1);
  a.group->SetCheckState(0);
  EXPECT_EQ(a.group->GetCheckState(), 0);
  EXPECT_TRUE(rivo::test::SelectionIndexEntries().empty());
}

}  // namespace
