// The drawn plain message box: its layout, its picture and its modal loop.
#include "platform/window/DrawnMessageBox.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <vector>

#include "platform/Exception.h"
#include "platform/PlainMessage.h"
#include "platform/UiDump.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/FontEngine.h"
#include "platform/window/Desktop.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace platform {
namespace {

constexpr int kPad = 20;
constexpr int kBand = 40;  // the caption's band
constexpr int kButtonW = 104, kButtonH = 34, kButtonGap = 12;
constexpr int kMaxTextWidth = 640, kMinWidth = 360;
// The colours of the program's own drawn boxes (its skin's message box), so
// a plain box stands beside them in the same style: cream paper in a blue
// rim, a black caption, green buttons that agree and red ones that refuse,
// lettered in white.
constexpr TColor kPaper = 0xEDF7FA, kRim = 0xAB872E, kInk = 0x000000, kAgree = 0x73B33B, kRefuse = 0x5454E0;
constexpr int kRimWidth = 3;

struct Button {
  const wchar_t* label;
  wchar_t key;
  int result;
  TRect rect;
};

struct Layout {
  TRect bounds;  // on the screen
  UnicodeString caption;  // cut to the screen
  std::vector<UnicodeString> lines;
  int lineHeight = 0;
  std::vector<Button> buttons;  // rectangles in client coordinates
};

void UseFaceOf(TFont& font, bool caption) {
  font.Name = L"Tahoma";
  font.Height = caption ? -17 : -16;
  font.Style = caption ? static_cast<TFontStyles>(fsBold) : 0u;
}

void UseFace(TCanvas& canvas, bool caption) { UseFaceOf(canvas.Font, caption); }

std::vector<Button> ButtonsFor(unsigned flags) {
  switch (flags & 0x0F) {
    case kMbOkCancel: return {{L"OK", L'o', kIdOk, {}}, {L"Anuluj", L'a', kIdCancel, {}}};
    case kMbYesNo: return {{L"Tak", L't', kIdYes, {}}, {L"Nie", L'n', kIdNo, {}}};
    case kMbYesNoCancel:
      return {{L"Tak", L't', kIdYes, {}}, {L"Nie", L'n', kIdNo, {}}, {L"Anuluj", L'a', kIdCancel, {}}};
    default: return {{L"OK", L'o', kIdOk, {}}};
  }
}

// The widest text that still leaves the box a margin on this screen.
int TextLimit(const TRect& screen) {
  constexpr int kScreenMargin = 16;
  return std::max(kMinWidth - 2 * kPad, std::min(kMaxTextWidth, screen.Width() - 2 * (kPad + kScreenMargin)));
}

// How many leading characters of a word wider than the limit fit on one
// line: up to its last path separator or hyphen that fits, else as many as
// fit, at least one.
size_t FittingPrefix(TCanvas& canvas, const UnicodeString& word, int limit) {
  size_t fit = 1;
  while (fit < word.size() && canvas.TextWidth(word.substr(0, fit + 1)) <= limit) ++fit;
  const size_t separator = word.find_last_of(L"/\\-", fit - 1);
  return separator != UnicodeString::npos && separator > 0 ? separator + 1 : fit;
}

// Words moved to the next line while a line is wider than the limit; a word
// wider than the limit by itself (a long path) is broken inside.
// The blanks a line begins with are the text's own (columns set out with
// them); only a line the wrap begins drops the blanks at its start.
void Wrap(TCanvas& canvas, const UnicodeString& line, int limit, std::vector<UnicodeString>& out) {
  UnicodeString current;
  bool first = true;
  bool wrapped = false;
  size_t start = 0;
  while (start <= line.size()) {
    size_t end = line.find(L' ', start);
    if (end == UnicodeString::npos) end = line.size();
    UnicodeString word = line.substr(start, end - start);
    start = end + 1;
    const UnicodeString joined = first || (wrapped && current.empty()) ? word : current + L" " + word;
    first = false;
    if (canvas.TextWidth(joined) <= limit) {
      current = joined;
      continue;
    }
    if (!current.empty()) out.push_back(current);
    while (canvas.TextWidth(word) > limit) {
      const size_t cut = FittingPrefix(canvas, word, limit);
      out.push_back(word.substr(0, cut));
      word.erase(0, cut);
    }
    current = word;
    wrapped = true;
  }
  out.push_back(current);
}

// The caption cut to the limit with an ellipsis where it is wider.
UnicodeString FitCaption(TCanvas& canvas, const UnicodeString& caption, int limit) {
  if (canvas.TextWidth(caption) <= limit) return caption;
  UnicodeString cut = caption;
  while (!cut.empty() && canvas.TextWidth(cut + L"…") > limit) cut.pop_back();
  return cut + L"…";
}

Layout LayOut(const UnicodeString& caption, const UnicodeString& text, unsigned flags) {
  TBitmap probe(4, 4, pf24bit);
  TCanvas& canvas = *probe.Canvas();
  const std::vector<TRect> monitors = Monitors();
  const TRect screen = monitors.empty() ? TRect{0, 0, 1280, 1024} : monitors.front();
  const int limit = TextLimit(screen);
  Layout layout;
  UseFace(canvas, false);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(L'\n', start);
    if (end == UnicodeString::npos) end = text.size();
    UnicodeString line = text.substr(start, end - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    Wrap(canvas, line, limit, layout.lines);
    start = end + 1;
  }
  layout.lineHeight = canvas.TextHeight(L"ĄŻgjy") + 4;
  int textWidth = 0;
  for (const UnicodeString& line : layout.lines) textWidth = std::max(textWidth, canvas.TextWidth(line));
  UseFace(canvas, true);
  layout.caption = FitCaption(canvas, caption, limit);
  layout.buttons = ButtonsFor(flags);
  const int buttonsWidth =
      static_cast<int>(layout.buttons.size()) * (kButtonW + kButtonGap) - kButtonGap;
  const int width = std::max({kMinWidth, textWidth + 2 * kPad, buttonsWidth + 2 * kPad,
                              canvas.TextWidth(layout.caption) + 2 * kPad});
  const int height = kBand + kPad + static_cast<int>(layout.lines.size()) * layout.lineHeight + kPad + kButtonH + kPad;
  int x = (width - buttonsWidth) / 2;
  for (Button& b : layout.buttons) {
    b.rect = TRect{x, height - kPad - kButtonH, x + kButtonW, height - kPad};
    x += kButtonW + kButtonGap;
  }
  const int left = screen.Left + (screen.Width() - width) / 2, top = screen.Top + (screen.Height() - height) / 2;
  layout.bounds = TRect{left, top, left + width, top + height};
  return layout;
}

// A rounded button: a bar between two half circles.
void PaintButton(TCanvas& c, const TRect& r, TColor colour) {
  const int d = r.Height();
  c.Brush.Style = bsSolid;
  c.Brush.Color = colour;
  c.Pen.Color = colour;
  c.Ellipse(r.Left, r.Top, r.Left + d, r.Bottom);
  c.Ellipse(r.Right - d, r.Top, r.Right, r.Bottom);
  c.FillRect(TRect{r.Left + d / 2, r.Top, r.Right - d / 2, r.Bottom});
}

void Paint(TBitmap& picture, const Layout& layout) {
  TCanvas& c = *picture.Canvas();
  const int w = picture.Width(), h = picture.Height();
  c.Brush.Style = bsSolid;
  c.Brush.Color = kRim;
  c.FillRect(TRect{0, 0, w, h});
  c.Brush.Color = kPaper;
  c.FillRect(TRect{kRimWidth, kRimWidth, w - kRimWidth, h - kRimWidth});
  // A thin rule of the rim's colour under the caption's band.
  c.Brush.Color = kRim;
  c.FillRect(TRect{kPad, kBand - 1, w - kPad, kBand});
  c.Brush.Style = bsClear;
  UseFace(c, true);
  c.Font.Color = kInk;
  c.TextOut(kPad, (kBand - c.TextHeight(layout.caption)) / 2, layout.caption);
  UseFace(c, false);
  int y = kBand + kPad;
  for (const UnicodeString& line : layout.lines) {
    c.TextOut(kPad, y, line);
    y += layout.lineHeight;
  }
  UseFace(c, true);
  for (const Button& b : layout.buttons) {
    PaintButton(c, b.rect, b.result == kIdOk || b.result == kIdYes ? kAgree : kRefuse);
    c.Brush.Style = bsClear;
    c.Font.Color = clWhite;
    const TSize size = c.TextExtent(b.label);
    c.TextOut(b.rect.Left + (b.rect.Width() - size.cx) / 2, b.rect.Top + (b.rect.Height() - size.cy) / 2, b.label);
  }
}

// Esc and closing the window: Cancel where there is one, else No, else OK.
int DismissResult(const std::vector<Button>& buttons) {
  for (int wanted : {kIdCancel, kIdNo})
    for (const Button& b : buttons)
      if (b.result == wanted) return wanted;
  return kIdOk;
}

}  // namespace

