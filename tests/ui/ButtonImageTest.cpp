// Buttons and images: skinned and plain buttons' pictures and captions, and the
// image's size, placement, ownership and scaling.
#include <gtest/gtest.h>

#include "platform/Exception.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicImage.h"
#include "tests/ui/ControlsFixture.h"

using rivo::test::ControlsTest;
using rivo::test::Picture;

namespace {

// Four distinct colours, so a single pixel tells which picture was drawn.
constexpr TColor kNormal = clRed, kOver = clLime, kPressed = clBlue, kDisabled = clYellow;

// A button at (20, 20) that borrows the fixture's pictures. They are members, so they stay alive
// while the test draws.
class SkinnedButton : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    button = new CGraphicButton(form.get(), L"");
    button->SetBounds(20, 20, 10, 10);
    // The disabled picture is left null on purpose: the disabled test first checks the fallback to
    // the normal one. The last argument lets the button grow from 10 by 10 to the picture's 40 by
    // 20.
    button->SetBitmaps(false, normal.get(), over.get(), pressed.get(), nullptr, true);
    button->OnClick = [this](TObject*) { ++clicks; };
    Show();
  }
  // The point (25, 25) lies inside the button at 10 by 10 as well as at 40 by 20.
  TColor Look() { return Buffer(25, 25); }
  std::unique_ptr<CTransBitmap> normal = Picture(40, 20, kNormal), over = Picture(40, 20, kOver),
                                pressed = Picture(40, 20, kPressed), disabled = Picture(40, 20, kDisabled);
  CGraphicButton* button = nullptr;
  int clicks = 0;
};

TEST_F(SkinnedButton, PictureFollowsPressDragOffDragOnAndRelease) {
  EXPECT_EQ(button->Width(), 40);  // sized to the normal picture
  EXPECT_EQ(Look(), kNormal);
  Move(30, 25);
  EXPECT_EQ(Look(), kOver);
  struct Step {
    const char* what;
    std::function<void()> act;
    TColor look;
  };
  // The steps depend on each other: each starts from the mouse state the previous one left, so
  // they cannot be reordered. Dragging off while the mouse is down shows the over picture, not the
  // normal one.
  const Step steps[] = {
      {"press", [&] { Press(30, 25); }, kPressed},
      {"drag off", [&] { Move(150, 120); }, kOver},
      {"drag on", [&] { Move(35, 30); }, kPressed},
      {"release", [&] { Release(35, 30); }, kOver},
      {"leave", [&] { Move(150, 120); }, kNormal},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(Look(), s.look) << s.what;
  }
  // One click for the whole sequence: it comes from releasing over the button, and leaving
  // afterwards adds none.
  EXPECT_EQ(clicks, 1);
  // Released outside: no click, but released again.
  Press(30, 25);
  Move(150, 120);
  Release(150, 120);
  // The button must learn of a release outside its bounds, or it would stay pressed once the mouse
  // returned.
  EXPECT_TRUE(button->Released());
  EXPECT_EQ(Look(), kNormal);
  EXPECT_EQ(clicks, 1);
}

TEST_F(SkinnedButton, DisabledShowsTheDisabledOrElseTheNormalPicture) {
  button->SetEnabled(false);
  Run();
  EXPECT_EQ(Look(), kNormal);
  button->SetBitmaps(false, normal.get(), over.get(), pressed.get(), disabled.get(), false);
  button->Invalidate();
  Run();
  EXPECT_EQ(Look(), kDisabled);
}

TEST_F(SkinnedButton, SetBitmapsRefusesAMissingPictureAndChangesNothing) {
  // SetUp sized the button to 40 by 20. Shrinking it to 10 makes a resize by a refused call
  // visible.
  button->SetBounds(kKeepCoordinate, kKeepCoordinate, 10, 10);
  EXPECT_THROW(button->SetBitmaps(true, normal.get(), nullptr, pressed.get(), nullptr, true), Exception);
  EXPECT_THROW(button->SetBitmaps(true, nullptr, over.get(), pressed.get(), nullptr, true), Exception);
  try {
    button->SetBitmaps(true, normal.get(), over.get(), nullptr, nullptr, true);
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), L"CGraphicButton::SetBitmaps");
  }
  // The refused calls passed true as their first argument and asked for sizing, yet neither took
  // effect: the pictures are checked before anything is stored.
  EXPECT_FALSE(button->Transparent());
  EXPECT_EQ(button->Width(), 10);
}

TEST_F(SkinnedButton, PicturesWithAlphaAreDrawnOverTheBackgroundColour) {
  // An alpha of 0 hides the black completely, so the pixel read shows what lies behind the
  // picture.
  auto half = Picture(40, 20, clBlack, 0);
  button->SetBackgroundColor(clAqua);
  button->SetBitmaps(false, half.get(), half.get(), half.get(), nullptr, false);
  button->Invalidate();
  Run();
  EXPECT_EQ(Look(), clAqua);
  button->SetTransparent(true);
  button->Invalidate();
  Run();
  EXPECT_EQ(Look(), clSilver);  // the form underneath
}

