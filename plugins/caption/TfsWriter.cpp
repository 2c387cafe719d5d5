// The writer of the bitmap-font formats.
#include "plugins/caption/TfsWriter.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/Exception.h"

namespace tfs {
namespace {

// Turns glyph coverage and fonts into the bytes of glyph bitmaps, font records and set files. A
// font record is a header followed by its glyph entries, and a set file puts finished records
// behind a directory of names and offsets. Each glyph bitmap is packed first, and the raw form is
// stored when packing saves nothing. Sizes, metrics and counts are held against the format's
// ranges before they are narrowed to their stored width, and one out of range raises EWriteError.
void Check(const Range& range, int64_t v, const wchar_t* what) {
  if (!range.Holds(v))
    throw EWriteError(L"Czcionki nie można zapisać: " + UnicodeString(what) + L" " + std::to_wstring(v) +
                      L" poza zakresem.");
}

// Collects pixels as runs of one packed value and writes each run as run
// items and literals once it ends.
class Packer {
 public:
  explicit Packer(size_t pixels) { out_.reserve(pixels / 8 + 16); }
  // Equal values from separate calls join into one run, as when blank rows are followed by empty
  // pixels at the top of the coverage. The last run is still pending here until Finish writes it.
  void Add(uint8_t v, size_t count) {
    if (count == 0) return;
    if (v != value_) Flush();
    value_ = v;
    length_ += count;
  }
  Bytes Finish() {
    Flush();
    return std::move(out_);
  }

