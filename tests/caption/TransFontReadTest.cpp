// The .tfs reader against the writer: a round trip, and one table of
// corrupt variants byte-patched from the small set file. After every
// failure the font must still be safe to draw with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "platform/Exception.h"
#include "plugins/caption/TfsWriter.h"
#include "plugins/caption/TransFont.h"
#include "tests/caption/SmallFont.h"
#include "tests/support/TempDir.h"

namespace {

using rivo::test::SmallSetLayout;
using L = SmallSetLayout;

void Put32(tfs::Bytes& bytes, size_t at, int32_t v) { tfs::PatchInt32(bytes, at, v); }
// Writes the low byte first. The unsigned cast gives negative values their two's complement bytes:
// -30001 is 0x8ACF, stored as CF 8A. Both bytes must already exist, as nothing is inserted.
void Put16(tfs::Bytes& bytes, size_t at, int16_t v) {
  bytes[at] = static_cast<uint8_t>(static_cast<uint16_t>(v));
  bytes[at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
}

// Every map entry is below the glyph count, and drawing every byte into a
// small bitmap reads nothing out of range (the sanitizers watch).
void ExpectDrawable(const CTransFont& font) {
  // A failed ASSERT leaves only this helper, which is enough to skip the drawing below when an
  // entry would index past the glyphs.
  for (uint8_t entry : font.charMap) ASSERT_LT(entry, font.glyphs.Count());
  TBitmap target(16, 16, pf32bit);
  std::string all;
  // The string also holds bytes 10 and 13, so line feed and carriage return are run along with the
  // glyphs.
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  font.DrawText(&target, TRect{0, 0, 16, 16}, all, clBlack, 255);
  int w = 0, h = 0;
  font.MeasureText(all, &w, &h);
}

// Loads from memory, so damaged content shows as a false result. The EFOpenError of a missing file
// belongs to the overload that takes a file name.
bool LoadBytes(CTransFont& font, const tfs::Bytes& bytes, const AnsiString& name = "ari60") {
  TMemoryStream stream(bytes);
  return font.LoadFromSet(stream, name);
}

// Writes a font, reads it back and compares the two glyph by glyph. Metrics and map must match
// exactly, while packed pixels may differ by what the 7-bit packing loses.
TEST(TransFontRead, RoundTripKeepsMetricsMapAndPixels) {
  CTransFont written;
  rivo::test::MakeSmallFont(written);
  // A ramp of every coverage value three times over: packed, so it comes
  // back as 0, 2 … 252, 255.
  std::vector<uint8_t> ramp;
  // 256 values, three of each, make the 768 pixels of the 16 x 48 glyph below.
  for (int c = 0; c < 256; ++c) ramp.insert(ramp.end(), 3, static_cast<uint8_t>(c));
  // 30000 is the largest advance the reader takes; the corrupt variants show 30001 refused. This
  // glyph gets index 3, after the blank one, 'A' and 'B'.
  rivo::test::AddGlyph(written, 'C', -7, 30000, 16, 48, ramp);
  // A second byte for the glyph of 'C': several map entries may share one glyph.
  written.charMap[200] = 3;
  // The wanted font stands second, so the lookup has to pass another entry first.
  const tfs::Bytes set = tfs::FontSet({{"other", tfs::FontRecord(written)}, {written.name, tfs::FontRecord(written)}});

  CTransFont read;
  ASSERT_TRUE(LoadBytes(read, set));
  EXPECT_EQ(read.name, "ari60");
  EXPECT_EQ(read.height, 12);
  EXPECT_EQ(read.spacing, 2);
  EXPECT_EQ(read.lineGap, 3);
  EXPECT_EQ(read.charMap, written.charMap);
  // Must stop the test on a mismatch, since the loop indexes both fonts with the same i.
  ASSERT_EQ(read.glyphs.Count(), written.glyphs.Count());
  for (int i = 0; i < read.glyphs.Count(); ++i) {
    SCOPED_TRACE(i);
    const CTransFont::CSign& a = read.glyphs[i];
    const CTransFont::CSign& b = written.glyphs[i];
    EXPECT_EQ(a.before, b.before);
    EXPECT_EQ(a.after, b.after);
    // Glyph 0 has no bitmap and must come back without one. Once both sides agree, testing one
    // pointer is enough before either is used.
    ASSERT_EQ(a.bitmap == nullptr, b.bitmap == nullptr);
    if (!a.bitmap) continue;
    ASSERT_EQ(a.bitmap->Width(), b.bitmap->Width());
    ASSERT_EQ(a.bitmap->Height(), b.bitmap->Height());
    const size_t count = static_cast<size_t>(a.bitmap->Width() * a.bitmap->Height());
    for (size_t p = 0; p < count; ++p) {
      const uint8_t original = b.bitmap->Pixels()[p];
      // Glyph 1 is stored raw (packing would not make it smaller).
      const uint8_t expected = i == 1 ? original : tfs::ExpandPacked(tfs::PackCoverage(original));
      ASSERT_EQ(a.bitmap->Pixels()[p], expected) << "pixel " << p;
    }
  }
  // The loop above takes its expected values from the tfs helpers. Here they are spelled out: 7
  // bits leave 128 levels, the even numbers from 0 to 252 and then 255, so that full ink survives
  // packing.
  std::set<int> rampValues(read.glyphs[3].bitmap->Pixels(), read.glyphs[3].bitmap->Pixels() + ramp.size());
  std::set<int> expected;
  for (int v = 0; v <= 252; v += 2) expected.insert(v);
  expected.insert(255);
  EXPECT_EQ(rampValues, expected);
  ExpectDrawable(read);
}

// The variants below patch fixed positions. If the writer moved a field they would damage some
// other one and could still fail as expected, so the positions are checked here.
TEST(TransFontRead, SmallSetLayoutIsAsTheTablesAssume) {
  const tfs::Bytes set = rivo::test::SmallSet();
  // The iterators below reach up to kEnd, so a wrong size must end the test first.
  ASSERT_EQ(set.size(), L::kEnd);
  // Record offsets count from the start of the set, not from the end of its header.
  EXPECT_EQ(tfs::Int32At(set.data() + L::kOffset), static_cast<int32_t>(L::kRecord));
  EXPECT_EQ(std::string(set.begin() + L::kPackedBitmap, set.begin() + L::kPackedBitmap + 4), "TBBs");
  EXPECT_EQ(std::string(set.begin() + L::kRawBitmap, set.begin() + L::kRawBitmap + 4), "TBB1");
  const tfs::Bytes packed(set.begin() + L::kPacked, set.end());
  // A run is two bytes: the high bit plus the 7-bit value, then the length less 3. Ten zeros give
  // 0x80, 7; ten of 255 give 0xFF, 7; twelve of 100 give 0x80 | 50, 9.
  EXPECT_EQ(packed, (tfs::Bytes{0x80, 7, 0xFF, 7, 0x80 | 50, 9}));
}

// The defaults describe a set that must fail when asked for "ari60", so most entries need only a
// label and a patch.
struct Variant {
  const char* what;
  std::function<void(tfs::Bytes&)> patch;
  bool loads = false;  // the few variants that are still valid
  const char* wanted = "ari60";
};

TEST(TransFontRead, CorruptVariantsFailAndLeaveTheFontDrawable) {
  // The packed cases work on runs of 10, 10 and 12 that fill 32 pixels. A last length byte of 8
  // gives 11 and leaves one pixel open; a first one of 29 gives 32 and leaves four bytes over. A
  // last one of 20 gives 23 where 12 are needed, and that still loads.
  std::vector<Variant> variants = {
      {"set tag", [](tfs::Bytes& b) { b[3] = '2'; }},
      {"record tag", [](tfs::Bytes& b) { b[L::kRecord] = 'X'; }},
      {"raw bitmap tag", [](tfs::Bytes& b) { b[L::kRawBitmap + 3] = 'x'; }},
      {"packed bitmap tag", [](tfs::Bytes& b) { b[L::kPackedBitmap + 3] = 'S'; }},
      {"n 1001", [](tfs::Bytes& b) { Put32(b, L::kFontCount, 1001); }},
      {"n -1", [](tfs::Bytes& b) { Put32(b, L::kFontCount, -1); }},
      {"m 100001", [](tfs::Bytes& b) { Put32(b, L::kNameBytes, 100001); }},
      {"m -1", [](tfs::Bytes& b) { Put32(b, L::kNameBytes, -1); }},
      {"name lengths below m", [](tfs::Bytes& b) { b[L::kNameLength] = 4; }},
      {"name lengths above m", [](tfs::Bytes& b) { b[L::kNameLength] = 6; }},
      {"record offset negative", [](tfs::Bytes& b) { Put32(b, L::kOffset, -4); }},
      {"record offset past the end", [](tfs::Bytes& b) { Put32(b, L::kOffset, 100000); }},
      {"height -1", [](tfs::Bytes& b) { Put32(b, L::kHeight, -1); }},
      {"height 30001", [](tfs::Bytes& b) { Put32(b, L::kHeight, 30001); }},
      {"spacing 30001", [](tfs::Bytes& b) { Put32(b, L::kSpacing, 30001); }},
      {"spacing -30001", [](tfs::Bytes& b) { Put32(b, L::kSpacing, -30001); }},
      {"line gap 30001", [](tfs::Bytes& b) { Put32(b, L::kLineGap, 30001); }},
      {"line gap -30001", [](tfs::Bytes& b) { Put32(b, L::kLineGap, -30001); }},
      {"g 0 after a map entry past the glyphs",
       [](tfs::Bytes& b) {
         // The map lies before the glyph count in the file, so 200 is met before the count proves
         // bad. ExpectDrawable then checks that no such entry stays in the font.
         b[L::kMap + 'A'] = 200;
         Put32(b, L::kGlyphCount, 0);
       }},
      {"g 0", [](tfs::Bytes& b) { Put32(b, L::kGlyphCount, 0); }},
      {"g 257", [](tfs::Bytes& b) { Put32(b, L::kGlyphCount, 257); }},
      {"g beyond the glyphs written", [](tfs::Bytes& b) { Put32(b, L::kGlyphCount, 4); }},
      {"before 30001", [](tfs::Bytes& b) { Put16(b, L::kGlyph1, 30001); }},
      {"before -30001", [](tfs::Bytes& b) { Put16(b, L::kGlyph1, -30001); }},
      {"after 30001", [](tfs::Bytes& b) { Put16(b, L::kGlyph2 + 2, 30001); }},
      {"after -30001", [](tfs::Bytes& b) { Put16(b, L::kGlyph0 + 2, -30001); }},
      {"raw width 100001", [](tfs::Bytes& b) { Put32(b, L::kRawWidth, 100001); }},
      {"raw height 100001", [](tfs::Bytes& b) { Put32(b, L::kRawHeight, 100001); }},
      {"raw width -1", [](tfs::Bytes& b) { Put32(b, L::kRawWidth, -1); }},
      {"packed width 100001", [](tfs::Bytes& b) { Put32(b, L::kPackedWidth, 100001); }},
      {"packed 4000 x 4000",
       [](tfs::Bytes& b) {
         // Each side alone is far below the 100001 refused above; it is the product, 16,000,000
         // pixels, that is too large.
         Put32(b, L::kPackedWidth, 4000);
         Put32(b, L::kPackedHeight, 4000);
       }},
      {"raw 4000 x 4000",
       [](tfs::Bytes& b) {
         Put32(b, L::kRawWidth, 4000);
         Put32(b, L::kRawHeight, 4000);
       }},
      {"raw 100000 x 100000 (product beyond 32 bits)",
       [](tfs::Bytes& b) {
         // The product is 10,000,000,000, which 32 bits would wrap to 1,410,065,408.
         Put32(b, L::kRawWidth, 100000);
         Put32(b, L::kRawHeight, 100000);
       }},
      {"raw pixels past the end", [](tfs::Bytes& b) { Put32(b, L::kRawHeight, 3); }},
      {"p -1", [](tfs::Bytes& b) { Put32(b, L::kPackedSize, -1); }},
      {"p 8388609", [](tfs::Bytes& b) { Put32(b, L::kPackedSize, 8388609); }},
      {"p 0 with pixels", [](tfs::Bytes& b) { Put32(b, L::kPackedSize, 0); }},
      {"p past the end", [](tfs::Bytes& b) { Put32(b, L::kPackedSize, 7); }},
      {"packed under-fill", [](tfs::Bytes& b) { b[L::kPacked + 5] = 8; }},
      {"packed over-fill (bytes left when full)", [](tfs::Bytes& b) { b[L::kPacked + 1] = 29; }},
      {"packed run marker as the last byte", [](tfs::Bytes& b) { Put32(b, L::kPackedSize, 5); }},
      {"packed literal pixels short of the bitmap",
       [](tfs::Bytes& b) {
         // Bytes without the high bit are single pixels, so this gives 10 + 10 + 1 + 1 = 22 of the
         // 32.
         b[L::kPacked + 4] = 50;  // the last run becomes two literals
         b[L::kPacked + 5] = 50;
       }},
      {"map entry 3 with 3 glyphs", [](tfs::Bytes& b) { b[L::kMap + 'C'] = 3; }},
      {"a prefix of the font's name", [](tfs::Bytes&) {}, false, "ari6"},
      {"a longer name", [](tfs::Bytes&) {}, false, "ari600"},
      {"a name in other case", [](tfs::Bytes&) {}, false, "ARI60"},
      // Valid edges beside the faults:
      {"the last run passes the end of the bitmap", [](tfs::Bytes& b) { b[L::kPacked + 5] = 20; }, true},
      {"the reserved field", [](tfs::Bytes& b) { Put32(b, L::kReserved, -123456); }, true},
      {"trailing bytes after the set", [](tfs::Bytes& b) { b.insert(b.end(), 9, 0xEE); }, true},
  };
  // A short read at every field: the file ends where the field starts, and
  // one byte into it.
  const std::pair<const char*, size_t> fields[] = {
      {"set tag", 0},          {"n", L::kFontCount},         {"m", L::kNameBytes},
      {"name lengths", L::kNameLength}, {"names", L::kNameLength + 1}, {"offsets", L::kOffset},
      {"record tag", L::kRecord}, {"name length", L::kRecordName}, {"name", L::kRecordName + 1},
      {"height", L::kHeight},  {"spacing", L::kSpacing},     {"line gap", L::kLineGap},
      {"reserved", L::kReserved}, {"map", L::kMap},          {"g", L::kGlyphCount},
      {"before", L::kGlyph0},  {"after", L::kGlyph0 + 2},    {"bitmap flag", L::kGlyph1 + 4},
      {"raw tag", L::kRawBitmap}, {"raw width", L::kRawWidth}, {"raw height", L::kRawHeight},
      {"raw pixels", L::kRawPixels}, {"packed tag", L::kPackedBitmap}, {"packed width", L::kPackedWidth},
      {"packed height", L::kPackedHeight}, {"p", L::kPackedSize}, {"packed pixels", L::kPacked},
      {"last packed byte", L::kEnd - 1},
  };
  for (const auto& [field, at] : fields) {
    // The init-capture gives each lambda its own copy of the position, as the patches run only
    // after this loop has ended.
    variants.push_back({field, [at = at](tfs::Bytes& b) { b.resize(at); }});
    // For the last byte, at + 1 is the full size. Nothing would be cut and the set would load, so
    // that variant is left out.
    if (at + 1 < L::kEnd) variants.push_back({field, [at = at](tfs::Bytes& b) { b.resize(at + 1); }});
  }

  for (const Variant& v : variants) {
    SCOPED_TRACE(v.what);
    // A fresh set and a fresh font for each variant keep one patch from showing in the next.
    tfs::Bytes bytes = rivo::test::SmallSet();
    v.patch(bytes);
    CTransFont font;
    EXPECT_EQ(LoadBytes(font, bytes, v.wanted), v.loads);
    // Checked after successful loads as well as failed ones.
    ExpectDrawable(font);
  }
}

// The set has glyphs 0 to 2, so entry 3 is the first bad value. The load reports failure, yet the
// glyphs, the height and the good entries stay; only the bad entry falls back to the blank glyph
// 0.
TEST(TransFontRead, MapEntryPastTheGlyphsLoadsAsZero) {
  tfs::Bytes bytes = rivo::test::SmallSet();
  bytes[L::kMap + 'C'] = 3;
  CTransFont font;
  EXPECT_FALSE(LoadBytes(font, bytes));
  EXPECT_EQ(font.glyphs.Count(), 3);
  EXPECT_EQ(font.charMap['C'], 0);
  EXPECT_EQ(font.charMap['A'], 1);
  EXPECT_EQ(font.charMap['B'], 2);
  EXPECT_EQ(font.height, 12);
}

TEST(TransFontRead, FontPixelsAreLimitedTo64M) {
  // Nine glyphs of 8,388,608 pixels each, in packed runs: a file of about
  // 600 KB that would otherwise unpack to 72 MB. The ninth passes the limit.
  CTByteBitmap big;
  // 4096 * 2048 is 8,388,608, so eight glyphs make exactly 64M pixels and only the ninth goes
  // over.
  big.Resize(4096, 2048);
  tfs::Bytes bitmap;
  tfs::PutBitmap(bitmap, big);
  // Builds a bare font record by hand, reusing the bitmap packed once above. The fields must
  // follow the reader's order: tag, empty name, four numbers (height, spacing, line gap,
  // reserved), map, glyph count, glyphs.
  auto record = [&](int glyphs) {
    tfs::Bytes out;
    tfs::PutTag(out, tfs::kFontTag);
    out.push_back(0);
    for (int i = 0; i < 4; ++i) tfs::PutInt32(out, 0);
    out.insert(out.end(), 256, 0);
    tfs::PutInt32(out, glyphs);
    for (int i = 0; i < glyphs; ++i) {
      tfs::PutInt16(out, 0);
      tfs::PutInt16(out, 0);
      out.push_back(1);
      out.insert(out.end(), bitmap.begin(), bitmap.end());
    }
    return out;
  };
  CTransFont font;
  TMemoryStream over(record(9));
  EXPECT_FALSE(font.Read(over));
  EXPECT_EQ(font.glyphs.Count(), 9);
  // The ninth glyph keeps a bitmap object without pixels, so the drawing check below also covers
  // an empty bitmap.
  EXPECT_EQ(font.glyphs[8].bitmap->Width(), 0);  // refused before anything was allocated
  ExpectDrawable(font);
}

TEST(TransFontRead, FileNamesAndMissingFiles) {
  rivo::test::TempDir home;
  const tfs::Bytes set = rivo::test::SmallSet();
  home.Write("pislit_ari.tfs", std::string(set.begin(), set.end()));
  rivo::test::TempDir elsewhere;
  const std::filesystem::path before = std::filesystem::current_path();
  // Moves away from the folder with the font, so a bare name cannot be found by way of the current
  // directory.
  std::filesystem::current_path(elsewhere.Path());
  setenv("RIVO_HOME", home.Path().c_str(), 1);
  CTransFont font;
  // A bare name is found in the program folder, not in the current one.
  EXPECT_TRUE(font.LoadFromSet("pislit_ari.tfs", "ari60"));
  EXPECT_TRUE(font.LoadFromSet((home.Path() / "pislit_ari.tfs").string(), "ari60"));
  EXPECT_THROW(font.LoadFromSet("pislit.tfs", "pislit60"), EFOpenError);
  // The loads above left three glyphs; only the blank one remains.
  EXPECT_EQ(font.glyphs.Count(), 1);  // cleared before the open failed
  ExpectDrawable(font);
  unsetenv("RIVO_HOME");
  // The current directory is shared by the whole process, so later tests need the old one back.
  std::filesystem::current_path(before);
}

TEST(TransFontRead, BitmapResizeKeepsTheTopLeft) {
  CTByteBitmap b;
  b.Resize(3, 2);
  // The rows are 1 2 3 and 4 5 6. At 2 x 3 each loses its third column and a zero row follows,
  // which shows that pixels move by row and column, not as one flat block.
  for (int i = 0; i < 6; ++i) b.Pixels()[i] = static_cast<uint8_t>(i + 1);
  b.Resize(2, 3);
  EXPECT_EQ(std::vector<uint8_t>(b.Pixels(), b.Pixels() + 6), (std::vector<uint8_t>{1, 2, 4, 5, 0, 0}));
  b.Resize(4000, 4000);  // beyond the pixel limit: unchanged
  EXPECT_EQ(b.Width(), 2);
  // One side of 0 is enough to drop the pixels.
  b.Resize(0, 5);
  EXPECT_EQ(b.Pixels(), nullptr);
  EXPECT_EQ(b.Width() * b.Height(), 0);
}

}  // namespace
