// Pictures the skin store composes from its frames and labels: plain frames,
// the scanning panel, framed pictures, result panels and placeholder tiles.
#include <algorithm>

#include "platform/graphics/Canvas.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Blend.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/Resample.h"
#include "shared/skin/Screen.h"

namespace {

int Width(const CTransBitmap* p) { return PictureSize(p).cx; }
int Height(const CTransBitmap* p) { return PictureSize(p).cy; }

void FillColor(TBitmap* bitmap, TColor color, const TRect& rect) {
  TCanvas& canvas = *bitmap->Canvas();
  canvas.Brush.Color = color;
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(rect);
}

}  // namespace

// Sets every byte of the pixels in the rectangle to 255, whatever the pixel size. The rectangle is
// clipped first, so one starting at x = -5 is written from x = 0; a missing plane is ignored.
void MakeAlphaOpaque(TBitmap* alpha, const TRect& rect) {
  if (!alpha) return;
  const TRect r = rect.Intersect({0, 0, alpha->Width(), alpha->Height()});
  const int bpp = alpha->BytesPerPixel();
  for (int y = r.Top; y < r.Bottom; ++y) {
    uint8_t* row = alpha->ScanLine(y);
    for (int x = r.Left; x < r.Right; ++x)
      for (int k = 0; k < bpp; ++k) row[x * bpp + k] = 255;
  }
}

CAppBitmaps::Picture CAppBitmaps::ComposeFrame(int width, int height) const {
  return FramedBlank(width, height, tackab.get(), tackabCentre);
}

CAppBitmaps::Picture CAppBitmaps::ComposeGroupFrame(int width, int height) const {
  return FramedBlank(width, height, borderlb.get(), borderlbCentre);
}

// The parameters are design heights and rows: a is the panel's height, b and c the height and top
// of the three boxes, d, e and f the tops of the labels. Every call builds a new panel and frees
// the previous one, so earlier returned pointers become invalid.
CTransBitmap* CAppBitmaps::ComposeScanningPanel(int a, int b, int c, int d, int e, int f) {
  Picture panel = FramedBlank(ScaleX(633), ScaleY(a), tackab.get(), tackabCentre);
  // Left edge and width in design units: the boxes span 86 to 274, 278 to 451 and 455 to 620
  // within the panel's 633.
  const int boxes[3][2] = {{86, 188}, {278, 173}, {455, 165}};
  for (const auto& box : boxes)
    BlendOnto(panel.get(), FramedBlank(ScaleX(box[1]), ScaleY(b), tackab.get(), tackabCentre).get(), ScaleX(box[0]),
              ScaleY(c));
  const struct {
    int label, x, y;
  } labels[] = {{0, 280, d}, {1, 130, e}, {2, 130, f}, {3, 323, e}, {4, 323, f}};
  for (const auto& l : labels)
    BlendOnto(panel.get(), LoadLabel(ComposedLabelFiles()[static_cast<size_t>(l.label)]).get(), ScaleX(l.x), ScaleY(l.y));
  // The step's field is no part of the picture: the panel shows it with its
  // edit.
  // Kept only when complete: a failed label leaves the panel to be built again.
  scanningPanel = std::move(panel);
  return scanningPanel.get();
}

// Shrinks the picture to the inner height, keeping its proportions, but never enlarges it. Without
// a frame, a 300 × 200 picture in a 200 × 100 box becomes 150 × 100; fillBox keeps the result at
// 200 × 100 and puts the picture at x = 25. Only the height is fitted, so without fillBox a wide
// picture may make the result wider than the box.
CAppBitmaps::Picture CAppBitmaps::ComposeFramedPicture(int boxWidth, int boxHeight, TBitmap* picture,
                                                       TColor backgroundColor, bool transparentBackground,
                                                       bool framed, bool fillBox) const {
  const CTransBitmap* frame = tackabordergr.get();
  const int left = framed ? tackabordergrCentre.Left : 0;
  const int top = framed ? tackabordergrCentre.Top : 0;
  // The centre rectangle holds edges, not thicknesses, so the right and bottom borders are what
  // remains of the frame picture beyond it.
  const int right = framed ? Width(frame) - tackabordergrCentre.Right : 0;
  const int bottom = framed ? Height(frame) - tackabordergrCentre.Bottom : 0;
  const int innerW = boxWidth - left - right, innerH = boxHeight - top - bottom;
  int pw = picture ? picture->Width() : 0, ph = picture ? picture->Height() : 0;
  if (ph > innerH && ph > 0) {
    pw = pw * innerH / ph;
    ph = innerH;
  }
  int rw = fillBox ? innerW : pw, rh = fillBox ? innerH : ph;
  rw += left + right;
  rh += top + bottom;
  // No picture, no frame and no fillBox give size 0, so callers must be ready for null.
  if (rw <= 0 || rh <= 0) return nullptr;
  auto result = std::make_unique<CTransBitmap>();
  if (transparentBackground) {
    result->CreateBlank(rw, rh, 0);
  } else {
    result->CreateColor(rw, rh);
    FillColor(result->Color(), backgroundColor, {0, 0, rw, rh});
  }
  if (framed) FrameWholePicture(result.get(), frame, tackabordergrCentre);
  // The division above truncates: a picture 1 wide and 400 high fitted to 100 gets width 0 and is
  // left out, while the frame or background is still returned.
  if (picture && pw > 0 && ph > 0) {
    auto tile = CreateBitmap24(pw, ph);
    ResampleBitmap(tile.get(), picture);
    const int x = (rw - pw) / 2, y = (rh - ph) / 2;
    result->Color()->Canvas()->Draw(x, y, *tile);
    // Drawing touches only the colour plane; without this the picture would stay transparent on
    // the blank background.
    if (transparentBackground) MakeAlphaOpaque(result->Alpha(), {x, y, x + pw, y + ph});
  }
  return result;
}

