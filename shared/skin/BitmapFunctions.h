// Pixel routines on plain bitmaps that prepare the pictures of the whole
// interface: 24-bit and 8-bit grey bitmaps, brightening, darkening and
// greying (lighter and disabled looks, the dimmed window behind a modal
// overlay), and reading a plain JPEG file. Resampling is in Resample.h.
//
// Grey planes are 8-bit bitmaps with the grey palette (entry i is (i, i, i)),
// so a byte is the grey level, and in an alpha plane the opacity.
#pragma once

#include <memory>

#include "platform/Text.h"
#include "platform/graphics/Bitmap.h"

// Grey level of a B, G, R pixel.
inline int GrayLevel(int blue, int green, int red) { return (11 * blue + 59 * green + 30 * red + 50) / 100; }

// A new black 24-bit bitmap of the given size.
std::unique_ptr<TBitmap> CreateBitmap24(int width, int height);
// The picture becomes 24-bit (its pixels converted).
void MakeBitmap24(TBitmap* picture);
void SetGrayPalette(TBitmap* picture);
// The picture becomes an 8-bit grey bitmap of the given size with every pixel
// set to the low byte of value; what it held is discarded. Null is ignored.
void FillGray8(TBitmap* picture, int width, int height, int value);
std::unique_ptr<TBitmap> CreateGray8(int width, int height, int value);
// Turns the picture into an 8-bit grey bitmap of the same size whose bytes are
// the first byte of each pixel (the blue channel, or the alpha of a plane
// that went 24-bit). An 8-bit picture stays as it is. Null is ignored.
void ConvertToGray8(TBitmap* picture);
// Every pixel becomes its grey level in all three channels. A 32-bit picture
// stays 32-bit (its fourth bytes untouched); any other becomes 24-bit first.
void ConvertToGray(TBitmap* picture);
// Adds delta to the blue, green and red byte of every pixel of a 24-bit or
// 32-bit picture, clamped to 0..255; other formats are left unchanged.
void ShiftBrightness(TBitmap* picture, int delta);
// Maps the channel values of a 24-bit or 32-bit picture (fourth bytes
// untouched) or every byte of an 8-bit one through a table: amount > 0 maps
// 0..255 onto b..255, amount < 0 onto 0..255-b, with b = min(|amount|, 254).
void AdjustLightness(TBitmap* picture, int amount);
// Reads a plain JPEG file into a new 24-bit bitmap. Any failure is raised as
// a plain Exception with the original message.
std::unique_ptr<TBitmap> LoadJpegBitmap(const UnicodeString& fileName);
