// TBitmap and the JPEG reader: BMP files written and read at every row padding
// and format, broken files, resizing, format conversion, large pictures in blocks
// of their own, and JPEG decoding (scaled, with warnings, with errors).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Jpeg.h"
#include "tests/support/TempDir.h"

namespace {

// Every byte of every pixel gets its own value, so a swapped channel, a
// shifted row or a lost padding byte shows.
void FillPattern(TBitmap& b) {
  for (int y = 0; y < b.Height(); ++y) {
    uint8_t* row = b.ScanLine(y);
    for (int i = 0; i < b.Width() * b.BytesPerPixel(); ++i) row[i] = static_cast<uint8_t>(31 * y + 7 * i + 1);
  }
}

bool SamePixels(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.PixelFormat() != b.PixelFormat()) return false;
  for (int y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), static_cast<size_t>(a.Width() * a.BytesPerPixel())) != 0) return false;
  return true;
}

std::vector<uint8_t> Saved(const TBitmap& b) {
  TMemoryStream s;
  b.SaveToStream(s);
  return s.Bytes();
}

void Load(TBitmap& b, std::vector<uint8_t> bytes) {
  TMemoryStream s(std::move(bytes));
  b.LoadFromStream(s);
}

void Put32(std::vector<uint8_t>& v, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

TEST(Bitmap, BmpRoundTripKeepsEveryPixelAtEveryRowPadding) {
  for (TPixelFormat format : {pf8bit, pf24bit, pf32bit})
    for (int width = 1; width <= 5; ++width) {
      TBitmap original(width, 3, format);
      FillPattern(original);
      TBitmap::Palette palette{};
      for (int i = 0; i < 256; ++i) palette[static_cast<size_t>(i)] = RGB(255 - i, i / 2, i);
      if (format == pf8bit) original.SetPalette(palette);
      const std::vector<uint8_t> file = Saved(original);
      const int bpp = TBitmap::BytesPerPixel(format);
      EXPECT_EQ(file.size(), 54u + (format == pf8bit ? 1024u : 0u) + 3u * ((width * bpp + 3) / 4 * 4)) << width;
      TBitmap loaded;
      Load(loaded, file);
      EXPECT_TRUE(SamePixels(original, loaded)) << "format " << format << " width " << width;
      if (format == pf8bit) {
        EXPECT_EQ(loaded.GetPalette(), palette);
      }
    }
}

TEST(Bitmap, ReadsTopDownAndLowBitFiles) {
  TBitmap original(3, 2, pf24bit);
  FillPattern(original);
  std::vector<uint8_t> file = Saved(original);
  // Make the file top-down: negative height, rows reversed.
  Put32(file, 22, static_cast<uint32_t>(-2));
  std::vector<uint8_t> rows(file.begin() + 54, file.end());
  std::copy(rows.begin() + 12, rows.end(), file.begin() + 54);
  std::copy(rows.begin(), rows.begin() + 12, file.begin() + 66);
  TBitmap topDown;
  Load(topDown, file);
  EXPECT_TRUE(SamePixels(original, topDown));

  // A 4 x 1 picture of 1 bit per pixel with a two-colour palette.
  std::vector<uint8_t> mono(62 + 4, 0);
  mono[0] = 'B', mono[1] = 'M';
  Put32(mono, 10, 62);
  Put32(mono, 14, 40);
  Put32(mono, 18, 4);
  Put32(mono, 22, 1);
  mono[26] = 1, mono[28] = 1;
  Put32(mono, 54, 0x00000000);  // black
  Put32(mono, 58, 0x000000FF);  // blue (B, G, R, 0)
  mono[62] = 0b10100000;
  TBitmap low;
  Load(low, mono);
  ASSERT_EQ(low.PixelFormat(), pf8bit);
  EXPECT_EQ(low.GetPixel(0, 0), clBlue);
  EXPECT_EQ(low.GetPixel(1, 0), clBlack);
  EXPECT_EQ(low.GetPixel(2, 0), clBlue);
  EXPECT_EQ(low.GetPixel(3, 0), clBlack);
}

TEST(Bitmap, BrokenBmpFilesRaiseAndLeaveTheBitmapAlone) {
  TBitmap source(5, 4, pf24bit);
  FillPattern(source);
  const std::vector<uint8_t> good = Saved(source);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"header only", std::vector<uint8_t>(good.begin(), good.begin() + 20)});
  cases.push_back({"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)});
  auto with = [&](const char* what, size_t at, uint32_t value) {
    std::vector<uint8_t> v = good;
    Put32(v, at, value);
    cases.push_back({what, v});
  };
  with("taller than the data", 22, 5);
  with("huge width", 18, 0x7FFFFFFF);
  with("huge negative height", 22, 0x80000000);
  with("pixels beyond the end", 10, 0xFFFFFFF0);
  with("unknown header size", 14, 41000);
  with("compressed", 30, 1);
  {
    std::vector<uint8_t> v = good;
    v[28] = 12;
    cases.push_back({"12 bits", v});
    v = good;
    v[0] = 'X';
    cases.push_back({"no signature", v});
  }
  for (const Case& c : cases) {
    TBitmap target(2, 2, pf32bit);
    target.SetPixel(1, 1, clRed);
    EXPECT_THROW(Load(target, c.bytes), EInvalidGraphic) << c.what;
    EXPECT_EQ(target.PixelFormat(), pf32bit) << c.what;
    EXPECT_EQ(target.GetPixel(1, 1), clRed) << c.what;
  }
}

TEST(Bitmap, ResizingKeepsPixelsAndFillsWithTheBrush) {
  TBitmap b(2, 2, pf8bit);
  b.SetPixel(1, 1, RGB(77, 77, 77));
  b.Canvas()->Brush.Color = clBlack;
  b.SetSize(4, 3);
  EXPECT_EQ(b.GetPixel(1, 1), RGB(77, 77, 77));
  EXPECT_EQ(b.GetPixel(3, 2), clBlack);
  EXPECT_EQ(b.GetPixel(0, 0), clWhite);  // from the first size, with the default white brush
  EXPECT_EQ(b.Stride(), 4);
  // A colour of three different bytes shows a fill that is off by a byte.
  TBitmap colour(3, 2, pf24bit);
  FillPattern(colour);
  TBitmap before;
  before.Assign(colour);
  colour.Canvas()->Brush.Color = RGB(1, 2, 3);
  colour.SetSize(5, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(colour.GetPixel(x, y), x < 3 && y < 2 ? before.GetPixel(x, y) : RGB(1, 2, 3)) << x << "," << y;
  EXPECT_EQ(colour.ScanLine(3)[15], 0);  // the row's padding stays zero
}

// Pictures of megabytes take mapped blocks, smaller ones the heap: every
// change between the two keeps the pixels (sizes on both sides of 2 MiB).
TEST(Bitmap, LargePicturesKeepTheirPixelsThroughEveryChange) {
  TBitmap small(300, 200, pf24bit);
  FillPattern(small);
  TBitmap large;
  large.Assign(small);
  large.SetSize(1280, 1024);  // 3.9 MB: mapped
  for (int y = 0; y < 200; y += 37)
    ASSERT_EQ(std::memcmp(large.ScanLine(y), small.ScanLine(y), 300 * 3), 0) << y;
  FillPattern(large);
  TBitmap copy;
  copy.Assign(large);
  EXPECT_TRUE(SamePixels(copy, large));
  copy.SetPixelFormat(pf32bit);
  copy.SetPixelFormat(pf24bit);
  EXPECT_TRUE(SamePixels(copy, large));
  TBitmap read;
  Load(read, Saved(large));
  EXPECT_TRUE(SamePixels(read, large));
  large.SetSize(300, 200);  // back to the heap
  TBitmap corner;
  corner.Assign(copy);
  corner.SetSize(300, 200);
  EXPECT_TRUE(SamePixels(large, corner));
}

TEST(Bitmap, FormatConversionKeepsColours) {
  TBitmap b(3, 1, pf24bit);
  b.SetPixel(0, 0, clRed);
  b.SetPixel(1, 0, RGB(10, 20, 30));
  b.SetPixel(2, 0, RGB(128, 128, 128));
  b.SetPixelFormat(pf32bit);
  EXPECT_EQ(b.ScanLine(0)[2], 255);  // B, G, R, A: red is the third byte
  EXPECT_EQ(b.GetPixel(1, 0), RGB(10, 20, 30));
  b.SetPixelFormat(pf8bit);  // grey palette: nearest grey
  EXPECT_EQ(b.GetPixel(2, 0), RGB(128, 128, 128));
  TBitmap fresh;
  EXPECT_EQ(fresh.PixelFormat(), pfDevice);
  fresh.SetHandleType(bmDIB);
  EXPECT_EQ(fresh.PixelFormat(), pf32bit);
  EXPECT_THROW(b.ScanLine(1), EArgumentOutOfRangeException);
  EXPECT_THROW(b.Pixels32(), EInvalidGraphic);
}

TEST(Bitmap, Pixels32ShowsTheRowsTopDown) {
  TBitmap b(3, 2, pf32bit);
  b.SetPixel(2, 1, RGB(1, 2, 3));
  const platform::PixelView view = b.Pixels32();
  ASSERT_EQ(view.stride, 12);
  const uint8_t* p = view.data + view.stride * 1 + 4 * 2;
  EXPECT_EQ(p[0], 3);
  EXPECT_EQ(p[1], 2);
  EXPECT_EQ(p[2], 1);
}

TEST(Jpeg, WrittenThenReadMatchesWithinTolerance) {
  TBitmap original(37, 21, pf24bit);
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 37; ++x) original.SetPixel(x, y, RGB(x * 6, y * 12, 128));
  TJPEGImage jpeg;
  jpeg.SetCompressionQuality(95);
  jpeg.Assign(original);
  rivo::test::TempDir dir;
  jpeg.SaveToFile(dir.Path() / "a.jpg");
  TJPEGImage again;
  again.LoadFromFile(dir.Path() / "a.jpg");
  EXPECT_EQ(again.Width(), 37);
  EXPECT_EQ(again.Height(), 21);
  TBitmap decoded;
  decoded.Assign(again);
  ASSERT_EQ(decoded.PixelFormat(), pf24bit);
  int worst = 0;
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 37; ++x) {
      const TColor a = original.GetPixel(x, y), b = decoded.GetPixel(x, y);
      worst = std::max({worst, std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                        std::abs(GetBValue(a) - GetBValue(b))});
    }
  EXPECT_LE(worst, 12);
}

