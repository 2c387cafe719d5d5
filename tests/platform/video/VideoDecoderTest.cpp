// The video decoding layer on clips made at test time: the first frame, the
// length of short clips, stepping by an outside clock, seeking, the end, the
// sound track and reading through a transform by file offset.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/video/VideoDecoder.h"
#include "tests/support/TempDir.h"
#include "tests/support/VideoClip.h"

namespace {

using platform::TVideoDecoder;
using rivo::test::ClipFrameColour;
using rivo::test::ColourDistance;

// The frame shows the colour of clip frame `index` and not its neighbours'.
::testing::AssertionResult ShowsFrame(const TVideoDecoder& decoder, int index) {
  TColor seen = decoder.Frame().GetPixel(32, 24);
  int distance = ColourDistance(seen, ClipFrameColour(index));
  for (int other : {index - 1, index + 1}) {
    if (other < 0) continue;
    if (ColourDistance(seen, ClipFrameColour(other)) <= distance)
      return ::testing::AssertionFailure() << "frame looks like " << other << ", not " << index;
  }
  if (distance > 24) return ::testing::AssertionFailure() << "colour off by " << distance << " for frame " << index;
  return ::testing::AssertionSuccess();
}

class VideoDecoderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(rivo::test::MakeColourClip(clip_, 25)); }
  rivo::test::TempDir dir_;
  std::filesystem::path clip_ = dir_.Path() / "kot.mpg";
  TVideoDecoder decoder_;
};

TEST_F(VideoDecoderTest, OpensOnFrameZeroWithItsLengthAndPicture) {
  decoder_.Open(clip_);
  ASSERT_TRUE(decoder_.IsOpen());
  EXPECT_EQ(decoder_.FrameCount(), 25);
  EXPECT_NEAR(decoder_.Duration(), 1.0, 0.05);
  EXPECT_EQ(decoder_.FrameIndex(), 0);
  EXPECT_EQ(decoder_.FrameIntervalMs(), 40);
  const TBitmap& frame = decoder_.Frame();
  EXPECT_EQ(frame.PixelFormat(), pf32bit);
  EXPECT_EQ(frame.Width(), 64);
  EXPECT_EQ(frame.Height(), 48);
  EXPECT_TRUE(ShowsFrame(decoder_, 0));
  decoder_.Close();
  EXPECT_FALSE(decoder_.IsOpen());
  EXPECT_EQ(decoder_.FrameIndex(), -1);
  EXPECT_TRUE(decoder_.Frame().Empty());
}

TEST_F(VideoDecoderTest, PlaysByTheOutsideClockToTheEnd) {
  decoder_.Open(clip_);
  decoder_.Play(1000);
  EXPECT_TRUE(decoder_.Playing());
  EXPECT_EQ(decoder_.Advance(1000), TVideoDecoder::Step::None);
  EXPECT_EQ(decoder_.Advance(1039), TVideoDecoder::Step::None);
  EXPECT_EQ(decoder_.Advance(1040), TVideoDecoder::Step::NewFrame);
  EXPECT_TRUE(ShowsFrame(decoder_, 1));
  // A late timer skips the frames it missed.
  EXPECT_EQ(decoder_.Advance(1000 + 10 * 40 + 5), TVideoDecoder::Step::NewFrame);
  EXPECT_EQ(decoder_.FrameIndex(), 10);
  EXPECT_TRUE(ShowsFrame(decoder_, 10));
  EXPECT_EQ(decoder_.Advance(1000 + 24 * 40), TVideoDecoder::Step::Ended);
  EXPECT_FALSE(decoder_.Playing());
  EXPECT_EQ(decoder_.FrameIndex(), 24);
  EXPECT_TRUE(ShowsFrame(decoder_, 24));
  // At the end Play waits for a seek back.
  decoder_.Play(5000);
  EXPECT_FALSE(decoder_.Playing());
  decoder_.SeekFrame(0);
  EXPECT_TRUE(ShowsFrame(decoder_, 0));
  decoder_.Play(5000);
  EXPECT_EQ(decoder_.Advance(5000 + 80), TVideoDecoder::Step::NewFrame);
  EXPECT_TRUE(ShowsFrame(decoder_, 2));
}

TEST_F(VideoDecoderTest, PausedPlaybackResumesFromItsFrame) {
  decoder_.Open(clip_);
  decoder_.Play(0);
  decoder_.Advance(120);
  ASSERT_EQ(decoder_.FrameIndex(), 3);
  decoder_.Pause();
  EXPECT_EQ(decoder_.Advance(10000), TVideoDecoder::Step::None);
  decoder_.Play(20000);
  decoder_.Advance(20040);
  EXPECT_EQ(decoder_.FrameIndex(), 4);
  EXPECT_TRUE(ShowsFrame(decoder_, 4));
}

TEST_F(VideoDecoderTest, SeeksBackwardForwardAndClamps) {
  decoder_.Open(clip_);
  for (int index : {17, 3, 4, 12, 24, 13, 0, 9}) {
    decoder_.SeekFrame(index);
    EXPECT_EQ(decoder_.FrameIndex(), index);
    EXPECT_TRUE(ShowsFrame(decoder_, index));
  }
  decoder_.SeekFrame(99);
  EXPECT_EQ(decoder_.FrameIndex(), 24);
  decoder_.SeekFrame(-5);
  EXPECT_EQ(decoder_.FrameIndex(), 0);
  // Seeking pauses.
  decoder_.Play(0);
  decoder_.SeekFrame(5);
  EXPECT_FALSE(decoder_.Playing());
}

