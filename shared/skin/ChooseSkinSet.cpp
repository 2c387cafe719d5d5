// The odd-one-out exercise's skin files.
#include "shared/skin/ChooseSkinSet.h"

namespace {

// Lays out a constant table that ties each picture slot to a folder, stem, marker and extension,
// and lends it out as a span. Small helpers build the file names, and a macro turns one button
// name into four neighbouring entries. The flag in each entry splits the table in two: it is false
// up to the last button and true from the sound card on.
constexpr SkinFile Pair(SkinFolder folder, const wchar_t* stem) {
  return {folder, stem, SkinMarker::kUnderscore, SkinExtension::kEncodedBmp};
}
// Takes the extension from the caller because the single-marker files here come both as JPEG and
// as bitmap.
constexpr SkinFile Single(SkinFolder folder, const wchar_t* stem, SkinExtension extension) {
  return {folder, stem, SkinMarker::kSingle, extension};
}

// The name must be a string literal, since the state suffix is joined to it by literal
// concatenation. The slot has to leave the next three numbers free: kChooseButtons + 4 is 7, so
// bHelp fills 7 to 10.
#define CHOOSE_BUTTON(slot, name)                                                                         \
  {slot, false, Pair(SkinFolder::kPMem, name L"_n")}, {slot + 1, false, Pair(SkinFolder::kPMem, name L"_o")}, \
      {slot + 2, false, Pair(SkinFolder::kPMem, name L"_p")}, {slot + 3, false, Pair(SkinFolder::kPMem, name L"_d")}

// Keep one entry for each slot, in slot order, so that an entry's position equals its slot number.
const ChooseSkinEntry kSet[] = {
    {kChooseBackground, false, Single(SkinFolder::kPMemFull, L"tlo", SkinExtension::kEncodedJpg)},
    {kChooseEditFrame, false, Pair(SkinFolder::kFixedPMem, L"tloEdit")},
    {kChooseBoardFrame, false, Pair(SkinFolder::kFixedPImages, L"tackab")},
    CHOOSE_BUTTON(kChooseButtons, L"bStop"),
    CHOOSE_BUTTON(kChooseButtons + 4, L"bHelp"),
    CHOOSE_BUTTON(kChooseButtons + 8, L"bStartSkan"),
    {kChooseSoundFace, true, Single(SkinFolder::kFixedPMem, L"soundCard", SkinExtension::kEncodedJpg)},
    {kChooseHoverMark, true, Pair(SkinFolder::kFixedPMem, L"borderCard")},
    {kChooseCorrectMark, true, Pair(SkinFolder::kFixedPMem, L"greenBorderCard")},
    {kChooseWrongMark, true, Pair(SkinFolder::kFixedPMem, L"redBorderCard")},
    {kChooseTileMask, true, Single(SkinFolder::kFixedPMem, L"maskCard", SkinExtension::kEncodedBmp)},
    {kChooseMarkedTileMask, true, Single(SkinFolder::kFixedPMem, L"maskCardBorder", SkinExtension::kEncodedBmp)},
    {kChooseCaptions, true, Pair(SkinFolder::kPCho, L"lLiczbaZadan")},
    {kChooseCaptions + 1, true, Pair(SkinFolder::kPMem, L"lPunkty")},
    {kChooseCaptions + 2, true, Pair(SkinFolder::kPMem, L"lBledy")},
    {kChooseCaptions + 3, true, Pair(SkinFolder::kPMem, L"lCzasGry")},
    {kChooseCaptions + 4, true, Pair(SkinFolder::kPMem, L"lMin")},
    {kChooseCaptions + 5, true, Pair(SkinFolder::kPMem, L"lS")},
    {kChooseCaptions + 6, true, Pair(SkinFolder::kPMem, L"lWyniki")},
    {kChooseGoodFace, true, Pair(SkinFolder::kFixedMain, L"usmiech_g")},
    {kChooseBadFace, true, Pair(SkinFolder::kFixedMain, L"usmiech_b")},
};

#undef CHOOSE_BUTTON

}  // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const ChooseSkinEntry> ChooseSkinSet() { return kSet; }
