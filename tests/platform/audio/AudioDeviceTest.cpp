// The process's audio device with SDL's dummy driver: sounds from memory,
// their replacement and stopping, and the video stream.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "tests/support/WaveFile.h"

namespace {

using namespace std::chrono_literals;

bool WaitUntilSilent(std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (!platform::SoundPlaying()) return true;
    std::this_thread::sleep_for(5ms);
  }
  return !platform::SoundPlaying();
}

TEST(AudioDevice, AsyncSoundPlaysToItsEndInRealTime) {
  std::string wave = rivo::test::MakeWave8(22050, 22050 / 4);  // 250 ms
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(platform::SndPlaySound(wave.data(), wave.size(), SND_ASYNC | SND_MEMORY | SND_NODEFAULT));
  // The samples were copied: the caller's image may go at once.
  wave.assign(wave.size(), '\0');
  EXPECT_TRUE(platform::SoundPlaying());
  EXPECT_TRUE(WaitUntilSilent(2s));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);
}

TEST(AudioDevice, SyncSoundReturnsAfterItsEnd) {
  std::string wave = rivo::test::MakeWave8(8000, 800);  // 100 ms
  ASSERT_TRUE(platform::SndPlaySound(wave.data(), wave.size(), SND_SYNC | SND_MEMORY));
  EXPECT_FALSE(platform::SoundPlaying());
}

TEST(AudioDevice, NoStopRefusesWhileASoundPlaysAndNullStops) {
  std::string longWave = rivo::test::MakeWave8(22050, 22050 * 5);
  std::string probe = rivo::test::MakeWave8(22050, 4);
  ASSERT_TRUE(platform::SndPlaySound(longWave.data(), longWave.size(), SND_ASYNC | SND_MEMORY));
  EXPECT_FALSE(platform::SndPlaySound(probe.data(), probe.size(), SND_ASYNC | SND_MEMORY | SND_NOSTOP));
  EXPECT_TRUE(platform::SoundPlaying());
  EXPECT_TRUE(platform::SndPlaySound(nullptr, 0, SND_NODEFAULT));
  EXPECT_FALSE(platform::SoundPlaying());
  EXPECT_TRUE(platform::SndPlaySound(probe.data(), probe.size(), SND_ASYNC | SND_MEMORY | SND_NOSTOP));
}

TEST(AudioDevice, UnreadableImageFailsAndStopsTheSoundBefore) {
  std::string longWave = rivo::test::MakeWave8(22050, 22050 * 5);
  ASSERT_TRUE(platform::SndPlaySound(longWave.data(), longWave.size(), SND_ASYNC | SND_MEMORY));
  std::string junk(100, 'x');
  EXPECT_FALSE(platform::SndPlaySound(junk.data(), junk.size(), SND_ASYNC | SND_MEMORY));
  EXPECT_FALSE(platform::SoundPlaying());
  // Without SND_MEMORY there is nothing this layer can play.
  EXPECT_FALSE(platform::SndPlaySound(longWave.data(), longWave.size(), SND_ASYNC));
}

TEST(AudioDevice, VideoStreamIsPlayedAndCleared) {
  std::vector<int16_t> samples(platform::kAudioSampleRate / 10 * platform::kAudioChannels, 1000);  // 100 ms
  ASSERT_TRUE(platform::QueueVideoAudio(samples.data(), samples.size() / platform::kAudioChannels));
  EXPECT_GT(platform::VideoAudioQueued(), 0u);
  auto end = std::chrono::steady_clock::now() + 2s;
  while (platform::VideoAudioQueued() > 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(5ms);
  EXPECT_EQ(platform::VideoAudioQueued(), 0u);
  ASSERT_TRUE(platform::QueueVideoAudio(samples.data(), samples.size() / platform::kAudioChannels));
  platform::ClearVideoAudio();
  EXPECT_EQ(platform::VideoAudioQueued(), 0u);
}

}  // namespace
