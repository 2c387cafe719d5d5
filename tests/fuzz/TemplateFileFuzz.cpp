// Template files: any bytes under a template's name apply, remove and list
// on a small library without a crash; a file of whole pairs applies
// completely, a torn one raises EReadSzablon; after an apply and a remove
// of the same file nothing is left selected.
#include <filesystem>
#include <fstream>
#include <memory>

#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/EReadSzablon.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/LibraryBuilder.h"

namespace {

constexpr int32_t kTemplate = 7;

// Words 1 to 3 with media items 1 to 6; the pairs the fuzzer makes name
// these, others and none at all.
struct Library {
  Library() {
    for (int32_t w = 1; w <= 3; ++w) {
      CSlowoExtended* word = memory.Word(w);
      for (int32_t m = 2 * w - 1; m <= 2 * w; ++m) memory.Link(word, memory.Media(m, m));
    }
  }
  rivo::test::MemoryLibrary memory;
};

CDBFExtended& Database() {
  // One database for the whole run; its folder is the current one.
  static rivo::test::DatabaseFixture fixture;
  static std::unique_ptr<CDBFExtended> db = fixture.Open();
  return *db;
}

}  // namespace

int FuzzTemplateFile(const uint8_t* data, size_t size) {
  CDBFExtended& db = Database();
  const std::filesystem::path file = std::filesystem::path("Data") / "sh" / std::to_string(kTemplate);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                               static_cast<std::streamsize>(size));
  Library library;
  const TExcludedMediaTypes excluded{4};
  const bool whole = size % 8 == 0;
  try {
    db.ApplyTemplate(kTemplate, library.memory.words, library.memory.media, excluded, true, false);
    if (!whole) __builtin_trap();
  } catch (const EReadSzablon&) {
    if (whole) __builtin_trap();
  }
  try {
    db.RemoveTemplate(kTemplate, library.memory.words, library.memory.media, excluded);
    if (!whole) __builtin_trap();
  } catch (const EReadSzablon&) {
    if (whole) __builtin_trap();
  }
  for (const auto& [id, item] : library.memory.media)
    for (const auto& [w, word] : library.memory.words)
      if (item->GetStateForWord(word.get()) == 1) __builtin_trap();
  int reported = 0;
  try {
    db.ForEachTemplateWord(kTemplate, library.memory.words, true, [&](CSlowoExtended* word) {
      if (!word) __builtin_trap();
      ++reported;
    });
  } catch (const EReadSzablon&) {
    if (whole) __builtin_trap();
  }
  if (static_cast<size_t>(reported) > size / 8) __builtin_trap();
  return 0;
}
