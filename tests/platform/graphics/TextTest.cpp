// Fonts and text drawing: the Windows faces' free fonts, GDI heights, Polish
// letters, runs, wrapping, DrawText's flags, ellipsis, clipping and underline;
// also the review pictures of the text faces.
#include <gtest/gtest.h>

#include <random>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/FontEngine.h"
#include "tests/support/PngFile.h"

using platform::kFixedTestFace;

namespace {

const wchar_t* const kMappedFaces[] = {L"Tahoma", L"Arial", L"Times New Roman", L"Courier New", L"Tekton Pro Ext"};

TCanvas& CanvasWith(TBitmap& b, const wchar_t* face, int height, TFontStyles style = 0) {
  TCanvas& c = *b.Canvas();
  c.Font.Name = face;
  c.Font.Height = height;
  c.Font.Style = style;
  return c;
}

}  // namespace

TEST(Fonts, WindowsFacesMapToTheFreeFonts) {
  struct Case {
    const wchar_t* face;
    bool bold, italic;
    const char* fileStem;
    bool madeBold, madeItalic;
  } cases[] = {
      {L"Tahoma", false, false, "tahoma", false, false},
      {L"TAHOMA", true, false, "tahomabd", false, false},
      {L"Tahoma", false, true, "tahoma", false, true},
      {L"Arial", false, false, "LiberationSans-Regular", false, false},
      {L"Arial", true, true, "LiberationSans-BoldItalic", false, false},
      {L"Times New Roman", false, false, "LiberationSerif-Regular", false, false},
      {L"Courier New", true, false, "LiberationMono-Bold", false, false},
      {L"Tekton Pro Ext", false, false, "ComicNeue-Regular", false, false},
  };
  for (const Case& c : cases) {
    const auto file = platform::FindFaceFile(c.face, c.bold, c.italic);
    ASSERT_TRUE(file) << platform::WideToUtf8(c.face);
    EXPECT_EQ(file->file.stem().string(), c.fileStem) << platform::WideToUtf8(c.face);
    EXPECT_EQ(file->makeBold, c.madeBold);
    EXPECT_EQ(file->makeItalic, c.madeItalic);
  }
  EXPECT_EQ(platform::FindFaceFile(L"Tahoma", false, false)->file.parent_path(), "/usr/share/wine/fonts");
}

// Bold is heavier than regular in every face and at every size the program
// draws, from the boxes' small captions to the results' large digits: a
// bold file with the regular's strokes (only its advances wider) is drawn
// with its strokes thickened.
TEST(Fonts, BoldIsHeavierThanRegularAtEverySize) {
  const auto ink = [](const wchar_t* face, int height, TFontStyles style) {
    TFont font;
    font.Name = face;
    font.Height = height;
    font.Style = style;
    platform::FontInstance& instance = platform::AcquireFont(font);
    int64_t sum = 0;
    for (wchar_t c : std::wstring(L"Wyniki Zadanie 0123"))
      for (uint8_t v : instance.GetGlyph(static_cast<char32_t>(c)).coverage) sum += v;
    return sum;
  };
  for (const wchar_t* face : kMappedFaces)
    for (int height : {-11, 13, 16, 24, 30, 48, 80}) {
      const int64_t regular = ink(face, height, 0), bold = ink(face, height, fsBold);
      EXPECT_GT(bold * 100, regular * 125) << platform::WideToUtf8(face) << " " << height << ": " << bold << " / " << regular;
    }
}

// Letters keep the proportions of their design at the small sizes the
// screens draw (the about panel's bold texts are 13 pixels at 1024×768):
// each whole-pixel advance is its design width rounded, so words are
// evenly spaced. Snapping every stem sideways to the pixel grid widened
// some letters by a whole pixel and others not ("ł" and "l" touched while
// "Z" stood apart). A face may ask to be scaled to a whole number of pixels
// per em (Tahoma does), which moves every letter in proportion, by up to
// half a pixel per em.
TEST(Fonts, AdvancesAreTheDesignWidthsRoundedAtSmallSizes) {
  const std::wstring letters = L"Zespół logopedów, terapeutów i programistów. AĘgjmwyź0123";
  for (const wchar_t* face : kMappedFaces)
    for (TFontStyles style : {0u, unsigned(fsBold)})
      for (int height : {13, 16, 18}) {
        TFont small, large;
        small.Name = large.Name = face;
        small.Style = large.Style = style;
        small.Height = height;
        large.Height = height * 100;  // the design width, to a hundredth of a pixel
        platform::FontInstance& s = platform::AcquireFont(small);
        platform::FontInstance& l = platform::AcquireFont(large);
        const double em = s.Metrics().tmHeight - s.Metrics().tmInternalLeading;
        for (wchar_t c : letters) {
          const double design = l.Advance(static_cast<char32_t>(c)) / 100.0;
          EXPECT_NEAR(s.Advance(static_cast<char32_t>(c)), design, 0.52 + design * 0.5 / em)
              << platform::WideToUtf8(face) << (style ? " bold " : " ") << height << " "
              << platform::WideToUtf8(std::wstring(1, c));
        }
      }
}

