// Every BMP variant the reader takes, checked pixel for pixel against an
// independent decoder (ImageMagick's `convert`, run on the same file while
// the test runs), and the damaged files it must refuse.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kW = 13;  // odd, so every bit depth pads its rows
constexpr int kH = 7;

struct Masks {
  uint32_t red = 0, green = 0, blue = 0, alpha = 0;
};

void Put(std::vector<uint8_t>& v, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) v.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The value a picture pixel stores: a palette index below `colours`, or a
// pixel whose every mask field gets its own pattern.
uint32_t Value(int x, int y, int bits, const Masks& m, int colours) {
  if (bits <= 8) return static_cast<uint32_t>((x * 3 + y * 5) % colours);
  uint32_t pixel = 0;
  int salt = 0;
  for (uint32_t mask : {m.red, m.green, m.blue, m.alpha}) {
    if (mask == 0) continue;
    int shift = 0;
    while (!((mask >> shift) & 1u)) ++shift;
    const uint32_t field = mask >> shift;
    pixel |= ((static_cast<uint32_t>(x * 37 + y * 59 + salt * 71 + 5) % (field + 1)) << shift) & mask;
    ++salt;
  }
  if (m.alpha == 0 && bits == 32) pixel |= ~(m.red | m.green | m.blue) & 0xFF000000u;  // unused bits set
  return pixel;
}

struct Variant {
  const char* name;
  uint32_t headerSize;  // 12 OS/2 1.x, 16 or 64 OS/2 2.x, 40 / 108 / 124 Windows
  int bits;
  uint32_t compression;  // 0 RGB, 1 RLE8, 2 RLE4, 3 bit fields
  bool topDown;
  Masks masks;       // with compression 3, and for 16/32 bits the layout the pixels use
  int colours = 0;   // palette size written (0: the full palette)
  bool checkAlpha = false;
  // Checked against FFmpeg instead: ImageMagick reads an OS/2 2.x palette
  // as 3-byte entries, where the format (and FFmpeg) has 4, and fails a
  // run-length file that ends at its end mark as cut short.
  bool ffmpeg = false;
};

// The pixel stream of a run-length variant, bottom row first: runs, literal
// runs of odd and even lengths (padded), end of line, a jump, and an end
// mark that leaves the top rows untouched.
std::vector<uint8_t> RleStream(bool four) {
  const auto pack = [four](std::vector<int> px) {
    std::vector<uint8_t> b;
    if (!four) {
      for (int p : px) b.push_back(static_cast<uint8_t>(p));
    } else {
      for (size_t i = 0; i < px.size(); i += 2)
        b.push_back(static_cast<uint8_t>((px[i] << 4) | (i + 1 < px.size() ? px[i + 1] : 0)));
    }
    if (b.size() % 2) b.push_back(0);
    return b;
  };
  std::vector<uint8_t> s;
  const auto run = [&](int n, int value) { s.insert(s.end(), {static_cast<uint8_t>(n), static_cast<uint8_t>(value)}); };
  const auto literal = [&](std::vector<int> px) {
    s.insert(s.end(), {0, static_cast<uint8_t>(px.size())});
    const std::vector<uint8_t> b = pack(px);
    s.insert(s.end(), b.begin(), b.end());
  };
  const auto endOfLine = [&] { s.insert(s.end(), {0, 0}); };
  // Row 0: 5 + 3 + 5 pixels.
  run(5, four ? 0x12 : 1);
  literal({2, 3, 4});
  literal({5, 6, 7, 8, 9});
  endOfLine();
  run(kW, four ? 0xAA : 10);  // row 1
  endOfLine();
  run(4, four ? 0xBC : 11);  // row 2, then 3 right and 1 up into row 3
  s.insert(s.end(), {0, 2, 3, 1});
  run(6, four ? 0xC4 : 12);
  endOfLine();
  literal({1, 2, 3, 4});  // row 4
  run(9, four ? 0x07 : 7);
  endOfLine();
  run(2, 3);  // row 5, then the end: rows 5 and 6 keep index 0 elsewhere
  s.insert(s.end(), {0, 1});
  return s;
}

