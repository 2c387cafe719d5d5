// Stands in for the BMP file support of the class library's TBitmap.
// Supports: reading the OS/2 1.x and 2.x headers, BITMAPINFOHEADER and its
// V2 to V5 extensions with 1-, 4- and 8-bit palettes (read as pf8bit, also
// RLE4 and RLE8 compressed), 16-bit pixels (5-5-5, or any bit fields; read as
// pf24bit, or pf32bit when they have an alpha field), 24-bit pixels and 32-bit pixels (BI_RGB, or any bit fields, the
// alpha mask included), bottom-up and top-down rows; writing
// BITMAPINFOHEADER files of pf8bit (with the palette), pf24bit and pf32bit.
// Leaves out: embedded JPEG/PNG, OS/2 Huffman and RLE24 compression,
// colour profiles.
//
// Reading never trusts the header: every size is checked against the bytes
// present before anything is allocated or read, so a truncated or lying file
// is an error and never an overread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics/Bitmap.h"

namespace platform {

struct DecodedImage {
  int width = 0;
  int height = 0;
  TPixelFormat format = pf24bit;
  TBitmap::Pixels pixels;  // top-down rows of TBitmap::StrideFor(width, format) bytes
  TBitmap::Palette palette = TBitmap::GrayPalette();
};

// The bytes from the stream's position to its end (the picture readers take
// whole files).
std::vector<uint8_t> ReadRestOfStream(TStream& stream);

// Raises EInvalidGraphic with a message saying what is wrong.
DecodedImage ReadBmp(const uint8_t* data, size_t size);
std::vector<uint8_t> WriteBmp(const TBitmap& bitmap);

}  // namespace platform
