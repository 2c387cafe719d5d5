// The writer of the bitmap-font formats.
#include "plugins/caption/TfsWriter.h"

#include <algorithm>
#include <string>

#include "platform/Exception.h"

namespace tfs {
namespace {

void Check(const Range& range, int64_t v, const wchar_t* what) {
  if (!range.Holds(v))
    throw EWriteError(L"Czcionki nie można zapisać: " + UnicodeString(what) + L" " + std::to_wstring(v) +
                      L" poza zakresem.");
}

}  // namespace

Bytes Pack(const uint8_t* pixels, size_t count) {
  Bytes out;
  out.reserve(count / 8 + 16);
  size_t i = 0;
  while (i < count) {
    const uint8_t v = PackCoverage(pixels[i]);
    size_t end = i + 1;
    while (end < count && PackCoverage(pixels[end]) == v) ++end;
    size_t left = end - i;
    while (left >= static_cast<size_t>(kShortestRun)) {
      const size_t run = std::min(left, static_cast<size_t>(kLongestRun));
      out.push_back(static_cast<uint8_t>(kRunFlag | v));
      out.push_back(static_cast<uint8_t>(run - kShortestRun));
      left -= run;
    }
    for (; left > 0; --left) out.push_back(v);
    i = end;
  }
  return out;
}

void PutBitmap(Bytes& out, const CTByteBitmap& bitmap) {
  const size_t count = static_cast<size_t>(bitmap.Width()) * static_cast<size_t>(bitmap.Height());
  const Bytes packed = bitmap.Pixels() ? Pack(bitmap.Pixels(), count) : Bytes();
  const bool usePacked = 16 + packed.size() < 12 + count;
  PutTag(out, usePacked ? kPackedBitmapTag : kRawBitmapTag);
  PutInt32(out, bitmap.Width());
  PutInt32(out, bitmap.Height());
  if (usePacked) {
    PutInt32(out, static_cast<int32_t>(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
  } else if (count > 0) {
    out.insert(out.end(), bitmap.Pixels(), bitmap.Pixels() + count);
  }
}

Bytes FontRecord(const CTransFont& font) {
  Check(Range{0, 255}, static_cast<int64_t>(font.name.size()), L"długość nazwy");
  Check(kHeight, font.height, L"wysokość");
  Check(kSpacing, font.spacing, L"odstęp");
  Check(kSpacing, font.lineGap, L"odstęp wierszy");
  Check(kGlyphCount, font.glyphs.Count(), L"liczba znaków");
  Bytes out;
  PutTag(out, kFontTag);
  out.push_back(static_cast<uint8_t>(font.name.size()));
  out.insert(out.end(), font.name.begin(), font.name.end());
  PutInt32(out, font.height);
  PutInt32(out, font.spacing);
  PutInt32(out, font.lineGap);
  PutInt32(out, 0);  // reserved
  out.insert(out.end(), font.charMap.begin(), font.charMap.end());
  PutInt32(out, font.glyphs.Count());
  for (int i = 0; i < font.glyphs.Count(); ++i) {
    const CTransFont::CSign& sign = font.glyphs[i];
    Check(kAdvance, sign.before, L"odstęp przed znakiem");
    Check(kAdvance, sign.after, L"odstęp za znakiem");
    PutInt16(out, sign.before);
    PutInt16(out, sign.after);
    out.push_back(sign.bitmap ? 1 : 0);
    if (sign.bitmap) PutBitmap(out, *sign.bitmap);
  }
  return out;
}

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
  out.resize(out.size() + 4 * fonts.size());
  for (size_t i = 0; i < fonts.size(); ++i) {
    Check(Range{0, INT32_MAX}, static_cast<int64_t>(out.size()), L"położenie czcionki");
    PatchInt32(out, offsetsAt + 4 * i, static_cast<int32_t>(out.size()));
    out.insert(out.end(), fonts[i].second.begin(), fonts[i].second.end());
  }
  return out;
}

}  // namespace tfs
