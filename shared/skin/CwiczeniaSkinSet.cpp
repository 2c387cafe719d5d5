// The question-and-answer exercise's skin files.
#include "shared/skin/CwiczeniaSkinSet.h"

#include <algorithm>

namespace {

// Keeps the exercise's picture files in one constant table sorted into groups, and lends out
// either the whole table or the run of one group. Entries carry no slot number, so a picture is
// known only by its group and its place within it. That place has to match the header's enums, and
// a group's entries must stay next to each other for the group lookup to find them all.
constexpr SkinFile Pair(SkinFolder folder, const wchar_t* stem) {
  return {folder, stem, SkinMarker::kUnderscore, SkinExtension::kEncodedBmp};
}
constexpr SkinFile Jpeg(SkinFolder folder, const wchar_t* stem) {
  return {folder, stem, SkinMarker::kSingle, SkinExtension::kEncodedJpg};
}

// Emits the states in the order normal, over, pressed, disabled, so state s of button b is entry 4
// b + s of the group. The pressed help button is 4 * 3 + 2 = 14.
#define CW_BUTTON(name)                                             \
  {CwSkinGroup::kButton, Pair(SkinFolder::kPCw, name L"_n")},       \
      {CwSkinGroup::kButton, Pair(SkinFolder::kPCw, name L"_o")},   \
      {CwSkinGroup::kButton, Pair(SkinFolder::kPCw, name L"_p")}, { \
    CwSkinGroup::kButton, Pair(SkinFolder::kPCw, name L"_d")        \
  }
#define CW_ENTRY(group, folder, name) \
  { CwSkinGroup::group, Pair(SkinFolder::folder, name) }

// Moving a line within a group changes which picture its enum value selects.
const CwiczeniaSkinEntry kSet[] = {
    CW_BUTTON(L"bExit"),
    CW_BUTTON(L"bNext"),
    CW_BUTTON(L"bPrv"),
    CW_BUTTON(L"bHelp"),
    CW_BUTTON(L"bResults"),
    CW_BUTTON(L"bEndTest"),
    CW_BUTTON(L"bStartSkan"),
    CW_ENTRY(kMark, kPCw, L"correctAnswer"),
    CW_ENTRY(kMark, kPCw, L"wrongAnswer"),
    CW_ENTRY(kMark, kPCw, L"almostCorrectAnswer"),
    CW_ENTRY(kMark, kPCw, L"noAnswer"),
    CW_ENTRY(kSpeaker, kPCw, L"glosnikb.150"),
    CW_ENTRY(kSpeaker, kPCw, L"glosnikg.150"),
    CW_ENTRY(kSpeaker, kPCw, L"glosniklb.150"),
    CW_ENTRY(kSpeaker, kPCw, L"glosniknb.150"),
    CW_ENTRY(kSpeaker, kPCw, L"glosniko.150"),
    CW_ENTRY(kSpeaker, kPCw, L"glosnikr.150"),
    CW_ENTRY(kTray, kFixedPCw, L"tackab"),
    CW_ENTRY(kTray, kFixedPCw, L"tackag"),
    CW_ENTRY(kTray, kFixedPCw, L"tackagr"),
    CW_ENTRY(kTray, kFixedPCw, L"tackalb"),
    CW_ENTRY(kTray, kFixedPCw, L"tackanb"),
    CW_ENTRY(kTray, kFixedPCw, L"tackao"),
    CW_ENTRY(kTray, kFixedPCw, L"tackar"),
    CW_ENTRY(kFramedTray, kFixedPCw, L"tackabordergr"),
    CW_ENTRY(kFramedTray, kFixedPCw, L"tackaborderb"),
    CW_ENTRY(kFrame, kFixedPCw, L"borderGreen"),
    CW_ENTRY(kFrame, kFixedPCw, L"borderGrey"),
    CW_ENTRY(kFrame, kFixedPCw, L"borderNavyBlue"),
    CW_ENTRY(kFrame, kFixedPCw, L"borderOrange"),
    CW_ENTRY(kFrame, kFixedPCw, L"borderRed"),
    {CwSkinGroup::kSlider, Jpeg(SkinFolder::kFixedPCw, L"suwak1")},
    {CwSkinGroup::kSlider, Jpeg(SkinFolder::kFixedPCw, L"suwak2")},
    {CwSkinGroup::kSlider, Jpeg(SkinFolder::kFixedPCw, L"suwak3")},
    {CwSkinGroup::kBackground, Jpeg(SkinFolder::kPCwFull, L"tlo")},
    {CwSkinGroup::kPraise, kSmileFaceFile},
    {CwSkinGroup::kPraise, kSadFaceFile},
};

#undef CW_BUTTON
#undef CW_ENTRY

}  // namespace

std::span<const CwiczeniaSkinEntry> CwiczeniaSkinSet() { return kSet; }

// Cuts the group out as a view into the table, without copying. For kMark the 28 button entries
// are passed over and the span covers entries 28 to 31.
std::span<const CwiczeniaSkinEntry> CwiczeniaSkinGroup(CwSkinGroup group) {
  const auto* first =
      std::find_if(std::begin(kSet), std::end(kSet), [group](const CwiczeniaSkinEntry& e) { return e.group == group; });
  // Stops at the first entry of another group, so entries of the same group placed further down
  // would be left out.
  const auto* last =
      std::find_if(first, std::end(kSet), [group](const CwiczeniaSkinEntry& e) { return e.group != group; });
  // A group without entries leaves both pointers at the table's end, which gives an empty span.
  return {first, last};
}
