// The bitmap-font generator: every size of both faces rendered through the
// platform's glyph renderer on all cores, packed by the .tfs writer.
#include "tools/rivo-admin/FontGenerator.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/Exception.h"
#include "platform/Paths.h"
#include "platform/ReplacementFile.h"
#include "platform/Text.h"
#include "platform/graphics/FontEngine.h"
#include "plugins/caption/LetterFont.h"
#include "plugins/caption/TfsWriter.h"
#include "plugins/caption/TransFont.h"

namespace fs = std::filesystem;

namespace admin {
namespace {

struct FontSetKind {
  const char* file;
  const char* prefix;
  const wchar_t* face;    // as the text layer is asked for it
  const wchar_t* family;  // the family the face file must name itself
  const wchar_t* package;
};

const FontSetKind kSets[] = {
    {caption::kPrintedFontFile, caption::kPrintedFontPrefix, L"Arial", L"Liberation Sans", L"fonts-liberation"},
    {caption::kHandwrittenFontFile, caption::kHandwrittenFontPrefix, L"Kaushan Script", L"Kaushan Script",
     L"fonts-kaushanscript"},
};

struct Character {
  uint8_t byte;  // CP1250
  char32_t code;
};

// The font characters with their code points, converted once on the calling
// thread (the text module's converter is not shared between threads).
std::vector<Character> Characters() {
  std::vector<Character> characters;
  for (const char c : FontCharacters())
    characters.push_back({static_cast<uint8_t>(c), static_cast<char32_t>(platform::AnsiToWide(std::string(1, c)).at(0))});
  return characters;
}

// The face file of a set, checked to be the face asked for (fontconfig
// answers every name with some font) and to hold every character.
platform::FaceFile CheckedFace(const FontSetKind& kind, const std::vector<Character>& characters) {
  const UnicodeString missing = L"Brak kroju „" + UnicodeString(kind.family) + L"” (pakiet " + kind.package +
                                L"); nie można utworzyć czcionek " + platform::Utf8ToWide(kind.file) + L".";
  const std::optional<platform::FaceFile> file = platform::FindFaceFile(kind.face, false, false);
  if (!file) throw Exception(missing);
  platform::GlyphRenderer renderer(*file, 100);
  if (!platform::EqualsNoCase(renderer.Family(), kind.family)) throw Exception(missing);
  for (const Character& c : characters)
    if (!renderer.HasGlyph(c.code)) {
      const UnicodeString letter(1, static_cast<wchar_t>(c.code));
      throw Exception(L"Krój „" + UnicodeString(kind.family) + L"” nie ma znaku „" + letter + L"”; nie można " +
                      L"utworzyć czcionek " + platform::Utf8ToWide(kind.file) + L".");
    }
  return *file;
}

// One font record: height = size, each glyph's bitmap starting at the line
// top so the letters of a word share one baseline. Glyphs are written as
// they are rendered, their empty rows above the ink packed as one run.
tfs::Bytes RenderFont(const platform::FaceFile& file, const FontSetKind& kind, int size,
                      const std::vector<Character>& characters) {
  platform::GlyphRenderer renderer(file, size);
  CTransFont header;
  header.name = kind.prefix + std::to_string(size);
  header.height = size;
  for (size_t i = 0; i < characters.size(); ++i)
    header.charMap[characters[i].byte] = static_cast<uint8_t>(i + 1);  // glyph 0: the blank of every other byte
  tfs::Bytes out;
  tfs::PutFontHeader(out, header, static_cast<int>(characters.size()) + 1);
  tfs::PutGlyph(out, 0, 0, nullptr);
  for (const Character& c : characters) {
    const platform::Glyph& g = renderer.Render(c.code);
    const int offset = renderer.Ascent() - g.top;  // rows from the line top to the bitmap's top
    const int cut = std::max(0, -offset);          // rows above the line top, if any, are lost
    if (g.width <= 0 || g.height <= cut) {
      tfs::PutGlyph(out, 0, g.advance, nullptr);
      continue;
    }
    const tfs::GlyphImage image{g.width, std::max(0, offset), g.height - cut,
                                g.coverage.data() + static_cast<ptrdiff_t>(cut) * g.width};
    tfs::PutGlyph(out, g.left, g.advance - g.left - g.width, &image);
  }
  return out;
}

struct Job {
  size_t set;
  int size;
  tfs::Bytes record;
};

}  // namespace

std::vector<FontFileReport> GenerateFonts(const fs::path& folder) {
  const std::vector<Character> characters = Characters();
  std::vector<platform::FaceFile> faces;
  for (const FontSetKind& kind : kSets) faces.push_back(CheckedFace(kind, characters));

  // Every size of both sets is one job; the largest go first so that the
  // cores finish together.
  std::vector<Job> jobs;
  for (size_t set = 0; set < std::size(kSets); ++set)
    for (int size = caption::kSmallestLetterSize; size <= caption::kLargestLetterSize; size += caption::kLetterSizeStep)
      jobs.push_back({set, size, {}});
  std::vector<Job*> order;
  for (Job& job : jobs) order.push_back(&job);
  std::stable_sort(order.begin(), order.end(), [](const Job* a, const Job* b) { return a->size > b->size; });

  std::atomic<size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureMutex;
  auto work = [&] {
    for (size_t i = next++; i < order.size(); i = next++) {
      try {
        order[i]->record = RenderFont(faces[order[i]->set], kSets[order[i]->set], order[i]->size, characters);
      } catch (...) {
        std::lock_guard lock(failureMutex);
        if (!failure) failure = std::current_exception();
        next = order.size();
      }
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(order.size()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
  for (std::thread& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);

  std::vector<FontFileReport> reports;
  for (size_t set = 0; set < std::size(kSets); ++set) {
    std::vector<std::pair<AnsiString, tfs::Bytes>> records;
    for (Job& job : jobs)
      if (job.set == set) records.emplace_back(kSets[set].prefix + std::to_string(job.size), std::move(job.record));
    const tfs::Bytes bytes = tfs::FontSet(records);
    records.clear();
    const fs::path file = platform::ResolvePath(folder, platform::Utf8ToWide(kSets[set].file));
    platform::ReplaceFileContent(file, bytes.data(), bytes.size());
    reports.push_back({file, bytes.size()});
  }
  return reports;
}

}  // namespace admin
