// The bitmap-font file formats, defined once for the reader and the writer:
// the font set file ("TFS1"), the font record ("TFN1") and the glyph bitmap
// record (raw "TBB1", packed "TBBs"). All numbers are little-endian.
//
// Set file:    tag, int32 n, int32 m, n name lengths (uint8), m name bytes,
//              n int32 absolute offsets of the font records.
// Font record: tag, uint8 L, L name bytes, int32 height, spacing, lineGap,
//              reserved, 256 map bytes, int32 g, g glyph entries.
// Glyph entry: int16 before, int16 after, uint8 bitmap flag, then a glyph
//              bitmap record when the flag is not 0.
// Bitmap:      tag, int32 width, int32 height, then width * height bytes
//              (raw) or int32 p and p packed bytes (packed).
// Packed bytes: b < 0x80 is one pixel of value b; 0x80 | v followed by k is
// a run of k + 3 pixels of value v. Values expand to 2v, 127 to 255.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Stream.h"

namespace tfs {

using Tag = char[5];
inline constexpr Tag kSetTag = "TFS1";
inline constexpr Tag kFontTag = "TFN1";
inline constexpr Tag kRawBitmapTag = "TBB1";
inline constexpr Tag kPackedBitmapTag = "TBBs";

struct Range {
  int64_t min;
  int64_t max;
  bool Holds(int64_t v) const { return v >= min && v <= max; }
};

inline constexpr Range kFontCount{0, 1000};
inline constexpr Range kNameBytes{0, 100000};
inline constexpr Range kHeight{0, 30000};
inline constexpr Range kSpacing{-30000, 30000};  // also lineGap
inline constexpr Range kGlyphCount{1, 256};
inline constexpr Range kAdvance{-30000, 30000};  // before and after
inline constexpr Range kBitmapSide{0, 100000};
inline constexpr Range kPackedSize{0, 8388608};
// The most pixels one glyph bitmap may have.
inline constexpr int64_t kMaxBitmapPixels = 8388608;
// The most pixels all glyph bitmaps of one font may have together: far above
// any real font, and it keeps a small file of packed runs from making the
// reader allocate gigabytes.
inline constexpr int64_t kMaxFontPixels = 64LL * 1024 * 1024;

inline constexpr uint8_t kRunFlag = 0x80;
inline constexpr int kShortestRun = 3;
inline constexpr int kLongestRun = 258;
inline constexpr uint8_t kFullInk = 127;  // the packed value that stands for 255

// A packed 7-bit value as coverage.
inline uint8_t ExpandPacked(uint8_t v) { return v == kFullInk ? 255 : static_cast<uint8_t>(v * 2); }
// Coverage as the packed value the writer stores.
inline uint8_t PackCoverage(uint8_t c) {
  return c == 255 ? kFullInk : static_cast<uint8_t>(c >> 1 < kFullInk - 1 ? c >> 1 : kFullInk - 1);
}

// Reading: each returns false on a short read.
inline int32_t Int32At(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}
inline bool ReadBytes(TStream& in, void* to, int64_t count) { return in.Read(to, count) == count; }
inline bool ReadTag(TStream& in, const Tag& expected) {
  char tag[4];
  return ReadBytes(in, tag, 4) && std::memcmp(tag, expected, 4) == 0;
}
inline bool ReadInt32(TStream& in, int32_t& v) {
  uint8_t b[4];
  if (!ReadBytes(in, b, 4)) return false;
  v = Int32At(b);
  return true;
}
inline bool ReadInt16(TStream& in, int16_t& v) {
  uint8_t b[2];
  if (!ReadBytes(in, b, 2)) return false;
  v = static_cast<int16_t>(static_cast<uint16_t>(b[0] | b[1] << 8));
  return true;
}

// Writing appends to a byte buffer.
using Bytes = std::vector<uint8_t>;
inline void PutTag(Bytes& out, const Tag& tag) { out.insert(out.end(), tag, tag + 4); }
inline void PutInt32(Bytes& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(u >> shift));
}
inline void PutInt16(Bytes& out, int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  out.push_back(static_cast<uint8_t>(u));
  out.push_back(static_cast<uint8_t>(u >> 8));
}
inline void PatchInt32(Bytes& out, size_t at, int32_t v) {
  Bytes b;
  PutInt32(b, v);
  std::memcpy(out.data() + at, b.data(), 4);
}

}  // namespace tfs