CTransBitmap* CAppBitmaps::GetResourceDeletedLabel() {
  // Stored only once loaded: a failed load is tried again by the next call
  // instead of showing an empty picture for good.
  if (!resourceDeletedLabel) resourceDeletedLabel = LoadLabel(ComposedLabelFiles()[15]);
  return resourceDeletedLabel.get();
}

CAppBitmaps::Picture CAppBitmaps::ComposeMissingTile(int width, int height) const {
  if (width <= 0 || height <= 0) return nullptr;
  // A 640 × 480 tile gets an 80 pixel icon at (280, 200); when the shorter side is below 6 the
  // tile stays plain black.
  const int side = std::min(width, height) / 6;
  auto tile = std::make_unique<CTransBitmap>();
  tile->CreateBlank(width, height, 255);  // black colour plane, opaque
  if (side > 0) {
    CTransBitmap icon;
    icon.CreateBlank(side, side, 255);
    icon.StretchFrom(brakZasobu.get());
    BlendOnto(tile.get(), &icon, width / 2 - side / 2, height / 2 - side / 2);
  }
  return tile;
}

// A cached tile is returned whatever size is asked for, so a new size needs rebuild. Rebuilding
// frees the old tile and its pointers; a size of 0 or less stores null, and the next call tries
// again.
CTransBitmap* CAppBitmaps::CachedTile(Picture& member, int width, int height, bool rebuild) {
  if (member && !rebuild) return member.get();
  member = ComposeMissingTile(width, height);
  return member.get();
}

CTransBitmap* CAppBitmaps::GetMissingImageTile(int w, int h, bool rebuild) {
  return CachedTile(missingImageTile, w, h, rebuild);
}
CTransBitmap* CAppBitmaps::GetMissingVideoTile(int w, int h, bool rebuild) {
  return CachedTile(missingVideoTile, w, h, rebuild);
}
CTransBitmap* CAppBitmaps::GetMissingImageTile2(int w, int h, bool rebuild) {
  return CachedTile(missingImageTile2, w, h, rebuild);
}

CTransBitmap* CAppBitmaps::ComposeResultLabels(int width, std::vector<TBound>& bounds) {
  return ComposeResultPanel(width, bounds, false);
}
CTransBitmap* CAppBitmaps::ComposeResultLabelsWithTaskCount(int width, std::vector<TBound>& bounds) {
  return ComposeResultPanel(width, bounds, true);
}

// On a cache hit the width is ignored and nothing is added to bounds, so the caller must keep the
// rectangles from the first call. They are appended to what bounds already holds.
CTransBitmap* CAppBitmaps::ComposeResultPanel(int width, std::vector<TBound>& bounds, bool withTaskCount) {
  Picture& cache = withTaskCount ? resultLabelsWithTaskCount : resultLabels;
  if (cache) return cache.get();
  const int H = Height(tloSekundy.get()), B = Height(bDeleteResult_n.get());
  // The task count adds one row, H + 2 * unitY; B reserves room for a button that is not drawn
  // here.
  const int height = withTaskCount ? 6 * H + 10 * unitY + B : 5 * H + 8 * unitY + B;
  Picture panel = FramedBlank(width, height, borderlb.get(), borderlbCentre);
  const int xr = ScaleX(270);
  // t is the centre line of the current row, so the first row's top lies at unitX. The lambdas
  // capture it by reference and follow it down.
  int t = H / 2 + unitX;
  std::vector<TBound> found;
  // Records the rectangle and returns the right edge for the next item. The call order fixes the
  // indices in bounds: seven entries, or eight with the task count, whose box comes first and
  // shifts the others by one.
  auto box = [&](const CTransBitmap* picture, int x) {
    found.push_back({x, t - H / 2, Width(picture), Height(picture)});
    BlendOnto(panel.get(), picture, x, t - H / 2);
    return x + Width(picture);
  };
  auto fieldBox = [&](int w, int x) {
    Picture field = FramedBlank(w, H, tloEdit.get(), tloEditCentre2);
    return box(field.get(), x);
  };
  // With rightEdge the label ends at x, otherwise it starts there: one 100 wide at x = 270 begins
  // at 170 or at 270.
  auto label = [&](int index, int x, bool rightEdge) {
    Picture l = LoadLabel(ComposedLabelFiles()[static_cast<size_t>(index)]);
    const int left = rightEdge ? x - Width(l.get()) : x;
    BlendOnto(panel.get(), l.get(), left, t - Height(l.get()) / 2);
    return left + Width(l.get());
  };
  if (withTaskCount) {
    label(14, xr, true);
    box(tloSekundy.get(), xr);
    t += H + unitY;
  }
  label(8, xr, true);
  box(tloSekundy.get(), xr);
  t += H + unitY;
  label(9, xr, true);
  box(tloSekundy.get(), xr);
  t += H + unitY;
  // These rows chain the returned edges: field, label 12, then the seconds box, each starting
  // where the one before ends.
  for (int index : {10, 11}) {
    label(index, xr, true);
    int x = fieldBox(ScaleX(137), xr);
    x = label(12, x, false);
    box(tloSekundy.get(), x);
    t += H + unitY;
  }
  label(13, xr, true);
  fieldBox(ScaleX(200), xr);
  // Nothing is cached or handed out until every label has loaded.
  bounds.insert(bounds.end(), found.begin(), found.end());
  cache = std::move(panel);
  return cache.get();
}
