// The skin's designs: every picture of the skin tables comes from one RGBA
// design, drawn with antialiased rounded shapes, a soft shadow and
// antialiased text (buttons in their four states, labels, frames, hint
// bubbles, check cells, arrows, the about animation, the show's speakers,
// scroll-bar pieces, backgrounds, letter tiles, the praise faces), and is
// written composited over black and over white, the pair from which the
// program derives colour and transparency.
#include "tools/rivo-admin/SkinDesigns.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/MemorySkinSet.h"
#include "tools/rivo-admin/MediaWriter.h"

namespace admin {

namespace {

enum class State { kNormal, kOver, kPressed, kDisabled };

// Splits "bHelp_n" into "bHelp" and its state; false for a stem without one.
bool SplitState(const std::wstring& stem, std::wstring& base, State& state) {
  static const std::pair<const wchar_t*, State> kStates[] = {{L"_pn", State::kPressed}, {L"_po", State::kOver},
                                                             {L"_n", State::kNormal},   {L"_o", State::kOver},
                                                             {L"_p", State::kPressed},  {L"_d", State::kDisabled}};
  for (auto [suffix, s] : kStates) {
    const std::wstring sfx = suffix;
    if (stem.size() > sfx.size() && stem.ends_with(sfx)) {
      base = stem.substr(0, stem.size() - sfx.size());
      state = s;
      if (sfx == L"_pn") state = State::kPressed;
      return true;
    }
  }
  return false;
}

Rgb ButtonColour(const std::wstring& base) {
  if (base == L"bExit" || base.starts_with(L"bDelete") || base == L"bCancel" || base == L"bUsunZaimportowane" ||
      base == L"msgnie" || base == L"bMinus")
    return kRed;
  if (base == L"bStart" || base == L"bSave" || base == L"msgok" || base == L"msgtak" || base == L"bContinue" ||
      base == L"bPlus" || base.starts_with(L"bSkan"))
    return kGreen;
  if (base.starts_with(L"bMini") || base == L"bLektor" || base == L"bOtoczenie" || base == L"bOnomatopeja" ||
      base.starts_with(L"bRoll") || base.starts_with(L"bSl_"))
    return kOrange;
  return kBlue;
}

}  // namespace

void Shadowed(Art& art, float x0, float y0, float x1, float y1, float r) {
  art.RoundRect(x0 + 1.5f, y0 + 2.5f, x1 + 1.5f, y1 + 2.5f, r, {0, 0, 0}, 0.35f, 3.f);
}

namespace {

// A button's word on one line, or a two-word label ("Skan: nie") on two, so
// it can keep the face of the buttons beside it.
std::vector<std::wstring> ButtonLines(const std::wstring& word) {
  const size_t space = word.find(L' ');
  if (space == std::wstring::npos) return {word};
  return {word.substr(0, space), word.substr(space + 1)};
}

// The room a button's text has: its width less the rims.
int TextRoom(int w, float scale) { return w - static_cast<int>(4 * 3 * scale); }

// The square buttons stand in rows (the patient tab's four, the template
// panel's three, the manager's), so they share one face: the largest in
// which each of their lines fits, instead of each word shrinking alone.
int SquareFace(int w, float scale) {
  static std::map<int, int> faces;  // by the buttons' width
  if (auto it = faces.find(w); it != faces.end()) return it->second;
  int size = static_cast<int>(std::max(9.f, static_cast<float>(w) * 0.36f));
  for (const auto& e : CAppBitmaps::MainSet()) {
    std::wstring base;
    State state;
    if (e.file.folder != SkinFolder::kSquare || !SplitState(e.file.stem, base, state)) continue;
    for (const std::wstring& line : ButtonLines(WordFor(base)))
      while (size > 9 && Art::TextWidth(line, size, true) > TextRoom(w, scale)) --size;
  }
  return faces[w] = size;
}

Art Button(const std::wstring& base, State state, int w, int h, float scale, int face = 0) {
  Art art(w, h);
  Rgb c = ButtonColour(base);
  float alpha = 1;
  float dy = 0;
  switch (state) {
    case State::kNormal:
      break;
    case State::kOver:
      c = Mix(c, kWhite, 0.35f);
      break;
    case State::kPressed:
      c = Mix(c, {0, 0, 0}, 0.30f);
      dy = 1.5f * scale;
      break;
    case State::kDisabled:
      c = Mix({0.6f, 0.6f, 0.6f}, c, 0.15f);
      alpha = 0.6f;
      break;
  }
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const float m = 3 * scale, r = std::min(fw, fh) * 0.28f;
  if (state != State::kPressed) Shadowed(art, m, m, fw - m - 1, fh - m - 1, r);
  const Rgb lower = Mix(c, {0, 0, 0}, 0.18f);
  art.RoundRect(m, m + dy, fw - m - 1, fh - m - 1 + dy, r, c, alpha, 1.f, &lower);
  art.RoundRect(m + 2, m + 2 + dy, fw - m - 3, (fh / 2.f) + dy, r * 0.8f, kWhite, 0.18f * alpha);
  if (state == State::kOver) art.RoundRect(m, m + dy, fw - m - 1, fh - m - 1 + dy, r, kWhite, 0.0f);
  const Rgb ink = state == State::kDisabled ? Rgb{0.9f, 0.9f, 0.9f} : kWhite;
  if (face > 0) {
    const std::vector<std::wstring> lines = ButtonLines(WordFor(base));
    const float step = static_cast<float>(face) * 1.05f;
    float y = fh / 2.f + dy - step * static_cast<float>(lines.size() - 1) / 2.f;
    for (const std::wstring& line : lines) {
      art.Text(line, fw / 2.f, y, face, true, ink, alpha, TextRoom(w, scale));
      y += step;
    }
    return art;
  }
  art.Text(WordFor(base), fw / 2.f, fh / 2.f + dy, static_cast<int>(std::max(9.f, fh * 0.36f)), true, ink, alpha,
           TextRoom(w, scale));
  return art;
}

// Labels that the program composes into the framed boxes of a panel
// (design units: where the label's picture starts and where its box ends).
// The labels of one panel share the largest face in which each of them ends
// a gap short of its box's rim: the plain face at its design size where they
// fit (the captions of every settings panel), else the narrow cut, which
// fits a larger size into the same room.
struct FramedLabel {
  const wchar_t* stem;
  int panel;       // the labels of one panel share a face
  int left;        // the label picture's left edge
  int frameRight;  // the right edge of the box it stands in
};
constexpr FramedLabel kFramedLabels[] = {
    // The show panel's mode box: 186 wide from x 8.
    {L"lReczny", 0, 45, 194}, {L"lAutomat", 0, 45, 194},
    // The scanning panel's first two boxes: 188 wide from 86, 173 from 278.
    {L"l1Przy", 1, 130, 274}, {L"l2Przy", 1, 130, 274}, {L"lWew", 1, 323, 451}, {L"lZew", 1, 323, 451},
};

// A framed box's rim and the paper's edge stand this many pixels inside its
// right and bottom edges ("tackab" is drawn unscaled at every screen).
constexpr int kFrameRimInset = 7;

// The room a label's text keeps clear of the rim it stands before.
int RimGap(float scale) { return std::max(4, static_cast<int>(6 * scale)); }

// The margin of a label picture, half of it before a centred text.
int LabelMargin(float scale) { return static_cast<int>(14 * scale); }

// A framed label's word starts this many pixels into its picture, which
// the program places just past its radio.
constexpr int kFramedTextLeft = 2;

struct LabelFace {
  int size;
  bool narrow;
};

LabelFace FramedLabelFace(const FramedLabel& label, int size, float scale) {
  static std::map<std::pair<int, int>, LabelFace> faces;  // by panel and scale
  const auto key = std::pair{label.panel, static_cast<int>(scale * 100)};
  if (auto it = faces.find(key); it != faces.end()) return it->second;
  auto largest = [&](bool narrow) {
    int fitting = size;
    for (const FramedLabel& other : kFramedLabels) {
      if (other.panel != label.panel) continue;
      const int room = static_cast<int>(static_cast<float>(other.frameRight) * scale) - kFrameRimInset -
                       RimGap(scale) - static_cast<int>(static_cast<float>(other.left) * scale) - kFramedTextLeft;
      while (fitting > 8 && Art::TextWidth(WordFor(other.stem), fitting, true, narrow) > room) --fitting;
    }
    return fitting;
  };
  const int plain = largest(false);
  return faces[key] = plain == size ? LabelFace{size, false} : LabelFace{largest(true), true};
}

const FramedLabel* FindFramedLabel(const std::wstring& stem) {
  for (const FramedLabel& framed : kFramedLabels)
    if (stem == framed.stem) return &framed;
  return nullptr;
}

// Titles the program sets under a panel's inner boxes, their tops a little
// above the panel's bottom rim: their pictures are shorter than a label's
// and the word stands high in them, so it ends above the rim, not on it.
bool IsPanelTitle(const std::wstring& stem) {
  return stem == L"lPokaz" || stem == L"lSkanowanie" || stem == L"lTrybWysw" || stem == L"lRodzPoch";
}

Art LabelArt(const std::wstring& stem, float scale) {
  const bool title = stem.starts_with(L"tabcontrol_") || stem == L"lPacjent" || stem == L"logo";
  int size = static_cast<int>((title ? 24 : 18) * scale);
  const std::wstring word = WordFor(stem);
  const FramedLabel* framed = FindFramedLabel(stem);
  bool narrow = false;
  if (framed) {
    const LabelFace face = FramedLabelFace(*framed, size, scale);
    size = face.size;
    narrow = face.narrow;
  }
  const int textWidth = Art::TextWidth(word, size, true, narrow);
  const int w = textWidth + LabelMargin(scale);
  const bool panelTitle = IsPanelTitle(stem);
  const int h = static_cast<int>(static_cast<float>(size) * (panelTitle ? 1.2f : 1.7f));
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const float cx = framed ? static_cast<float>(kFramedTextLeft) + static_cast<float>(textWidth) / 2.f : fw / 2.f;
  const float cy = panelTitle ? static_cast<float>(size) * 0.5f : fh / 2.f;
  Art art(w, h);
  if (stem.starts_with(L"tabcontrol_")) art.RoundRect(2, 2, fw - 2, fh - 2, fh * 0.3f, kPaper, 0.5f);
  art.Text(word, cx + 1, cy + 1.5f, size, true, {0, 0, 0}, 0.25f, 0, narrow);  // soft drop shadow
  art.Text(word, cx, cy, size, true, stem == L"logo" ? kBlue : kInk, 1, 0, narrow);
  return art;
}

}  // namespace

Art Frame(int w, int h, float radius, Rgb rim, float fill) {
  Art art(w, h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  Shadowed(art, 3, 3, fw - 5, fh - 5, radius);
  art.RoundRect(3, 3, fw - 5, fh - 5, radius, rim, 1);
  art.RoundRect(5, 5, fw - 7, fh - 7, radius - 2, kPaper, fill);
  return art;
}

namespace {

// The value boxes' frame: a thin rim close to the edges and a short shadow,
// the corners inside the 10-pixel rows and 15-pixel columns the programs
// keep, so the paper fills the box nearly to its edges at every height. The
// drills' result values are set in a cell taller than their box (its lower
// part left empty by digits), so a drop shadow's deeper bottom margin had
// the digits standing on the rim at 1024 × 768. The drills centre their
// values on the paper (kValueFramePaper).
Art ValueFrame(int w, int h, Rgb rim) {
  Art art(w, h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  constexpr float kRadius = 6;
  art.RoundRect(2.5f, 3.f, fw - 2.5f, fh - 2.f, kRadius, {0, 0, 0}, 0.3f, 1.5f);
  art.RoundRect(2, 2, fw - 4, fh - 4, kRadius, rim, 1);
  const int* paper = kValueFramePaper;
  art.RoundRect(static_cast<float>(paper[0]), static_cast<float>(paper[1]), fw - static_cast<float>(paper[2]),
                fh - static_cast<float>(paper[3]), kRadius - 2, kPaper, 1);
  return art;
}

// A hint bubble's half with its tail: the body, and a tail pointing out of
// its left or right side at the row the hint is about. The programs stretch
// the picture in two passes around the middles (29, 28, 47, 30) and
// (29, 12, 47, 14) of the left half, (9, 28, 27, 30) and (9, 12, 27, 14) of
// the right one: rows 12–13 and 28–29 and the columns between the sides are
// repeated, so the body's corners lie in the sides and in the rows above 12
// and below 30, the tail in rows 14–27 of its side, and a stretched bubble
// keeps a straight rim around plain paper whatever its size.
Art HintHalf(int w, int h, bool tailLeft) {
  Art art(w, h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  constexpr float kRadius = 6;
  const float x0 = tailLeft ? 21.f : 2.f, x1 = tailLeft ? fw - 5 : fw - 12;
  Shadowed(art, x0, 3, x1, fh - 5, kRadius);
  art.RoundRect(x0, 3, x1, fh - 5, kRadius, kOrange, 1);
  const float tipX = tailLeft ? 2.f : fw - 2, baseX = tailLeft ? x0 + 3 : x1 - 3, midY = 21;
  // The tail filled with fans of lines from the tip to its base: the rim's
  // colour, then the paper inside it, joined to the body's paper.
  for (float y = 14.5f; y <= 27.5f; y += 0.5f) art.Line(tipX, midY, baseX, y, 1.5f, kOrange, 1);
  art.RoundRect(x0 + 2, 5, x1 - 2, fh - 7, kRadius - 2, kPaper, 1);
  const float innerTip = tailLeft ? tipX + 5 : tipX - 5, innerBase = tailLeft ? baseX + 2 : baseX - 2;
  for (float y = 17.f; y <= 25.f; y += 0.5f) art.Line(innerTip, midY, innerBase, y, 1.f, kPaper, 1);
  return art;
}

// The bubble over a list's header cell: the body, and a tail under it
// pointing down at the cell. The program stretches the picture around the
// middles (28, 16, 29, 18) and (11, 16, 12, 18): columns 11 and 28 and rows
// 16–17 are repeated, so the body's corners lie left of column 11, right of
// column 28, above row 16 and below row 18, and the tail, in columns 13–26
// below the body, stays whole.
Art HintBottom(int w, int h) {
  Art art(w, h);
  const float fw = static_cast<float>(w);
  constexpr float kRadius = 6;
  const float bodyBottom = 24, tipX = 20, tipY = static_cast<float>(h) - 3;
  Shadowed(art, 3, 3, fw - 5, bodyBottom, kRadius);
  art.RoundRect(3, 3, fw - 5, bodyBottom, kRadius, kOrange, 1);
  for (float x = 14.5f; x <= 25.5f; x += 0.5f) art.Line(tipX, tipY, x, bodyBottom - 3, 1.5f, kOrange, 1);
  art.RoundRect(5, 5, fw - 7, bodyBottom - 2, kRadius - 2, kPaper, 1);
  for (float x = 16.f; x <= 24.f; x += 0.5f) art.Line(tipX, tipY - 5, x, bodyBottom - 3, 1.f, kPaper, 1);
  return art;
}

Art CheckArt(int w, int h, bool round, bool checked, bool hover, bool disabled, bool partly = false) {
  Art art(w, h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const float m = fw * 0.12f;
  Rgb rim = disabled ? Rgb{0.6f, 0.6f, 0.6f} : hover ? kOrange : kBlue;
  Shadowed(art, m, m, fw - m - 1, fh - m - 1, round ? fw : fw * 0.2f);
  art.RoundRect(m, m, fw - m - 1, fh - m - 1, round ? fw : fw * 0.2f, rim, 1);
  art.RoundRect(m + 2, m + 2, fw - m - 3, fh - m - 3, round ? fw : fw * 0.15f, kWhite, 1);
  if (partly) {
    // Partly checked: a filled square inside the box, neither empty nor ticked.
    art.RoundRect(fw * 0.3f, fh * 0.3f, fw * 0.7f - 1, fh * 0.7f - 1, fw * 0.08f, disabled ? rim : kGreen, 1);
  } else if (checked) {
    if (round) {
      art.RoundRect(fw * 0.32f, fh * 0.32f, fw * 0.68f, fh * 0.68f, fw, rim, 1);
    } else {
      art.Line(fw * 0.28f, fh * 0.52f, fw * 0.45f, fh * 0.70f, fw * 0.12f, disabled ? rim : kGreen, 1);
      art.Line(fw * 0.45f, fh * 0.70f, fw * 0.75f, fh * 0.30f, fw * 0.12f, disabled ? rim : kGreen, 1);
    }
  }
  return art;
}

Art Arrow(int w, int h, bool down, Rgb c, bool box) {
  Art art(w, h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  if (box) {
    Shadowed(art, 2, 2, fw - 3, fh - 3, fw * 0.25f);
    art.RoundRect(2, 2, fw - 3, fh - 3, fw * 0.25f, c, 1);
    c = kWhite;
  }
  const float y0 = down ? fh * 0.38f : fh * 0.62f, y1 = down ? fh * 0.62f : fh * 0.38f;
  art.Line(fw * 0.3f, y0, fw * 0.5f, y1, std::max(1.5f, fw * 0.1f), c, 1);
  art.Line(fw * 0.5f, y1, fw * 0.7f, y0, std::max(1.5f, fw * 0.1f), c, 1);
  return art;
}

}  // namespace

int S(float v, float scale) { return std::max(1, static_cast<int>(std::lround(v * scale))); }

namespace {

// The about panel's animation, frames 1 to 5 then 0: what a session with
// the program is (listen, look, speak, practise, praise), then its name.
// Each frame is a card with a sign drawn above its word.
Art AboutFrame(int n, float scale) {
  static const wchar_t* const kWords[6] = {
      L"Ćwiczenia logopedyczne", L"Słuchaj", L"Patrz", L"Mów", L"Ćwicz", L"Brawo!"};
  const float s = scale;
  Art art(S(320, s), S(300, s));
  const float w = static_cast<float>(art.W()), h = static_cast<float>(art.H());
  Shadowed(art, 4, 4, w - 5, h - 5, 24 * s);
  art.RoundRect(4, 4, w - 5, h - 5, 24 * s, kPaper, 1);
  const float cx = w / 2.f, cy = 115 * s;
  switch (n) {
    case 1:  // a loudspeaker and its waves
      art.RoundRect(cx - 70 * s, cy - 25 * s, cx - 40 * s, cy + 25 * s, 5 * s, kInk, 1);
      for (int i = 0; i < 10; ++i) {
        const float x = cx - 40 * s + 4.f * s * static_cast<float>(i);
        const float spread = (28.f + 4.f * static_cast<float>(i)) * s;
        art.Line(x, cy - spread, x, cy + spread, 5 * s, kInk, 1);
      }
      for (int i = 0; i < 3; ++i) {
        const float x = cx + (15.f + 20.f * static_cast<float>(i)) * s,
                    reach = (25.f + 15.f * static_cast<float>(i)) * s;
        art.Line(x, cy - reach, x + 12 * s, cy, 6 * s, kOrange, 1);
        art.Line(x + 12 * s, cy, x, cy + reach, 6 * s, kOrange, 1);
      }
      break;
    case 2:  // an eye
      art.Ellipse(cx, cy, 85 * s, 45 * s, kInk, 1, 2);
      art.Ellipse(cx, cy, 78 * s, 38 * s, kWhite, 1, 2);
      art.Ellipse(cx, cy, 30 * s, 30 * s, kBlue, 1, 2);
      art.Ellipse(cx, cy, 13 * s, 13 * s, kInk, 1, 2);
      break;
    case 3:  // a speech bubble
      art.RoundRect(cx - 85 * s, cy - 60 * s, cx + 85 * s, cy + 35 * s, 30 * s, kBlue, 1);
      art.Line(cx - 40 * s, cy + 25 * s, cx - 60 * s, cy + 65 * s, 14 * s, kBlue, 1);
      for (int i = -1; i <= 1; ++i)
        art.Ellipse(cx + 40.f * s * static_cast<float>(i), cy - 12 * s, 11 * s, 11 * s, kWhite, 1);
      break;
    case 4:  // a ticked box
      art.RoundRect(cx - 60 * s, cy - 60 * s, cx + 60 * s, cy + 60 * s, 16 * s, kBlue, 1);
      art.RoundRect(cx - 50 * s, cy - 50 * s, cx + 50 * s, cy + 50 * s, 10 * s, kWhite, 1);
      art.Line(cx - 32 * s, cy + 2 * s, cx - 8 * s, cy + 28 * s, 14 * s, kGreen, 1);
      art.Line(cx - 8 * s, cy + 28 * s, cx + 36 * s, cy - 30 * s, 14 * s, kGreen, 1);
      break;
    case 5: {  // a star
      float px = 0, py = 0;
      for (int i = 0; i <= 5; ++i) {
        const float a = -1.5708f + 2.5133f * static_cast<float>(i);  // every second point of five
        const float x = cx + 75 * s * std::cos(a), y = cy + 5 * s + 75 * s * std::sin(a);
        if (i > 0) art.Line(px, py, x, y, 12 * s, kOrange, 1);
        px = x;
        py = y;
      }
      break;
    }
    default:  // the name
      art.Text(L"Rivo", cx, cy, S(84, s), true, kBlue, 1);
      break;
  }
  art.Text(kWords[std::clamp(n, 0, 5)], cx, 240 * s, S(n == 0 ? 24 : 40, s), true, kInk, 1, art.W() - S(24, s));
  return art;
}

// The show's speaker of a recording: a loudspeaker with its waves over the
// recording's name, on a light rounded card.
Art Speaker(const std::wstring& stem, float scale) {
  const std::wstring kind = stem.substr(std::wstring(L"glosnikb_").size());
  const wchar_t* word = kind == L"lek" ? L"Lektor" : kind == L"oto" ? L"Otoczenie" : L"Onomatopeja";
  const float s = scale;
  Art art(S(300, s), S(260, s));
  const float w = static_cast<float>(art.W()), h = static_cast<float>(art.H());
  Shadowed(art, 4, 4, w - 5, h - 5, 24 * s);
  art.RoundRect(4, 4, w - 5, h - 5, 24 * s, kPaper, 1);
  art.RoundRect(70 * s, 70 * s, 115 * s, 140 * s, 6 * s, kInk, 1);
  for (int i = 0; i < 12; ++i) {
    // The cone: a widening wedge of short lines.
    const float x = (115.f + 5.f * static_cast<float>(i)) * s;
    const float spread = (35.f + 5.f * static_cast<float>(i)) * s;
    art.Line(x, 105 * s - spread, x, 105 * s + spread, 6 * s, kInk, 1);
  }
  for (int i = 0; i < 3; ++i) {
    const float x = (200.f + 22.f * static_cast<float>(i)) * s;
    const float reach = (35.f + 18.f * static_cast<float>(i)) * s;
    art.Line(x, 105 * s - reach, x + 12 * s, 105 * s, 7 * s, kOrange, 1);
    art.Line(x + 12 * s, 105 * s, x, 105 * s + reach, 7 * s, kOrange, 1);
  }
  art.Text(word, w / 2.f, 215 * s, S(34, s), true, kInk, 1);
  return art;
}

}  // namespace

Art Design(const std::wstring& stem, SkinFolder folder, float scale) {
  std::wstring base;
  State state = State::kNormal;
  // Frame pictures: unprefixed, sizes set by their centre cells.
  if (stem == L"tackab") return Frame(44, 44, 10, kBlue, 0.85f);
  if (stem == L"tackabordergr") return Frame(44, 44, 10, {0.55f, 0.60f, 0.62f});
  if (stem == L"borderlb") return Frame(44, 44, 10, Mix(kBlue, kWhite, 0.4f));
  if (stem == L"tloEdit") return ValueFrame(110, 60, Mix(kBlue, kWhite, 0.5f));
  // The show's picture frame: its insets 14, 14, 27, 27 hold the rim.
  if (stem == L"beGrey") return Frame(41, 41, 9, {0.55f, 0.56f, 0.58f}, 1.f);
  if (stem.starts_with(L"glosnikb_")) return Speaker(stem, scale);
  if (stem == L"halfDymeklb") return HintHalf(76, 58, true);
  if (stem == L"halfDymeklb_right") return HintHalf(47, 58, false);
  if (stem == L"halfDymeklb_bottom") return HintBottom(57, 34);
  if (stem == L"tloSekundy") return Frame(S(72, scale), S(40, scale), 8 * scale, Mix(kBlue, kWhite, 0.5f), 1.f);
  if (stem == L"brakZasobu") {
    Art art(64, 64);
    Shadowed(art, 4, 4, 59, 59, 14);
    art.RoundRect(4, 4, 59, 59, 14, kRed, 1);
    art.Line(20, 20, 44, 44, 7, kWhite, 1);
    art.Line(44, 20, 20, 44, 7, kWhite, 1);
    return art;
  }
  if (stem.starts_with(L"SortArrow")) {
    if (stem.ends_with(L"_n")) {
      Art art(12, 12);
      art.RoundRect(4, 4, 8, 8, 2, kInk, 0.5f);
      return art;
    }
    return Arrow(12, 12, stem.ends_with(L"down"), kInk, false);
  }
  if (stem.starts_with(L"roll"))
    return Arrow(16, 16, stem.starts_with(L"rollDown"), stem.ends_with(L"Enter") ? kOrange : kBlue, true);
  if (stem.starts_with(L"combo_")) {
    // The combo boxes are 30 design units high and their frame is stretched
    // around its middle pixel: the frame and the arrow stay smaller than the
    // smallest box (22 pixels high at 1024×768), or the frame cannot be
    // drawn and the arrow stands out of the box. The box writes its text 4
    // pixels in from its left edge, so the rim keeps to the edge and leaves
    // the text paper before it.
    const float s = scale;
    if (stem == L"combo_back") {
      Art art(S(24, s), S(20, s));
      const float w = static_cast<float>(art.W()), h = static_cast<float>(art.H());
      art.RoundRect(0, 0, w, h, 5 * s, Mix(kBlue, kWhite, 0.4f), 1);
      art.RoundRect(1.5f, 1.5f, w - 1.5f, h - 1.5f, 4 * s, kWhite, 1);
      return art;
    }
    const Rgb c = stem.ends_with(L"E") ? kOrange : stem.ends_with(L"D") ? Rgb{0.6f, 0.6f, 0.6f} : kBlue;
    return Arrow(S(24, s), S(24, s), true, c, true);
  }
  if (stem.starts_with(L"tabcontrol_") && folder == SkinFolder::kFixedMain) {
    // Tab pieces: plain, active and end; the cover line joins tabs and page.
    if (stem == L"tabcontrol_coverl") {
      // A tile repeated along the strip: square ends past both edges, so the
      // copies join into one line.
      Art art(40, 8);
      art.RoundRect(-2, 2, 42, 6, 0, kBlue, 1);
      return art;
    }
    const Rgb c = stem == L"tabcontrol_taba" ? kOrange : stem == L"tabcontrol_tabe" ? Mix(kBlue, kWhite, 0.5f) : kBlue;
    Art art(60, 44);
    Shadowed(art, 3, 3, 56, 52, 12);
    art.RoundRect(3, 3, 56, 52, 12, c, 1);
    return art;
  }
  // Check cells c1..c9, radio buttons, tick boxes. The check cells: c1
  // unchecked, c2 checked, c3 and c4 the same hovered, c5 and c6 partly
  // checked and hovered (the lists' check sets take them in that order),
  // c7 partly checked, c8 checked and c9 unchecked, all three disabled.
  if ((stem.size() >= 2 && (stem[0] == L'c' || stem[0] == L'r') && iswdigit(static_cast<wint_t>(stem[1])))) {
    const int n = stem[1] - L'0';
    const bool light = stem.ends_with(L"light");
    const bool radio = stem[0] == L'r';
    const int side = S(radio ? 24 : 20, scale);
    // Even radios (r2, r4) are checked.
    const bool partly = !radio && n >= 5 && n <= 7;
    const bool checked = radio ? n % 2 == 0 : n == 2 || n == 4 || n == 8;
    const bool hover = n == 3 || n == 4 || (!radio && n == 6);
    const bool disabled = radio ? n >= 5 : n >= 7;
    Art art = CheckArt(side, side, radio, checked, hover, disabled, partly);
    if (light) art.RoundRect(0, 0, static_cast<float>(side), static_cast<float>(side), 4, kWhite, 0.25f);
    return art;
  }
  if (stem.starts_with(L"cr") || stem.starts_with(L"cbTick")) {
    const bool small = stem.ends_with(L"Small");
    const bool checked = stem.find(L"Unchecked") == std::wstring::npos;
    const int side = S(small ? 24 : 26, scale);
    return CheckArt(side, side, stem.starts_with(L"cr"), checked, stem.find(L"Enter") != std::wstring::npos,
                    stem.find(L"Disable") != std::wstring::npos);
  }
  if (stem.starts_with(L"bSt_")) return AboutFrame(stem[4] - L'0', scale);
  if (SplitState(stem, base, state) &&
      (stem[0] == L'b' || stem.starts_with(L"msg") || stem.starts_with(L"show") || stem.starts_with(L"pairs"))) {
    int w = 150, h = 48;
    if (folder == SkinFolder::kSquare) w = h = 60;
    if (folder == SkinFolder::kFixedMsg) w = 110, h = 40;
    if (base == L"bPlus" || base == L"bMinus") w = h = 36;
    // The word editor's slot buttons: four of them stand beside a preview.
    if (base == L"bMiniPlus" || base == L"bMiniMinus") w = h = 44;
    if (base == L"bStart") w = 160, h = 54;
    if (base.starts_with(L"bSl_") || base.starts_with(L"bRoll")) w = 110, h = 40;
    if (folder == SkinFolder::kFixedMsg) return Button(base, state, w, h, 1);
    const int sw = S(static_cast<float>(w), scale), sh = S(static_cast<float>(h), scale);
    if (folder == SkinFolder::kSquare && w == 60) return Button(base, state, sw, sh, scale, SquareFace(sw, scale));
    return Button(base, state, sw, sh, scale);
  }
  return LabelArt(stem, scale);
}

float PrefixScale(const UnicodeString& prefix) { return prefix == L"1024_" ? 0.8f : prefix == L"1600_" ? 1.25f : 1.f; }

void WritePicture(MediaWriter& out, const SkinFile& file, std::set<UnicodeString>& done) {
  std::vector<std::pair<UnicodeString, UnicodeString>> prefixes;  // prefix, full prefix
  if (SkinFolderUsesFullPrefix(file.folder))
    prefixes = {{L"", L"1024_"}, {L"", L"1280_"}, {L"", L"1600_"}};
  else if (SkinFolderUsesPrefix(file.folder))
    prefixes = {{L"1024_", L""}, {L"1280_", L""}};
  else
    prefixes = {{L"", L""}};
  for (const auto& [prefix, full] : prefixes) {
    const UnicodeString black = SkinFileName(file, prefix, full, false);
    if (!done.insert(black).second) continue;
    const Art art = Design(file.stem, file.folder, PrefixScale(prefix.empty() ? full : prefix));
    if (file.marker == SkinMarker::kSingle) {
      // Opaque pieces (scroll bars): the design over the page colour.
      auto bitmap = art.Over(1.f);
      if (file.extension == SkinExtension::kEncodedJpg)
        out.Jpeg(black, *bitmap);
      else
        out.Bmp(black, *bitmap);
      continue;
    }
    out.Bmp(black, *art.Over(0.f));
    out.Bmp(SkinFileName(file, prefix, full, true), *art.Over(1.f));
  }
}

Art ScrollPiece(const std::wstring& stem) {
  const bool horizontal = stem.ends_with(L"h");
  const int kind = stem[5] - L'0';
  Art art(horizontal ? 20 : 18, horizontal ? 18 : 20);
  const float w = static_cast<float>(art.W()), h = static_cast<float>(art.H());
  art.RoundRect(0, 0, w, h, 0, kPaper, 1);
  const Rgb c = kind == 1 ? Mix(kBlue, kWhite, 0.6f) : kBlue;
  art.RoundRect(2, 2, w - 2, h - 2, kind == 2 ? 6.f : 2.f, c, 1);
  return art;
}

std::unique_ptr<TBitmap> Background(int w, int h) {
  auto bitmap = std::make_unique<TBitmap>(w, h, pf24bit);
  const Rgb top = Mix(kBlue, kWhite, 0.82f), bottom = Mix(kGreen, kWhite, 0.85f);
  for (int y = 0; y < h; ++y) {
    uint8_t* row = bitmap->ScanLine(y);
    for (int x = 0; x < w; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y), fh = static_cast<float>(h);
      const float t = (fy + 0.3f * fx * fh / static_cast<float>(std::max(w, 1))) / (1.3f * fh);
      const Rgb c = Mix(top, bottom, t);
      row[x * 3] = static_cast<uint8_t>(c.b * 255);
      row[x * 3 + 1] = static_cast<uint8_t>(c.g * 255);
      row[x * 3 + 2] = static_cast<uint8_t>(c.r * 255);
    }
  }
  return bitmap;
}

std::unique_ptr<TBitmap> LetterTile(const std::wstring& unit) {
  static const std::map<std::wstring, std::wstring> kShown = {{L"a^", L"ą"}, {L"c^", L"ć"}, {L"e^", L"ę"},
                                                              {L"l^", L"ł"}, {L"n^", L"ń"}, {L"o^", L"ó"},
                                                              {L"s^", L"ś"}, {L"x^", L"ź"}, {L"z^", L"ż"}};
  auto it = kShown.find(unit);
  // Drawn at four times the 60 × 90 design, as the drills show a short
  // word's tiles some hundreds of pixels high: a small tile enlarged that
  // far is blurred. The letter is dark ink on the pale stand-in, which
  // white letters on it were too faint to read.
  constexpr float k = 4;
  Art art(static_cast<int>(60 * k), static_cast<int>(90 * k));
  art.RoundRect(0, 0, 60 * k, 90 * k, 0, kPaper, 1);
  art.RoundRect(6 * k, 8 * k, 54 * k, 70 * k, 14 * k, Mix(kOrange, kWhite, 0.55f), 1);  // a hand-sign stand-in
  art.Text(it != kShown.end() ? it->second : unit, 30 * k, 78 * k, static_cast<int>(16 * k), true, kInk, 1);
  art.Text(it != kShown.end() ? it->second : unit, 30 * k, 39 * k, static_cast<int>(30 * k), true, kInk, 1);
  return art.Over(1.f);
}

Art Smiley(bool good) {
  const int side = 650;
  Art art(side, side);
  const Rgb face = good ? kGreen : kOrange;
  art.RoundRect(20, 20, side - 20, side - 20, side / 2.f, face, 1, 3);
  art.RoundRect(200, 200, 250, 260, 25, kInk, 1);
  art.RoundRect(400, 200, 450, 260, 25, kInk, 1);
  // The mouth as a chain of short lines: up at the ends for a smile.
  const float sign = good ? 1.f : -1.f;
  float px = 180, py = 0;
  for (int i = 0; i <= 20; ++i) {
    const float x = 180.f + 290.f * static_cast<float>(i) / 20.f;
    const float t = (x - 325.f) / 145.f;
    const float y = (good ? 430.f : 480.f) + sign * 70.f * (1.f - t * t);
    if (i > 0) art.Line(px, py, x, y, 22, kInk, 1);
    px = x;
    py = y;
  }
  return art;
}

void WriteClassBackgrounds(MediaWriter& out, const SkinFile& file) {
  for (int resolutionClass = 1; resolutionClass <= 3; ++resolutionClass) {
    int w = 0, h = 0;
    NominalScreenSize(resolutionClass, w, h);
    const wchar_t* full = resolutionClass == 1 ? L"1024_" : resolutionClass == 2 ? L"1280_" : L"1600_";
    out.Jpeg(SkinFileName(file, L"", full, false), *Background(w, h));
  }
}

}  // namespace admin
