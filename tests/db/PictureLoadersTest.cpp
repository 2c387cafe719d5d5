// The picture loaders: encoded black/white pairs and their alpha, the reader
// chosen by the picture's kind, empty, missing and damaged files, and pictures
// decoded no larger than the cell they fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <tuple>

#include "platform/Exception.h"
#include "platform/Paths.h"
#include "platform/Stream.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Jpeg.h"
#include "shared/db/PictureLoaders.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/Resample.h"
#include "shared/skin/TransBitmap.h"
#include "tests/support/EncodedFile.h"
#include "tests/support/TempDir.h"

namespace {

std::string BmpBytes(const TBitmap& b) {
  TMemoryStream s;
  b.SaveToStream(s);
  return {s.Bytes().begin(), s.Bytes().end()};
}

std::string JpegBytes(const TBitmap& b) {
  TJPEGImage jpeg;
  jpeg.Assign(b);
  TMemoryStream s;
  jpeg.SaveToStream(s);
  return {s.Bytes().begin(), s.Bytes().end()};
}

std::unique_ptr<TBitmap> Solid(int w, int h, TPixelFormat format, TColor color) {
  auto b = std::make_unique<TBitmap>(w, h, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b->SetPixel(x, y, color);
  return b;
}

class PictureLoaders : public ::testing::Test {
 protected:
  // Writes the bytes as a plain file, or encoded as the media tools store it
  // (under "+" + extension, keyed by the file's own name). Returns the name.
  UnicodeString Store(const std::string& plainName, const std::string& bytes, bool encode) {
    const auto plain = dir.Write(plainName, bytes);
    return encode ? rivo::test::StoreEncoded(plain) : platform::PathToWide(plain);
  }
  rivo::test::TempDir dir;
};

}  // namespace

TEST_F(PictureLoaders, EncodedPairKeepsItsAlpha) {
  // Red at half opacity: (0, 0, 128) over black, (127, 127, 255) over white.
  const std::string black = BmpBytes(*Solid(6, 4, pf24bit, RGB(128, 0, 0)));
  const std::string white = BmpBytes(*Solid(6, 4, pf24bit, RGB(255, 127, 127)));
  const UnicodeString onBlack = Store("1280_okno_b.bmp", black, true);
  const UnicodeString onWhite = Store("1280_okno_w.bmp", white, true);
  ASSERT_EQ(onBlack.substr(onBlack.size() - 11), L"okno_b.+bmp");
  // The stored files really are encoded.
  TBitmap raw;
  EXPECT_ANY_THROW(raw.LoadFromFile(platform::WideToPath(onBlack)));

  CTransBitmap picture;
  LoadTransBitmapPair(&picture, onBlack, onWhite, 0);
  ASSERT_NE(picture.Alpha(), nullptr);
  EXPECT_EQ(picture.Color()->Width(), 6);
  EXPECT_EQ(picture.Alpha()->ScanLine(3)[5], 128);
  EXPECT_EQ(picture.Color()->GetPixel(5, 3), RGB(255, 0, 0));
}

TEST_F(PictureLoaders, PairFailuresLeaveTheTargetEmpty) {
  const UnicodeString small = Store("a_b.bmp", BmpBytes(*Solid(4, 4, pf24bit, clRed)), true);
  const UnicodeString large = Store("a_w.bmp", BmpBytes(*Solid(4, 5, pf24bit, clRed)), true);
  const UnicodeString gray = Store("g_w.bmp", BmpBytes(*Solid(4, 4, pf8bit, clGray)), false);
  // An interrupted write leaves a file of no bytes.
  const UnicodeString empty = Store("e_w.bmp", "", true);
  struct Case {
    UnicodeString white;
    int code;
  };
  for (const Case& c : {Case{large, berrSize}, Case{gray, berrPixelFormat}, Case{empty, berrEmpty}}) {
    CTransBitmap picture;
    picture.CreateBlank(2, 2, 255);
    try {
      LoadTransBitmapPair(&picture, small, c.white, 0);
      ADD_FAILURE() << "no exception";
    } catch (const ETransBitmap& e) {
      EXPECT_EQ(e.Code(), c.code);
      // The message names the file at fault.
      EXPECT_NE(e.Message().find(c.white), UnicodeString::npos) << platform::WideToUtf8(e.Message());
    }
    EXPECT_EQ(picture.Color(), nullptr);
    EXPECT_EQ(picture.Alpha(), nullptr);
  }
  CTransBitmap picture;
  picture.CreateBlank(2, 2, 255);
  EXPECT_THROW(LoadTransBitmapPair(&picture, small, L"/nonexistent/brak_w.+bmp", 0), EFOpenError);
  EXPECT_EQ(picture.Color(), nullptr);
}

TEST_F(PictureLoaders, PictureKindChoosesTheReader) {
  const std::string bmp = BmpBytes(*Solid(3, 2, pf24bit, clBlue));
  const std::string jpeg = JpegBytes(*Solid(16, 8, pf24bit, clWhite));
  // Only "jpg" in lower case selects the JPEG reader for kind 2.
  const UnicodeString upper = Store("Kot.JPG", bmp, true);
  ASSERT_EQ(upper.substr(upper.size() - 8), L"Kot.+JPG");
  TBitmap target;
  LoadPictureFile(&target, upper, 2);
  EXPECT_EQ(target.Width(), 3);
  EXPECT_EQ(target.GetPixel(2, 1), clBlue);
  EXPECT_THROW(LoadPictureFile(&target, upper, 1), EInvalidGraphic);

  const UnicodeString lower = Store("pies.jpg", jpeg, true);
  for (int kind : {1, 2, 7}) {
    TBitmap picture;
    LoadPictureFile(&picture, lower, kind);
    EXPECT_EQ(picture.Width(), 16) << kind;
    EXPECT_EQ(picture.PixelFormat(), pf24bit) << kind;
  }
  TBitmap asBmp;
  EXPECT_THROW(LoadPictureFile(&asBmp, lower, 0), EInvalidGraphic);

  // A plain file is read as it is; an 8-bit BMP keeps its format.
  const UnicodeString plain = Store("szary.bmp", BmpBytes(*Solid(5, 5, pf8bit, clGray)), false);
  TBitmap gray;
  LoadPictureFile(&gray, plain, 0);
  EXPECT_EQ(gray.PixelFormat(), pf8bit);
  EXPECT_EQ(gray.GetPixel(4, 4), clGray);
}

TEST_F(PictureLoaders, EmptyMissingAndDamagedFiles) {
  TBitmap target(2, 2, pf24bit);
  target.SetPixel(0, 0, clRed);
  LoadPictureFile(&target, Store("pusty.+bmp", "", false), 0);
  EXPECT_EQ(target.Width(), 2);
  EXPECT_EQ(target.GetPixel(0, 0), clRed);
  EXPECT_THROW(LoadPictureFile(&target, platform::PathToWide(dir.Path() / "brak.+bmp"), 0), EFOpenError);
  const UnicodeString damaged = Store("zly.bmp", "BM not really a picture", true);
  // A picture that cannot be read names its file and why, in Polish.
  const UnicodeString notJpeg = Store("zly.jpg", "BM not a JPEG either", true);
  for (const auto& [file, kind, reason] :
       {std::tuple{damaged, 0, std::wstring(L"Nieprawidłowy plik BMP: to nie jest obraz BMP.")},
        std::tuple{
            notJpeg, 1,
            std::wstring(L"Błąd obrazu JPEG: Plik nie jest obrazem JPEG")}}) {
    try {
      LoadPictureFile(&target, file, kind);
      ADD_FAILURE() << "read";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(e.Message(), L"Nie można odczytać obrazu \"" + platform::ShownPath(file) + L"\". " + reason);
    }
  }

  // A stored picture cut short (a copy or a package that broke off) is
  // refused, whole or reduced for a cell, not shown grey below the cut; its
  // check without pixels says the same, and takes the whole picture.
  auto noise = std::make_unique<TBitmap>(320, 240, pf24bit);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) noise->SetPixel(x, y, static_cast<TColor>((x * 7919 + y * 104729) * 2654435761u & 0xFFFFFF));
  const std::string whole = JpegBytes(*noise);
  const UnicodeString cut = Store("uciety.jpg", whole.substr(0, whole.size() / 3), true);
  EXPECT_NO_THROW(CheckJpegFile(Store("caly.jpg", whole, true)));
  for (const int fit : {0, 40, -1}) {
    try {
      if (fit < 0)
        CheckJpegFile(cut);
      else
        LoadPictureFile(&target, cut, 1, fit, fit);
      ADD_FAILURE() << "read " << fit;
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(e.Message(), L"Nie można odczytać obrazu \"" + platform::ShownPath(cut) +
                                 L"\". Błąd obrazu JPEG: Plik obrazu jest niepełny");
    }
  }

