// Encoded videos read through the decrypting reader: the same pictures as the
// plain clip, any read position, and the file on disk left exactly as it was,
// even when the program is killed in the middle of playing it.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include "platform/Exception.h"
#include "platform/Paths.h"
#include "shared/db/DataEncryption.h"
#include "shared/ui/VideoManager.h"
#include "shared/ui/VideoReader.h"
#include "tests/support/TempDir.h"
#include "tests/support/VideoClip.h"

namespace {

namespace fs = std::filesystem;
using platform::PathToWide;
using platform::TVideoDecoder;

// Encodes a copy of a generated clip and checks that it decodes to the plain clip's bytes and
// pictures without being changed on disk. MakeVideoReadTransform yields a function that decodes a
// block in memory given its file offset, and OpenVideoForPlaying sets up a decoder for a path
// supplied by the manager. The playing tests record bytes, write time and folder listing
// beforehand and compare them at the end. One of them plays in a forked child and kills it midway.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A set, because a directory is iterated in no particular order.
std::set<std::string> Listing(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

class VideoReaderTest : public ::testing::Test {
 protected:
  // The plain clip is kept as the reference, as the encoding works in place on the copy. A failed
  // assertion here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(rivo::test::MakeColourClip(plain_, 25));
    fs::copy_file(plain_, encoded_);
    CDataEncryption::VideoFileEncodeDecode(PathToWide(encoded_), L"", true);
    ASSERT_TRUE(CDataEncryption::IsVideoFileEncoded(PathToWide(encoded_)));
  }
  // Must stay the first member: the two paths below are initialised from it.
  rivo::test::TempDir dir_;
  fs::path plain_ = dir_.Path() / "plain.mpg";
  fs::path encoded_ = dir_.Path() / "Kot.mpg";
};

TEST_F(VideoReaderTest, AnyRangeReadsAsThePlainFile) {
  std::string plain = ReadAll(plain_);
  std::string stored = ReadAll(encoded_);
  ASSERT_NE(stored, plain);
  auto transform = MakeVideoReadTransform(encoded_);
  ASSERT_TRUE(transform);
  std::mt19937 random(7);
  for (int i = 0; i < 200; ++i) {
    size_t begin = random() % stored.size();
    // Lengths are 0 … 69, cut at the end of the file. The first round adds 64 and is then moved to
    // offset 0, so the beginning is covered as well.
    size_t size = std::min<size_t>(random() % 70 + (i == 0 ? 64 : 0), stored.size() - begin);
    if (i == 0) begin = 0;
    std::string part = stored.substr(begin, size);
    // Decodes in place; the offset has to be the block's position in the file, not in the buffer.
    transform(static_cast<int64_t>(begin), reinterpret_cast<uint8_t*>(part.data()), part.size());
    ASSERT_EQ(part, plain.substr(begin, size)) << begin << "+" << size;
  }
  // A plain video is read as it is.
  EXPECT_FALSE(MakeVideoReadTransform(plain_));
}

TEST_F(VideoReaderTest, EncodedVideoPlaysAndStaysAsItWas) {
  std::string before = ReadAll(encoded_);
  auto written = fs::last_write_time(encoded_);
  auto listing = Listing(dir_.Path());
  {
    CVideoManager manager;
    // Letter case and separator differ from the name on disk, so the manager has to resolve the
    // path first.
    int index = manager.OpenVideoFile(PathToWide(dir_.Path()) + L"\\kot.MPG");
    TVideoDecoder decoder;
    OpenVideoForPlaying(decoder, manager.FilePath(index));
    EXPECT_EQ(decoder.FrameCount(), 25);
    // The compression is lossy, so the colour is compared with a tolerance.
    EXPECT_LE(rivo::test::ColourDistance(decoder.Frame().GetPixel(10, 10), rivo::test::ClipFrameColour(0)), 24);
    decoder.SeekFrame(18);
    EXPECT_LE(rivo::test::ColourDistance(decoder.Frame().GetPixel(10, 10), rivo::test::ClipFrameColour(18)), 24);
    decoder.SeekFrame(0);
    decoder.Play(0);
    // Playback started at 0, and 2000 lies past the end of the 25 frames.
    EXPECT_EQ(decoder.Advance(2000), TVideoDecoder::Step::Ended);
    decoder.Close();
    manager.CloseVideoFile(index);
  }
  EXPECT_EQ(ReadAll(encoded_), before);
  EXPECT_EQ(fs::last_write_time(encoded_), written);
  EXPECT_EQ(Listing(dir_.Path()), listing);
}

TEST_F(VideoReaderTest, KilledDuringPlaybackLeavesTheFileUntouched) {
  std::string before = ReadAll(encoded_);
  auto written = fs::last_write_time(encoded_);
  auto listing = Listing(dir_.Path());
  // The child writes one byte here once it is really playing, so the parent does not have to guess
  // a delay.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Plays over and over until it is killed.
    ::close(ready[0]);
    CVideoManager& manager = GetVideoManager();
    int index = manager.OpenVideoFile(PathToWide(encoded_));
    TVideoDecoder decoder;
    // The audio device's thread is not copied by fork(); the picture alone
    // keeps the child free of its locks.
    decoder.SetSoundEnabled(false);
    OpenVideoForPlaying(decoder, manager.FilePath(index));
    bool told = false;
    // The clock is made up: it gains 40 per turn, while the turn sleeps only 2 ms. The loop has no
    // exit, so the child never runs on into the rest of the test.
    for (int64_t now = 0;; now += 40) {
      if (decoder.Advance(now) == TVideoDecoder::Step::Ended || !decoder.Playing()) {
        decoder.SeekFrame(0);
        decoder.Play(now);
      }
      // Waits for a frame after the first, as proof that reading is under way, and reports it
      // once.
      if (!told && decoder.FrameIndex() > 0) {
        told = ::write(ready[1], "x", 1) == 1;
      }
      ::usleep(2000);
    }
  }
  ::close(ready[1]);
  // With the parent's write end closed, a child that dies early ends the wait: read then returns 0
  // and playing stays false. Otherwise poll gives up after 10 seconds.
  pollfd wait{ready[0], POLLIN, 0};
  char signal = 0;
  bool playing = ::poll(&wait, 1, 10000) == 1 && ::read(ready[0], &signal, 1) == 1;
  // Killed before the assertion, which leaves the test at once and would let the child play on.
  if (!playing) ::kill(child, SIGKILL);
  ASSERT_TRUE(playing) << "the child never started playing";
  ::close(ready[0]);
  ::usleep(100 * 1000);
  // SIGKILL cannot be caught, so no destructor or other cleanup runs in the child.
  ASSERT_EQ(::kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Makes sure that the child died from the signal and had not ended by itself before.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  EXPECT_EQ(ReadAll(encoded_), before);
  EXPECT_EQ(fs::last_write_time(encoded_), written);
  EXPECT_EQ(Listing(dir_.Path()), listing);
  // And it opens again as before.
  CVideoManager manager;
  TVideoDecoder decoder;
  OpenVideoForPlaying(decoder, manager.FilePath(manager.OpenVideoFile(PathToWide(encoded_))));
  EXPECT_EQ(decoder.FrameCount(), 25);
}

TEST(VideoReader, BadMarkerOrMissingFileRaises) {
  rivo::test::TempDir dir;
  fs::path bad = dir.Write("zly.mpg", "RIFF....AVI ");
  // An empty function means a plain video, so an unknown start or a missing file has to raise
  // instead.
  EXPECT_THROW(MakeVideoReadTransform(bad), Exception);
  EXPECT_THROW(MakeVideoReadTransform(dir.Path() / "brak.mpg"), Exception);
}

}  // namespace
