// TJPEGImage over libjpeg(-turbo). Every libjpeg call runs inside one of the
// small functions below that set a jump point first and hold nothing with a
// destructor between it and the library, so jumping back out of an error
// skips no cleanup; the C++ side then raises.
#include "platform/graphics/Jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include "platform/ErrorTexts.h"
#include "platform/graphics/BmpFile.h"

namespace {

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool dataEnded = false;    // the source ran out before the end marker
  bool scanStarved = false;  // the decoder needed coded data that was not there
};

void OnError(j_common_ptr info) {
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, err->message);
  std::longjmp(err->jump, 1);
}

// Level -1 is a warning about corrupt data: the decoder goes on with what
// it has, and so does the picture; the others are trace messages. Of the
// warnings, two together say the file was cut short: the data ended, and a
// scan still needed data then, so the rest of the picture would be made up.
// The end alone is only a missing end marker after a complete picture.
void OnMessage(j_common_ptr info, int level) {
  if (level >= 0) return;
  ++info->err->num_warnings;
  auto* err = reinterpret_cast<ErrorManager*>(info->err);
  if (info->err->msg_code == JWRN_JPEG_EOF) err->dataEnded = true;
  if (info->err->msg_code == JWRN_HIT_MARKER) err->scanStarved = true;
}

void InitErrors(ErrorManager& err) {
  jpeg_std_error(&err.pub);
  err.pub.error_exit = OnError;
  err.pub.emit_message = OnMessage;
  err.message[0] = 0;
}

// The code of a picture refused for its size, not libjpeg's own.
constexpr int kImpossibleSize = -1;

[[noreturn]] void Raise(const ErrorManager& err) {
  if (err.pub.msg_code == kImpossibleSize)
    throw EInvalidGraphic(L"Błąd obrazu JPEG: niemożliwy rozmiar obrazu (" + platform::Utf8ToWide(err.message) + L").");
  throw EInvalidGraphic(L"Błąd obrazu JPEG: " + platform::JpegErrorText(err.pub.msg_code, err.message));
}

// Where the decoder puts its output; owned by the caller, so a jump out of the
// decoder leaves it to the caller's cleanup.
struct DecodeTarget {
  TBitmap::Pixels* pixels = nullptr;
  bool headerOnly = false;
  int scaleDenominator = 1;  // 1, 2, 4 or 8: the DCT's own reduction
  int width = 0;
  int height = 0;
  bool grayscale = false;
  std::vector<uint8_t> cmykRow;
};

// Up to this size the decoded picture is reserved whole (a 4800 × 4600
// photo).
constexpr size_t kWholeReserve = size_t{64} << 20;

