// The media-file cipher's format: known answers that freeze it, and the
// transform rules (tail, key block, stripes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "shared/db/FileCipher.h"

namespace {

std::string Hex(const uint8_t* p, size_t n) {
  std::string s;
  char b[3];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, "%02x", p[i]);
    s += b;
  }
  return s;
}

// A whole MD5 digest built on MD5Transform, so digests of long outputs can
// be frozen as short texts.
std::string Md5Hex(const std::vector<uint8_t>& data) {
  uint32_t state[4] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};
  std::vector<uint8_t> msg = data;
  uint64_t bits = uint64_t(data.size()) * 8;
  msg.push_back(0x80);
  while (msg.size() % 64 != 56) msg.push_back(0);
  for (int i = 0; i < 8; ++i) msg.push_back(uint8_t(bits >> (8 * i)));
  for (size_t off = 0; off < msg.size(); off += 64) MD5Transform(state, msg.data() + off);
  uint8_t out[16];
  for (int i = 0; i < 16; ++i) out[i] = uint8_t(state[i / 4] >> (8 * (i % 4)));
  return Hex(out, 16);
}

// The keystream: the transform of zeros.
std::vector<uint8_t> Keystream(const UnicodeString& key, size_t n) {
  std::vector<uint8_t> b(n, 0);
  TransformBuffer(key, b.data(), static_cast<int64_t>(n));
  return b;
}

}  // namespace

TEST(FileCipher, Md5CompressionKnownAnswers) {
  EXPECT_EQ(Md5Hex({}), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Hex({'a', 'b', 'c'}), "900150983cd24fb0d6963f7d28e17f72");
  std::string fox = "The quick brown fox jumps over the lazy dog";
  EXPECT_EQ(Md5Hex(std::vector<uint8_t>(fox.begin(), fox.end())), "9e107d9d372bb6826bd81d3542a419d6");
}

// Any change to the format (step constants, key block, seeding) breaks these.
TEST(FileCipher, GoldenKeystreams) {
  std::vector<uint8_t> shortKey = Keystream(L"kot", 40);
  EXPECT_EQ(Hex(shortKey.data(), 40), "5e4a918e941266c87bd984d95155f22517c4c82cffdc514eb087379c8040c74dd03d00cb6aa73dd4");
  std::vector<uint8_t> longKey = Keystream(L"żółta_łódź_pływa_po_jeziorze_01234", 37);
  EXPECT_EQ(Hex(longKey.data(), 37), "de8c9d3f2699d00518ac11e6fd7eb8c39706d5dd9163bc8b4d5ac4a82c6a8deb50800c7cfc");

  std::vector<uint8_t> sound(50000, 0);
  TransformBufferStriped(L"szum", sound.data(), 50000, kSoundHeadLength, kSoundGapLength, kSoundStripeLength);
  EXPECT_EQ(Md5Hex(sound), "fed8e139914242d87da34469af584d73");
}

