// The progress box: centred on its owner over a frozen, darkened host form,
// its two lines laid out by the frame's centre cell, and the throttle of
// message changes on a controllable clock.
#include <gtest/gtest.h>

#include <memory>

#include "app/shell/ProgressBox.h"
#include "platform/forms/Form.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/ui/GraphicLabel.h"
#include "tests/ui/ControlsFixture.h"

namespace {

constexpr TColor kFill = 0xF6CF6D;
const TRect kCentre{20, 70, 380, 270};

class ProgressBoxTest : public rivo::test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // The owner covers (100, 50) to (300, 200): 200 × 150.
    box.clock = [this] { return now; };
  }
  // A 400 × 300 frame: red corners and edges, a green centre cell.
  std::unique_ptr<TBitmap> Frame() {
    auto frame = CreateBitmap24(400, 300);
    TCanvas* c = frame->Canvas();
    c->Brush.Color = clRed;
    c->FillRect(TRect{0, 0, 400, 300});
    c->Brush.Color = clLime;
    c->FillRect(kCentre);
    return frame;
  }
  void BuildBox(TBitmap* frame, int32_t minimumInterval = 0) {
    box.Build(host.get(), form.get(), frame, kCentre, kFill, 400, 150, L"def.label", L"def.label", -60,
              minimumInterval);
  }
  static TDateTime Ms(double ms) { return ms / 86400000.0; }

  ProgressBox box;
  TDateTime now = 45000;
};

TEST_F(ProgressBoxTest, CentredOnTheOwnerWithItsLinesInTheFramesCentreCell) {
  auto frame = Frame();
  BuildBox(frame.get(), -5);
  ASSERT_NE(box.BoxWindow(), nullptr);
  EXPECT_EQ(box.BoxWindow()->Left(), 100 + (200 - 400) / 2);
  EXPECT_EQ(box.BoxWindow()->Top(), 50 + (150 - 150) / 2);
  EXPECT_EQ(box.BoxWindow()->Width(), 400);
  EXPECT_EQ(box.BoxWindow()->Height(), 150);
  EXPECT_EQ(box.minimumInterval, 0);  // a negative interval counts as none
  const CGraphicLabel* caption = box.CaptionLabel();
  const CGraphicLabel* message = box.MessageLabel();
  EXPECT_EQ((TRect{caption->Left(), caption->Top(), caption->Width(), caption->Height()}), (TRect{0, 0, 400, 70}));
  // 150 + 270 - 70 - 300: the frame's bottom edge keeps its 30 pixels.
  EXPECT_EQ((TRect{message->Left(), message->Top(), message->Width(), message->Height()}), (TRect{0, 70, 400, 50}));
  EXPECT_EQ(caption->Alignment(), kAlignCenter | kAlignMiddle);
  EXPECT_TRUE(caption->Transparent());
  // The frame is drawn nine-slice over the whole box.
  TBitmap* background = box.BoxForm()->BackgroundBitmap();
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->Width(), 400);
  EXPECT_EQ(background->Height(), 150);
  EXPECT_EQ(background->GetPixel(0, 0), clRed);
  EXPECT_EQ(background->GetPixel(399, 149), clRed);
  EXPECT_EQ(background->GetPixel(200, 100), clLime);
  EXPECT_EQ(background->GetPixel(200, 125), clRed);
}

TEST_F(ProgressBoxTest, WithoutAFrameTheBoxKeepsItsFillColourAlone) {
  BuildBox(nullptr);
  EXPECT_EQ(box.BoxForm()->BackgroundBitmap(), nullptr);
  EXPECT_EQ(box.BoxForm()->BackgroundColor(), kFill);
  EXPECT_EQ(box.MessageLabel()->Height(), 150 - 70);
}

TEST_F(ProgressBoxTest, ShowingFreezesAndDarkensTheHostUntilHidden) {
  Show();
  auto frame = Frame();
  BuildBox(frame.get());
  const TColor before = Buffer(10, 10);
  box.Show();
  EXPECT_TRUE(box.BoxWindow()->Visible());
  EXPECT_TRUE(form->Locked());
  EXPECT_NE(Shown(10, 10), before);  // the host's picture is darkened
  box.Hide();
  EXPECT_FALSE(box.BoxWindow()->Visible());
  EXPECT_FALSE(form->Locked());
}

TEST_F(ProgressBoxTest, ThrottledMessagesNeedTheMinimumIntervalSinceTheLastShownOne) {
  BuildBox(nullptr, 1000);
  box.SetMessage(L"a");  // not throttled yet
  EXPECT_EQ(box.MessageLabel()->Text, L"a");

  box.throttling = true;
  box.lastChange = now;
  now += Ms(999);
  box.SetMessage(L"b");
  EXPECT_EQ(box.MessageLabel()->Text, L"a");
  now += Ms(1);
  box.SetMessage(L"c");
  EXPECT_EQ(box.MessageLabel()->Text, L"c");
  EXPECT_DOUBLE_EQ(box.lastChange, now);
  now += Ms(500);
  box.SetMessage(L"d");
  EXPECT_EQ(box.MessageLabel()->Text, L"c");

  box.minimumInterval = 0;
  box.SetMessage(L"e");
  EXPECT_EQ(box.MessageLabel()->Text, L"e");
  box.SetCaption(L"Import");
  EXPECT_EQ(box.CaptionLabel()->Text, L"Import");
}

}  // namespace
