// The process's audio device with SDL's dummy driver: sounds from memory,
// their replacement and stopping, and the video stream.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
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

// The largest allocation SDL is asked for while an object of this lives.
class LargestSdlAllocation {
 public:
  LargestSdlAllocation() {
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_);
  }
  ~LargestSdlAllocation() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
  LargestSdlAllocation(const LargestSdlAllocation&) = delete;
  LargestSdlAllocation& operator=(const LargestSdlAllocation&) = delete;
  static size_t Bytes() { return largest_; }

 private:
  static void* Malloc(size_t n) { return largest_ = std::max(largest_, n), malloc_(n); }
  static void* Calloc(size_t count, size_t n) { return largest_ = std::max(largest_, count * n), calloc_(count, n); }
  static void* Realloc(void* p, size_t n) { return largest_ = std::max(largest_, n), realloc_(p, n); }
  static inline SDL_malloc_func malloc_;
  static inline SDL_calloc_func calloc_;
  static inline SDL_realloc_func realloc_;
  static inline SDL_free_func free_;
  static inline size_t largest_ = 0;
};

// A file of a few hundred bytes whose header declares gigabytes of samples
// (damaged, or made to exhaust memory) plays what it holds, as a cut file
// does, and never makes SDL reserve what it declares.
TEST(AudioDevice, AChunkDeclaredLongerThanTheFileCostsOnlyWhatTheFileHolds) {
  std::string wave = rivo::test::MakeWave8(22050, 400);
  const size_t data = wave.find("data");
  ASSERT_NE(data, std::string::npos);
  std::string lying = wave;
  const uint32_t gigabytes = 0xB5AEA790u;
  std::memcpy(lying.data() + data + 4, &gigabytes, 4);  // little-endian, as the file is
  std::memcpy(lying.data() + 4, &gigabytes, 4);
  LargestSdlAllocation watch;
  EXPECT_TRUE(platform::IsPlayableWave(lying.data(), lying.size()));
  EXPECT_LT(LargestSdlAllocation::Bytes(), size_t{1} << 20);
  EXPECT_TRUE(platform::IsPlayableWave(wave.data(), wave.size()));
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
