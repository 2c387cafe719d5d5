// Replays every saved input of each fuzz target as an ordinary test, so the
// cases fuzzing found stay fixed in every build, with or without clang.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/FuzzTargets.h"
#include "tests/support/PackageBuilder.h"

namespace {

int ReplayFolder(const char* name, int (*target)(const uint8_t*, size_t)) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(RIVO_FUZZ_CORPUS) / name)) {
    std::ifstream file(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(target(bytes.data(), bytes.size()), 0);
    ++count;
  }
  return count;
}

}  // namespace

TEST(FuzzCorpus, BmpReader) { EXPECT_GT(ReplayFolder("bmp", FuzzBmpReader), 0); }

TEST(FuzzCorpus, JpegReader) { EXPECT_GT(ReplayFolder("jpeg", FuzzJpegReader), 0); }

TEST(FuzzCorpus, XmlReader) { EXPECT_GT(ReplayFolder("xml", FuzzXmlReader), 0); }

TEST(FuzzCorpus, TfsReader) { EXPECT_GT(ReplayFolder("tfs", FuzzTfsReader), 0); }

TEST(FuzzCorpus, VideoReader) { EXPECT_GT(ReplayFolder("video", FuzzVideoReader), 0); }

TEST(FuzzCorpus, WaveReader) { EXPECT_GT(ReplayFolder("wav", FuzzWaveReader), 0); }

TEST(FuzzCorpus, HelpPage) { EXPECT_GT(ReplayFolder("help", FuzzHelpPage), 0); }

TEST(FuzzCorpus, MediaCipher) { EXPECT_GT(ReplayFolder("cipher", FuzzMediaCipher), 0); }

TEST(FuzzCorpus, TemplateFile) { EXPECT_GT(ReplayFolder("template", FuzzTemplateFile), 0); }

TEST(FuzzCorpus, SettingsParser) { EXPECT_GT(ReplayFolder("settings", FuzzSettingsParser), 0); }

TEST(FuzzCorpus, PackageReader) {
  EXPECT_GT(ReplayFolder("package", FuzzPackageReader), 0);
  // The builder's sample and its edits, as the seeds were made.
  rivo::test::PackageBuilder sample = rivo::test::PackageBuilder::Sample();
  const std::string text = sample.Text();
  EXPECT_EQ(FuzzPackageReader(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 0);
}
