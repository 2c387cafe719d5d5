// The PNG writer of PngFile.h and the review folder.
#include "tests/support/PngFile.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/window/PixelView.h"

namespace rivo::test {
namespace {

// Works bit by bit without a table: the mask is all ones only when the low bit is set, so the
// polynomial is xored in just then. Inverting on entry and exit lets an earlier result be passed
// as `crc` to continue over more bytes.
uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Most significant byte first, as PNG and the zlib checksum need: 0x01020304 goes out as 01 02 03
// 04.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The length counts the data alone, but the CRC covers type and data, so both are joined in `body`
// first. `type` must have four characters.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, Crc32(body.data(), body.size()));
}

}  // namespace

void SavePng(const TBitmap& bitmap, const std::filesystem::path& file) {
  const int w = bitmap.Width(), h = bitmap.Height();
  std::vector<uint8_t> raw;
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < w; ++x) {
      const TColor c = bitmap.GetPixel(x, y);
      raw.push_back(GetRValue(c));
      raw.push_back(GetGValue(c));
      raw.push_back(GetBValue(c));
    }
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  uint32_t a = 1, b = 0;
  // Adler-32 over the unpacked bytes; `b` must add the already updated `a`.
  for (uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
  // A stored block's length has 16 bits, so 70000 bytes become blocks of 65535 and 4465, only the
  // second flagged as final. An empty picture still gets one empty final block.
  for (size_t pos = 0; pos < raw.size() || pos == 0; pos += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - pos);
    z.push_back(pos + n >= raw.size() ? 1 : 0);
    // The length goes low byte first, then its complement, which decoders check.
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<ptrdiff_t>(pos), raw.begin() + static_cast<ptrdiff_t>(pos + n));
    if (raw.empty()) break;
  }
  Put32(z, (b << 16) | a);
  std::vector<uint8_t> header;
  Put32(header, static_cast<uint32_t>(w));
  Put32(header, static_cast<uint32_t>(h));
  // Eight bits per channel, colour type 2 (RGB), no interlacing.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

void SavePng(const platform::PixelView& view, const std::filesystem::path& file) {
  TBitmap shot(view.width, view.height, pf24bit);
  for (int y = 0; y < view.height; ++y)
    for (int x = 0; x < view.width; ++x) {
      const uint32_t p = view.At(x, y);  // 0xAARRGGBB; TColor is 0x00BBGGRR
      // Swaps red and blue and drops alpha: 0xFF112233 becomes 0x00332211.
      shot.SetPixel(x, y, static_cast<TColor>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16)));
    }
  SavePng(shot, file);
}

std::filesystem::path ReviewFolder() {
  // Test programs live in <build>/bin.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "review";
}

}  // namespace rivo::test
