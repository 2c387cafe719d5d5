// CTransFont: reading font records and set files, drawing and measuring.
#include "plugins/caption/TransFont.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "platform/Paths.h"
#include "plugins/caption/TfsFormat.h"

// Loads a bitmap font from a font record, directly or by name through a set file's directory, then
// draws and measures text with it. Loading starts from a cleared font, reads the header and the
// glyphs, and finally repairs the character map against the glyphs that are really there. Drawing
// and measuring look each byte up in that map and index the glyph array without a further check,
// so they depend on the repair. The font owns the glyph bitmaps through plain pointers and frees
// them before the array is emptied.
CTransFont::CTransFont() { Clear(); }

CTransFont::~CTransFont() { FreeBitmaps(); }

void CTransFont::FreeBitmaps() {
  for (int i = 0; i < glyphs.Count(); ++i) {
    delete glyphs[i].bitmap;
    // The null makes a second call harmless, as when Clear is followed by the destructor.
    glyphs[i].bitmap = nullptr;
  }
}

void CTransFont::Clear() {
  FreeBitmaps();
  glyphs.Empty();
  glyphs.SetCapacity(1);
  CSign& blank = glyphs.Append();
  // This one glyph is index 0, where the zeroed map sends every character.
  blank.after = 1;
  name.clear();
  charMap.fill(0);
  height = spacing = lineGap = 0;
}

// Fields are stored as they are read, so a failure keeps the earlier ones. The map can already be
// filled when the glyph count turns out bad; Read then checks it against the blank glyph alone.
bool CTransFont::ReadHeader(TStream& stream, int32_t& glyphCount) {
  if (!tfs::ReadTag(stream, tfs::kFontTag)) return false;
  uint8_t length = 0;
  if (!tfs::ReadBytes(stream, &length, 1)) return false;
  AnsiString read(length, '\0');
  if (!tfs::ReadBytes(stream, read.data(), length)) return false;
  name = read;
  int32_t v = 0;
  if (!tfs::ReadInt32(stream, v) || !tfs::kHeight.Holds(v)) return false;
  height = v;
  if (!tfs::ReadInt32(stream, v) || !tfs::kSpacing.Holds(v)) return false;
  spacing = v;
  if (!tfs::ReadInt32(stream, v) || !tfs::kSpacing.Holds(v)) return false;
  lineGap = v;
  if (!tfs::ReadInt32(stream, v)) return false;  // reserved
  if (!tfs::ReadBytes(stream, charMap.data(), 256)) return false;
  return tfs::ReadInt32(stream, glyphCount) && tfs::kGlyphCount.Holds(glyphCount);
}

// The count is at least 1 and each glyph is appended before its data is read, so even a failure in
// the first entry leaves a glyph 0 for the map to fall back on.
bool CTransFont::ReadGlyphs(TStream& stream, int32_t glyphCount) {
  FreeBitmaps();
  glyphs.Empty();
  // What is left of the font's pixel allowance goes to each bitmap read. Eight bitmaps of the
  // largest size, 8388608 pixels, use it up exactly.
  int64_t budget = tfs::kMaxFontPixels;
  for (int32_t i = 0; i < glyphCount; ++i) {
    CSign& sign = glyphs.Append();
    int16_t before = 0, after = 0;
    if (!tfs::ReadInt16(stream, before) || !tfs::kAdvance.Holds(before)) return false;
    if (!tfs::ReadInt16(stream, after) || !tfs::kAdvance.Holds(after)) return false;
    sign.before = before;
    sign.after = after;
    uint8_t flag = 0;
    if (!tfs::ReadBytes(stream, &flag, 1)) return false;
    if (flag == 0) continue;
    // The bitmap belongs to the font before it is read, so FreeBitmaps finds it even when the read
    // fails or throws.
    sign.bitmap = new CTByteBitmap();
    if (!sign.bitmap->Read(stream, budget)) return false;
    budget -= static_cast<int64_t>(sign.bitmap->Width()) * sign.bitmap->Height();
  }
  return true;
}

// Sets every map entry past the glyphs to 0; false when there was one.
bool CTransFont::CheckMap() {
  bool inRange = true;
  for (uint8_t& entry : charMap)
    if (entry >= glyphs.Count()) {
      entry = 0;
      inRange = false;
    }
  return inRange;
}

// A map entry past the glyphs also makes the result false, although the glyphs are loaded and that
// character now uses glyph 0.
bool CTransFont::Read(TStream& stream) {
  Clear();
  int32_t glyphCount = 0;
  bool ok = ReadHeader(stream, glyphCount);
  if (ok) {
    try {
      ok = ReadGlyphs(stream, glyphCount);
    } catch (const Exception&) {
      Clear();
      throw;
    } catch (const std::bad_alloc&) {
      Clear();
      throw;
    }
  }
  // A header that failed after the map leaves only the blank glyph: the
  // check runs on every way out.
  return CheckMap() && ok;
}