TEST(Fonts, GdiHeightsGiveTheCellOrTheEm) {
  TBitmap b(1, 1, pf24bit);
  const TTextMetric cell = CanvasWith(b, L"Tahoma", 18).TextMetrics();
  EXPECT_NEAR(cell.tmAscent + cell.tmDescent, 18, 1);
  EXPECT_EQ(cell.tmHeight, cell.tmAscent + cell.tmDescent);
  for (const wchar_t* face : kMappedFaces) {
    const TTextMetric em = CanvasWith(b, face, -18).TextMetrics();
    EXPECT_EQ(em.tmHeight - em.tmInternalLeading, 18) << platform::WideToUtf8(face);
    EXPECT_GT(em.tmHeight, 18) << platform::WideToUtf8(face);
    EXPECT_EQ(CanvasWith(b, face, 24).TextMetrics().tmHeight, 24) << platform::WideToUtf8(face);
  }
}

TEST(Fonts, EveryMappedFaceHasThePolishLetters) {
  for (const wchar_t* face : kMappedFaces)
    for (TFontStyles style : {0u, unsigned(fsBold), unsigned(fsItalic)}) {
      TFont font;
      font.Name = face;
      font.Height = 16;
      font.Style = style;
      platform::FontInstance& instance = platform::AcquireFont(font);
      for (wchar_t c : std::wstring(L"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"))
        EXPECT_TRUE(instance.HasGlyph(c)) << platform::WideToUtf8(face) << " " << platform::WideToUtf8(std::wstring(1, c));
    }
}

TEST(TextDrawing, ARunIsAsWideAsTheSumOfItsCharacters) {
  std::mt19937 random(99);
  const std::wstring letters = L"AVWaTo.,;ffiflŁłżŻ &ę1 -";
  TBitmap b(1, 1, pf24bit);
  for (const wchar_t* face : kMappedFaces)
    for (int height : {13, -16, 24}) {
      TCanvas& c = CanvasWith(b, face, height, height == 24 ? unsigned(fsBold) : 0u);
      for (int i = 0; i < 20; ++i) {
        std::wstring s;
        for (int n = static_cast<int>(random() % 12); n > 0; --n) s += letters[random() % letters.size()];
        int sum = 0;
        for (wchar_t ch : s) sum += c.CharWidth(ch);
        EXPECT_EQ(c.TextWidth(s), sum) << platform::WideToUtf8(face) << " '" << platform::WideToUtf8(s) << "'";
      }
    }
}