std::vector<uint8_t> Encode(const Variant& v) {
  const bool rle = v.compression == 1 || v.compression == 2;
  const int colours = v.bits <= 8 ? (v.colours ? v.colours : 1 << v.bits) : 0;
  std::vector<uint8_t> pixels;
  if (rle) {
    pixels = RleStream(v.compression == 2);
  } else {
    const size_t stride = ((static_cast<size_t>(kW) * static_cast<size_t>(v.bits) + 31) / 32) * 4;
    for (int row = 0; row < kH; ++row) {
      const int y = v.topDown ? row : kH - 1 - row;
      std::vector<uint8_t> line;
      uint32_t acc = 0;
      int filled = 0;
      for (int x = 0; x < kW; ++x) {
        const uint32_t value = Value(x, y, v.bits, v.masks, colours);
        if (v.bits >= 8) {
          Put(line, value, v.bits / 8);
          continue;
        }
        acc = (acc << v.bits) | value;
        filled += v.bits;
        if (filled == 8) line.push_back(static_cast<uint8_t>(acc)), acc = 0, filled = 0;
      }
      if (filled) line.push_back(static_cast<uint8_t>(acc << (8 - filled)));
      line.resize(stride, 0);
      pixels.insert(pixels.end(), line.begin(), line.end());
    }
  }
  std::vector<uint8_t> header;
  if (v.headerSize == 12) {
    Put(header, 12, 4);
    Put(header, kW, 2);
    Put(header, kH, 2);
    Put(header, 1, 2);
    Put(header, static_cast<uint32_t>(v.bits), 2);
  } else {
    Put(header, v.headerSize, 4);
    Put(header, kW, 4);
    Put(header, static_cast<uint32_t>(v.topDown ? -kH : kH), 4);
    Put(header, 1, 2);
    Put(header, static_cast<uint32_t>(v.bits), 2);
    Put(header, v.compression, 4);
    Put(header, static_cast<uint32_t>(pixels.size()), 4);
    Put(header, 2835, 4);
    Put(header, 2835, 4);
    Put(header, v.colours ? static_cast<uint32_t>(v.colours) : 0, 4);
    Put(header, 0, 4);
    const bool windows = v.headerSize >= 40 && v.headerSize != 64;
    if (windows && v.headerSize > 40) {
      Put(header, v.masks.red, 4);
      Put(header, v.masks.green, 4);
      Put(header, v.masks.blue, 4);
      Put(header, v.masks.alpha, 4);
      if (v.headerSize >= 108) Put(header, 0x73524742, 4);  // "sRGB"
    }
    header.resize(v.headerSize, 0);
    if (v.headerSize == 40 && v.compression == 3) {
      Put(header, v.masks.red, 4);
      Put(header, v.masks.green, 4);
      Put(header, v.masks.blue, 4);
    }
  }
  for (int i = 0; i < colours; ++i) {
    header.push_back(static_cast<uint8_t>(40 + i * 53));  // B
    header.push_back(static_cast<uint8_t>(200 - i * 29));  // G
    header.push_back(static_cast<uint8_t>(i * 97 + 3));   // R
    if (v.headerSize != 12) header.push_back(0);
  }
  std::vector<uint8_t> file = {'B', 'M'};
  const uint32_t offset = static_cast<uint32_t>(14 + header.size());
  Put(file, offset + static_cast<uint32_t>(pixels.size()), 4);
  Put(file, 0, 4);
  Put(file, offset, 4);
  file.insert(file.end(), header.begin(), header.end());
  file.insert(file.end(), pixels.begin(), pixels.end());
  return file;
}

bool Have(const char* program) { return std::system((std::string(program) + " -version > /dev/null 2>&1").c_str()) == 0; }

