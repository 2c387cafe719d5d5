// Runs of pixels converted from one bitmap's format to another's, for the
// copies of the canvas and the bitmap's change of format: one call per run,
// one plain loop per pair of formats, so a full-screen copy makes no call
// and no division per pixel.
// Supports: every pair of pf8bit (by its palette), pf24bit, pf32bit and
// pfDevice; consecutive source pixels or a table of source columns (a
// stretched copy). The fourth byte of a 32-bit pixel is written only when
// the source is 32-bit too, as the canvas's rule says (Bitmap.h).
// Leaves out: blending and raster operations (a pixel is replaced).
#pragma once

#include <array>
#include <cstdint>

class TBitmap;

namespace platform {

class PixelRowConverter {
 public:
  // Both bitmaps must outlive the converter; their formats and palettes are
  // read once, here.
  PixelRowConverter(const TBitmap& source, const TBitmap& target);

  // Writes count pixels at target from the source row: its pixels
  // columns[0 .. count) when columns is given, else count consecutive pixels
  // from source.
  void Convert(uint8_t* target, const uint8_t* source, const int* columns, int count);

 private:
  enum class Kind { Copy, ColourToColour, PaletteToColour, PaletteToPalette, ColourToPalette };

  // The palette index of the target nearest to a colour, kept for the next asks.
  uint8_t IndexFor(uint32_t colour);

  const TBitmap& target_;
  Kind kind_ = Kind::Copy;
  int sourceBytes_ = 4;
  int targetBytes_ = 4;
  // PaletteToColour: each index's B, G, R bytes (the 0x00RRGGBB reading).
  std::array<uint32_t, 256> colours_{};
  // PaletteToPalette: each source index's target index, filled as met
  // (bit 8 set once known).
  std::array<uint16_t, 256> indices_{};
  // ColourToPalette: the last colour asked for and its index.
  uint32_t lastColour_ = 0xFFFFFFFFu;
  uint8_t lastIndex_ = 0;
};

}  // namespace platform
