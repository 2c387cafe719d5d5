// The caption exercise's skin files.
#include "shared/skin/PodpisSkinSet.h"

#include "platform/Exception.h"

namespace {

// Holds the caption exercise's picture files in a constant table and offers them in two ways: as a
// span in load order, or one file looked up by its slot. The slot numbers come from the header's
// enums, with each button set taking four in a row. Load order and slot order differ, so the
// lookup searches the table instead of indexing it.
constexpr SkinFile Pair(SkinFolder folder, const wchar_t* stem) {
  return {folder, stem, SkinMarker::kUnderscore, SkinExtension::kEncodedBmp};
}
constexpr SkinFile Jpeg(SkinFolder folder, const wchar_t* stem) {
  return {folder, stem, SkinMarker::kSingle, SkinExtension::kEncodedJpg};
}

// Works out the slots from the button's enum value: kPodHelp is 7, so its states take 2 + 4 * 7 =
// 30 to 33.
#define POD_BUTTON(set, name)                                                             \
  {kPodpisFirstButton + 4 * (set), Pair(SkinFolder::kPPod, name L"_n")},                  \
      {kPodpisFirstButton + 4 * (set) + 1, Pair(SkinFolder::kPPod, name L"_o")},          \
      {kPodpisFirstButton + 4 * (set) + 2, Pair(SkinFolder::kPPod, name L"_p")},          \
      {kPodpisFirstButton + 4 * (set) + 3, Pair(SkinFolder::kPPod, name L"_d")}

// bResults and bEndTest come near the end although their slots, 34 to 41, lie below the tray's 42.
const PodpisSkinEntry kSet[] = {
    {kPodpisBackground, Jpeg(SkinFolder::kPPodFull, L"tlo")},
    {kPodpisEditBackground, Pair(SkinFolder::kFixedPPod, L"tloEdit")},
    POD_BUTTON(kPodExit, L"bExit"),
    POD_BUTTON(kPodPrv, L"bPrv"),
    POD_BUTTON(kPodNext, L"bNext"),
    POD_BUTTON(kPodStartSkan, L"bStartSkan"),
    POD_BUTTON(kPodStart, L"bStart"),
    POD_BUTTON(kPodStop, L"bStop"),
    POD_BUTTON(kPodPause, L"bPause"),
    POD_BUTTON(kPodHelp, L"bHelp"),
    {kPodpisTray, Pair(SkinFolder::kFixedPImages, L"tackab")},
    {kPodpisSpeakerGreen, Pair(SkinFolder::kPPod, L"glosnikg.150")},
    {kPodpisSpeaker, Pair(SkinFolder::kPPod, L"glosnikb.150")},
    {kPodpisSpeakerPlaying, Pair(SkinFolder::kPPod, L"glosniko.150")},
    {kPodpisBorderGrey, Pair(SkinFolder::kPPod, L"borderGrey")},
    {kPodpisBorderOrange, Pair(SkinFolder::kPPod, L"borderOrange")},
    {kPodpisFirstSlider, Jpeg(SkinFolder::kFixedPPod, L"suwak1")},
    {kPodpisFirstSlider + 1, Jpeg(SkinFolder::kFixedPPod, L"suwak2")},
    {kPodpisFirstSlider + 2, Jpeg(SkinFolder::kFixedPPod, L"suwak3")},
    {kPodpisCorrect, Pair(SkinFolder::kPPod, L"correctAnswer")},
    {kPodpisWrong, Pair(SkinFolder::kPPod, L"wrongAnswer")},
    {kPodpisAlmostCorrect, Pair(SkinFolder::kPPod, L"almostCorrectAnswer")},
    {kPodpisNoAnswer, Pair(SkinFolder::kPPod, L"noAnswer")},
    {kPodpisPraiseFrame, Pair(SkinFolder::kFixedPPod, L"tackaborderb")},
    {kPodpisLegendFrame, Pair(SkinFolder::kFixedPPod, L"tackabordergr")},
    {kPodpisAnswerFrame, Pair(SkinFolder::kFixedPPod, L"tackabordergb")},
    POD_BUTTON(kPodResults, L"bResults"),
    POD_BUTTON(kPodEndTest, L"bEndTest"),
    {kPodpisSmile, kSmileFaceFile},
    {kPodpisSad, kSadFaceFile},
};

#undef POD_BUTTON

}  // namespace

std::span<const PodpisSkinEntry> PodpisSkinSet() { return kSet; }

// Returns a reference into the static table, so it stays valid for the whole run.
const SkinFile& PodpisSkinFile(int slot) {
  for (const PodpisSkinEntry& e : kSet)
    if (e.slot == slot) return e.file;
  // Reached only for a slot without an entry; the message carries the number. A new slot in the
  // enum therefore needs a line in the table too.
  throw Exception(L"Brak pliku skórki " + UnicodeString(std::to_wstring(slot)));
}
