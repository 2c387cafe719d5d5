#include "shared/ui/BitmapHeader.h"

#include <cstdlib>
#include <limits>

namespace {

constexpr std::size_t kHeadersSize = 54;  // file header 14 + information header 40

int32_t ReadInt32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

void WriteUint32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

void CorrectBitmapHeader(uint8_t* data, std::size_t size) {
  if (data == nullptr || size < kHeadersSize) return;
  const unsigned bitCount = static_cast<unsigned>(data[28] | (data[29] << 8));
  if (bitCount != 24) return;
  const int64_t width = ReadInt32(data + 18);
  // A negative height is a top-down bitmap of as many rows.
  const int64_t height = std::llabs(static_cast<int64_t>(ReadInt32(data + 22)));
  // 3 × width + (width & 3) is the row padded to a multiple of 4 bytes.
  const int64_t rowLength = 3 * width + (width & 3);
  int64_t imageSize = 0;
  if (rowLength < 0 || __builtin_mul_overflow(rowLength, height, &imageSize) ||
      imageSize > std::numeric_limits<uint32_t>::max())
    return;
  WriteUint32(data + 34, static_cast<uint32_t>(imageSize));
}