TEST(FileCipher, TransformRules) {
  // Twice with the same key is the identity.
  std::vector<uint8_t> data(1000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7 + 3);
  std::vector<uint8_t> copy = data;
  TransformBuffer(L"Pies", copy.data(), 1000);
  EXPECT_NE(copy, data);
  TransformBuffer(L"Pies", copy.data(), 1000);
  EXPECT_EQ(copy, data);

  // 0 bytes and negative lengths change nothing.
  uint8_t one = 0x5A;
  TransformBuffer(L"kot", &one, 0);
  TransformBuffer(L"kot", &one, -4);
  EXPECT_EQ(one, 0x5A);

  // 15 bytes: the tail rule alone, with the seed state; 16: one block, no
  // tail; byte 16 of a longer buffer is stepped by the first constant.
  std::vector<uint8_t> k32 = Keystream(L"kot", 32);
  EXPECT_EQ(Keystream(L"kot", 15), std::vector<uint8_t>(k32.begin(), k32.begin() + 15));
  EXPECT_EQ(Keystream(L"kot", 16), std::vector<uint8_t>(k32.begin(), k32.begin() + 16));
  auto word = [](const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
  };
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(word(k32, 16 + 4 * i) - word(k32, 4 * i), kCipherStepConstants[i]);
  // The tail of 17 bytes uses the state after the one step.
  EXPECT_EQ(Keystream(L"kot", 17)[16], k32[16]);

  // Keys equal in their first 30 characters but of other lengths differ.
  UnicodeString base(30, L'a');
  EXPECT_NE(Keystream(base, 16), Keystream(base + L"b", 16));
  EXPECT_NE(Keystream(base + L"b", 16), Keystream(base + L"bc", 16));
  // The 31st character itself is not part of the key block, only the length.
  EXPECT_EQ(Keystream(base + L"b", 16), Keystream(base + L"c", 16));
  EXPECT_NE(Keystream(L"kot", 16), Keystream(L"Kot", 16));
}

// Any part of a run decodes on its own, as a reader of encoded videos does.
TEST(FileCipher, PartsOfARunAtTheirOffsets) {
  std::vector<uint8_t> whole = Keystream(L"film", 2000);
  for (int64_t offset : {0, 1, 15, 16, 17, 31, 1000}) {
    for (int64_t length : {1, 15, 16, 17, 33, 500}) {
      SCOPED_TRACE(std::to_string(offset) + "+" + std::to_string(length));
      std::vector<uint8_t> part(size_t(length), 0);
      TransformBufferAt(L"film", part.data(), length, offset);
      EXPECT_EQ(part, std::vector<uint8_t>(whole.begin() + offset, whole.begin() + offset + length));
    }
  }
  // Far into a run the steps wrap modulo 2^32 as the stepping itself does.
  const int64_t far = 49'999'990;
  std::vector<uint8_t> tail(16, 0);
  TransformBufferAt(L"film", tail.data(), 16, far);
  std::vector<uint8_t> run(size_t(far + 16), 0);
  TransformBuffer(L"film", run.data(), int64_t(run.size()));
  EXPECT_EQ(tail, std::vector<uint8_t>(run.end() - 16, run.end()));
}

TEST(FileCipher, StripesOfSounds) {
  struct Case {
    size_t size;
    std::vector<std::pair<size_t, size_t>> encoded;  // [from, to) ranges
  };
  const Case cases[] = {
      {0, {}},
      {100, {{0, 100}}},
      {30000, {{0, 20480}}},
      {50000, {{0, 20480}, {41984, 46080}}},
      {43000, {{0, 20480}, {41984, 43000}}},  // a stripe cut by the end
      {100000, {{0, 20480}, {41984, 46080}, {67584, 71680}, {93184, 97280}}},
  };
  std::vector<uint8_t> stream = Keystream(L"szum", kSoundStripeLength);
  std::vector<uint8_t> head = Keystream(L"szum", kSoundHeadLength);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    std::vector<uint8_t> b(c.size, 0);
    TransformBufferStriped(L"szum", b.data(), int64_t(c.size), kSoundHeadLength, kSoundGapLength,
                           kSoundStripeLength);
    std::vector<uint8_t> expected(c.size, 0);
    for (auto [from, to] : c.encoded) {
      const std::vector<uint8_t>& ks = from == 0 ? head : stream;
      for (size_t i = from; i < to; ++i) expected[i] = ks[i - from];  // the keystream restarts
    }
    EXPECT_EQ(b, expected);
  }
  // Without stripes only the head is transformed.
  std::vector<uint8_t> b(30000, 0);
  TransformBufferStriped(L"szum", b.data(), 30000, 100, 0, 0);
  EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 100), Keystream(L"szum", 100));
  EXPECT_EQ(std::count(b.begin() + 100, b.end(), 0), 30000 - 100);
}
