// TCanvas: text output and the DrawText layout. Widths are always sums of
// whole-pixel character advances, so measuring and drawing agree exactly.
#include <algorithm>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/FontEngine.h"

namespace {

// Measures text, breaks it into lines and paints it glyph by glyph into the bitmap. DrawText
// builds a list of lines, wraps and shortens them as the flags ask, and passes each to
// DrawTextRun, which TextOut and TextRect call directly. DrawTextRun takes the visible part of
// each glyph row from VisibleSpans and blends it pixel by pixel. Callers work in logical
// coordinates and add the origin just before filling or drawing, which take bitmap pixels. The
// font comes from the canvas's Font on each call, so Font must stay the same between measuring and
// drawing.
int RunWidth(platform::FontInstance& font, std::wstring_view text) {
  int width = 0;
  for (wchar_t c : text) width += font.Advance(static_cast<char32_t>(c));
  return width;
}

// The width must stay the sum of the text's advances: alignment and the background fill use it
// without measuring again.
struct Line {
  std::wstring text;
  int width = 0;
};

// Greedy word wrap at spaces: a line takes words while they fit; the spaces
// at a break belong to neither line; a word wider than the whole width stays
// whole on a line of its own.
void WrapParagraph(platform::FontInstance& font, std::wstring_view text, int width, std::vector<Line>& lines) {
  const size_t n = text.size();
  size_t pos = 0;
  // The body runs at least once, so an empty paragraph still gives one empty line.
  do {
    const size_t start = pos;
    size_t end = pos, i = pos;
    int used = 0;
    for (;;) {
      size_t j = i;
      while (j < n && text[j] == L' ') ++j;
      size_t k = j;
      while (k < n && text[k] != L' ') ++k;
      // Requiring a word already on the line keeps a paragraph made only of spaces as a line of
      // its own.
      if (j == n && end > start) {  // only trailing spaces are left
        pos = n;
        break;
      }
      // The spaces before a word are measured with it. With 5-pixel characters and a width of 30,
      // "ab cd efgh" takes "ab" (10) and " cd" (25); " efgh" would make 50, so the next line
      // starts at "e".
      const int add = RunWidth(font, text.substr(i, k - i));
      // The first word is taken without a width test; otherwise a word that is too wide would
      // never be used up and the loop would not end.
      if (end == start || used + add <= width) {
        used += add;
        end = k;
        i = k;
        if (k == n) {
          pos = n;
          break;
        }
        continue;
      }
      pos = j;
      break;
    }
    lines.push_back({std::wstring(text.substr(start, end - start)), used});
  } while (pos < n);
}

// Cuts a line to fit the width with "..." at its end.
void AddEllipsis(platform::FontInstance& font, Line& line, int width) {
  // The dots' width is reserved before any character is kept. With 10-pixel characters, 15 pixels
  // of dots and a width of 50, three characters stay and the line is 45 wide. If not even the dots
  // fit, they stand alone and exceed the width.
  const std::wstring_view dots = L"...";
  const int dotsWidth = RunWidth(font, dots);
  int used = 0;
  size_t keep = 0;
  while (keep < line.text.size()) {
    const int w = font.Advance(static_cast<char32_t>(line.text[keep]));
    if (used + w + dotsWidth > width) break;
    used += w;
    ++keep;
  }
  line.text = line.text.substr(0, keep) + std::wstring(dots);
  line.width = used + dotsWidth;
}

}  // namespace

void TCanvas::BlendPixel(uint8_t* p, TColor color, int coverage) {
  if (coverage <= 0) return;
  // An indexed pixel cannot hold a mixture, so the palette colour under it is mixed with the text
  // colour and the nearest palette entry is stored. Full coverage needs no mixing.
  if (bitmap_.PixelFormat() == pf8bit) {
    if (coverage < 255) {
      const TColor under = bitmap_.GetPalette()[*p];
      auto mix = [coverage](int d, int s) { return d + ((s - d) * coverage + 127) / 255; };
      color = RGB(mix(GetRValue(under), GetRValue(color)), mix(GetGValue(under), GetGValue(color)),
                  mix(GetBValue(under), GetBValue(color)));
    }
    *p = bitmap_.NearestIndex(color);
    return;
  }
  const int s[3] = {GetBValue(color), GetGValue(color), GetRValue(color)};
  // The half added before dividing takes the sign of the difference, so lightening and darkening
  // round alike: from 200 towards 0 at coverage 128 the step is -25727 / 255 = -100. A fourth byte
  // of the pixel is left alone.
  for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(p[i] + ((s[i] - p[i]) * coverage + (s[i] >= p[i] ? 127 : -127)) / 255);
}

