// Drawing the planes of a transparent picture onto other bitmaps: once at a
// position with an overall opacity, repeated as a tile over a rectangle, and
// a frame picture stretched to any size with its corners kept (nine-slice).
// The canvas of the toolkit blends into its back buffer with the first two,
// passing the back buffer as destination and background; the skin composers
// frame colour and alpha planes alike with DrawNineSlice.
//
// Formats: destination and background 24-bit or 32-bit (a bitmap still in
// device format is made 24-bit first), colour 24-bit or 32-bit, alpha 8-, 24-
// or 32-bit, its first byte per pixel being the alpha. Only the first three
// bytes of a destination pixel are written. Anything else draws nothing.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Rect.h"

class CTransBitmap;

// One channel of background u and picture s at factor n (1 = background,
// 256 = picture); the correction is rounded toward u.
inline uint8_t BlendChannel(int u, int s, int n) {
  return static_cast<uint8_t>(u < s ? u + (((s - u) * n) >> 8) : u - (((u - s) * n) >> 8));
}

// Draws the picture with its top-left corner on destination pixel (x, y):
// picture pixel (sx, sy) is blended over background pixel (backgroundX + sx,
// backgroundY + sy) into destination pixel (x + sx, y + sy). The clip is in
// picture coordinates; opacity 0..255 (clamped) scales the picture's alpha.
void BlendTransparent(TBitmap* destination, int x, int y, const TBitmap* colour, const TBitmap* alpha,
                      const TRect* clip, TBitmap* background, int backgroundX, int backgroundY, int opacity);
// Fills the destination area with the picture as a tile: destination pixel
// (area.Left + i, area.Top + j) takes tile pixel ((i - phaseX) mod width,
// (j - phaseY) mod height), the modulo never negative, blended by its alpha
// over background pixel (backgroundX + i, backgroundY + j). An empty tile
// draws nothing.
void BlendTransparentRect(TBitmap* destination, const TRect* area, int phaseX, int phaseY, const TBitmap* colour,
                          const TBitmap* alpha, TBitmap* background, int backgroundX, int backgroundY);
// Draws the source onto the target rectangle: the centre rectangle (source
// coordinates) splits it into corners, kept at their size, edges, stretched
// along their length, and a middle filled with the colour of source pixel
// (centre.Left, centre.Top). A centre outside the source, or a target
// smaller than the corners, draws nothing.
void DrawNineSlice(TBitmap* destination, const TRect* target, TBitmap* source, const TRect* centre);
// Draws the frame picture over the whole of the target: colour onto colour
// and alpha onto alpha, each only when both planes exist.
void FrameWholePicture(CTransBitmap* target, const CTransBitmap* frame, const TRect& centre);
