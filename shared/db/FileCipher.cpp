// The media-file cipher and the MD5 compression it is seeded with.
#include "shared/db/FileCipher.h"

#include <algorithm>
#include <cstring>

namespace {

// Assembling the word byte by byte makes the result independent of the host's byte order and of
// alignment: 01 02 00 00 gives 0x201.
uint32_t LoadLE32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void StoreLE32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

// n must lie between 1 and 31, as a shift by 32 is undefined; the shifts in the table run from 4
// to 23.
uint32_t RotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// The key text as UTF-16 code units, as the key block has always held it:
// characters beyond the basic plane count as two.
std::u16string ToUtf16(const UnicodeString& text) {
  std::u16string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    auto c = static_cast<uint32_t>(wc);
    // wchar_t may hold a whole code point, which is split here into a surrogate pair: 0x1F600 less
    // 0x10000 is 0xF600, giving 0xD83D and 0xDE00.
    if (c >= 0x10000 && c <= 0x10FFFF) {
      c -= 0x10000;
      out.push_back(char16_t(0xD800 + (c >> 10)));
      out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(char16_t(c > 0x10FFFF ? 0xFFFD : c));
    }
  }
  return out;
}

// The cipher state for a key text: MD5's initial state compressed once with
// the key block (no MD5 end processing).
std::array<uint32_t, 4> SeedState(const UnicodeString& keyText) {
  uint8_t block[64] = {};
  std::u16string units = ToUtf16(keyText);
  // Thirty units fill bytes 0 to 59, which keeps the last four bytes free for the count.
  size_t copied = std::min<size_t>(units.size(), 30);
  for (size_t i = 0; i < copied; ++i) {
    block[2 * i] = uint8_t(units[i]);
    block[2 * i + 1] = uint8_t(units[i] >> 8);
  }
  // This is the full count, not the copied one, so a key of 31 units seeds differently from its
  // first 30. For "ab" the block starts 61 00 62 00 and ends 02 00 00 00.
  StoreLE32(block + 60, static_cast<uint32_t>(units.size()));
  uint32_t state[4] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};
  MD5Transform(state, block);
  return {state[0], state[1], state[2], state[3]};
}

}  // namespace

// Compresses one block into the state in place. Padding and the message length are left to the
// caller.
void MD5Transform(uint32_t state[4], const uint8_t block[64]) {
  static constexpr uint32_t kSine[64] = {
      0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
      0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
      0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
      0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
      0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
      0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
      0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
      0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
  static constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                     5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                     4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                     6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
  uint32_t m[16];
  for (int i = 0; i < 16; ++i) m[i] = LoadLE32(block + 4 * i);
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  // Four groups of 16 rounds differ in the mixing function and in the order g of the message
  // words: round 16 takes word 1, round 32 word 5 and round 48 word 0.
  for (int i = 0; i < 64; ++i) {
    uint32_t f;
    int g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    // Computed before the shift of the variables below, because it needs the old a and b.
    uint32_t next = b + RotateLeft(a + f + kSine[i] + m[g], kShift[i]);
    a = d;
    d = c;
    c = b;
    b = next;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

// The key stream starts afresh at the first byte of the buffer, so a piece from the middle of a
// longer run needs TransformBufferAt with its offset.
void TransformBuffer(const UnicodeString& keyText, uint8_t* buffer, int64_t length) {
  TransformBufferAt(keyText, buffer, length, 0);
}

// Block k of a run is XORed with the seed state stepped k times; a last,
// partial block with the bytes of that same state.
void TransformBufferAt(const UnicodeString& keyText, uint8_t* buffer, int64_t length, int64_t offset) {
  // XOR undoes itself, so the same call with the same key and offset encodes and decodes. With
  // offset 20 and length 30, the state is advanced one block, 12 bytes finish that block, 16 form
  // a whole one and 2 remain for the tail.
  if (length <= 0 || offset < 0) return;
  std::array<uint32_t, 4> state = SeedState(keyText);
  const auto block = static_cast<uint32_t>(static_cast<uint64_t>(offset) / 16);  // steps wrap modulo 2^32
  // Multiplying jumps straight to the block: for offset 48 it adds three times the constants, the
  // same as three calls of step.
  for (size_t i = 0; i < 4; ++i) state[i] += block * kCipherStepConstants[i];
  auto step = [&state] {
    for (size_t i = 0; i < 4; ++i) state[i] += kCipherStepConstants[i];
  };
  uint8_t stream[16];
  auto fillStream = [&state, &stream] {
    for (size_t i = 0; i < 4; ++i) StoreLE32(stream + 4 * i, state[i]);
  };

  int64_t pos = 0;
  if (int64_t into = offset % 16; into != 0) {
    fillStream();
    // The length test matters for a run that ends inside its first block; the parts below then
    // find nothing left.
    for (; pos < length && into + pos < 16; ++pos) buffer[pos] ^= stream[into + pos];
    step();
  }
  for (; length - pos >= 16; pos += 16) {
    uint8_t* p = buffer + pos;
    // Gives the same bytes as XOR with fillStream's output, since both store the state words in
    // little-endian order.
    for (size_t i = 0; i < 4; ++i) StoreLE32(p + 4 * i, LoadLE32(p + 4 * i) ^ state[i]);
    step();
  }
  if (pos < length) {
    fillStream();
    for (int64_t j = 0; pos + j < length; ++j) buffer[pos + j] ^= stream[j];
  }
}

// Codes the head, then alternates a gap left as it is with a coded stripe. With length 100, head
// 10, gap 20 and stripe 30, bytes 0 to 9, 30 to 59 and 80 to 99 are coded. The key stream restarts
// at each stripe, so changing the layout makes existing data undecodable.
void TransformBufferStriped(const UnicodeString& keyText, uint8_t* buffer, int64_t length, int64_t headLength,
                            int64_t gapLength, int64_t stripeLength) {
  if (length <= 0) return;
  headLength = std::max<int64_t>(headLength, 0);
  TransformBuffer(keyText, buffer, std::min(headLength, length));
  // Without this a stripe and gap of zero would keep the loop below at the same start forever.
  if (stripeLength <= 0 || gapLength < 0) return;
  for (int64_t start = headLength + gapLength; start < length; start += stripeLength + gapLength) {
    TransformBuffer(keyText, buffer + start, std::min(stripeLength, length - start));
  }
}
