// Review pictures of the show's entry screen at both design screens, with
// the host's skin lent as the host lends it (letter tiles, message box):
// an entry with every kind of item, and a caption with pictures and sounds;
// and a picture's highlight gone whole once it is drawn again.
#include <tuple>
#include <vector>

#include "shared/skin/AppBitmaps.h"
#include "shared/ui/GraphicImage.h"
#include "tests/plugins/showcase/ShowcaseFixture.h"
#include "tests/support/PngFile.h"

namespace rivo::test {
namespace {

std::unique_ptr<TBitmap> Shot(const platform::PixelView& view) {
  auto shot = std::make_unique<TBitmap>(view.width, view.height, pf24bit);
  for (int y = 0; y < view.height; ++y)
    for (int x = 0; x < view.width; ++x) {
      const uint32_t p = view.At(x, y);
      shot->SetPixel(x, y, static_cast<TColor>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16)));
    }
  return shot;
}

using Look = ShowTest;

TEST_F(Look, EntryScreensAtBothResolutions) {
  struct Case {
    int w, h, cls;
  } const screens[] = {{1280, 1024, 2}, {1024, 768, 1}};
  for (const Case& s : screens) {
    form.reset();
    settings->words.clear();
    PokazModule().screen = ScreenOf(s.w, s.h, s.cls);
    platform::headless::SetMonitors({TRect{0, 0, s.w, s.h}});
    CAppBitmaps app(&PokazModule().screen);
    app.Load();
    settings->skin = &app;
    Manual();
    Word(1, {13, 1, 2, 11, 4, 5, 6, 9, 12}, L"kot");
    Word(2, {13, 1, 2, 4, 9}, L"krowa");
    TPForm& f = Launch();
    Run(600);
    EXPECT_TRUE(f.Pictures()[TPForm::kLetters]->Visible());
    EXPECT_NE(f.Pictures()[TPForm::kLetters]->Bitmap(), nullptr) << "the letter tiles are composed";
    const std::string size = std::to_string(s.w) + "x" + std::to_string(s.h);
    SavePng(*Shot(f.Window().Surface()), ReviewFolder() / ("show-entry-all-" + size + ".png"));
    f.NextEntry();
    Run(10);
    SavePng(*Shot(f.Window().Surface()), ReviewFolder() / ("show-entry-krowa-" + size + ".png"));
    f.EndShow();
    Run(600);
    form.reset();
  }
}

// A picture whose file fails stands in the frame its neighbour has, the
// skin's picture of one that cannot be shown inside: it was an unframed
// gap in the row.
TEST_F(Look, AFailedPicturesCellIsFramedAsItsNeighbours) {
  for (const auto& [w, h, cls] : {std::tuple{1280, 1024, 2}, std::tuple{1024, 768, 1}}) {
    SCOPED_TRACE(w);
    form.reset();
    settings->words.clear();
    opened.clear();
    PokazModule().screen = ScreenOf(w, h, cls);
    platform::headless::SetMonitors({TRect{0, 0, w, h}});
    const int32_t word = cls == 2 ? 1 : 2;
    Manual();
    Word(word, {1, 2}, L"krowa");
    library->media.at(word * 100)->uri.SetString(L"brak.+jpg");
    TPForm& f = Launch();
    Run(100);
    ASSERT_EQ(opened.size(), 1u) << "the failure is told";
    const std::unique_ptr<TBitmap> shot = Shot(f.Window().Surface());
    SavePng(*shot, ReviewFolder() / ("show-failed-picture-" + std::to_string(w) + ".png"));
    const TRect failed = f.Pictures()[TPForm::kPicture]->AbsoluteRect();
    const TRect framed = f.Pictures()[TPForm::kPhoto]->AbsoluteRect();
    ASSERT_EQ(failed.Width(), framed.Width());
    ASSERT_EQ(failed.Height(), framed.Height());
    // The frame: the same pixels along the cells' left and top edges.
    const int border = f.Pictures()[TPForm::kPhoto]->BorderWidth();
    ASSERT_GT(border, 0);
    for (int k = 0; k < border; ++k) {
      EXPECT_EQ(shot->GetPixel(failed.Left + k, failed.Top + failed.Height() / 2),
                shot->GetPixel(framed.Left + k, framed.Top + framed.Height() / 2))
          << "column " << k << " of the frame";
      EXPECT_EQ(shot->GetPixel(failed.Left + failed.Width() / 3, failed.Top + k),
                shot->GetPixel(framed.Left + framed.Width() / 3, framed.Top + k))
          << "row " << k << " of the frame";
    }
    // Inside it the placeholder, not the show's background.
    const TColor area = shot->GetPixel(failed.Left - 2, failed.Top + failed.Height() / 2);
    EXPECT_NE(shot->GetPixel(failed.Left + failed.Width() / 2, failed.Top + failed.Height() / 2), area);
    f.EndShow();
    Run(600);
    form.reset();
  }
}

// A picture is framed with the grey frame, whose edge lets the show area
// through: when the scanner's highlight moves on, the whole control is
// drawn again, the area behind its frame too, and no shaded edge stays.
TEST_F(Look, APictureLosesItsWholeHighlightWhenTheScannerMovesOn) {
  Manual();
  Word(1, {13, 1, 2}, L"kot");
  TPForm& f = Launch();
  Run(600);
  CGraphicImage* picture = f.Pictures()[TPForm::kPicture];
  ASSERT_TRUE(picture->Visible());
  const TRect r = picture->AbsoluteRect();
  auto band = [&f, &r] {
    const platform::PixelView shown = f.Window().Surface();
    std::vector<uint32_t> pixels;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        if (x < r.Left + 4 || x >= r.Right - 4 || y < r.Top + 4 || y >= r.Bottom - 4) pixels.push_back(shown.At(x, y));
    return pixels;
  };
  const std::vector<uint32_t> before = band();
  picture->ShadeImage(-100, 0);
  Run(50);
  ASSERT_NE(band(), before) << "the highlight shades the control";
  picture->Invalidate();
  Run(50);
  EXPECT_EQ(band(), before);
  f.EndShow();
  Run(600);
}

}  // namespace
}  // namespace rivo::test
