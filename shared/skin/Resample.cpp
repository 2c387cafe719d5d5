// Bilinear interpolation and area averaging over precomputed per-axis weight
// tables: one entry per destination column and per destination row.
#include "shared/skin/Resample.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "shared/skin/BitmapFunctions.h"

namespace {

// The source pixels one destination index reads along one axis, with their
// weights; the weights of an entry add up to `denominator`.
struct AxisEntry {
  int first = 0;        // first source index
  int count = 0;        // number of source indexes
  int weightIndex = 0;  // position of the first weight in AxisTable::weights
  int64_t denominator = 1;
};

struct AxisTable {
  std::vector<AxisEntry> entries;
  std::vector<int64_t> weights;
  bool twoTaps = true;  // every entry reads exactly two pixels (bilinear)
};

// Linear interpolation at source position (i + 0.5) × S / D - 0.5, with exact
// integer fractions; border entries repeat the edge pixel. Needs S, D >= 2.
AxisTable BilinearTable(int sourceSize, int destSize) {
  const int64_t s = sourceSize, d = destSize;
  AxisTable t;
  t.entries.resize(static_cast<size_t>(destSize));
  t.weights.resize(static_cast<size_t>(destSize) * 2);
  for (int64_t i = 0; i < d; ++i) {
    const int64_t a = s * (2 * i + 1);
    const int64_t c = (d + a) / (2 * d);
    const int64_t k = c - 1;
    AxisEntry& e = t.entries[static_cast<size_t>(i)];
    e.count = 2;
    e.weightIndex = static_cast<int>(2 * i);
    int64_t* w = &t.weights[static_cast<size_t>(2 * i)];
    if (k < 0) {
      e.first = 0, w[0] = 1, w[1] = 0, e.denominator = 1;
    } else if (c == s) {
      e.first = sourceSize - 2, w[0] = 0, w[1] = 1, e.denominator = 1;
    } else {
      const int64_t f = a - d * (2 * k + 1);
      e.first = static_cast<int>(k), w[0] = 2 * d - f, w[1] = f, e.denominator = 2 * d;
    }
  }
  return t;
}

// Area coverage in units of 1/D of a source pixel, for D < S: destination
// index c covers source positions S × c / D to S × (c + 1) / D, so the
// weights of an entry add up to S.
AxisTable AreaTable(int sourceSize, int destSize) {
  const int64_t s = sourceSize, d = destSize;
  AxisTable t;
  t.twoTaps = false;
  t.entries.resize(static_cast<size_t>(destSize));
  for (int64_t c = 0; c < d; ++c) {
    const int64_t first = (s * c) / d;
    const int64_t last = (s * (c + 1) - 1) / d;
    AxisEntry& e = t.entries[static_cast<size_t>(c)];
    e.first = static_cast<int>(first);
    e.count = static_cast<int>(last - first + 1);
    e.weightIndex = static_cast<int>(t.weights.size());
    e.denominator = s;
    t.weights.push_back(d * (first + 1) - s * c);
    for (int64_t p = first + 1; p < last; ++p) t.weights.push_back(d);
    t.weights.push_back(((s * (c + 1) - 1) % d) + 1);
  }
  return t;
}

AxisTable TableFor(int sourceSize, int destSize, bool averageReductions) {
  return averageReductions && destSize < sourceSize ? AreaTable(sourceSize, destSize)
                                                    : BilinearTable(sourceSize, destSize);
}

// The two-tap case, four multiplications per channel. Sum is wide enough for
// 4 × dw × dh × 255.
template <typename Sum>
void Interpolate(TBitmap& dst, const TBitmap& src, const AxisTable& cols, const AxisTable& rows) {
  const int dw = dst.Width(), dh = dst.Height();
  for (int j = 0; j < dh; ++j) {
    const AxisEntry& re = rows.entries[static_cast<size_t>(j)];
    const Sum wTop = static_cast<Sum>(rows.weights[static_cast<size_t>(re.weightIndex)]);
    const Sum wBottom = static_cast<Sum>(rows.weights[static_cast<size_t>(re.weightIndex) + 1]);
    const uint8_t* top = src.ScanLine(re.first);
    const uint8_t* bottom = src.ScanLine(re.first + 1);
    uint8_t* out = dst.ScanLine(j);
    for (int i = 0; i < dw; ++i, out += 3) {
      const AxisEntry& ce = cols.entries[static_cast<size_t>(i)];
      const Sum wLeft = static_cast<Sum>(cols.weights[static_cast<size_t>(ce.weightIndex)]);
      const Sum wRight = static_cast<Sum>(cols.weights[static_cast<size_t>(ce.weightIndex) + 1]);
      const Sum denominator = static_cast<Sum>(ce.denominator * re.denominator);
      const uint8_t* t = top + ce.first * 3;
      const uint8_t* b = bottom + ce.first * 3;
      for (int ch = 0; ch < 3; ++ch) {
        const Sum sum = wTop * (wLeft * t[ch] + wRight * t[ch + 3]) + wBottom * (wLeft * b[ch] + wRight * b[ch + 3]);
        out[ch] = static_cast<uint8_t>(sum / denominator);
      }
    }
  }
}

// Any mix of tables: Σ row weight × column weight × pixel over the covered
// source pixels, divided by the product of the denominators. Each source row
// is summed along the row once, into 32 bits (a column entry's weights add
// up to at most twice the larger side, so a row sum stays below 255 × 65536);
// the covered rows of a destination row are then added over whole rows, in
// Sum. 64 bits hold any picture: a 12-megapixel one averaged into one pixel
// sums to 3 × 10^9.
template <typename Sum>
void Combine(TBitmap& dst, const TBitmap& src, const AxisTable& cols, const AxisTable& rows) {
  const int dw = dst.Width(), dh = dst.Height();
  const size_t n = static_cast<size_t>(dw) * 3;
  // The row sums of the last source rows summed, in a ring as long as the
  // most rows a destination row covers: neighbouring destination rows share
  // a source row.
  int maxRows = 1;
  for (const AxisEntry& e : rows.entries) maxRows = std::max(maxRows, e.count);
  const size_t ring = static_cast<size_t>(maxRows);
  std::vector<int32_t> lines(ring * n);
  std::vector<int> lineOf(ring, -1);
  const std::vector<int32_t> columnWeights(cols.weights.begin(), cols.weights.end());
  auto rowSums = [&](int y) -> const int32_t* {
    int32_t* line = &lines[static_cast<size_t>(y) % ring * n];
    int& held = lineOf[static_cast<size_t>(y) % ring];
    if (held == y) return line;
    held = y;
    const uint8_t* p0 = src.ScanLine(y);
    for (int i = 0; i < dw; ++i, line += 3) {
      const AxisEntry& ce = cols.entries[static_cast<size_t>(i)];
      const int32_t* wc = &columnWeights[static_cast<size_t>(ce.weightIndex)];
      const uint8_t* p = p0 + ce.first * 3;
      int32_t b = 0, g = 0, r = 0;
      for (int c = 0; c < ce.count; ++c, p += 3) {
        const int32_t w = wc[c];
        b += w * p[0];
        g += w * p[1];
        r += w * p[2];
      }
      line[0] = b, line[1] = g, line[2] = r;
    }
    return line - n;
  };
  std::vector<Sum> sums(n);
  for (int j = 0; j < dh; ++j) {
    const AxisEntry& re = rows.entries[static_cast<size_t>(j)];
    std::fill(sums.begin(), sums.end(), Sum{0});
    for (int r = 0; r < re.count; ++r) {
      const Sum wr = static_cast<Sum>(rows.weights[static_cast<size_t>(re.weightIndex + r)]);
      const int32_t* line = rowSums(re.first + r);
      for (size_t k = 0; k < n; ++k) sums[k] += wr * static_cast<Sum>(line[k]);
    }
    uint8_t* out = dst.ScanLine(j);
    for (int i = 0; i < dw; ++i, out += 3) {
      const Sum denominator = static_cast<Sum>(cols.entries[static_cast<size_t>(i)].denominator * re.denominator);
      const Sum* sum = &sums[static_cast<size_t>(i) * 3];
      for (int ch = 0; ch < 3; ++ch) out[ch] = static_cast<uint8_t>(sum[ch] / denominator);
    }
  }
}

// Both bitmaps become 24-bit, then every destination pixel is computed from
// the tables of its axes: interpolation, or area averaging on the axes that
// shrink when `averageReductions` is set.
void Resample(TBitmap& dst, TBitmap& src, bool averageReductions) {
  MakeBitmap24(&dst);
  MakeBitmap24(&src);
  const AxisTable cols = TableFor(src.Width(), dst.Width(), averageReductions);
  const AxisTable rows = TableFor(src.Height(), dst.Height(), averageReductions);
  if (cols.twoTaps && rows.twoTaps) {
    if (static_cast<int64_t>(dst.Width()) * dst.Height() > 4'210'751)
      Interpolate<uint64_t>(dst, src, cols, rows);
    else
      Interpolate<uint32_t>(dst, src, cols, rows);
  } else {
    // The weights of an entry add up to its denominator: a sum stays below
    // 255 × the largest denominators of both axes.
    auto largest = [](const AxisTable& t) {
      uint64_t m = 1;
      for (const AxisEntry& e : t.entries) m = std::max(m, static_cast<uint64_t>(e.denominator));
      return m;
    };
    if (largest(cols) * largest(rows) * 255u < (uint64_t{1} << 32))
      Combine<uint32_t>(dst, src, cols, rows);
    else
      Combine<uint64_t>(dst, src, cols, rows);
  }
}

}  // namespace

