// The timed show's skin files.
#include "shared/skin/PokazSkinSet.h"

namespace {

// Ties the timed show's picture slots to their files in a constant table and lends it out as a
// span. Fourteen button sets of four states make up the bulk of it, between two opening pictures
// and the grey frame with the speakers.
constexpr SkinFile Pair(SkinFolder folder, const wchar_t* stem) {
  return {folder, stem, SkinMarker::kUnderscore, SkinExtension::kEncodedBmp};
}
constexpr SkinFile Jpeg(SkinFolder folder, const wchar_t* stem) {
  return {folder, stem, SkinMarker::kSingle, SkinExtension::kEncodedJpg};
}

// The set number fixes the slots: set 11, bLektor, takes 2 + 4 * 11 = 46 to 49.
#define POKAZ_BUTTON(set, name)                                                             \
  {kPokazFirstButton + 4 * (set), Pair(SkinFolder::kPPok, name L"_n")},                     \
      {kPokazFirstButton + 4 * (set) + 1, Pair(SkinFolder::kPPok, name L"_o")},             \
      {kPokazFirstButton + 4 * (set) + 2, Pair(SkinFolder::kPPok, name L"_p")},             \
      {kPokazFirstButton + 4 * (set) + 3, Pair(SkinFolder::kPPok, name L"_d")}

// Entries stand in slot order without gaps. Another button set also needs a higher
// kPokazButtonSets, or its slots would run into the grey frame's at 58.
const PokazSkinEntry kSet[] = {
    {kPokazBackground, Jpeg(SkinFolder::kPPokFull, L"tlo")},
    {kPokazUnavailable, Jpeg(SkinFolder::kFixedPPok, L"unavailableImage")},
    POKAZ_BUTTON(0, L"bExit"),
    POKAZ_BUTTON(1, L"bStartSkan"),
    POKAZ_BUTTON(2, L"bPrv"),
    POKAZ_BUTTON(3, L"bNext"),
    POKAZ_BUTTON(4, L"bStart"),
    POKAZ_BUTTON(5, L"bStop"),
    POKAZ_BUTTON(6, L"bPause"),
    POKAZ_BUTTON(7, L"bHelp"),
    POKAZ_BUTTON(8, L"bMiniPlay"),
    POKAZ_BUTTON(9, L"bMiniStop"),
    POKAZ_BUTTON(10, L"bMiniPause"),
    POKAZ_BUTTON(11, L"bLektor"),
    POKAZ_BUTTON(12, L"bOtoczenie"),
    POKAZ_BUTTON(13, L"bOnomatopeja"),
    {kPokazGreyFrame, Pair(SkinFolder::kFixedPPok, L"beGrey")},
    {kPokazNarratorSpeaker, Pair(SkinFolder::kPPok, L"glosnikb_lek")},
    {kPokazSurroundingsSpeaker, Pair(SkinFolder::kPPok, L"glosnikb_oto")},
    {kPokazOnomatopoeiaSpeaker, Pair(SkinFolder::kPPok, L"glosnikb_ono")},
};

#undef POKAZ_BUTTON

}  // namespace

std::span<const PokazSkinEntry> PokazSkinSet() { return kSet; }
