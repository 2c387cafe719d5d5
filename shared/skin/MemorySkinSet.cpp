// The memory game's skin files.
#include "shared/skin/MemorySkinSet.h"

namespace {

// Lists the memory game's picture files in a constant table, each with its slot number, and lends
// the table out as a span. Buttons take four consecutive slots each, written by one macro line.
constexpr SkinFile Pair(SkinFolder folder, const wchar_t* stem) {
  return {folder, stem, SkinMarker::kUnderscore, SkinExtension::kEncodedBmp};
}
constexpr SkinFile Jpeg(SkinFolder folder, const wchar_t* stem) {
  return {folder, stem, SkinMarker::kSingle, SkinExtension::kEncodedJpg};
}

// Button slots advance in steps of four: bStart at 14 fills 14 to 17, so the next button begins at
// 18.
#define MEMORY_BUTTON(slot, name)                                                    \
  {slot, Pair(SkinFolder::kPMem, name L"_n")}, {slot + 1, Pair(SkinFolder::kPMem, name L"_o")}, \
      {slot + 2, Pair(SkinFolder::kPMem, name L"_p")}, {slot + 3, Pair(SkinFolder::kPMem, name L"_d")}

// Slots 37 to 40 and 43 to 46 have no entry, so position and slot part ways after 36: entry 37
// holds slot 41. Read the slot from the entry instead of using its index.
const MemorySkinEntry kSet[] = {
    {0, Jpeg(SkinFolder::kPMemFull, L"tlo")},
    {1, Jpeg(SkinFolder::kFixedPMem, L"unavailableImage")},
    MEMORY_BUTTON(2, L"bExit"),
    MEMORY_BUTTON(6, L"bPrv"),
    MEMORY_BUTTON(10, L"bNext"),
    MEMORY_BUTTON(14, L"bStart"),
    MEMORY_BUTTON(18, L"bStop"),
    MEMORY_BUTTON(22, L"bPause"),
    MEMORY_BUTTON(26, L"bHelp"),
    MEMORY_BUTTON(30, L"bStartSkan"),
    {34, Jpeg(SkinFolder::kFixedPMem, L"backCard")},
    {35, Jpeg(SkinFolder::kFixedPMem, L"soundCard")},
    {36, {SkinFolder::kFixedPMem, L"maskCard", SkinMarker::kSingle, SkinExtension::kEncodedBmp}},
    {41, Pair(SkinFolder::kFixedPImages, L"tackab")},
    {42, Pair(SkinFolder::kFixedPMem, L"tloEdit")},
    {47, Pair(SkinFolder::kPMem, L"lBledy")},
    {48, Pair(SkinFolder::kPMem, L"lCzasGry")},
    {49, Pair(SkinFolder::kPMem, L"lMin")},
    {50, Pair(SkinFolder::kPMem, L"lPunkty")},
    {51, Pair(SkinFolder::kPMem, L"lS")},
    {52, Pair(SkinFolder::kPMem, L"lWyniki")},
    {53, Pair(SkinFolder::kFixedMain, L"usmiech_g")},
    {54, Pair(SkinFolder::kFixedMain, L"usmiech_b")},
};

#undef MEMORY_BUTTON

}  // namespace

std::span<const MemorySkinEntry> MemorySkinSet() { return kSet; }
