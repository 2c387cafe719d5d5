// Stands in for the class library's TCanvas over a GDI device context that
// has a bitmap selected: every drawing operation writes into one TBitmap.
// Supports: filling, rectangles (GDI's rule: the outline of a pen of width w
// lies inside the rectangle when drawn as the toolkit does; a hollow pen
// fills one pixel less to the right and bottom), frames, lines (the end point
// not drawn), polylines, ellipses, pixels, copies between bitmaps (same size
// or stretched, any pixel formats, 8-bit to 8-bit by index), and GDI-like
// text (TextOut, TextRect, TextExtent, DrawText with its format flags and
// the text metrics); a drawing origin (SetWindowOrgEx's effect) and a clip
// region in bitmap coordinates.
// Leaves out: raster operations other than copy, arcs, pies, polygons, flood
// fill, brush patterns, mnemonic prefixes ("&" is always drawn literally),
// complex scripts and kerning (text advances are whole pixels, so a run's
// width is always the sum of its characters' widths).
//
// Coordinates given to drawing calls are logical: the origin is added to get
// bitmap pixels. The clip region is in bitmap pixels and is always further
// cut to the bitmap. Nothing outside the clip ever changes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Api.h"
#include "platform/Text.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Region.h"

// The DrawText format flags, with their Windows values.
constexpr unsigned DT_TOP = 0x0;
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_BOTTOM = 0x8;
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_NOCLIP = 0x100;
constexpr unsigned DT_EXTERNALLEADING = 0x200;
constexpr unsigned DT_CALCRECT = 0x400;
constexpr unsigned DT_NOPREFIX = 0x800;
constexpr unsigned DT_END_ELLIPSIS = 0x8000;
constexpr unsigned DT_WORD_ELLIPSIS = 0x40000;

// The GDI TEXTMETRIC fields the system reads, in pixels.
struct TTextMetric {
  int tmHeight = 0;  // ascent + descent: the cell height, one text line
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;  // cell height minus em height
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
};

class RIVO_API TCanvas {
 public:
  explicit TCanvas(TBitmap& bitmap);
  virtual ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TBitmap& Bitmap() { return bitmap_; }

  TPen Pen;
  TBrush Brush;
  TFont Font;

  // Logical (0, 0) is drawn at bitmap pixel (x, y).
  void SetOrigin(int x, int y) { origin_ = {x, y}; }
  TPoint Origin() const { return origin_; }
  // In bitmap pixels; no region means the whole bitmap.
  void SetClipRegion(const TRegion& region) { clip_ = region; }
  void SetClipRect(const TRect& rect) { clip_ = TRegion(rect); }
  void ClearClip() { clip_.reset(); }
  const std::optional<TRegion>& ClipRegion() const { return clip_; }

  // The brush over [Left, Right) x [Top, Bottom); nothing with a hollow brush.
  void FillRect(const TRect& rect);
  // A one-pixel frame in the brush colour (the class library's FrameRect).
  void FrameRect(const TRect& rect);
  void Rectangle(int left, int top, int right, int bottom);
  void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
  void Ellipse(int left, int top, int right, int bottom);
  void Ellipse(const TRect& rect) { Ellipse(rect.Left, rect.Top, rect.Right, rect.Bottom); }
  void MoveTo(int x, int y) { penPos_ = {x, y}; }
  // A line from the pen position up to, not including, (x, y); the pen
  // position moves there. A pen wider than 1 draws the end point too.
  void LineTo(int x, int y);
  TPoint PenPos() const { return penPos_; }
  // Connected lines through the points; the last point is not drawn for a
  // one-pixel pen. The pen position is left alone.
  void Polyline(std::span<const TPoint> points);

  TColor GetPixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);

  // Copies the whole source with its top-left corner at (x, y).
  void Draw(int x, int y, const TBitmap& source);
  // Copies the whole source stretched to the rectangle.
  void StretchDraw(const TRect& dest, const TBitmap& source);
  // Copies sourceRect of the source canvas's bitmap, stretched to dest when
  // the sizes differ. The source rectangle is in the source's logical
  // coordinates; the source canvas's clip does not matter.
  void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);

  // Text. (x, y) is the top-left corner of the text cell. With a solid brush
  // the cell behind the text is filled with the brush colour first.
  void TextOut(int x, int y, const UnicodeString& text);
  // As TextOut, clipped to the rectangle; a solid brush fills the rectangle.
  void TextRect(const TRect& rect, int x, int y, const UnicodeString& text);
  TSize TextExtent(const UnicodeString& text);
  int TextWidth(const UnicodeString& text) { return TextExtent(text).cx; }
  int TextHeight(const UnicodeString& text) { return TextExtent(text).cy; }
  // The advance of one character (GetCharWidth32W).
  int CharWidth(wchar_t c);
  TTextMetric TextMetrics();
  // The Windows DrawTextW: lays the text out in the rectangle by the DT_
  // flags and draws it, or with DT_CALCRECT only sets the rectangle's right
  // and bottom to what the text needs. Returns the height of the text.
  // Given `shown`, it receives the lines as drawn, each cut with its
  // ellipsis, joined by line feeds (what a reader of the screen sees).
  int DrawText(const UnicodeString& text, TRect& rect, unsigned flags, UnicodeString* shown = nullptr);

 private:
  // The parts of row y, columns [x0, x1) in bitmap pixels, that drawing may
  // change: inside the bitmap, the clip region and, when given, `extra`.
  void VisibleSpans(int y, int x0, int x1, const TRect* extra, std::vector<std::pair<int, int>>& out) const;
  void FillSpan(int y, int x0, int x1, TColor color, const TRect* extra = nullptr);
  void FillDeviceRect(const TRect& r, TColor color, const TRect* extra = nullptr);
  void Stamp(int x, int y, TColor color);
  void DrawLine(TPoint from, TPoint to, bool drawEnd, int& patternPhase);
  void CopyScaled(const TRect& dest, const TBitmap& source, const TRect& sourceRect);
  // Draws one line of text with the cell's top-left corner at bitmap pixel
  // (x, y); returns its width.
  int DrawTextRun(int x, int y, std::wstring_view text, const TRect* clip);
  void BlendPixel(uint8_t* p, TColor color, int coverage);

  TBitmap& bitmap_;
  TPoint origin_;
  TPoint penPos_;
  std::optional<TRegion> clip_;
};