void ResampleBitmap(TBitmap* destination, TBitmap* source) {
  if (!destination || !source) return;
  const int dw = destination->Width(), dh = destination->Height();
  const int sw = source->Width(), sh = source->Height();
  if (dw == sw && dh == sh) {
    destination->Assign(*source);
    return;
  }
  if (dw < (sw + 1) / 2 || dh < (sh + 1) / 2) {
    ResampleBitmapByArea(destination, source);
    return;
  }
  if (dw >= 2 && dh >= 2 && sw >= 2 && sh >= 2) {
    Resample(*destination, *source, false);
    return;
  }
  if ((dw == 1 || dh == 1) && dw < sw && dh < sh) ResampleBitmapByArea(destination, source);
}

void ResampleBitmapByArea(TBitmap* destination, TBitmap* source) {
  if (!destination || !source) return;
  const int dw = destination->Width(), dh = destination->Height();
  const int sw = source->Width(), sh = source->Height();
  if (dw <= 0 || dh <= 0 || sw <= 1 || sh <= 1) return;
  if (dw >= sw && dh >= sh) {
    ResampleBitmap(destination, source);
    return;
  }
  // Both axes shrink (area averaging on both), or one shrinks while the
  // other keeps or grows its size (averaging on one, interpolation on the
  // other, whose source and destination sizes are then both at least 2).
  Resample(*destination, *source, true);
}