int TCanvas::DrawTextRun(int x, int y, std::wstring_view text, const TRect* clip) {
  platform::FontInstance& font = platform::AcquireFont(Font);
  const TTextMetric& m = font.Metrics();
  const int baseline = y + m.tmAscent;
  const int bpp = bitmap_.BytesPerPixel();
  std::vector<std::pair<int, int>> spans;
  int pen = x;
  for (wchar_t c : text) {
    const platform::Glyph& g = font.GetGlyph(static_cast<char32_t>(c));
    // The glyph's top counts upwards from the baseline while bitmap rows count downwards, hence
    // the subtraction.
    const int gx = pen + g.left, gy = baseline - g.top;
    for (int row = 0; row < g.height; ++row) {
      // The spans come before ScanLine because a glyph may reach past the bitmap; rows with
      // nothing visible are skipped.
      VisibleSpans(gy + row, gx, gx + g.width, clip, spans);
      if (spans.empty()) continue;
      uint8_t* line = bitmap_.ScanLine(gy + row);
      const uint8_t* cover = g.coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(g.width);
      for (auto [a, b] : spans)
        for (int px = a; px < b; ++px) BlendPixel(line + px * bpp, Font.Color, cover[px - gx]);
    }
    pen += g.advance;
  }
  const int width = pen - x;
  // The cached font ignores these two styles, so they are drawn here as bars across the whole
  // advance width, spaces included.
  if (Font.Style & fsUnderline)
    FillDeviceRect({x, baseline + font.UnderlineOffset(), pen, baseline + font.UnderlineOffset() + font.UnderlineThickness()},
                   Font.Color, clip);
  if (Font.Style & fsStrikeOut)
    FillDeviceRect({x, baseline - font.StrikeOutOffset(), pen, baseline - font.StrikeOutOffset() + font.UnderlineThickness()},
                   Font.Color, clip);
  return width;
}

TSize TCanvas::TextExtent(const UnicodeString& text) {
  platform::FontInstance& font = platform::AcquireFont(Font);
  return {RunWidth(font, text), font.Metrics().tmHeight};
}

int TCanvas::CharWidth(wchar_t c) { return platform::AcquireFont(Font).Advance(static_cast<char32_t>(c)); }

TTextMetric TCanvas::TextMetrics() { return platform::AcquireFont(Font).Metrics(); }

void TCanvas::TextOut(int x, int y, const UnicodeString& text) {
  const int dx = x + origin_.X, dy = y + origin_.Y;
  if (Brush.Style != bsClear) {
    const TSize size = TextExtent(text);
    FillDeviceRect({dx, dy, dx + size.cx, dy + size.cy}, Brush.Color);
  }
  const int width = DrawTextRun(dx, dy, text, nullptr);
  // The pen position is kept in logical coordinates, so the origin is left out here.
  penPos_ = {x + width, y};
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const UnicodeString& text) {
  const TRect clip = rect.Offset(origin_.X, origin_.Y);
  if (Brush.Style != bsClear) FillDeviceRect(clip, Brush.Color);
  DrawTextRun(x + origin_.X, y + origin_.Y, text, &clip);
}