// Each reduction rounds its sides up, the stored size stays the file's, and
// the reduced picture is the whole one shrunk (each pixel close to the mean
// of the block it stands for).
TEST(Jpeg, ScaledDecodingGivesTheReducedPicture) {
  TBitmap original(83, 61, pf24bit);
  for (int y = 0; y < 61; ++y)
    for (int x = 0; x < 83; ++x) original.SetPixel(x, y, RGB(x * 3, y * 4, x + y));
  TJPEGImage jpeg;
  jpeg.SetCompressionQuality(95);
  jpeg.Assign(original);
  const struct {
    TJPEGScale scale;
    int width, height, block;
  } cases[] = {{jsFullSize, 83, 61, 1}, {jsHalf, 42, 31, 2}, {jsQuarter, 21, 16, 4}, {jsEighth, 11, 8, 8}};
  for (const auto& c : cases) {
    jpeg.SetScale(c.scale);
    TBitmap decoded;
    decoded.Assign(jpeg);
    ASSERT_EQ(decoded.Width(), c.width);
    ASSERT_EQ(decoded.Height(), c.height);
    EXPECT_EQ(jpeg.Width(), 83);
    const int x = c.width / 2, y = c.height / 2;  // a block wholly inside the picture
    const TColor got = decoded.GetPixel(x, y);
    const double mid = (c.block - 1) / 2.0;
    const double r = (x * c.block + mid) * 3, g = (y * c.block + mid) * 4, b = x * c.block + y * c.block + 2 * mid;
    EXPECT_NEAR(GetRValue(got), r, 6) << c.block;
    EXPECT_NEAR(GetGValue(got), g, 6) << c.block;
    EXPECT_NEAR(GetBValue(got), b, 6) << c.block;
  }
}