bool CTransFont::LoadFromSet(const AnsiString& fileName, const AnsiString& fontName) {
  // Cleared before the file is opened, so a failed open leaves the blank font and not the previous
  // one.
  Clear();
  const UnicodeString wide = platform::AnsiToWide(fileName);
  const std::filesystem::path path =
      platform::IsPlainFileName(wide) ? platform::ResolveProgramPath(wide) : platform::ResolveFileName(wide);
  TFileStream file(path, TFileStream::fmOpenRead);
  return LoadFromSet(file, fontName);
}

// Offsets count from the beginning of the stream, so the set file must start at position 0.
bool CTransFont::LoadFromSet(TStream& stream, const AnsiString& fontName) {
  Clear();
  int32_t n = 0, m = 0;
  if (!tfs::ReadTag(stream, tfs::kSetTag)) return false;
  if (!tfs::ReadInt32(stream, n) || !tfs::kFontCount.Holds(n)) return false;
  if (!tfs::ReadInt32(stream, m) || !tfs::kNameBytes.Holds(m)) return false;
  // Each font takes one length byte and four offset bytes. The range checks above keep this at
  // 105000 bytes at most.
  std::vector<uint8_t> directory(static_cast<size_t>(n) * 5 + static_cast<size_t>(m));
  if (!tfs::ReadBytes(stream, directory.data(), static_cast<int64_t>(directory.size()))) return false;
  const uint8_t* lengths = directory.data();
  const uint8_t* names = lengths + n;
  const uint8_t* offsets = names + m;
  int64_t lengthSum = 0;
  for (int32_t i = 0; i < n; ++i) lengthSum += lengths[i];
  // With the sum equal to m, the name position below can't run past the name bytes.
  if (lengthSum != m) return false;  // an invalid directory: names would overlap the offsets
  int64_t at = 0;
  for (int32_t i = 0; i < n; ++i) {
    const size_t length = lengths[i];
    if (length == fontName.size() && std::equal(fontName.begin(), fontName.end(), names + at,
                                                [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; })) {
      const int32_t offset = tfs::Int32At(offsets + 4 * static_cast<size_t>(i));
      if (offset < 0 || stream.Seek(offset, TStream::soBeginning) != offset) return false;
      return Read(stream);
    }
    at += static_cast<int64_t>(length);
  }
  return false;
}

void CTransFont::DrawText(TBitmap* target, const TRect& rect, const AnsiString& text, TColor color,
                          int opacity) const {
  // The pen is 64-bit so that long text can't overflow it; it is narrowed only for a position that
  // fits int.
  int64_t penX = rect.Left, penY = rect.Top;
  for (const char ch : text) {
    const auto c = static_cast<uint8_t>(ch);
    if (c == '\n') {
      penX = rect.Left;
      penY += static_cast<int64_t>(height) + lineGap;
      continue;
    }
    if (c == '\r') {
      penX = rect.Left;
      continue;
    }
    const CSign& sign = glyphs[charMap[c]];
    penX += sign.before;
    if (sign.bitmap) {
      // Beyond the int range nothing can land inside the target.
      if (penX >= std::numeric_limits<int>::min() && penX <= std::numeric_limits<int>::max() &&
          penY >= std::numeric_limits<int>::min() && penY <= std::numeric_limits<int>::max())
        sign.bitmap->Draw(target, static_cast<int>(penX), static_cast<int>(penY), color, rect, opacity);
      penX += sign.bitmap->Width();
    }
    penX += static_cast<int64_t>(sign.after) + spacing;
  }
}

// Spacing counts only between characters, while DrawText also moves the pen by it after the last
// one. Two glyphs advancing 10 each with spacing 2 measure 22. A line of negative width counts as
// 0.
void CTransFont::MeasureText(const AnsiString& text, int* width, int* heightOut) const {
  int64_t line = 0, pending = 0, widest = 0, total = 0;
  for (const char ch : text) {
    const auto c = static_cast<uint8_t>(ch);
    if (c == '\n' || c == '\r') {
      if (c == '\n') total += static_cast<int64_t>(height) + lineGap;
      widest = std::max(widest, line);
      line = pending = 0;
      continue;
    }
    const CSign& sign = glyphs[charMap[c]];
    line += pending + sign.before + (sign.bitmap ? sign.bitmap->Width() : 0) + sign.after;
    pending = spacing;
  }
  widest = std::max(widest, line);
  auto toInt = [](int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  };
  if (width) *width = toInt(widest);
  // The first line needs no line feed, so empty text is one height tall. With height 20 and
  // lineGap 4, two lines give 20 + 24 = 44.
  if (heightOut) *heightOut = toInt(height + total);
}
