// Sound playback from plain and encoded files with SDL's dummy audio driver;
// the sounds are spoken by espeak-ng and made by sox at test time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/Paths.h"
#include "platform/audio/AudioDevice.h"
#include "shared/db/DataEncryption.h"
#include "shared/db/SoundPlayer.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::PathToWide;

class SoundPlayerTest : public ::testing::Test {
 protected:
  // A narrator recording of a few seconds' fraction, long enough to reach
  // past the first encoded stripe.
  fs::path Speak(const std::string& name, const std::string& text) {
    fs::path file = dir_.Path() / name;
    std::string command = "espeak-ng -v pl -w '" + file.string() + "' '" + text + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return file;
  }
  fs::path Tone(const std::string& name, double seconds) {
    fs::path file = dir_.Path() / name;
    std::string command = "sox -n -r 22050 -c 1 -b 16 '" + file.string() + "' synth " + std::to_string(seconds) +
                          " sine 440 >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return file;
  }
  // The file stored encoded beside itself as name.+wav.
  fs::path Encode(const fs::path& plain) {
    CDataEncryption data;
    data.LoadFromFile(PathToWide(plain), true);
    data.EncodeStriped(data.GetKeyName());
    fs::path encoded = plain.parent_path() / (plain.stem().string() + ".+wav");
    data.SaveToFile(PathToWide(encoded));
    return encoded;
  }
  static bool WaitForSilence(std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (ProbeSoundPlaying())
      if (std::chrono::steady_clock::now() > end) return false;
      else std::this_thread::sleep_for(10ms);
    return true;
  }
  void TearDown() override { platform::SndPlaySound(nullptr, 0, SND_NODEFAULT); }

  rivo::test::TempDir dir_;
};

TEST_F(SoundPlayerTest, EncodedRecordingPlaysToItsEnd) {
  fs::path plain = Speak("kot.wav", "Ala ma kota, a kot ma Alę.");
  ASSERT_GT(fs::file_size(plain), 46080u);  // the head and the first stripe are encoded
  fs::path encoded = Encode(plain);
  ASSERT_TRUE(PlaySoundFile(PathToWide(encoded)));
  EXPECT_TRUE(ProbeSoundPlaying());
  EXPECT_TRUE(WaitForSilence(5s));
  EXPECT_FALSE(ProbeSoundPlaying());
}

TEST_F(SoundPlayerTest, EncodedSoundIsDecodedWithTheKeyOfItsName) {
  fs::path encoded = Encode(Tone("szum.wav", 0.2));
  fs::path renamed = dir_.Path() / "las.+wav";
  fs::copy_file(encoded, renamed);
  // The same bytes under another name get another key: not a WAV any more.
  EXPECT_FALSE(PlaySoundFile(PathToWide(renamed)));
  EXPECT_TRUE(PlaySoundFile(PathToWide(encoded)));
  EXPECT_TRUE(PlaySoundFile(PathToWide(dir_.Path() / "szum.wav")));
}

TEST_F(SoundPlayerTest, SecondSoundStopsTheFirst) {
  fs::path longSound = Tone("dlugi.wav", 20);
  fs::path shortSound = Tone("krotki.wav", 0.2);
  ASSERT_TRUE(PlaySoundFile(PathToWide(longSound)));
  ASSERT_TRUE(PlaySoundFile(PathToWide(shortSound)));
  // Only the short one is left to end.
  EXPECT_TRUE(WaitForSilence(3s));
}

TEST_F(SoundPlayerTest, MissingOrTooShortFileFailsAfterStoppingThePrevious) {
  fs::path longSound = Tone("dlugi.wav", 20);
  std::string header = "RIFF" + std::string(39, '\0');
  fs::path tooShort = dir_.Write("krotki.wav", header);
  for (const fs::path& failing : {dir_.Path() / "brak.+wav", tooShort}) {
    SCOPED_TRACE(failing.string());
    ASSERT_TRUE(PlaySoundFile(PathToWide(longSound)));
    ASSERT_TRUE(ProbeSoundPlaying());
    EXPECT_FALSE(PlaySoundFile(PathToWide(failing)));
    EXPECT_FALSE(ProbeSoundPlaying());
  }
}

TEST_F(SoundPlayerTest, SoundShorterThanTheFirstProbeStillCountsAsStarted) {
  // 4 samples: over at once, or by the next probe at the latest.
  std::string wave = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                      1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x22, 0x56, 0, 0, 1, 0, 8, 0, 'd', 'a', 't', 'a',
                      4, 0, 0, 0, '\x80', '\x80', '\x80', '\x80'};
  fs::path tiny = dir_.Write("cisza.wav", wave);
  EXPECT_TRUE(PlaySoundFileEx(PathToWide(tiny), SND_ASYNC));
  EXPECT_TRUE(WaitForSilence(1s));
  EXPECT_TRUE(PlaySoundFileEx(PathToWide(tiny), SND_SYNC));
}

}  // namespace