TRect DrawnMessageBoxBounds(const UnicodeString& caption, const UnicodeString& text, unsigned flags) {
  return LayOut(caption, text, flags).bounds;
}

std::unique_ptr<TBitmap> DrawnMessageBoxPicture(const UnicodeString& caption, const UnicodeString& text,
                                                unsigned flags) {
  const Layout layout = LayOut(caption, text, flags);
  auto picture = std::make_unique<TBitmap>(layout.bounds.Width(), layout.bounds.Height(), pf32bit);
  Paint(*picture, layout);
  return picture;
}

int ShowDrawnMessageBox(const UnicodeString& caption, const UnicodeString& text, unsigned flags) {
  // Without a font the box would show boxes for letters: the caller shows
  // the text some other way.
  TFont face;
  UseFaceOf(face, false);
  if (AcquireFont(face).File().empty()) throw Exception(L"Brak czcionki okna komunikatu.");
  const Layout layout = LayOut(caption, text, flags);
  const std::unique_ptr<TBitmap> shown = DrawnMessageBoxPicture(caption, text, flags);
  TBitmap& picture = *shown;
  WindowOptions options;
  options.title = caption;
  options.bounds = layout.bounds;
  options.fullScreen = false;
  options.borderless = true;
  std::unique_ptr<Window> window = Window::Create(options);
  // Modal over every window of the program, as a Windows message box is
  // over the window it is shown from: the screen behind it cannot be used,
  // nor the same box be asked for again and stacked.
  const InputHold hold(window->Id());
  ModalLoop loop;
  // Enter and Esc answer when they are let go, and only after they were
  // pressed on this box: a key still down (or repeating) from what was there
  // before the box answers nothing.
  WPARAM pressed = 0;
  window->SetProcedure([&](Window& self, Message& m) -> LRESULT {
    switch (m.message) {
      case WM_PAINT:
        self.BeginPaint();
        self.Present(picture.Pixels32(), TRect{0, 0, picture.Width(), picture.Height()});
        // The component dump lists the box once it is on screen.
        UiDumpAfterPaint();
        return 0;
      case WM_LBUTTONUP:
        for (const Button& b : layout.buttons)
          if (b.rect.Contains(XFromLParam(m.lParam), YFromLParam(m.lParam))) loop.End(b.result);
        return 0;
      case WM_KEYDOWN:
        if (!((static_cast<uint64_t>(m.lParam) >> 30) & 1u)) pressed = m.wParam;
        return 0;
      case WM_KEYUP:
        if (m.wParam != pressed) return 0;
        if (m.wParam == VK_RETURN) loop.End(layout.buttons.front().result);
        if (m.wParam == VK_ESCAPE) loop.End(DismissResult(layout.buttons));
        return 0;
      case WM_CHAR:
        for (const Button& b : layout.buttons)
          if (static_cast<wchar_t>(std::towlower(static_cast<wint_t>(m.wParam))) == b.key) loop.End(b.result);
        return 0;
      case WM_CLOSE:
        loop.End(DismissResult(layout.buttons));
        return 0;
      default:
        return DefaultWindowProcedure(self, m);
    }
  });
  window->Show();
  window->Invalidate();
  return loop.Run();
}

}  // namespace platform
