// The video decoding layer on clips made at test time: the first frame, the
// length of short clips, stepping by an outside clock, seeking, the end, the
// sound track and reading through a transform by file offset.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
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

// What the process writes to stderr while `body` runs.
std::string StderrOf(const std::function<void()>& body) {
  rivo::test::TempDir dir;
  const std::filesystem::path file = dir.Path() / "stderr.txt";
  std::fflush(stderr);
  const int saved = dup(2);
  const int into = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(into, 2);
  close(into);
  body();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The library's videos have a key frame every 12 frames and their sound:
// frame 1 (index 0) is what Open shows, what Stop goes back to and where a
// replay from the end starts, on a short clip and on long ones; and going
// back to the start is quiet (the sound decoder is not handed half a frame).
TEST(VideoDecoder, OpenStopAndAReplayFromTheEndShowTheFirstFrame) {
  rivo::test::TempDir dir;
  for (int frames : {50, 100, 1000}) {
    SCOPED_TRACE(std::to_string(frames) + " frames");
    const auto clip = dir.Path() / ("scena" + std::to_string(frames) + ".mpg");
    ASSERT_TRUE(rivo::test::MakeLibraryClip(clip, frames));
    TVideoDecoder decoder;
    decoder.SetSoundEnabled(false);
    const std::string noise = StderrOf([&] {
      decoder.Open(clip);
      EXPECT_EQ(decoder.FrameCount(), frames);
      EXPECT_EQ(decoder.FrameIndex(), 0);
      EXPECT_TRUE(ShowsFrame(decoder, 0)) << "after Open";
      decoder.SeekFrame(frames / 2 + 3);
      EXPECT_TRUE(ShowsFrame(decoder, frames / 2 + 3));
      decoder.SeekFrame(0);  // Stop
      EXPECT_EQ(decoder.FrameIndex(), 0);
      EXPECT_TRUE(ShowsFrame(decoder, 0)) << "after Stop";
      decoder.SeekFrame(frames - 3);
      decoder.Play(0);
      TVideoDecoder::Step step = TVideoDecoder::Step::None;
      for (int64_t now = 0; now <= 1000 && step != TVideoDecoder::Step::Ended; now += 10) step = decoder.Advance(now);
      EXPECT_EQ(step, TVideoDecoder::Step::Ended);
      EXPECT_EQ(decoder.FrameIndex(), frames - 1);
      EXPECT_TRUE(ShowsFrame(decoder, frames - 1));
      decoder.SeekFrame(0);
      EXPECT_TRUE(ShowsFrame(decoder, 0)) << "replayed from the end";
      decoder.Play(0);
      EXPECT_EQ(decoder.Advance(40), TVideoDecoder::Step::NewFrame);
      EXPECT_TRUE(ShowsFrame(decoder, 1));
    });
    EXPECT_EQ(noise.find("Header missing"), std::string::npos) << noise;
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
