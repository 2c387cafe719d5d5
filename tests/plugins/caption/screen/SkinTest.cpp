// The caption skin: its table against the files it must name, the set as
// rivo-admin draws it loaded at the three resolution classes, the frame
// insets and class factors, and the praise faces following "pwiz".
#include <set>

#include "platform/Exception.h"
#include "platform/Paths.h"
#include "plugins/caption/PodpisBitmaps.h"
#include "shared/skin/PodpisSkinSet.h"
#include "tests/plugins/caption/screen/CaptionScreenFixture.h"

namespace rivo::test {
namespace {

using Skin = CaptionSkinTest;

TEST(CaptionSkinTable, NamesEachSlotOnceWithTheFilesOfTheTable) {
  std::set<int> slots;
  // insert reports false for a slot the set already holds, so a duplicate fails here under its own
  // number.
  for (const PodpisSkinEntry& e : PodpisSkinSet()) EXPECT_TRUE(slots.insert(e.slot).second) << e.slot;
  // Without duplicates the set is as large as the table, so the slot count and the sum below must
  // both come to 60. A slot added to the enumeration or to the table alone breaks at least one of
  // the two checks.
  EXPECT_EQ(slots.size(), static_cast<size_t>(kPodpisSlotCount));
  // 1 background, "tloEdit", 10 buttons of 4 states, the tray, 3 speakers,
  // 2 tile frames, 3 sliders, 4 marks, 3 framed trays, 2 faces.
  EXPECT_EQ(PodpisSkinSet().size(), 1u + 1 + 40 + 1 + 3 + 2 + 3 + 4 + 3 + 2);
  // A button's slot is the first button slot plus 4 times the button plus its state, so + 3 picks
  // the last of the four states of kPodNext. The rows mix names that carry a size prefix with
  // names that stay the same at each class.
  const struct {
    int slot;
    const wchar_t *small, *big, *large;
  } names[] = {
      {kPodpisBackground, L"data\\pPod\\1024_tlo.+jpg", L"data\\pPod\\1280_tlo.+jpg", L"data\\pPod\\1600_tlo.+jpg"},
      {kPodpisFirstButton + 4 * kPodNext + 3, L"data\\pPod\\1024_bNext_d_b.+bmp", L"data\\pPod\\1280_bNext_d_b.+bmp",
       L"data\\pPod\\1280_bNext_d_b.+bmp"},
      {kPodpisTray, L"data\\pImages\\tackab_b.+bmp", L"data\\pImages\\tackab_b.+bmp", L"data\\pImages\\tackab_b.+bmp"},
      {kPodpisFirstSlider + 2, L"data\\pPod\\suwak3.+jpg", L"data\\pPod\\suwak3.+jpg", L"data\\pPod\\suwak3.+jpg"},
      {kPodpisAnswerFrame, L"data\\pPod\\tackabordergb_b.+bmp", L"data\\pPod\\tackabordergb_b.+bmp",
       L"data\\pPod\\tackabordergb_b.+bmp"},
      {kPodpisSmile, L"data\\main\\usmiech_g_b.+bmp", L"data\\main\\usmiech_g_b.+bmp", L"data\\main\\usmiech_g_b.+bmp"},
  };
  for (const auto& n : names) {
    const SkinFile& f = PodpisSkinFile(n.slot);
    EXPECT_EQ(SkinFileName(f, L"1024_", L"1024_", false), n.small) << n.slot;
    EXPECT_EQ(SkinFileName(f, L"1280_", L"1280_", false), n.big) << n.slot;
    // Class 3 passes two different prefixes: the background takes the second, 1600_, while the
    // button keeps the first, 1280_. Names without a prefix ignore both.
    EXPECT_EQ(SkinFileName(f, L"1280_", L"1600_", false), n.large) << n.slot;
  }
  EXPECT_THROW(PodpisSkinFile(kPodpisSlotCount), Exception);
}

TEST_F(Skin, EveryFileOfTheTableIsDrawnForEveryClass) {
  for (const PodpisSkinEntry& e : PodpisSkinSet())
    for (const auto& [prefix, full] : {std::pair{L"1024_", L"1024_"}, std::pair{L"1280_", L"1280_"},
                                       std::pair{L"1280_", L"1600_"}})
      for (bool white : {false, true}) {
        // An entry marked kSingle is looked up with white false alone; the other entries must have
        // a file under both names.
        if (white && e.file.marker == SkinMarker::kSingle) continue;
        const UnicodeString name = SkinFileName(e.file, prefix, full, white);
        EXPECT_TRUE(std::filesystem::exists(platform::ResolveProgramPath(name))) << name;
      }
}

TEST_F(Skin, LoadsAtEachClassWithItsInsetsAndBackground) {
  const struct Case {
    int w, h, cls;
    int insets[4];
  } cases[] = {{1024, 768, 1, {12, 12, 21, 20}},
               {1366, 768, 1, {12, 12, 21, 20}},
               {1280, 1024, 2, {16, 16, 27, 27}},
               {1600, 1200, 3, {16, 16, 27, 27}}};
  // A class 2 skin loaded once, whose button width is the yardstick for each case below.
  const CScreen big = ScreenOf(1280, 1024, 2);
  CPodpisBitmaps reference(big);
  reference.Load();
  for (const Case& c : cases) {
    const CScreen s = ScreenOf(c.w, c.h, c.cls);
    CPodpisBitmaps skin(s);
    skin.Load();
    // Class 1's insets are class 2's 16 and 27 times 0.8 across and 0.75 down, fractions dropped:
    // 16 × 0.8 = 12.8 gives 12, 27 × 0.8 = 21.6 gives 21 and 27 × 0.75 = 20.25 gives 20.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(skin.frameInsets[i], c.insets[i]) << c.w << " " << i;
    // The background is the screen's own size, resampled where the screen
    // is not its class's standard size (1366 × 768).
    EXPECT_EQ(skin.background->Width(), c.w);
    EXPECT_EQ(skin.background->Height(), c.h);
    for (int b = 0; b < kPodButtonCount; ++b)
      for (int state = 0; state < 4; ++state)
        EXPECT_GT(PictureSize(skin.ButtonState(static_cast<PodpisButton>(b), state)).cx, 0) << b << " " << state;
    for (const CTransBitmap* p : {skin.tray.get(), skin.speaker.get(), skin.speakerPlaying.get(), skin.borderGrey.get(),
                                  skin.borderOrange.get(), skin.legendFrame.get(), skin.answerFrame.get(),
                                  skin.praiseFrame.get(), skin.editBackground.get()})
      EXPECT_GT(PictureSize(p).cx, 0);
    // A mark set holds plain pointers to the one bitmap that marks owns, so replacing a mark
    // without refilling its set would leave the set dangling.
    for (size_t m = 0; m < skin.marks.size(); ++m)
      for (CTransBitmap* p : skin.markSets[m].pictures) EXPECT_EQ(p, skin.marks[m].get());
    for (size_t i = 0; i < skin.sliders.size(); ++i) {
      ASSERT_GT(PictureSize(skin.sliders[i].get()).cx, 0);
      EXPECT_NE(skin.sliders[i]->Color()->GetPixel(5, 5), skin.slidersBright[i]->Color()->GetPixel(5, 5))
          << "the copy is brightened";
    }
    // Buttons and icons of class 3 are the 1280 files; class 1 its own.
    const int nextWidth = PictureSize(skin.ButtonState(kPodNext, 0)).cx;
    const int bigWidth = PictureSize(reference.ButtonState(kPodNext, 0)).cx;
    if (c.cls == 1) EXPECT_LT(nextWidth, bigWidth);
    else EXPECT_EQ(nextWidth, bigWidth);
    // Load leaves the faces out; LoadPraiseBitmaps brings them in.
    EXPECT_FALSE(skin.praiseGood) << "the faces wait for a run with visual praise";
  }
}

TEST_F(Skin, ClassFactorsAndTheirRefusal) {
  const struct {
    int cls;
    float x, y;
  } cases[] = {{1, 0.8f, 0.75f}, {2, 1.f, 1.f}, {3, 1.f, 1.f}};
  for (const auto& c : cases) {
    // The size stays 1280 × 1024 while the class changes, which shows that these factors come from
    // the class alone: 1024 / 1280 = 0.8 and 768 / 1024 = 0.75 for class 1.
    const CScreen s = ScreenOf(1280, 1024, c.cls);
    EXPECT_FLOAT_EQ(s.GetClassScaleX(), c.x) << c.cls;
    EXPECT_FLOAT_EQ(s.GetClassScaleY(), c.y) << c.cls;
  }
  // 0 and 4 are the neighbours of the valid range 1 to 3.
  for (int cls : {0, 4}) {
    const CScreen s = ScreenOf(1280, 1024, cls);
    // The message is compared too, since its last digit tells the x factor's refusal from the y
    // factor's; ADD_FAILURE catches a call that returns.
    try {
      (void)s.GetClassScaleX();
      ADD_FAILURE();
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), L"size screen error 1");
    }
    try {
      (void)s.GetClassScaleY();
      ADD_FAILURE();
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), L"size screen error 2");
    }
    EXPECT_THROW(CPodpisBitmaps{s}, Exception) << "the skin cannot size its frames";
  }
}