TEST_F(VideoDecoderTest, SoundTrackGoesToTheAudioDeviceOnlyWhilePlaying) {
  decoder_.Open(clip_);
  platform::ClearVideoAudio();
  decoder_.SeekFrame(12);
  EXPECT_EQ(platform::VideoAudioQueued(), 0u);
  decoder_.SeekFrame(0);
  decoder_.Play(0);
  decoder_.Advance(400);
  EXPECT_GT(platform::VideoAudioQueued(), 0u);
  decoder_.Pause();
  EXPECT_EQ(platform::VideoAudioQueued(), 0u);
  decoder_.SetSoundEnabled(false);
  decoder_.Play(0);
  decoder_.Advance(400);
  EXPECT_EQ(platform::VideoAudioQueued(), 0u);
}

// Until its first file the decoder has no FFmpeg behind it: it is closed,
// and what it was told meanwhile holds once the file is open.
TEST_F(VideoDecoderTest, BeforeItsFirstFileIsClosedAndKeepsItsSoundSwitch) {
  EXPECT_FALSE(decoder_.IsOpen());
  EXPECT_EQ(decoder_.FrameIndex(), -1);
  EXPECT_EQ(decoder_.FrameCount(), 0);
  EXPECT_TRUE(decoder_.Frame().Empty());
  decoder_.SeekFrame(3);
  decoder_.Play(0);
  EXPECT_EQ(decoder_.Advance(400), TVideoDecoder::Step::None);
  EXPECT_FALSE(decoder_.Playing());

  decoder_.SetSoundEnabled(false);
  decoder_.Open(clip_);
  platform::ClearVideoAudio();
  decoder_.Play(0);
  decoder_.Advance(400);
  EXPECT_GT(decoder_.FrameIndex(), 0);
  EXPECT_EQ(platform::VideoAudioQueued(), 0u);
}

TEST_F(VideoDecoderTest, ReadsThroughTheTransformByFileOffset) {
  // Every byte stored XORed with its offset's low byte: only a reader that
  // applies the transform at the right offsets on every read and seek decodes it.
  std::ifstream in(clip_, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ static_cast<char>(i * 7 + 1));
  std::filesystem::path scrambled = dir_.Write("scrambled.mpg", bytes);

  EXPECT_THROW(decoder_.Open(scrambled), EMCIDeviceError);
  decoder_.Open(scrambled, [](int64_t offset, uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i) data[i] ^= static_cast<uint8_t>((offset + static_cast<int64_t>(i)) * 7 + 1);
  });
  EXPECT_EQ(decoder_.FrameCount(), 25);
  for (int index : {0, 20, 6}) {
    decoder_.SeekFrame(index);
    EXPECT_TRUE(ShowsFrame(decoder_, index));
  }
}

TEST(VideoDecoder, ShortClipsReportEveryFrameAndPlayToTheLast) {
  // A program stream stamps its time only every few frames: the estimate
  // from those stamps gave the ten-frame clip one frame.
  struct Case {
    int frames;
    bool withSound;
  };
  rivo::test::TempDir dir;
  for (const Case& c : {Case{10, false}, Case{10, true}, Case{25, false}, Case{25, true}}) {
    SCOPED_TRACE(std::to_string(c.frames) + (c.withSound ? " with sound" : " without sound"));
    const auto clip = dir.Path() / ("klip" + std::to_string(c.frames) + (c.withSound ? "d" : "") + ".mpg");
    ASSERT_TRUE(rivo::test::MakeColourClip(clip, c.frames, c.withSound));
    TVideoDecoder decoder;
    decoder.SetSoundEnabled(false);
    decoder.Open(clip);
    EXPECT_EQ(decoder.FrameCount(), c.frames);
    EXPECT_NEAR(decoder.Duration(), c.frames / 25.0, 0.02);
    // Counting read the file through; the first frame is still frame 0.
    EXPECT_EQ(decoder.FrameIndex(), 0);
    EXPECT_TRUE(ShowsFrame(decoder, 0));
    decoder.Play(0);
    TVideoDecoder::Step step = TVideoDecoder::Step::None;
    int64_t now = 0;
    for (; now <= 5000 && step != TVideoDecoder::Step::Ended; now += 10) step = decoder.Advance(now);
    EXPECT_EQ(step, TVideoDecoder::Step::Ended);
    EXPECT_GE(now, (c.frames - 1) * 40);  // not before the last frame was due
    EXPECT_EQ(decoder.FrameIndex(), c.frames - 1);
    EXPECT_TRUE(ShowsFrame(decoder, c.frames - 1));
    decoder.SeekFrame(c.frames / 2);
    EXPECT_TRUE(ShowsFrame(decoder, c.frames / 2));
  }
}

TEST(VideoDecoder, RefusesMissingAndBrokenFiles) {
  rivo::test::TempDir dir;
  TVideoDecoder decoder;
  auto missing = dir.Path() / "brak.mpg";
  auto broken = dir.Write("zly.mpg", std::string(5000, '\x42'));
  auto empty = dir.Write("pusty.mpg", "");
  for (const auto& file : {missing, broken, empty}) {
    try {
      decoder.Open(file);
      ADD_FAILURE() << file;
    } catch (const EMCIDeviceError& e) {
      EXPECT_NE(e.Message().find(file.filename().wstring()), UnicodeString::npos);
      EXPECT_EQ(e.ClassName(), L"EMCIDeviceError");
    }
    EXPECT_FALSE(decoder.IsOpen());
  }
}

}  // namespace