int TCanvas::DrawText(const UnicodeString& text, TRect& rect, unsigned flags, UnicodeString* shown) {
  platform::FontInstance& font = platform::AcquireFont(Font);
  const TTextMetric& m = font.Metrics();
  const int lineHeight = m.tmHeight + ((flags & DT_EXTERNALLEADING) ? m.tmExternalLeading : 0);
  const int width = rect.Width();

  std::vector<Line> lines;
  if (flags & DT_SINGLELINE) {
    // Line breaks stay inside the single line; GetGlyph gives control characters an empty glyph.
    lines.push_back({text, RunWidth(font, text)});
  } else if (!text.empty()) {
    size_t start = 0;
    for (;;) {
      size_t end = text.find_first_of(L"\r\n", start);
      const std::wstring_view paragraph = std::wstring_view(text).substr(start, end == UnicodeString::npos ? UnicodeString::npos : end - start);
      if (flags & DT_WORDBREAK)
        WrapParagraph(font, paragraph, width, lines);
      else
        lines.push_back({std::wstring(paragraph), RunWidth(font, paragraph)});
      if (end == UnicodeString::npos) break;
      // CR LF counts as one break: in "a\r\nb" the break is at 1 and the next line starts at 3.
      // Two line feeds in a row leave an empty line between them.
      start = end + ((text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n') ? 2 : 1);
      if (start == text.size()) break;  // a final line break starts no empty line
    }
  }
  if (text.empty() && (flags & DT_SINGLELINE)) lines.clear();
  // Taken before any lines are dropped below, so the result is the height of the full text, not of
  // the part drawn.
  const int textHeight = text.empty() ? ((flags & DT_SINGLELINE) ? lineHeight : 0)
                                      : static_cast<int>(lines.size()) * lineHeight;

  // Measuring ends here, before any ellipsis is applied; `shown` is not touched.
  if (flags & DT_CALCRECT) {
    int widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    rect.Right = rect.Left + widest;
    rect.Bottom = rect.Top + textHeight;
    return textHeight;
  }

  // Wrapped lines the rectangle cannot hold are dropped: the last line kept
  // runs on with the rest of the text as far as it fits, ending in the
  // ellipsis, so the text shows its beginning and says it goes on.
  const bool cutLines = (flags & DT_WORDBREAK) && (flags & DT_END_ELLIPSIS) && !(flags & DT_SINGLELINE);
  // Only whole lines count, but at least one is kept: a height of 40 with 13-pixel lines holds 3.
  const size_t held = static_cast<size_t>(std::max(1, rect.Height() / std::max(lineHeight, 1)));
  if (cutLines && lines.size() > held) {
    Line& last = lines[held - 1];
    // The joined text no longer matches last.width until AddEllipsis sets both again.
    for (size_t i = held; i < lines.size(); ++i) last.text += L" " + lines[i].text;
    lines.resize(held);
    AddEllipsis(font, lines.back(), width);
  }

  int y = rect.Top;
  if (flags & DT_SINGLELINE) {
    // Centring wins when both flags are given. A line taller than the rectangle gets a negative
    // offset and sticks out above.
    if (flags & DT_VCENTER)
      y = rect.Top + (rect.Height() - lineHeight) / 2;
    else if (flags & DT_BOTTOM)
      y = rect.Bottom - lineHeight;
  }
  const TRect device = rect.Offset(origin_.X, origin_.Y);
  const TRect* clip = (flags & DT_NOCLIP) ? nullptr : &device;
  if (shown) shown->clear();
  for (Line& line : lines) {
    // Cutting comes before alignment, so x is worked out from the shortened width.
    if ((flags & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) && line.width > width) AddEllipsis(font, line, width);
    // A line below the rectangle's bottom is clipped away: not shown.
    if (shown && (clip == nullptr || y < rect.Bottom)) *shown += (&line == &lines.front() ? L"" : L"\n") + line.text;
    int x = rect.Left;
    if (flags & DT_CENTER)
      x = rect.Left + (width - line.width) / 2;
    else if (flags & DT_RIGHT)
      x = rect.Right - line.width;
    const int dx = x + origin_.X, dy = y + origin_.Y;
    // Only the cell height is filled; external leading between lines keeps its old pixels.
    if (Brush.Style != bsClear) FillDeviceRect({dx, dy, dx + line.width, dy + m.tmHeight}, Brush.Color, clip);
    DrawTextRun(dx, dy, line.text, clip);
    y += lineHeight;
  }
  return textHeight;
}