TEST(TextDrawing, WrappedTextStaysWithinItsWidthButForOneLongWord) {
  TBitmap b(1, 1, pf24bit);
  const std::wstring sentence = L"Ćwiczenia logopedyczne pomagają dzieciom mówić wyraźnie i chętnie, "
                                L"a terapeuta dobiera je do potrzeb każdego pacjenta.";
  for (const wchar_t* face : kMappedFaces) {
    TCanvas& c = CanvasWith(b, face, 16);
    int widestWord = 0;
    for (size_t start = 0; start < sentence.size();) {
      const size_t end = std::min(sentence.find(L' ', start), sentence.size());
      widestWord = std::max(widestWord, c.TextWidth(sentence.substr(start, end - start)));
      start = end + 1;
    }
    for (int width : {60, 100, 173}) {
      TRect r{10, 5, 10 + width, 5};
      const int height = c.DrawText(sentence, r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
      EXPECT_LE(r.Width(), std::max(width, widestWord)) << platform::WideToUtf8(face);
      EXPECT_EQ(r.Height(), height);
      EXPECT_EQ(height % c.TextMetrics().tmHeight, 0);
      EXPECT_GT(height, c.TextMetrics().tmHeight);
    }
    TRect narrow{0, 0, 30, 0};
    c.DrawText(L"a Konstantynopolitańczykowianeczka b", narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(narrow.Width(), c.TextWidth(L"Konstantynopolitańczykowianeczka"));
    EXPECT_EQ(narrow.Height(), 3 * c.TextMetrics().tmHeight);
  }
}

// Exact layout with the fixed face: every character is 8 pixels wide at
// height 16, ascent 12, descent 4.
TEST(TextDrawing, DrawTextLaysOutByItsFlags) {
  TBitmap b(100, 60, pf24bit);
  TCanvas& c = CanvasWith(b, kFixedTestFace, 16);
  ASSERT_EQ(c.CharWidth(L'x'), 8);
  ASSERT_EQ(c.TextMetrics().tmAscent, 12);
  struct Case {
    const wchar_t* text;
    unsigned flags;
    TRect expected;
  } cases[] = {
      {L"ab cd", DT_CALCRECT, {0, 0, 40, 16}},
      {L"ab cd", DT_CALCRECT | DT_WORDBREAK, {0, 0, 16, 32}},  // "ab cd" is 40 > 30
      {L"ab   cd ef", DT_CALCRECT | DT_WORDBREAK, {0, 0, 16, 48}},
      {L"ab\ncd\r\nefg", DT_CALCRECT, {0, 0, 24, 48}},
      {L"ab\ncd", DT_CALCRECT | DT_SINGLELINE, {0, 0, 32, 16}},  // line breaks take no room
      {L"a&b", DT_CALCRECT, {0, 0, 24, 16}},                   // "&" is a character like any other
      {L"", DT_CALCRECT, {0, 0, 0, 0}},
      {L"", DT_CALCRECT | DT_SINGLELINE, {0, 0, 0, 16}},
  };
  for (const Case& k : cases) {
    TRect r{0, 0, 30, 10};
    c.DrawText(k.text, r, k.flags);
    EXPECT_EQ(r, k.expected) << platform::WideToUtf8(k.text) << " " << k.flags;
  }
}

TEST(TextDrawing, AlignmentEllipsisAndClipping) {
  TBitmap b(60, 20, pf24bit);
  TCanvas& c = CanvasWith(b, kFixedTestFace, 16);
  c.Font.Color = clBlack;
  auto inked = [&](int x0, int x1) {
    for (int y = 0; y < 20; ++y)
      for (int x = x0; x < x1; ++x)
        if (b.GetPixel(x, y) != clWhite) return true;
    return false;
  };
  auto draw = [&](const wchar_t* text, TRect r, unsigned flags) {
    c.Brush.Color = clWhite;
    c.FillRect({0, 0, 60, 20});
    c.Brush.Style = bsClear;
    c.DrawText(text, r, flags);
    c.Brush.Style = bsSolid;
  };
  draw(L"ab", {10, 0, 50, 20}, DT_CENTER | DT_SINGLELINE);
  EXPECT_FALSE(inked(0, 22));
  EXPECT_TRUE(inked(22, 38));
  EXPECT_FALSE(inked(38, 60));
  draw(L"ab", {10, 0, 50, 20}, DT_RIGHT | DT_SINGLELINE);
  EXPECT_TRUE(inked(34, 50));
  EXPECT_FALSE(inked(0, 34));
  EXPECT_FALSE(inked(50, 60));
  draw(L"abcdefgh", {0, 0, 30, 20}, DT_SINGLELINE);  // cut at the rectangle
  EXPECT_FALSE(inked(30, 60));
  draw(L"abcdefgh", {0, 0, 30, 20}, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_TRUE(inked(30, 60));
  // With an ellipsis the text ends with "..." inside the rectangle: one
  // letter (8) and three dots (24) fit in 35.
  draw(L"abcdefgh", {0, 0, 35, 20}, DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_TRUE(inked(0, 32));
  EXPECT_FALSE(inked(32, 60));
  // Vertical centring of one line of 16 in 20 starts at 2: the glyph box
  // (9 rows up from the baseline at 14) begins at row 5.
  draw(L"a", {0, 0, 60, 20}, DT_SINGLELINE | DT_VCENTER);
  EXPECT_EQ(b.GetPixel(0, 4), clWhite);
  EXPECT_NE(b.GetPixel(0, 5), clWhite);
  EXPECT_NE(b.GetPixel(0, 13), clWhite);
  EXPECT_EQ(b.GetPixel(0, 14), clWhite);
}

// Marks meant to be invisible (direction marks and isolates, zero-width
// spaces and joiners, the byte order mark, a soft hyphen) take no room and
// draw nothing in a real face: the text looks as it does without them.
TEST(TextDrawing, InvisibleMarksTakeNoRoomAndDrawNothing) {
  const std::wstring plain = L"Żółw";
  const std::wstring marked = L"\u200F\u202E\uFEFFŻ\u200Bó\u200D\u00ADł\u2066w\u2069\u200E\u2060";
  TBitmap a(120, 40, pf24bit), b(120, 40, pf24bit);
  for (TBitmap* bitmap : {&a, &b}) {
    TCanvas& c = CanvasWith(*bitmap, L"Tahoma", 24);
    c.Font.Color = clBlack;
    c.Brush.Color = clWhite;
    c.FillRect({0, 0, 120, 40});
    c.Brush.Style = bsClear;
  }
  EXPECT_EQ(a.Canvas()->TextExtent(marked).cx, a.Canvas()->TextExtent(plain).cx);
  TRect ra{0, 0, 120, 40}, rb{0, 0, 120, 40};
  a.Canvas()->DrawText(plain, ra, DT_CENTER | DT_SINGLELINE);
  b.Canvas()->DrawText(marked, rb, DT_CENTER | DT_SINGLELINE);
  int differing = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) differing += a.GetPixel(x, y) != b.GetPixel(x, y) ? 1 : 0;
  EXPECT_EQ(differing, 0);
}

TEST(TextDrawing, TextOutFillsTheCellWithASolidBrushAndUnderlines) {
  TBitmap b(40, 20, pf24bit);
  TCanvas& c = CanvasWith(b, kFixedTestFace, 16, fsUnderline);
  c.Brush.Color = clWhite;
  c.FillRect({0, 0, 40, 20});
  c.Brush.Color = clYellow;
  c.TextOut(2, 1, L"a b");
  EXPECT_EQ(c.PenPos(), (TPoint{26, 1}));
  EXPECT_EQ(b.GetPixel(2, 1), clYellow);
  EXPECT_EQ(b.GetPixel(25, 16), clYellow);
  EXPECT_EQ(b.GetPixel(26, 1), clWhite);
  EXPECT_EQ(b.GetPixel(12, 1 + 12 + 2), clBlack);  // the underline runs under the space too
  c.Brush.Color = clWhite;
  c.FillRect({0, 0, 40, 20});
  c.Brush.Style = bsClear;
  c.TextRect({0, 0, 5, 20}, 2, 1, L"ab");
  EXPECT_NE(b.GetPixel(4, 10), clWhite);
  EXPECT_EQ(b.GetPixel(5, 10), clWhite);
}

// Keeps a picture of the Polish pangram in every face and style for review.
TEST(TextDrawing, RendersTheReviewPictures) {
  const std::wstring pangram = L"Zażółć gęślą jaźń";
  for (const wchar_t* face : kMappedFaces) {
    TBitmap b(360, 4 * 34 + 8, pf24bit);
    TCanvas& c = *b.Canvas();
    c.Brush.Color = clWhite;
    c.FillRect({0, 0, b.Width(), b.Height()});
    c.Brush.Style = bsClear;
    const TFontStyles styles[] = {0, fsBold, fsItalic, fsUnderline};
    for (int i = 0; i < 4; ++i) {
      CanvasWith(b, face, 28, styles[i]);
      c.Font.Color = i == 0 ? clBlack : i == 1 ? clNavy : i == 2 ? clMaroon : clGreen;
      c.TextOut(6, 4 + 34 * i, pangram);
      EXPECT_LE(c.TextWidth(pangram), b.Width() - 6);
    }
    std::string name = platform::WideToUtf8(face);
    std::replace(name.begin(), name.end(), ' ', '_');
    const auto file = rivo::test::ReviewFolder() / ("text-" + name + ".png");
    rivo::test::SavePng(b, file);
    EXPECT_TRUE(std::filesystem::exists(file));
  }
}
