// TVersionInfo: the version of the running program as its about panels and
// the database open read it. The version record is compiled into the
// program from the project's version, so it cannot go missing or disagree
// with the build.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Object.h"
#include "platform/Text.h"

// One program's version record: the fixed part and the string table of its
// one translation. A null string is a value the table does not hold.
struct TVersionRecord {
  uint16_t major = 0;
  uint16_t minor = 0;
  uint16_t release = 0;
  uint16_t build = 0;
  // Bits 0 to 5: debug, pre-release, patched, private build, information
  // inferred, one-off build.
  uint32_t fileFlags = 0;
  uint16_t language = 0;
  uint16_t codePage = 0;
  // Company name, file description, file version, internal name, legal
  // notice, legal trademarks, file name as built, product name, product
  // version, comments.
  std::array<const wchar_t*, 10> strings{};
};

// The record compiled into this program.
const TVersionRecord& ProgramVersionRecord();

class TVersionInfo : public TObject {
 public:
  // Reads the program's own record; owner is not used.
  explicit TVersionInfo(TObject* owner = nullptr);
  // Reads the given record; null stands for a program without one, which is
  // reported once in a message box and leaves every value empty or 0.
  TVersionInfo(TObject* owner, const TVersionRecord* record);

  // 0: the language's name; 1 to 10: the string table's values in the
  // record's order, at most 254 characters; anything else: empty.
  UnicodeString GetVersionString(int index) const;
  // 0 major, 1 minor, 2 release, 3 build, 4 (major << 16) | minor; else 0.
  uint32_t GetVersionNumber(int index) const;
  // Bits 0 to 5 of the file flags; else 0.
  int GetModuleAttribute(int index) const;

  const UnicodeString& FileName() const { return fileName_; }
  // Language and code page of the translation as 8 upper-case hex digits.
  const UnicodeString& LangIdString() const { return langIdStr_; }

 private:
  UnicodeString fileName_;
  bool hasRecord_ = false;
  TVersionRecord record_;
  UnicodeString langIdStr_;
  UnicodeString langName_;
};