  CTransBitmap picture;
  picture.CreateBlank(2, 2, 255);
  EXPECT_THROW(LoadTransBitmap(&picture, damaged, 0), EInvalidGraphic);
  EXPECT_EQ(picture.Color(), nullptr);
  EXPECT_EQ(picture.Alpha(), nullptr);
}

TEST_F(PictureLoaders, SinglePictureIsOpaque) {
  const UnicodeString name = Store("tlo.jpg", JpegBytes(*Solid(20, 10, pf24bit, clBlack)), true);
  CTransBitmap picture;
  picture.CreateBlank(4, 4, 0);
  LoadTransBitmap(&picture, name, 1);
  ASSERT_NE(picture.Color(), nullptr);
  EXPECT_EQ(picture.Color()->PixelFormat(), pf24bit);
  EXPECT_EQ(picture.Color()->Width(), 20);
  EXPECT_EQ(picture.Alpha(), nullptr);
}

// A picture for a cell at most half its size is decoded reduced and comes
// out at the cell's size; what the cell shows must stay what the whole
// decoding shrunk to it shows. A cell larger than half gets the whole picture.
TEST_F(PictureLoaders, PictureForACellIsDecodedNoLargerThanNeeded) {
  TBitmap photo(320, 240, pf24bit);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x)
      photo.SetPixel(x, y, RGB(x * 255 / 319, y * 255 / 239, ((x / 10 + y / 10) % 2) * 120 + (x + y) / 8));
  const UnicodeString name = Store("zdjecie.jpg", JpegBytes(photo), true);
  TBitmap whole;
  LoadPictureFile(&whole, name, 1);
  ASSERT_EQ(whole.Width(), 320);
  const struct {
    int fitWidth, fitHeight, decodedWidth, decodedHeight;
  } cases[] = {{0, 0, 320, 240},    {161, 120, 320, 240}, {160, 121, 320, 240}, {160, 120, 160, 120},
               {100, 60, 100, 60}, {79, 59, 79, 59},     {40, 30, 40, 30},     {10, 10, 10, 10}};
  for (const auto& c : cases) {
    CTransBitmap loaded;
    LoadTransBitmap(&loaded, name, 1, c.fitWidth, c.fitHeight);
    ASSERT_NE(loaded.Color(), nullptr);
    EXPECT_EQ(loaded.Color()->Width(), c.decodedWidth) << c.fitWidth << "x" << c.fitHeight;
    EXPECT_EQ(loaded.Color()->Height(), c.decodedHeight) << c.fitWidth << "x" << c.fitHeight;
    if (c.fitWidth == 0) continue;
    std::unique_ptr<TBitmap> reduced = CreateBitmap24(c.fitWidth, c.fitHeight);
    std::unique_ptr<TBitmap> expected = CreateBitmap24(c.fitWidth, c.fitHeight);
    ResampleBitmap(reduced.get(), loaded.Color());
    ResampleBitmap(expected.get(), &whole);
    int worst = 0;
    double total = 0;
    for (int y = 0; y < c.fitHeight; ++y)
      for (int x = 0; x < c.fitWidth; ++x) {
        const TColor a = reduced->GetPixel(x, y), b = expected->GetPixel(x, y);
        for (const int d : {GetRValue(a) - GetRValue(b), GetGValue(a) - GetGValue(b), GetBValue(a) - GetBValue(b)}) {
          worst = std::max(worst, std::abs(d));
          total += std::abs(d);
        }
      }
    const double mean = total / (3.0 * c.fitWidth * c.fitHeight);
    // The decoder's reduction keeps each block's low frequencies rather than
    // averaging it, so the checker's hard edges ring (up to 39 levels at a
    // half here); the picture as a whole stays within a few levels (4.9 on
    // average at a half, less further down).
    EXPECT_LE(worst, 48) << c.fitWidth << "x" << c.fitHeight;
    EXPECT_LE(mean, 6.0) << c.fitWidth << "x" << c.fitHeight;
  }
}
