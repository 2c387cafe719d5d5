// The geometry of one step screen of the exercise: where the question's
// tray and view, the closed-test band, the answer tiles with their views,
// the letter tray and the answer player go inside the work area, by the
// question's kind, the candidates' kind and number. Pure arithmetic on the
// 1280 × 1024 design, so the window builds its components from it and the
// tests check it without a screen.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Text.h"
#include "platform/graphics/Rect.h"
#include "plugins/common/MediaKind.h"

struct TCwLayoutInput {
  int32_t questionKind = plugin::kMediaPicture;
  int32_t answerKind = plugin::kMediaPicture;
  int32_t count = 0;  // candidates
  int contentWidth = 0;
  int contentHeight = 0;
  int bandWidth = 0;
  int bandHeight = 0;
  double sx = 1;
  double sy = 1;
  TSize questionSpeaker{0, 0};  // glosnikb.150
  TSize answerSpeaker{0, 0};    // glosniklb.150
  TSize questionLabel{0, 0};    // a caption question, sized to its text
  // Caption candidates: candidate i's text size in the style, and the
  // style's absolute font height.
  std::function<TSize(int32_t i, const UnicodeString& style)> measureCaption;
  std::function<int(const UnicodeString& style)> fontHeight;
};

struct TCwLayout {
  int gx = 0;
  int gy = 0;
  int rows = 0;
  int reserve = 0;
  TRect questionArea{};      // in the work area
  TRect questionView{};      // in the question area
  TRect band{};              // in the work area
  std::vector<TRect> tiles;  // in the work area
  std::vector<TRect> views;  // each in its tile
  TRect letterTray{};        // letter-tile candidates
  TRect answerVideo{};       // video candidates
  // Caption candidates: the fitting level reached (-1 … 5), its style and
  // the inner margin.
  int captionLevel = -1;
  UnicodeString captionStyle;
  int captionPad = 0;
};

TCwLayout LayoutCwStep(const TCwLayoutInput& in);

// The caption style of a fitting level.
UnicodeString CaptionStyleOfLevel(int level);