TEST_F(ControlsTest, PlainButtonShadesItsBackground) {
  auto* button = new CGraphicButton(form.get());
  button->SetBounds(20, 20, 40, 20);
  button->SetBackgroundColor(0xE0E0E0);
  Show();
  struct Case {
    const char* what;
    std::function<void()> act;
    TColor fill;
    TColor corner;
  };
  // Run in order, each case starting from the state before it. The shades are fixed steps per
  // channel: the corner is 0xE0 - 0x40 = 0xA0, the disabled fill is 0xE0 - 0x20 = 0xC0, and
  // lightening stops at 0xFF.
  const Case cases[] = {
      {"normal", [] {}, 0xE0E0E0, 0xA0A0A0},
      {"over", [&] { Move(25, 25); }, 0xFFFFFF, 0xA0A0A0},
      {"pressed over", [&] { Press(25, 25); }, 0xFFFFFF, 0xA0A0A0},  // 224 and more gives 255
      {"pressed off", [&] { Move(150, 120); }, 0xFFFFFF, 0xA0A0A0},
      {"released off", [&] { Release(150, 120); }, 0xE0E0E0, 0xA0A0A0},
      {"disabled", [&] { button->SetEnabled(false); Run(); }, 0xC0C0C0, 0xA0A0A0},
  };
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(Buffer(40, 30), c.fill) << c.what;
    EXPECT_EQ(Buffer(20, 20), c.corner) << c.what;
    EXPECT_EQ(Buffer(21, 21), c.corner) << c.what;
  }
  button->SetEnabled(true);
  // With 0xE0 the over and pressed fills both end at 0xFF. This darker colour separates them: over
  // adds 0x40 to each channel and pressed adds 0x20.
  button->SetBackgroundColor(0x402010);
  Move(25, 25);
  EXPECT_EQ(Buffer(40, 30), 0x806050);
  Press(25, 25);
  EXPECT_EQ(Buffer(40, 30), 0x604030);
  // The frame colour is 0x40 darker per channel and stops at zero, so 0x402010 becomes black.
  // Unpressed, the frame covers pixels 20 and 21; pressed, it also reaches 22.
  EXPECT_EQ(Buffer(22, 22), 0x000000);  // the pen is one wider while pressed
  Release(25, 25);
  EXPECT_EQ(Buffer(22, 22), 0x806050);
}

TEST_F(ControlsTest, PlainButtonCentresItsCaption) {
  auto* button = new CGraphicButton(form.get(), L"ab");
  button->SetBounds(20, 20, 40, 20);
  Show();
  const TRect ink = Find(clBlack, TRect{20, 20, 60, 40});
  // An offset of 12 centres a caption 16 wide in the button's 40: (40 - 16) / 2 = 12.
  EXPECT_EQ(ink.Left, 20 + 12);
  EXPECT_EQ(ink.Top, 20 + 2 + 3);
  EXPECT_EQ(button->BorderWidth(), 0);
}

class Image : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    image = new CGraphicImage(form.get());
    image->SetBounds(10, 10, 50, 50);
    image->SetBackgroundColor(clAqua);
    Show();
  }
  CGraphicImage* image = nullptr;
};

TEST_F(Image, AutoSizeWithBorderAndPlacementByAlignment) {
  image->ExactSize = false;
  image->SetFrameColor(clBlue);
  image->SetBorderWidth(3);
  image->TakeBitmap(Picture(100, 50, clRed).release());
  // The border counts on both sides: 100 + 2 * 3 = 106, and 50 + 2 * 3 = 56 for the height.
  EXPECT_EQ(image->Width(), 106);
  EXPECT_EQ(image->Height(), 56);
  Run();
  EXPECT_EQ(Find(clRed, TRect{0, 0, 200, 150}), (TRect{13, 13, 113, 63}));
  EXPECT_EQ(Buffer(10, 10), clBlue);
  // Placement in a larger image.
  image->SetAutoSize(false);
  image->SetBounds(kKeepCoordinate, kKeepCoordinate, 120, 80);
  image->SetBitmap(nullptr);
  auto small = Picture(20, 10, clRed);
  image->SetBitmap(small.get());
  struct Case {
    int alignment;
    bool exact;
    TPoint at;
  };
  // The high digit places vertically and the low one horizontally: 2 is top or left, 1 the centre,
  // 4 bottom or right. The image spans 10 to 130 by 10 to 90. So 0x44 gives x = 130 - 3 - 20 =
  // 107, and 130 - 20 = 110 with ExactSize, which ignores the border.
  const Case cases[] = {
      {0x22, false, {13, 13}}, {0x14, true, {110, 45}}, {0x11, false, {60, 45}},
      {0x44, false, {107, 77}}, {0x44, true, {110, 80}},
  };
  for (const Case& c : cases) {
    image->Alignment = c.alignment;
    image->ExactSize = c.exact;
    // Alignment and ExactSize are set as plain fields, so the repaint has to be requested before
    // Run.
    image->Invalidate();
    Run();
    const TRect r = Find(clRed, TRect{0, 0, 200, 150});
    EXPECT_EQ((TPoint{r.Left, r.Top}), c.at) << c.alignment << c.exact;
    EXPECT_EQ(Buffer(20, 85), clAqua);  // the fill around
  }
  // The image borrows small, which dies with this test body while the image lives on in the
  // fixture, so the pointer is dropped first.
  image->SetBitmap(nullptr);
}

