// Bilinear interpolation and area averaging over precomputed per-axis weight
// tables: one entry per destination column and per destination row.
#include "shared/skin/Resample.h"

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
// source pixels, divided by the product of the denominators. 64-bit sums: a
// 12-megapixel picture averaged into one pixel sums to 3 × 10^9.
void Combine(TBitmap& dst, const TBitmap& src, const AxisTable& cols, const AxisTable& rows) {
  const int dw = dst.Width(), dh = dst.Height();
  for (int j = 0; j < dh; ++j) {
    const AxisEntry& re = rows.entries[static_cast<size_t>(j)];
    uint8_t* out = dst.ScanLine(j);
    for (int i = 0; i < dw; ++i, out += 3) {
      const AxisEntry& ce = cols.entries[static_cast<size_t>(i)];
      const int64_t* wc = &cols.weights[static_cast<size_t>(ce.weightIndex)];
      int64_t sum[3] = {0, 0, 0};
      for (int r = 0; r < re.count; ++r) {
        const int64_t wr = rows.weights[static_cast<size_t>(re.weightIndex + r)];
        const uint8_t* p = src.ScanLine(re.first + r) + ce.first * 3;
        int64_t line[3] = {0, 0, 0};
        for (int c = 0; c < ce.count; ++c, p += 3) {
          line[0] += wc[c] * p[0];
          line[1] += wc[c] * p[1];
          line[2] += wc[c] * p[2];
        }
        for (int ch = 0; ch < 3; ++ch) sum[ch] += wr * line[ch];
      }
      const int64_t denominator = ce.denominator * re.denominator;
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
    Combine(dst, src, cols, rows);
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
