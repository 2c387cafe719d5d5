// The version record: its numbers, translation and language, strings, flags,
// and the program's own record.
#include <gtest/gtest.h>

#include "app/shell/VersionInfo.h"
#include "tests/support/MessageRecorder.h"

namespace {

// Leaves strings and fileFlags at the type's defaults, so a test sets only what it checks. The
// language and code page show up together as hexadecimal text: 1045 is 0x0415 and 1250 is 0x04E2,
// which gives L"041504E2".
TVersionRecord Record(uint16_t major, uint16_t minor, uint16_t release, uint16_t build) {
  TVersionRecord r;
  r.major = major;
  r.minor = minor;
  r.release = release;
  r.build = build;
  r.language = 1045;
  r.codePage = 1250;
  return r;
}

TEST(VersionInfo, NumbersOfTheFixedPart) {
  TVersionRecord record = Record(1, 8, 2, 0);
  TVersionInfo info(nullptr, &record);
  // Index 4 packs major and minor into one value, (1 << 16) | 8 = 65544. Index 5 gives 0, although
  // release 2 packed with build 0 would be 131072, so no second packed number exists.
  const uint32_t expected[] = {1, 8, 2, 0, 65544, 0};
  for (int index = 0; index < 6; ++index) EXPECT_EQ(info.GetVersionNumber(index), expected[index]) << index;
  EXPECT_EQ(info.GetVersionNumber(-1), 0u);
}

TEST(VersionInfo, TranslationAndLanguageName) {
  TVersionRecord record = Record(1, 0, 0, 0);
  TVersionInfo info(nullptr, &record);
  EXPECT_EQ(info.LangIdString(), L"041504E2");
  EXPECT_EQ(info.GetVersionString(0), L"Polski");
}

TEST(VersionInfo, StringsAreCutTo254AndMissingOnesEmpty) {
  const std::wstring long300(300, L'x');
  const std::wstring exactly254(254, L'y');
  TVersionRecord record = Record(1, 0, 0, 0);
  // Entry i is read back as GetVersionString(i + 1), because index 0 is the language name. The
  // list holds bare pointers, so long300 and exactly254 must outlive the record.
  record.strings = {L"Firma", long300.c_str(), exactly254.c_str(), L"", nullptr, L"a", nullptr, nullptr, nullptr, L"koniec"};
  TVersionInfo info(nullptr, &record);
  EXPECT_EQ(info.GetVersionString(1), L"Firma");
  EXPECT_EQ(info.GetVersionString(2), std::wstring(254, L'x'));
  EXPECT_EQ(info.GetVersionString(3), exactly254);
  EXPECT_EQ(info.GetVersionString(4), L"");
  EXPECT_EQ(info.GetVersionString(5), L"");
  EXPECT_EQ(info.GetVersionString(6), L"a");
  EXPECT_EQ(info.GetVersionString(10), L"koniec");
  EXPECT_EQ(info.GetVersionString(11), L"");
  EXPECT_EQ(info.GetVersionString(-1), L"");
}

TEST(VersionInfo, FileFlagsAsAttributes) {
  TVersionRecord record = Record(1, 0, 0, 0);
  record.fileFlags = 0b100101;  // debug, patched, one-off build
  TVersionInfo info(nullptr, &record);
  // Attribute i is bit i of the flags as 0 or 1: 0b100101 has bits 0, 2 and 5 set.
  const int expected[] = {1, 0, 1, 0, 0, 1, 0};
  for (int index = 0; index < 7; ++index) EXPECT_EQ(info.GetModuleAttribute(index), expected[index]) << index;
}

TEST(VersionInfo, ProgramWithoutRecordReportsOnceAndGivesNothing) {
  // Must exist before the TVersionInfo, because the message is raised while that object is being
  // constructed.
  rivo::test::MessageRecorder recorder;
  TVersionInfo info(nullptr, nullptr);
  ASSERT_EQ(recorder.Texts(), std::vector<UnicodeString>{L"GetFileVersionInfoSize error #:1813"});
  EXPECT_EQ(info.GetVersionNumber(4), 0u);
  EXPECT_EQ(info.GetVersionString(1), L"");
  EXPECT_EQ(info.GetModuleAttribute(0), 0);
}

TEST(VersionInfo, ProgramRecordComesFromTheProjectVersion) {
  TVersionInfo info;
  const auto& record = ProgramVersionRecord();
  // The widening comes before the shift: a uint16_t would be promoted to signed int, and a major
  // of 0x8000 or more would overflow it.
  EXPECT_EQ(info.GetVersionNumber(4), (uint32_t{record.major} << 16) | record.minor);
  const std::wstring text = std::to_wstring(record.major) + L"." + std::to_wstring(record.minor) + L"." +
                            std::to_wstring(record.release) + L"." + std::to_wstring(record.build);
  EXPECT_EQ(info.GetVersionString(3), text);  // file version
  EXPECT_EQ(info.GetVersionString(9), text);  // product version
  EXPECT_EQ(info.GetVersionString(8), L"Rivo");
  EXPECT_FALSE(info.FileName().empty());
}

}  // namespace