TEST_F(Image, OwnershipOfThePicture) {
  CTransBitmap* owned = Picture(30, 20, clRed).release();
  image->TakeBitmap(owned);
  // Taking the picture already held must not free it first, or the image would keep a dangling
  // pointer.
  image->TakeBitmap(owned);  // the same: kept
  EXPECT_EQ(image->Bitmap(), owned);
  EXPECT_EQ(image->Width(), 30);
  // A copy of nothing leaves the image empty (and frees the owned one).
  CTransBitmap empty;
  image->SetBitmapCopy(&empty);
  EXPECT_EQ(image->Bitmap(), nullptr);
  // A copy is the image's own.
  auto source = Picture(12, 8, clLime, 200);
  image->SetBitmapCopy(source.get());
  ASSERT_NE(image->Bitmap(), nullptr);
  EXPECT_NE(image->Bitmap(), source.get());
  EXPECT_TRUE(image->OwnsBitmap());
  EXPECT_NE(image->Bitmap()->Alpha(), nullptr);
  EXPECT_EQ(image->Width(), 12);
  // A plain bitmap becomes a picture without alpha plane.
  TBitmap plain(7, 5, pf24bit);
  image->SetTBitmap(&plain);
  EXPECT_EQ(image->Bitmap()->Alpha(), nullptr);
  EXPECT_EQ(image->Height(), 5);
  image->SetTBitmap(nullptr);
  EXPECT_EQ(image->Bitmap(), nullptr);
}

TEST_F(Image, SetBitmapScaledResamplesToTheImageSize) {
  image->SetAutoSize(false);
  CTransBitmap* big = Picture(200, 100, clRed).release();
  // The aspect ratio is not kept: 200 by 100 becomes 50 by 50. The call takes ownership, so big
  // must not be used after it.
  image->SetBitmapScaled(big, true);  // taken and deleted after resampling
  ASSERT_NE(image->Bitmap(), nullptr);
  EXPECT_TRUE(image->OwnsBitmap());
  EXPECT_EQ(image->Bitmap()->Color()->Width(), 50);
  EXPECT_EQ(image->Bitmap()->Color()->Height(), 50);
  EXPECT_EQ(image->Width(), 50);
  // The right size already: kept without take as a copy.
  auto exact = Picture(50, 50, clLime);
  image->SetBitmapScaled(exact.get(), false);
  EXPECT_NE(image->Bitmap(), exact.get());
  Run();
  EXPECT_EQ(Buffer(30, 30), clLime);
  // Its own picture again is not lost.
  image->SetBitmapScaled(image->Bitmap(), false);
  Run();
  EXPECT_EQ(Buffer(30, 30), clLime);
}

}  // namespace

// The frame under a picture: a picture of the image's size borrowed as it
// is, any other size drawn by nine-slice into an owned background of the
// image's size (the frame's corners keep their size), freed with take.
TEST_F(Image, BackgroundScaledBorrowsASameSizePictureAndFramesAnyOther) {
  image->SetAutoSize(false);
  image->SetBounds(0, 0, 300, 225);
  // In a 41 by 41 frame these insets leave corners of 14 pixels, as 41 - 27 = 14, around a middle
  // of 13 that is stretched.
  const TRect insets{14, 14, 27, 27};
  auto same = Picture(300, 225, clRed);
  image->SetBackgroundScaled(same.get(), insets, true, false);
  EXPECT_EQ(image->Background(), same.get());
  EXPECT_FALSE(image->OwnsBackground());
  auto frame = Picture(41, 41, clBlue);
  frame->Color()->Canvas()->Brush.Color = clYellow;
  // FillRect leaves out the right and bottom edges, so yellow covers 0 to 13 and (13, 13) is its
  // last pixel. Stretching the whole frame to 300 wide would have carried yellow well past (20,
  // 20).
  frame->Color()->Canvas()->FillRect(TRect{0, 0, 14, 14});  // the top-left corner
  image->SetBackgroundScaled(frame.get(), insets, true, false);
  ASSERT_NE(image->Background(), nullptr);
  EXPECT_NE(image->Background(), same.get()) << "the borrowed picture is left alone";
  EXPECT_TRUE(image->OwnsBackground());
  EXPECT_EQ(PictureSize(image->Background()), (TSize{300, 225}));
  EXPECT_EQ(image->Background()->Color()->GetPixel(13, 13), clYellow);
  EXPECT_NE(image->Background()->Color()->GetPixel(20, 20), clYellow) << "the corner is not stretched";
  CTransBitmap* taken = Picture(41, 41, clBlue).release();
  image->SetBackgroundScaled(taken, insets, false, true);  // freed by the call (the sanitizer would tell)
  EXPECT_TRUE(image->OwnsBackground());
  // A null picture clears the background, including one the image owns.
  image->SetBackgroundScaled(nullptr, insets, false, false);
  EXPECT_EQ(image->Background(), nullptr);
}