 private:
  void Flush() {
    size_t left = length_;
    // A run item covers 3 to 258 pixels, so run - 3 fits one byte. A rest below 3 goes out as
    // literals: 260 equal pixels become a run of 258 (second byte 255) and two literals.
    while (left >= static_cast<size_t>(kShortestRun)) {
      const size_t run = std::min(left, static_cast<size_t>(kLongestRun));
      out_.push_back(static_cast<uint8_t>(kRunFlag | value_));
      out_.push_back(static_cast<uint8_t>(run - kShortestRun));
      left -= run;
    }
    for (; left > 0; --left) out_.push_back(value_);
    length_ = 0;
  }
  Bytes out_;
  uint8_t value_ = 0;
  size_t length_ = 0;
};

size_t PixelCount(const GlyphImage& image) {
  return static_cast<size_t>(image.width) * static_cast<size_t>(image.blankRows + image.rows);
}

}  // namespace

Bytes Pack(const GlyphImage& image) {
  Packer packer(PixelCount(image));
  packer.Add(0, static_cast<size_t>(image.width) * static_cast<size_t>(image.blankRows));
  const size_t count = image.coverage ? static_cast<size_t>(image.width) * static_cast<size_t>(image.rows) : 0;
  for (size_t i = 0; i < count;) {
    // Runs of no ink are most of a glyph: take them whole.
    size_t zeros = 0;
    while (i + zeros < count && image.coverage[i + zeros] < 2) ++zeros;
    // Coverage 0 and 1 both halve to 0, so the shortcut gives the same bytes as adding these
    // pixels one by one.
    if (zeros > 0) {
      packer.Add(0, zeros);
      i += zeros;
      continue;
    }
    packer.Add(PackCoverage(image.coverage[i]), 1);
    ++i;
  }
  return packer.Finish();
}

void PutBitmap(Bytes& out, const GlyphImage& image) {
  Check(kBitmapSide, image.width, L"szerokość znaku");
  Check(kBitmapSide, static_cast<int64_t>(image.blankRows) + image.rows, L"wysokość znaku");
  // The sides must be checked before this: PixelCount adds the rows as int and converts to an
  // unsigned type, where a negative side would become a huge count.
  Check(Range{0, kMaxBitmapPixels}, static_cast<int64_t>(PixelCount(image)), L"wielkość znaku");
  const size_t count = PixelCount(image);
  const Bytes packed = Pack(image);
  // The packed header is 16 bytes, the raw one 12, as only the packed form stores its byte count.
  // A blank 10 x 10 glyph packs to 2 bytes, and 18 beats 112. A tie goes to raw, which also keeps
  // the exact coverage.
  const bool usePacked = 16 + packed.size() < 12 + count;
  PutTag(out, usePacked ? kPackedBitmapTag : kRawBitmapTag);
  PutInt32(out, image.width);
  PutInt32(out, image.blankRows + image.rows);
  if (usePacked) {
    PutInt32(out, static_cast<int32_t>(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
    return;
  }
  out.insert(out.end(), static_cast<size_t>(image.width) * static_cast<size_t>(image.blankRows), 0);
  if (image.coverage)
    out.insert(out.end(), image.coverage, image.coverage + static_cast<size_t>(image.width) * static_cast<size_t>(image.rows));
}

void PutBitmap(Bytes& out, const CTByteBitmap& bitmap) {
  // A bitmap with pixels has both sides above 0; one without has no pixel
  // to read whatever its sides.
  PutBitmap(out, GlyphImage{bitmap.Width(), 0, bitmap.Height(), bitmap.Pixels()});
}

// All checks come before the first byte is appended, so an error leaves the buffer as it was.
void PutFontHeader(Bytes& out, const CTransFont& font, int glyphCount) {
  Check(Range{0, 255}, static_cast<int64_t>(font.name.size()), L"długość nazwy");
  Check(kHeight, font.height, L"wysokość");
  Check(kSpacing, font.spacing, L"odstęp");
  Check(kSpacing, font.lineGap, L"odstęp wierszy");
  Check(kGlyphCount, glyphCount, L"liczba znaków");
  PutTag(out, kFontTag);
  out.push_back(static_cast<uint8_t>(font.name.size()));
  out.insert(out.end(), font.name.begin(), font.name.end());
  PutInt32(out, font.height);
  PutInt32(out, font.spacing);
  PutInt32(out, font.lineGap);
  PutInt32(out, 0);  // reserved
  out.insert(out.end(), font.charMap.begin(), font.charMap.end());
  PutInt32(out, glyphCount);
}

void PutGlyph(Bytes& out, int before, int after, const GlyphImage* image) {
  Check(kAdvance, before, L"odstęp przed znakiem");
  Check(kAdvance, after, L"odstęp za znakiem");
  PutInt16(out, static_cast<int16_t>(before));
  PutInt16(out, static_cast<int16_t>(after));
  out.push_back(image ? 1 : 0);
  if (image) PutBitmap(out, *image);
}

Bytes FontRecord(const CTransFont& font) {
  Bytes out;
  PutFontHeader(out, font, font.glyphs.Count());
  for (int i = 0; i < font.glyphs.Count(); ++i) {
    const CTransFont::CSign& sign = font.glyphs[i];
    if (!sign.bitmap) {
      PutGlyph(out, sign.before, sign.after, nullptr);
      continue;
    }
    const GlyphImage image{sign.bitmap->Width(), 0, sign.bitmap->Height(), sign.bitmap->Pixels()};
    PutGlyph(out, sign.before, sign.after, &image);
  }
  return out;
}

// Names are checked and summed first, because their total stands in the file ahead of them. Equal
// names are not refused; CTransFont::LoadFromSet takes the first match.
Bytes FontSet(const std::vector<std::pair<AnsiString, Bytes>>& fonts) {
  Check(kFontCount, static_cast<int64_t>(fonts.size()), L"liczba czcionek");
  int64_t nameBytes = 0;
  for (const auto& [name, record] : fonts) {
    Check(Range{0, 255}, static_cast<int64_t>(name.size()), L"długość nazwy");
    nameBytes += static_cast<int64_t>(name.size());
  }
  Check(kNameBytes, nameBytes, L"długość nazw");
  Bytes out;
  PutTag(out, kSetTag);
  PutInt32(out, static_cast<int32_t>(fonts.size()));
  PutInt32(out, static_cast<int32_t>(nameBytes));
  for (const auto& font : fonts) out.push_back(static_cast<uint8_t>(font.first.size()));
  for (const auto& font : fonts) out.insert(out.end(), font.first.begin(), font.first.end());
  const size_t offsetsAt = out.size();
  // Room for the offsets, filled in as each record's place becomes known. With fonts "A" and "BC"
  // the table starts at 12 + 2 + 3 = 17 and the first record at 25.
  out.resize(out.size() + 4 * fonts.size());
  for (size_t i = 0; i < fonts.size(); ++i) {
    Check(Range{0, INT32_MAX}, static_cast<int64_t>(out.size()), L"położenie czcionki");
    PatchInt32(out, offsetsAt + 4 * i, static_cast<int32_t>(out.size()));
    out.insert(out.end(), fonts[i].second.begin(), fonts[i].second.end());
  }
  return out;
}

}  // namespace tfs