// An independent reading of the file: R, G, B, A bytes per pixel, top row first.
std::vector<uint8_t> Decoded(const std::filesystem::path& file, bool ffmpeg) {
  const std::filesystem::path raw = file.string() + ".rgba";
  const std::string command =
      ffmpeg ? "ffmpeg -v error -y -i '" + file.string() + "' -f rawvideo -pix_fmt rgba '" + raw.string() + "'"
             : "convert '" + file.string() + "' -depth 8 RGBA:'" + raw.string() + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream in(raw, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BmpVariants, EveryVariantLoadsTheSamePixelsAsAnIndependentDecoder) {
  if (!Have("convert") || !Have("ffmpeg")) GTEST_SKIP() << "ImageMagick's convert or FFmpeg is not installed";
  const Masks k555{0x7C00, 0x03E0, 0x001F, 0};
  const Masks k565{0xF800, 0x07E0, 0x001F, 0};
  const Masks k4444{0x0F00, 0x00F0, 0x000F, 0xF000};
  const Masks kBgr{0x00FF0000, 0x0000FF00, 0x000000FF, 0};
  const Masks kRgbx{0x000000FF, 0x0000FF00, 0x00FF0000, 0};
  const Masks kArgb{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
  const Masks k10{0x3FF00000, 0x000FFC00, 0x000003FF, 0};
  const Variant variants[] = {
      {"os2-core-1bit", 12, 1, 0, false, {}},
      {"os2-core-4bit", 12, 4, 0, false, {}},
      {"os2-core-8bit", 12, 8, 0, false, {}},
      {"os2-core-24bit", 12, 24, 0, false, {}},
      {"os2v2-8bit", 64, 8, 0, false, {}, 40, false, true},
      {"os2v2-rle8", 64, 8, 1, false, {}, 16, false, true},
      {"os2v2-24bit", 64, 24, 0, false, {}},
      {"win-1bit", 40, 1, 0, false, {}},
      {"win-4bit", 40, 4, 0, false, {}},
      {"win-4bit-few-colours", 40, 4, 0, false, {}, 11},
      {"win-8bit", 40, 8, 0, false, {}},
      {"win-8bit-top-down", 40, 8, 0, true, {}, 60},
      {"win-rle8", 40, 8, 1, false, {}, 16, false, true},
      {"win-rle4", 40, 4, 2, false, {}, 0, false, true},
      {"win-16bit-555", 40, 16, 0, false, k555},
      {"win-16bit-565-fields", 40, 16, 3, false, k565},
      {"win-16bit-top-down", 40, 16, 0, true, k555},
      {"win-24bit", 40, 24, 0, false, {}},
      {"win-24bit-top-down", 40, 24, 0, true, {}},
      {"win-32bit", 40, 32, 0, false, kBgr},
      {"win-32bit-fields", 40, 32, 3, false, kBgr},
      {"win-32bit-fields-rgbx", 40, 32, 3, false, kRgbx},
      {"win-32bit-fields-10bit", 40, 32, 3, false, k10},
      {"v4-32bit-alpha", 108, 32, 3, false, kArgb, 0, true},
      {"v4-8bit", 108, 8, 0, false, {}},
      {"v5-16bit-4444-alpha", 124, 16, 3, true, k4444, 0, true},
      {"v5-24bit-top-down", 124, 24, 0, true, {}},
  };
  rivo::test::TempDir dir;
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    const std::vector<uint8_t> bytes = Encode(v);
    const std::filesystem::path file =
        dir.Write(std::string(v.name) + ".bmp", std::string(bytes.begin(), bytes.end()));
    const std::vector<uint8_t> expected = Decoded(file, v.ffmpeg);
    ASSERT_EQ(expected.size(), static_cast<size_t>(kW * kH * 4)) << "the independent decoder could not read the file";
    TBitmap bitmap;
    ASSERT_NO_THROW(bitmap.LoadFromFile(file));
    ASSERT_EQ(bitmap.Width(), kW);
    ASSERT_EQ(bitmap.Height(), kH);
    // Fields of other widths than 8 bits are rescaled; ImageMagick does not
    // always repeat a narrow field's bits into the low end, nor round a wide
    // one, so such channels may differ in their lowest bits.
    const auto slack = [&](uint32_t mask) {
      int width = 0;
      for (uint32_t m = mask; m; m >>= 1) width += static_cast<int>(m & 1u);
      return mask == 0 || width == 8 ? 0 : width < 8 ? (1 << (8 - width)) - 1 : 1;
    };
    int mismatches = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const uint8_t* want = &expected[static_cast<size_t>((y * kW + x) * 4)];
        const TColor got = bitmap.GetPixel(x, y);
        const int channels[3][3] = {{GetRValue(got), want[0], slack(v.masks.red)},
                                    {GetGValue(got), want[1], slack(v.masks.green)},
                                    {GetBValue(got), want[2], slack(v.masks.blue)}};
        bool same = true;
        for (const auto& c : channels) same = same && std::abs(c[0] - c[1]) <= (v.bits == 16 || v.bits == 32 ? c[2] : 0);
        if (v.checkAlpha)
          same = same && bitmap.PixelFormat() == pf32bit &&
                 std::abs(bitmap.ScanLine(y)[x * 4 + 3] - want[3]) <= slack(v.masks.alpha);
        if (!same && ++mismatches <= 3)
          ADD_FAILURE() << "pixel (" << x << ", " << y << "): ours " << std::hex << got << ", convert's R "
                        << int(want[0]) << " G " << int(want[1]) << " B " << int(want[2]) << " A " << int(want[3]);
      }
    EXPECT_EQ(mismatches, 0);
  }
}