bool RunDecoder(const uint8_t* data, size_t size, DecodeTarget* target, ErrorManager* err) {
  jpeg_decompress_struct info;
  info.err = &err->pub;
  if (setjmp(err->jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  target->width = static_cast<int>(info.image_width);
  target->height = static_cast<int>(info.image_height);
  target->grayscale = info.jpeg_color_space == JCS_GRAYSCALE;
  if (!TBitmap::PlausiblePictureSize(target->width, target->height)) {
    err->pub.msg_code = kImpossibleSize;
    std::snprintf(err->message, sizeof err->message, "%u x %u", info.image_width, info.image_height);
    jpeg_destroy_decompress(&info);
    return false;
  }
  if (target->headerOnly) {
    jpeg_destroy_decompress(&info);
    return true;
  }
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
  info.scale_num = 1;
  info.scale_denom = static_cast<unsigned>(target->scaleDenominator);
  jpeg_start_decompress(&info);
  target->width = static_cast<int>(info.output_width);
  target->height = static_cast<int>(info.output_height);
  const size_t stride = static_cast<size_t>(TBitmap::StrideFor(target->width, pf24bit));
  const size_t rowBytes = static_cast<size_t>(info.output_width) * static_cast<size_t>(info.output_components);
  TBitmap::Pixels& pixels = *target->pixels;
  // Rows are added as they are decoded, so a header that claims a huge
  // picture costs memory only for data that is really there; a picture of
  // an ordinary size gets its whole buffer at once (grown row by row it was
  // copied again at every doubling, on fresh pages each time).
  pixels.reserve(std::min(stride * static_cast<size_t>(target->height), kWholeReserve));
  while (info.output_scanline < info.output_height) {
    const size_t y = info.output_scanline;
    pixels.resize(stride * (y + 1));
    uint8_t* row = pixels.data() + stride * y;
    if (cmyk) {
      target->cmykRow.resize(rowBytes);
      uint8_t* tmp = target->cmykRow.data();
      JSAMPROW rows[1] = {tmp};
      jpeg_read_scanlines(&info, rows, 1);
      for (size_t x = 0; x < info.output_width; ++x) {
        // Adobe writes CMYK inverted: each value is already 255 - ink.
        const unsigned k = tmp[x * 4 + 3];
        row[x * 3 + 0] = static_cast<uint8_t>(tmp[x * 4 + 2] * k / 255);
        row[x * 3 + 1] = static_cast<uint8_t>(tmp[x * 4 + 1] * k / 255);
        row[x * 3 + 2] = static_cast<uint8_t>(tmp[x * 4 + 0] * k / 255);
      }
    } else {
      JSAMPROW rows[1] = {row};
      jpeg_read_scanlines(&info, rows, 1);
    }
  }
  jpeg_finish_decompress(&info);
  const bool cutShort = err->dataEnded && err->scanStarved;
  if (cutShort) {
    // Refused as libjpeg's own end of file, in its words.
    err->pub.msg_code = JWRN_JPEG_EOF;
    (*err->pub.format_message)(reinterpret_cast<j_common_ptr>(&info), err->message);
  }
  jpeg_destroy_decompress(&info);
  return !cutShort;
}

struct EncodeSource {
  const TBitmap::Pixels* bgr = nullptr;  // rows of StrideFor(width, pf24bit)
  int width = 0;
  int height = 0;
  int quality = 90;
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
};

bool RunEncoder(EncodeSource* source, ErrorManager* err) {
  jpeg_compress_struct info;
  info.err = &err->pub;
  if (setjmp(err->jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &source->out, &source->outSize);
  info.image_width = static_cast<JDIMENSION>(source->width);
  info.image_height = static_cast<JDIMENSION>(source->height);
  info.input_components = 3;
  info.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, source->quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const size_t stride = static_cast<size_t>(TBitmap::StrideFor(source->width, pf24bit));
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[1] = {const_cast<uint8_t*>(source->bgr->data() + stride * info.next_scanline)};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::LoadFromStream(TStream& stream) {
  std::vector<uint8_t> bytes = platform::ReadRestOfStream(stream);
  ErrorManager err;
  InitErrors(err);
  DecodeTarget target;
  target.headerOnly = true;
  if (!RunDecoder(bytes.data(), bytes.size(), &target, &err)) Raise(err);
  data_ = std::move(bytes);
  width_ = target.width;
  height_ = target.height;
  grayscale_ = target.grayscale;
}

void TJPEGImage::LoadFromFile(const std::filesystem::path& file) {
  TFileStream stream(file, TFileStream::fmOpenRead);
  LoadFromStream(stream);
}

void TJPEGImage::SaveToStream(TStream& stream) const {
  stream.WriteBuffer(data_.data(), static_cast<int64_t>(data_.size()));
}

void TJPEGImage::SaveToFile(const std::filesystem::path& file) const {
  TFileStream stream(file, TFileStream::fmCreate);
  SaveToStream(stream);
}

namespace {

// The picture at 1 / `denominator` of its size, or its refusal.
TBitmap::Pixels DecodeAt(const std::vector<uint8_t>& data, int denominator, int& width, int& height) {
  width = height = 0;
  if (data.empty()) return {};
  TBitmap::Pixels pixels;
  ErrorManager err;
  InitErrors(err);
  DecodeTarget target;
  target.pixels = &pixels;
  target.scaleDenominator = denominator;
  if (!RunDecoder(data.data(), data.size(), &target, &err)) Raise(err);
  width = target.width;
  height = target.height;
  return pixels;
}

}  // namespace

TBitmap::Pixels TJPEGImage::Decode(int& width, int& height) const {
  return DecodeAt(data_, 1 << static_cast<int>(scale_), width, height);
}

void TJPEGImage::CheckComplete() const {
  const size_t n = data_.size();
  if (n >= 2 && data_[n - 2] == 0xFF && data_[n - 1] == JPEG_EOI) return;
  int width = 0, height = 0;
  DecodeAt(data_, 8, width, height);
}

void TJPEGImage::Assign(const TBitmap& bitmap) {
  TBitmap copy;
  copy.Assign(bitmap);
  copy.SetPixelFormat(pf24bit);
  TBitmap::Pixels pixels(copy.pixels_);
  if (copy.Width() == 0 || copy.Height() == 0) throw EInvalidGraphic(L"Błąd obrazu JPEG: pusty obraz.");
  ErrorManager err;
  InitErrors(err);
  EncodeSource source;
  source.bgr = &pixels;
  source.width = copy.Width();
  source.height = copy.Height();
  source.quality = quality_;
  const bool ok = RunEncoder(&source, &err);
  std::vector<uint8_t> data;
  if (ok) data.assign(source.out, source.out + source.outSize);
  std::free(source.out);
  if (!ok) Raise(err);
  data_ = std::move(data);
  width_ = copy.Width();
  height_ = copy.Height();
  grayscale_ = false;
}

void TBitmap::Assign(const TJPEGImage& jpeg) {
  int width = 0, height = 0;
  TBitmap::Pixels pixels = jpeg.Decode(width, height);
  Adopt(width, height, pf24bit, std::move(pixels), GrayPalette());
}
