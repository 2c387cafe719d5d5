// A sound output for the drills' tests: every sound lasts its length on the
// window system's clock (the headless clock in tests), and the files that
// started are kept in order. Lengths are given per file name; a plain WAV
// file on disk gives its own; anything else lasts defaultMs.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "plugins/common/DrillSound.h"

namespace rivo::test {

class ClockedSound : public plugin::ISoundOutput {
 public:
  // Put in place for the drills while it lives.
  ClockedSound();
  ~ClockedSound() override;
  ClockedSound(const ClockedSound&) = delete;
  ClockedSound& operator=(const ClockedSound&) = delete;

  bool Play(const UnicodeString& fileName) override;
  void Stop() override;
  bool Playing() override;

  void SetLength(const UnicodeString& fileName, uint64_t ms) { lengths_[fileName] = ms; }
  // The length a plain PCM WAV file's header gives; nothing for another file.
  static bool WaveLength(const std::string& path, uint64_t& ms);

  std::vector<UnicodeString> started;
  uint64_t defaultMs = 0;

 private:
  std::map<UnicodeString, uint64_t> lengths_;
  uint64_t endsAt_ = 0;
};

}  // namespace rivo::test
