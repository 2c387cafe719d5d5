// Replays the fuzz corpus of the XML reader, so every build checks the
// inputs the fuzzer has found interesting (clang or not).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

TEST(XMLFuzzCorpus, EveryInputIsReadOrRefusedCleanly) {
  const char* source = std::getenv("RIVO_TEST_SOURCE");
  ASSERT_NE(source, nullptr);
  std::filesystem::path corpus = std::filesystem::path(source) / "tests/fuzz/corpus/xml";
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    ++replayed;
  }
  EXPECT_GT(replayed, 0);
}
