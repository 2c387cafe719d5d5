// Stands in for the class library's TJPEGImage, on libjpeg(-turbo).
// Supports: loading a JPEG file or stream (baseline and progressive; grey,
// YCbCr and CMYK pictures), decoding into a pf24bit TBitmap, compressing a
// TBitmap with a quality, saving; decoding at a half, quarter or eighth of
// the size (the DCT's own reduction, much cheaper than decoding whole and
// shrinking); telling a picture cut short without its pixels. Leaves out: draft decoding, performance/smoothing options,
// EXIF orientation.
//
// libjpeg reports a fatal error by calling its error handler, which must not
// return; ours jumps back out of the library and raises EInvalidGraphic, so a
// corrupt file never ends the process. Warnings about corrupt data (the end
// marker missing, stray bytes before a marker, a scan cut short) are only
// warnings: the picture is decoded from what is there, as picture viewers
// show it. A picture that claims more than TBitmap::MaxPixels is refused
// before anything is decoded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/Api.h"
#include "platform/Stream.h"
#include "platform/graphics/Bitmap.h"

// The size a picture is decoded at: the whole, a half, a quarter, an eighth
// (each side rounded up).
enum TJPEGScale { jsFullSize, jsHalf, jsQuarter, jsEighth };

class RIVO_API TJPEGImage {
 public:
  TJPEGImage();
  virtual ~TJPEGImage();

  // The compressed data is kept as given; its header is checked at once
  // (EInvalidGraphic) and the pixels are decoded when the picture is assigned.
  void LoadFromStream(TStream& stream);
  void LoadFromFile(const std::filesystem::path& file);  // also EFOpenError
  void SaveToStream(TStream& stream) const;
  void SaveToFile(const std::filesystem::path& file) const;

  // Compresses the bitmap's pixels (any format) at the current quality.
  void Assign(const TBitmap& bitmap);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return data_.empty(); }
  int CompressionQuality() const { return quality_; }
  void SetCompressionQuality(int quality) { quality_ = quality < 1 ? 1 : quality > 100 ? 100 : quality; }
  bool Grayscale() const { return grayscale_; }
  // Width() and Height() stay the stored picture's; the scale applies when
  // the picture is assigned to a bitmap.
  TJPEGScale Scale() const { return scale_; }
  void SetScale(TJPEGScale scale) { scale_ = scale; }

  const std::vector<uint8_t>& Data() const { return data_; }

  // Raises EInvalidGraphic, as assigning the picture would, when its data
  // ends before its last line. Data that ends in the end marker cannot (the
  // decoder stops at that marker, so it never runs out), and is taken
  // without decoding; any other is decoded at an eighth of its size, which
  // still reads every coded byte but makes few pixels.
  void CheckComplete() const;

 private:
  friend class TBitmap;
  // Decodes the picture at its scale into B, G, R rows of
  // TBitmap::StrideFor(width, pf24bit), giving the decoded size.
  TBitmap::Pixels Decode(int& width, int& height) const;

  std::vector<uint8_t> data_;
  int width_ = 0;
  int height_ = 0;
  bool grayscale_ = false;
  int quality_ = 90;
  TJPEGScale scale_ = jsFullSize;
};