// What libjpeg only warns about is decoded from what is there, as viewers
// show it, unless the data ends inside the picture; what it calls an error
// is refused, in Polish with its own words.
TEST(Jpeg, WarningsDecodeWhatIsThereAndErrorsRaise) {
  TBitmap original(64, 64, pf24bit);
  std::mt19937 random(5);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) original.SetPixel(x, y, static_cast<TColor>(random() & 0xFFFFFF));
  TJPEGImage jpeg;
  jpeg.Assign(original);
  const std::vector<uint8_t> good = jpeg.Data();
  ASSERT_EQ(good[good.size() - 2], 0xFF);
  ASSERT_EQ(good[good.size() - 1], 0xD9);
  const auto decode = [](const std::vector<uint8_t>& bytes) {
    TMemoryStream stream{std::vector<uint8_t>(bytes)};
    TJPEGImage picture;
    picture.LoadFromStream(stream);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->Assign(picture);
    return bitmap;
  };
  const auto rows = [](const TBitmap& b, int count) {
    std::vector<uint8_t> out;
    for (int y = 0; y < count; ++y) out.insert(out.end(), b.ScanLine(y), b.ScanLine(y) + b.Width() * 3);
    return out;
  };
  // The check of a picture's completeness, without its pixels.
  const auto check = [](const std::vector<uint8_t>& bytes) {
    TMemoryStream stream{std::vector<uint8_t>(bytes)};
    TJPEGImage picture;
    picture.LoadFromStream(stream);
    picture.CheckComplete();
  };
  const std::unique_ptr<TBitmap> whole = decode(good);
  EXPECT_NO_THROW(check(good));

  // The end marker missing, and three stray bytes before it: all the data
  // is there, so the pixels are those of the intact file.
  const std::vector<uint8_t> noEnd(good.begin(), good.end() - 2);
  std::vector<uint8_t> stray = good;
  stray.insert(stray.end() - 2, {0x12, 0x34, 0x56});
  for (const std::vector<uint8_t>* bytes : {&noEnd, static_cast<const std::vector<uint8_t>*>(&stray)}) {
    SCOPED_TRACE(bytes == &noEnd ? "no end marker" : "stray bytes");
    std::unique_ptr<TBitmap> read = decode(*bytes);
    ASSERT_EQ(read->Width(), 64);
    ASSERT_EQ(read->Height(), 64);
    EXPECT_EQ(rows(*read, 64), rows(*whole, 64));
    EXPECT_NO_THROW(check(*bytes));
  }
  // Data that ends before the last line: the rest would be made up (grey),
  // so the picture is refused, however much of it is there (a photo's size,
  // so that even 5 % lies past the header).
  TBitmap photo(400, 300, pf24bit);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) photo.SetPixel(x, y, static_cast<TColor>(random() & 0xFFFFFF));
  TJPEGImage photoJpeg;
  photoJpeg.Assign(photo);
  const std::vector<uint8_t> whole400 = photoJpeg.Data();
  ASSERT_NO_THROW(decode(whole400));
  // Its end marker missing, it is whole all the same.
  EXPECT_NO_THROW(decode(std::vector<uint8_t>(whole400.begin(), whole400.end() - 2)));
  EXPECT_NO_THROW(check(std::vector<uint8_t>(whole400.begin(), whole400.end() - 2)));
  for (const size_t percent : {5u, 33u, 75u, 99u}) {
    SCOPED_TRACE(percent);
    const std::vector<uint8_t> cut(whole400.begin(),
                                   whole400.begin() + static_cast<ptrdiff_t>(whole400.size() * percent / 100));
    for (const bool pixels : {true, false}) {
      try {
        if (pixels)
          decode(cut);
        else
          check(cut);
        ADD_FAILURE() << (pixels ? "read" : "checked");
      } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), L"Błąd obrazu JPEG: Plik obrazu jest niepełny")
            << platform::WideToUtf8(e.Message());
      }
    }
  }

  // Cut inside the header: libjpeg finds no picture, an error.
  const std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 100);
  TMemoryStream headerStream{std::vector<uint8_t>(headerOnly)};
  TJPEGImage refusedHeader;
  try {
    refusedHeader.LoadFromStream(headerStream);
    ADD_FAILURE() << "read";
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(e.Message().rfind(L"Błąd obrazu JPEG: ", 0), 0u) << platform::WideToUtf8(e.Message());
    EXPECT_EQ(e.Message().find(L" ("), std::wstring::npos) << platform::WideToUtf8(e.Message());
  }

  // A header claiming more pixels than a picture may have: refused before
  // any row is decoded, whatever the data.
  std::vector<uint8_t> huge = good;
  for (size_t i = 2; i + 8 < huge.size(); ++i) {
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
      huge[i + 5] = 0x27, huge[i + 6] = 0x10;  // 10000 rows
      huge[i + 7] = 0x27, huge[i + 8] = 0x10;  // of 10000 pixels
      break;
    }
  }
  TMemoryStream hugeStream{std::vector<uint8_t>(huge)};
  TJPEGImage refusedSize;
  try {
    refusedSize.LoadFromStream(hugeStream);
    ADD_FAILURE() << "read";
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(e.Message(), L"Błąd obrazu JPEG: niemożliwy rozmiar obrazu (10000 x 10000).");
  }

  TMemoryStream notJpeg(std::vector<uint8_t>{'B', 'M', 0, 0});
  TJPEGImage refused;
  try {
    refused.LoadFromStream(notJpeg);
    ADD_FAILURE() << "read";
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(e.Message(), L"Błąd obrazu JPEG: Plik nie jest obrazem JPEG");
  }
  try {
    refused.LoadFromFile("/nonexistent/picture.jpg");
    ADD_FAILURE() << "read";
  } catch (const EFOpenError& e) {
    EXPECT_NE(e.Message().find(L"Nie ma takiego pliku ani folderu"), std::wstring::npos)
        << platform::WideToUtf8(e.Message());
  }
}
