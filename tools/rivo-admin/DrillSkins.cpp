// The drills' own pictures: each drill's skin table drawn by the common
// designs where it can, and the pieces only that drill has (the memory
// cards, the exercise's and the caption window's marks, speakers, trays
// and frames, the show's background and unavailable picture, the
// odd-one-out's tile marks), with the praise faces the drills share.
#include "tools/rivo-admin/DrillSkins.h"

#include <string>

#include "shared/skin/ChooseSkinSet.h"
#include "shared/skin/CwiczeniaSkinSet.h"
#include "shared/skin/MemorySkinSet.h"
#include "shared/skin/PodpisSkinSet.h"
#include "shared/skin/PokazSkinSet.h"
#include "tools/rivo-admin/MediaWriter.h"
#include "tools/rivo-admin/SkinDesigns.h"

namespace admin {

namespace {

// A praise face, written once for the drills that share it.
void WriteFace(MediaWriter& out, const SkinFile& file, bool good, std::set<UnicodeString>& done) {
  const UnicodeString name = SkinFileName(file, L"", L"", false);
  if (!done.insert(name).second) return;
  const Art art = Smiley(good);
  out.Bmp(name, *art.Over(0.f));
  out.Bmp(SkinFileName(file, L"", L"", true), *art.Over(1.f));
}

Rgb ExerciseColour(const std::wstring& stem) {
  // Colour words at the end of the stems: b blue, g green, gr grey, lb
  // light blue, nb navy blue, o orange, r red.
  static const std::pair<const wchar_t*, Rgb> kColours[] = {{L"NavyBlue", {0.10f, 0.18f, 0.45f}},
                                                            {L"Green", kGreen},
                                                            {L"Grey", {0.55f, 0.60f, 0.62f}},
                                                            {L"Orange", kOrange},
                                                            {L"Red", kRed},
                                                            {L"nb", {0.10f, 0.18f, 0.45f}},
                                                            {L"lb", Mix(kBlue, kWhite, 0.45f)},
                                                            {L"gr", {0.55f, 0.60f, 0.62f}},
                                                            {L"b", kBlue},
                                                            {L"g", kGreen},
                                                            {L"o", kOrange},
                                                            {L"r", kRed}};
  std::wstring word = stem;
  if (const size_t dot = word.find(L'.'); dot != std::wstring::npos) word = word.substr(0, dot);
  for (const auto& [suffix, colour] : kColours)
    if (word.ends_with(suffix)) return colour;
  return kBlue;
}

// A mark of the results list: a tick, a cross, a tick over a dash, or a
// question mark, on a round badge.
Art MarkArt(const std::wstring& stem, float scale) {
  const int side = S(40, scale);
  const float f = static_cast<float>(side);
  Art art(side, side);
  const Rgb badge = stem == L"correctAnswer"         ? kGreen
                    : stem == L"wrongAnswer"         ? kRed
                    : stem == L"almostCorrectAnswer" ? kOrange
                                                     : Rgb{0.55f, 0.60f, 0.62f};
  Shadowed(art, 2, 2, f - 3, f - 3, f / 2);
  art.RoundRect(2, 2, f - 3, f - 3, f / 2, badge, 1);
  const float w = f * 0.12f;
  if (stem == L"correctAnswer" || stem == L"almostCorrectAnswer") {
    art.Line(f * 0.27f, f * 0.52f, f * 0.44f, f * 0.70f, w, kWhite, 1);
    art.Line(f * 0.44f, f * 0.70f, f * 0.74f, f * 0.30f, w, kWhite, 1);
    if (stem == L"almostCorrectAnswer") art.Line(f * 0.30f, f * 0.84f, f * 0.70f, f * 0.84f, w * 0.7f, kWhite, 1);
  } else if (stem == L"wrongAnswer") {
    art.Line(f * 0.32f, f * 0.32f, f * 0.68f, f * 0.68f, w, kWhite, 1);
    art.Line(f * 0.68f, f * 0.32f, f * 0.32f, f * 0.68f, w, kWhite, 1);
  } else {
    art.Text(L"?", f / 2, f / 2, static_cast<int>(f * 0.65f), true, kWhite, 1);
  }
  return art;
}

// A speaker in the stem's colour, 150 design pixels square.
Art SpeakerArt(const std::wstring& stem, float scale) {
  const int side = S(150, scale);
  const float f = static_cast<float>(side);
  Art art(side, side);
  const Rgb c = ExerciseColour(stem);
  Shadowed(art, f * 0.05f, f * 0.05f, f * 0.95f, f * 0.95f, f * 0.2f);
  art.RoundRect(f * 0.05f, f * 0.05f, f * 0.95f, f * 0.95f, f * 0.2f, c, 1);
  art.RoundRect(f * 0.22f, f * 0.38f, f * 0.40f, f * 0.62f, f * 0.03f, kWhite, 1);
  for (int i = 0; i < 6; ++i) {  // the cone, widening to the right
    const float x = f * (0.40f + 0.035f * static_cast<float>(i));
    art.Line(x, f * (0.38f - 0.035f * static_cast<float>(i)), x, f * (0.62f + 0.035f * static_cast<float>(i)),
             f * 0.04f, kWhite, 1);
  }
  for (int i = 0; i < 3; ++i) {  // sound waves
    const float x = f * (0.68f + 0.08f * static_cast<float>(i));
    const float h = f * (0.10f + 0.06f * static_cast<float>(i));
    art.Line(x, f * 0.5f - h, x, f * 0.5f + h, f * 0.035f, kWhite, 1);
  }
  return art;
}

// A frame of a picture: a rim in the stem's colour around a clear centre,
// 41 square so that the insets 14, 14, 27, 27 cut it into equal corners.
Art BorderArt(const std::wstring& stem) {
  Art art(41, 41);
  const Rgb c = ExerciseColour(stem);
  art.RoundRect(1, 1, 40, 8, 3, c, 1);
  art.RoundRect(1, 33, 40, 40, 3, c, 1);
  art.RoundRect(1, 1, 8, 40, 3, c, 1);
  art.RoundRect(33, 1, 40, 40, 3, c, 1);
  return art;
}

// A letter tile's frame for the caption window: a rim of `rim` pixels round
// a clear centre, as large as the class's insets cut into equal corners
// (16, 16, 27, 27 at 1280; 12, 12, 21, 20 at 1024), so the rim stays inside
// the tile's border.
Art CaptionBorderArt(const std::wstring& stem, const wchar_t* prefix) {
  const bool small = std::wstring(prefix) == L"1024_";
  const int w = small ? 33 : 43, h = small ? 32 : 43;
  const float rim = small ? 5.f : 6.f;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  Art art(w, h);
  const Rgb c = ExerciseColour(stem);
  art.RoundRect(1, 1, fw - 1, 1 + rim, 3, c, 1);
  art.RoundRect(1, fh - 1 - rim, fw - 1, fh - 1, 3, c, 1);
  art.RoundRect(1, 1, 1 + rim, fh - 1, 3, c, 1);
  art.RoundRect(fw - 1 - rim, 1, fw - 1, fh - 1, 3, c, 1);
  return art;
}

// The memory game's pictures: the table's pairs by their designs, and the
// pieces only the game has (background, card back, sound face, card mask).
void WriteMemorySkin(MediaWriter& out, std::set<UnicodeString>& done) {
  for (const MemorySkinEntry& e : MemorySkinSet()) {
    const std::wstring stem = e.file.stem;
    if (stem == L"tlo") {
      WriteClassBackgrounds(out, e.file);
      continue;
    }
    const UnicodeString name = SkinFileName(e.file, L"", L"", false);
    if (stem == L"maskCard" || stem == L"backCard" || stem == L"soundCard" || stem == L"unavailableImage") {
      Art art(kMemoryCardWidth, kMemoryCardHeight);
      const float w = static_cast<float>(kMemoryCardWidth), h = static_cast<float>(kMemoryCardHeight);
      if (stem == L"maskCard") {
        // White card shape on black: the alpha of every shown card.
        art.RoundRect(2, 2, w - 2, h - 2, 18, kWhite, 1);
        out.Bmp(name, *art.Over(0.f));
        continue;
      }
      if (stem == L"backCard") {
        art.RoundRect(0, 0, w, h, 18, kBlue, 1);
        art.RoundRect(12, 12, w - 12, h - 12, 12, Mix(kBlue, kWhite, 0.35f), 1);
        art.Text(L"?", w / 2, h / 2, 90, true, kWhite, 1);
      } else if (stem == L"soundCard") {
        art.RoundRect(0, 0, w, h, 18, kPaper, 1);
        art.RoundRect(70, 55, 95, 95, 4, kInk, 1);
        for (int i = 0; i < 3; ++i)
          art.Line(110.f + 14.f * static_cast<float>(i), 50.f - 6.f * static_cast<float>(i),
                   110.f + 14.f * static_cast<float>(i), 100.f + 6.f * static_cast<float>(i), 6, kOrange, 1);
      } else {
        art.RoundRect(0, 0, w, h, 18, Rgb{0.8f, 0.8f, 0.8f}, 1);
        art.Line(60, 40, 140, 110, 10, kRed, 1);
        art.Line(140, 40, 60, 110, 10, kRed, 1);
      }
      out.Jpeg(name, *art.Over(1.f));
      continue;
    }
    if (stem == L"usmiech_g" || stem == L"usmiech_b") {
      WriteFace(out, e.file, stem == L"usmiech_g", done);
      continue;
    }
    WritePicture(out, e.file, done);
  }
}

// The exercise's pictures: the table's buttons by the common button design
// and its own marks, speakers, trays, frames, scroll bar, background and
// praise faces.
void WriteExerciseSkin(MediaWriter& out, std::set<UnicodeString>& done) {
  for (const CwiczeniaSkinEntry& e : CwiczeniaSkinSet()) {
    const std::wstring stem = e.file.stem;
    switch (e.group) {
      case CwSkinGroup::kButton:
        WritePicture(out, e.file, done);
        break;
      case CwSkinGroup::kMark:
      case CwSkinGroup::kSpeaker:
        for (const wchar_t* prefix : {L"1024_", L"1280_"}) {
          const Art art = e.group == CwSkinGroup::kMark ? MarkArt(stem, PrefixScale(prefix))
                                                        : SpeakerArt(stem, PrefixScale(prefix));
          out.Bmp(SkinFileName(e.file, prefix, L"", false), *art.Over(0.f));
          out.Bmp(SkinFileName(e.file, prefix, L"", true), *art.Over(1.f));
        }
        break;
      case CwSkinGroup::kTray:
      case CwSkinGroup::kFramedTray:
      case CwSkinGroup::kFrame: {
        const Art art = e.group == CwSkinGroup::kFrame        ? BorderArt(stem)
                        : e.group == CwSkinGroup::kFramedTray ? Frame(41, 41, 10, ExerciseColour(stem), 1.f)
                                                              : Frame(41, 41, 10, ExerciseColour(stem), 0.45f);
        out.Bmp(SkinFileName(e.file, L"", L"", false), *art.Over(0.f));
        out.Bmp(SkinFileName(e.file, L"", L"", true), *art.Over(1.f));
        break;
      }
      case CwSkinGroup::kSlider:
        out.Jpeg(SkinFileName(e.file, L"", L"", false), *ScrollPiece(stem).Over(1.f));
        break;
      case CwSkinGroup::kBackground:
        WriteClassBackgrounds(out, e.file);
        break;
      case CwSkinGroup::kPraise:
        WriteFace(out, e.file, stem == L"usmiech_g", done);
        break;
    }
  }
}

// The show's pictures: its table's pairs by their designs, and the two
// JPEGs only the show has (the background in every class, the unavailable
// picture).
void WritePokazSkin(MediaWriter& out, std::set<UnicodeString>& done) {
  for (const PokazSkinEntry& e : PokazSkinSet()) {
    if (e.slot == kPokazBackground) {
      WriteClassBackgrounds(out, e.file);
      continue;
    }
    if (e.slot == kPokazUnavailable) {
      Art art(kMemoryCardWidth, kMemoryCardHeight);
      art.RoundRect(0, 0, kMemoryCardWidth, kMemoryCardHeight, 18, Rgb{0.8f, 0.8f, 0.8f}, 1);
      art.Line(60, 40, 140, 110, 10, kRed, 1);
      art.Line(140, 40, 60, 110, 10, kRed, 1);
      out.Jpeg(SkinFileName(e.file, L"", L"", false), *art.Over(1.f));
      continue;
    }
    WritePicture(out, e.file, done);
  }
}

// The odd-one-out exercise's pictures: the table's pairs by their designs
// and the pieces only this exercise has, at the memory card's size (the
// exercise fits them to its tiles): the hover, correct and wrong marks, a
// rim with a clear centre, and the marked tile mask, which keeps the rim.
// The background, the sound face and the tile mask are the memory game's.
void WriteChooseSkin(MediaWriter& out, std::set<UnicodeString>& done) {
  const float w = static_cast<float>(kMemoryCardWidth), h = static_cast<float>(kMemoryCardHeight);
  for (const ChooseSkinEntry& e : ChooseSkinSet()) {
    const std::wstring stem = e.file.stem;
    const UnicodeString name = SkinFileName(e.file, L"", L"", false);
    if (stem == L"borderCard" || stem == L"greenBorderCard" || stem == L"redBorderCard") {
      if (!done.insert(name).second) continue;
      const Rgb rim = stem == L"greenBorderCard" ? kGreen : stem == L"redBorderCard" ? kRed : kOrange;
      Art art(kMemoryCardWidth, kMemoryCardHeight);
      const float m = 6;
      art.Line(m, m, w - m, m, 10, rim, 1);
      art.Line(w - m, m, w - m, h - m, 10, rim, 1);
      art.Line(w - m, h - m, m, h - m, 10, rim, 1);
      art.Line(m, h - m, m, m, 10, rim, 1);
      out.Bmp(name, *art.Over(0.f));
      out.Bmp(SkinFileName(e.file, L"", L"", true), *art.Over(1.f));
      continue;
    }
    if (stem == L"maskCardBorder") {
      if (!done.insert(name).second) continue;
      Art art(kMemoryCardWidth, kMemoryCardHeight);
      art.RoundRect(0, 0, w, h, 8, kWhite, 1);
      out.Bmp(name, *art.Over(0.f));
      continue;
    }
    if (e.file.marker != SkinMarker::kSingle && stem != L"usmiech_g" && stem != L"usmiech_b")
      WritePicture(out, e.file, done);
  }
}

// The caption exercise's pictures: its table's buttons by the common button
// design with their Polish words, its speakers, marks and tile frames at
// both prefixes, the framed trays, the sliders, the background of every
// class and the praise faces (shared with the other drills).
void WriteCaptionSkin(MediaWriter& out, std::set<UnicodeString>& done) {
  for (const PodpisSkinEntry& e : PodpisSkinSet()) {
    const std::wstring stem = e.file.stem;
    const auto pair = [&](const UnicodeString& prefix, const Art& art) {
      out.Bmp(SkinFileName(e.file, prefix, L"", false), *art.Over(0.f));
      out.Bmp(SkinFileName(e.file, prefix, L"", true), *art.Over(1.f));
    };
    if (e.slot == kPodpisBackground) {
      WriteClassBackgrounds(out, e.file);
    } else if (e.slot >= kPodpisSpeakerGreen && e.slot <= kPodpisSpeakerPlaying) {
      for (const wchar_t* prefix : {L"1024_", L"1280_"}) pair(prefix, SpeakerArt(stem, PrefixScale(prefix)));
    } else if (e.slot >= kPodpisCorrect && e.slot <= kPodpisNoAnswer) {
      for (const wchar_t* prefix : {L"1024_", L"1280_"}) pair(prefix, MarkArt(stem, PrefixScale(prefix)));
    } else if (e.slot == kPodpisBorderGrey || e.slot == kPodpisBorderOrange) {
      for (const wchar_t* prefix : {L"1024_", L"1280_"}) pair(prefix, CaptionBorderArt(stem, prefix));
    } else if (e.slot >= kPodpisPraiseFrame && e.slot <= kPodpisAnswerFrame) {
      const Rgb rim = e.slot == kPodpisPraiseFrame   ? kBlue
                      : e.slot == kPodpisLegendFrame ? Rgb{0.55f, 0.60f, 0.62f}
                                                     : Mix({0.55f, 0.60f, 0.62f}, kBlue, 0.5f);
      pair(L"", Frame(43, 43, 10, rim, 1.f));
    } else if (e.slot >= kPodpisFirstSlider && e.slot < kPodpisCorrect) {
      out.Jpeg(SkinFileName(e.file, L"", L"", false), *ScrollPiece(stem).Over(1.f));
    } else if (e.slot == kPodpisSmile || e.slot == kPodpisSad) {
      WriteFace(out, e.file, e.slot == kPodpisSmile, done);
    } else {
      WritePicture(out, e.file, done);  // "tloEdit", the buttons and the tray
    }
  }
}

}  // namespace

void WriteDrillSkins(MediaWriter& out, std::set<UnicodeString>& done) {
  WriteMemorySkin(out, done);
  WriteExerciseSkin(out, done);
  WritePokazSkin(out, done);
  WriteChooseSkin(out, done);
  WriteCaptionSkin(out, done);
}

}  // namespace admin