TEST_F(Skin, PraiseFacesFollowVisualPraise) {
  CMainParams main;
  main.praisePicture = Check();
  CPodpisParams params(&main);
  // 1024 × 1024: the smaller factor is 0.8, so the faces are 520 square.
  const CScreen s = ScreenOf(1024, 1024, 2);
  // At class 2 the class factor is 1, so the 0.8 can only come from the screen's real width, 1024
  // / 1280. Load is not called first: the faces do not depend on it.
  CPodpisBitmaps skin(s);
  skin.LoadPraiseBitmaps(params);
  EXPECT_FALSE(skin.praiseGood);
  main.praisePicture->SetChecked(1);
  skin.LoadPraiseBitmaps(params);
  ASSERT_TRUE(skin.praiseGood && skin.praiseBad);
  EXPECT_EQ(PictureSize(skin.praiseGood.get()).cx, 520);
  EXPECT_EQ(PictureSize(skin.praiseBad.get()).cy, 520);
  const CTransBitmap* kept = skin.praiseGood.get();
  skin.LoadPraiseBitmaps(params);
  EXPECT_EQ(skin.praiseGood.get(), kept) << "a later run keeps the loaded faces";
  // Switching the praise off releases the faces on the next call, so kept must not be used from
  // there on.
  main.praisePicture->SetChecked(0);
  skin.LoadPraiseBitmaps(params);
  EXPECT_FALSE(skin.praiseGood);
  EXPECT_FALSE(skin.praiseBad);
}

}  // namespace
}  // namespace rivo::test
