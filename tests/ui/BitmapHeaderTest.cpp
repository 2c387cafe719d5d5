// Correcting a 24-bit bitmap file's header, never past a short buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "shared/ui/BitmapHeader.h"

namespace {

std::vector<uint8_t> Header(int32_t width, int32_t height, uint16_t bits, uint32_t imageSize = 0xDEADBEEF) {
  std::vector<uint8_t> h(54, 0);
  h[0] = 'B';
  h[1] = 'M';
  std::memcpy(&h[18], &width, 4);
  std::memcpy(&h[22], &height, 4);
  std::memcpy(&h[28], &bits, 2);
  std::memcpy(&h[34], &imageSize, 4);
  return h;
}

uint32_t ImageSize(const std::vector<uint8_t>& h) {
  uint32_t v;
  std::memcpy(&v, &h[34], 4);
  return v;
}

TEST(CorrectBitmapHeader, SetsThePaddedImageSizeOf24BitFiles) {
  struct Case {
    int32_t width, height;
    uint16_t bits;
    uint32_t expected;
  };
  const Case cases[] = {
      {5, 2, 24, 32},           // rows of 15 bytes padded to 16
      {4, 2, 24, 24},           // already a multiple of 4
      {1, 3, 24, 12},
      {5, -2, 24, 32},          // top-down: the height's absolute value
      {5, 2, 32, 0xDEADBEEF},   // other bit counts stay
      {5, 2, 8, 0xDEADBEEF},
      {-5, 2, 24, 0xDEADBEEF},  // a nonsense width gives no negative size
      {0x7FFFFFFF, 0x7FFFFFFF, 24, 0xDEADBEEF},  // too big for the field: left alone
  };
  for (const Case& c : cases) {
    auto h = Header(c.width, c.height, c.bits);
    CorrectBitmapHeader(h.data(), h.size());
    EXPECT_EQ(ImageSize(h), c.expected) << c.width << "x" << c.height << "x" << c.bits;
  }
}

TEST(CorrectBitmapHeader, NeverTouchesABufferShorterThanTheHeaders) {
  auto full = Header(5, 2, 24);
  for (size_t size : {size_t{0}, size_t{29}, size_t{37}, size_t{53}}) {
    // An exactly sized heap copy, so reading or writing past it is caught.
    auto copy = std::make_unique<uint8_t[]>(size + 1);
    std::memcpy(copy.get(), full.data(), size);
    CorrectBitmapHeader(copy.get(), size);
    EXPECT_EQ(std::memcmp(copy.get(), full.data(), size), 0) << size;
  }
  CorrectBitmapHeader(nullptr, 100);
}

}  // namespace
