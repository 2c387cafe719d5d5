// Stands in for the class library's TBitmap (a device-independent bitmap).
// Supports: the pixel formats pf8bit (one byte per pixel, a 256-entry
// palette, grey by default), pf24bit (B, G, R), pf32bit (B, G, R, A) and
// pfDevice (the screen's format, stored as 32 bits, as a bitmap is before
// anyone asks for a format); conversion between them; resizing that keeps
// the pixels in place and fills new ones with the canvas's brush colour;
// scan lines; BMP and JPEG loading and BMP saving; its own canvas.
// Leaves out: 1-, 4-, 15- and 16-bit formats (1- and 4-bit files are read
// into pf8bit), transparent-colour drawing, device-dependent handles (every
// bitmap is a DIB; the handle type is kept only as a flag that follows
// pfDevice).
//
// Memory layout, relied on by the window system and every pixel routine:
// rows top-down (ScanLine(y) is row y), each row padded to a multiple of
// 4 bytes (Stride()), 24-bit pixels B, G, R and 32-bit pixels B, G, R, A as
// in a Windows DIB. The canvas never writes the fourth byte of a 32-bit
// pixel except by copying 32-bit pixels; new bitmaps have it 0.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/Api.h"
#include "platform/Exception.h"
#include "platform/LargeMemory.h"
#include "platform/Stream.h"
#include "platform/graphics/Color.h"
#include "platform/window/PixelView.h"

class TCanvas;
class TJPEGImage;

enum TPixelFormat { pfDevice, pf8bit, pf24bit, pf32bit };
enum TBitmapHandleType { bmDIB, bmDDB };

// A picture file or picture data that cannot be read (the class library's
// EInvalidGraphic).
class RIVO_API EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
  UnicodeString ClassName() const override;
};

class RIVO_API TBitmap {
 public:
  using Palette = std::array<TColor, 256>;
  // A full-screen picture is megabytes: its pixels take a block of their own.
  using Pixels = std::vector<uint8_t, platform::LargeBlockAllocator<uint8_t>>;

  TBitmap();
  TBitmap(int width, int height, TPixelFormat format);
  virtual ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  // Negative sizes count as 0. Existing pixels keep their place; new ones get
  // the canvas's brush colour. Raises EInvalidGraphic beyond MaxSide.
  void SetSize(int width, int height);
  void SetWidth(int width) { SetSize(width, height_); }
  void SetHeight(int height) { SetSize(width_, height); }

  TPixelFormat PixelFormat() const { return format_; }
  // Converts the pixels; to pf8bit each colour becomes its nearest palette entry.
  void SetPixelFormat(TPixelFormat format);
  TBitmapHandleType HandleType() const { return format_ == pfDevice ? bmDDB : bmDIB; }
  // bmDIB turns a pfDevice bitmap into pf32bit; bmDDB turns any into pfDevice.
  void SetHandleType(TBitmapHandleType type);

  int BytesPerPixel() const { return BytesPerPixel(format_); }
  int Stride() const { return stride_; }
  // Row y, top-down. Raises EArgumentOutOfRangeException outside 0 .. Height-1.
  uint8_t* ScanLine(int y);
  const uint8_t* ScanLine(int y) const;
  // The pixels of a pf32bit or pfDevice bitmap as plain memory, for presenting
  // it; raises EInvalidGraphic otherwise.
  platform::PixelView Pixels32();

  // The palette of a pf8bit bitmap (kept, but unused, in the other formats).
  const Palette& GetPalette() const { return palette_; }
  void SetPalette(const Palette& palette);
  static const Palette& GrayPalette();

  // One pixel as a colour (an 8-bit pixel through the palette); clBlack outside.
  TColor GetPixel(int x, int y) const;
  // Stores a colour into one pixel (pf8bit: its nearest palette entry); ignored outside.
  void SetPixel(int x, int y, TColor color);
  // The palette index nearest to a colour (exact for grey on the grey palette).
  uint8_t NearestIndex(TColor color) const;

  // Created on first use, kept for the bitmap's life.
  TCanvas* Canvas();

  // A deep copy: size, format, palette and pixels.
  void Assign(const TBitmap& source);
  // Decodes the JPEG picture into this bitmap as pf24bit.
  void Assign(const TJPEGImage& jpeg);

  // BMP files. Reading raises EInvalidGraphic for a file that is not a BMP
  // picture, is truncated or claims an impossible size; the bitmap is left
  // unchanged then. 8-bit files keep their palette.
  void LoadFromStream(TStream& stream);
  void SaveToStream(TStream& stream) const;
  void LoadFromFile(const std::filesystem::path& file);  // also EFOpenError
  void SaveToFile(const std::filesystem::path& file) const;

  static constexpr int MaxSide = 32768;
  // The most pixels a picture file may claim: 64 M, an 8192 × 8192 picture,
  // many times what the largest screen the program scales to shows, and
  // far below what would exhaust the memory. The readers check a file's
  // size against it before they allocate anything.
  static constexpr int64_t MaxPixels = int64_t{64} << 20;
  static bool PlausiblePictureSize(int64_t width, int64_t height) {
    return width >= 0 && height >= 0 && width <= MaxSide && height <= MaxSide && width * height <= MaxPixels;
  }
  static int BytesPerPixel(TPixelFormat format) { return format == pf8bit ? 1 : format == pf24bit ? 3 : 4; }
  static int StrideFor(int width, TPixelFormat format) { return (width * BytesPerPixel(format) + 3) & ~3; }

 private:
  // Replaces everything at once (the readers fill a new image, then swap it in).
  void Adopt(int width, int height, TPixelFormat format, Pixels pixels, const Palette& palette);
  void WritePixel(uint8_t* p, TColor color) const;
  TColor ReadPixel(const uint8_t* p) const;
  friend class TJPEGImage;
  friend class TCanvas;

  int width_ = 0;
  int height_ = 0;
  TPixelFormat format_ = pfDevice;
  int stride_ = 0;
  Pixels pixels_;
  Palette palette_ = GrayPalette();
  std::unique_ptr<TCanvas> canvas_;
};