// The OS/2 2.x header may stop after any field (neither decoder above reads
// such a file): the missing fields count as 0.
TEST(BmpVariants, ShortOs2HeadersReadAsTheFullOne) {
  for (int bits : {8, 24}) {
    SCOPED_TRACE(bits);
    TBitmap full, shortened;
    TMemoryStream a{Encode({"full", 64, bits, 0, false, {}})}, b{Encode({"short", 16, bits, 0, false, {}})};
    full.LoadFromStream(a);
    ASSERT_NO_THROW(shortened.LoadFromStream(b));
    ASSERT_EQ(shortened.Width(), full.Width());
    ASSERT_EQ(shortened.Height(), full.Height());
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) EXPECT_EQ(shortened.GetPixel(x, y), full.GetPixel(x, y));
  }
}

// Damaged files: each is refused with the picture error, and the reader never
// looks past the end (the sanitizer builds catch any overread).
TEST(BmpVariants, DamagedFilesAreRefused) {
  const auto rle8 = Encode({"rle8", 40, 8, 1, false, {}, 16});
  const auto pal4 = Encode({"pal4", 40, 4, 0, false, {}});
  const auto rgb16 = Encode({"rgb16", 40, 16, 3, false, {0xF800, 0x07E0, 0x001F, 0}});
  const auto with = [](std::vector<uint8_t> file, const std::function<void(std::vector<uint8_t>&)>& change) {
    change(file);
    return file;
  };
  const auto set32 = [](std::vector<uint8_t>& f, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) f[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
  };
  const size_t rleData = rle8.size() - RleStream(false).size();
  const struct {
    const char* name;
    std::vector<uint8_t> file;
  } cases[] = {
      {"RLE without its end mark", std::vector<uint8_t>(rle8.begin(), rle8.end() - 2)},
      {"RLE cut inside a literal run",
       std::vector<uint8_t>(rle8.begin(), rle8.begin() + static_cast<long>(rleData) + 5)},
      // The jump's four bytes start 24 bytes into the stream.
      {"RLE cut inside a jump", std::vector<uint8_t>(rle8.begin(), rle8.begin() + static_cast<long>(rleData) + 27)},
      {"RLE claiming a huge picture", with(rle8, [&](auto& f) { set32(f, 18, 30000), set32(f, 22, 30000); })},
      // 4 MiB of runs could paint a thousand million pixels: more than any
      // picture the program can use, so refused before the memory is taken.
      {"RLE claiming a huge picture with the data to match", with(rle8,
                                                                  [&](auto& f) {
                                                                    set32(f, 18, 32768), set32(f, 22, 32768);
                                                                    f.resize(f.size() + (size_t{4} << 20) + 64, 0);
                                                                  })},
      {"RLE rows top-down", with(rle8, [&](auto& f) { set32(f, 22, static_cast<uint32_t>(-kH)); })},
      {"RLE8 with 4-bit pixels", with(rle8, [&](auto& f) { f[28] = 4; })},
      {"RLE4 with 8-bit pixels", with(pal4, [&](auto& f) { f[30] = 2, f[28] = 8; })},
      {"pixel offset past the end", with(pal4, [&](auto& f) { set32(f, 10, 0xFFFFFFF0u); })},
      {"rows cut off", std::vector<uint8_t>(pal4.begin(), pal4.end() - 3)},
      {"palette cut off", std::vector<uint8_t>(pal4.begin(), pal4.begin() + 14 + 40 + 20)},
      {"bit-field masks cut off", std::vector<uint8_t>(rgb16.begin(), rgb16.begin() + 14 + 40 + 6)},
      {"mask wider than the pixel", with(rgb16, [&](auto& f) { set32(f, 54, 0x1F800); })},
      {"mask of scattered bits", with(rgb16, [&](auto& f) { set32(f, 54, 0xA800); })},
      {"absurd width", with(pal4, [&](auto& f) { set32(f, 18, 0x7FFFFFFF); })},
      {"negative width", with(pal4, [&](auto& f) { set32(f, 18, static_cast<uint32_t>(-5)); })},
      {"header size absurd", with(pal4, [&](auto& f) { set32(f, 14, 0x10000); })},
      {"header size too small", with(pal4, [&](auto& f) { set32(f, 14, 8); })},
      {"OS/2 Huffman", with(Encode({"os2", 64, 8, 0, false, {}, 4}), [&](auto& f) { set32(f, 30, 3); })},
      {"unknown depth", with(pal4, [&](auto& f) { f[28] = 7; })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMemoryStream in{std::vector<uint8_t>(c.file)};
    TBitmap bitmap;
    EXPECT_THROW(bitmap.LoadFromStream(in), EInvalidGraphic);
  }
}

TEST(BmpVariants, APaletteLongerThanThePixelsIndexIsReadUpToWhatTheyCan) {
  // 300 colours for 8-bit pixels: the first 256 are the picture's palette.
  const std::vector<uint8_t> pal8 = Encode({"pal8", 40, 8, 0, false, {}});
  std::vector<uint8_t> longer = pal8;
  const size_t paletteEnd = 14 + 40 + 256 * 4;
  longer.insert(longer.begin() + static_cast<long>(paletteEnd), 44 * 4, 0x77);
  const auto set32 = [&](size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) longer[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
  };
  set32(2, static_cast<uint32_t>(longer.size()));
  set32(10, static_cast<uint32_t>(paletteEnd + 44 * 4));
  set32(46, 300);
  TBitmap expected, read;
  TMemoryStream a{std::vector<uint8_t>(pal8)}, b{std::vector<uint8_t>(longer)};
  expected.LoadFromStream(a);
  read.LoadFromStream(b);
  ASSERT_EQ(read.Width(), kW);
  ASSERT_EQ(read.Height(), kH);
  EXPECT_EQ(read.GetPalette(), expected.GetPalette());
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) EXPECT_EQ(read.GetPixel(x, y), expected.GetPixel(x, y));
}

}  // namespace
