// The font mapping and the process-wide font cache, on FreeType and
// fontconfig. This is the only file that knows which free font stands for
// which Windows face.
#include "platform/graphics/FontEngine.h"

#include "platform/Paths.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

#include <fontconfig/fontconfig.h>
#include <unicode/uchar.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

namespace platform {
namespace {

struct Mapping {
  const wchar_t* windowsFace;
  const wchar_t* family;
};
constexpr Mapping kMappings[] = {
    {L"Tahoma", L"Tahoma"},
    {L"Arial", L"Liberation Sans"},
    {L"Times New Roman", L"Liberation Serif"},
    {L"Courier New", L"Liberation Mono"},
    {L"Tekton Pro Ext", L"Comic Neue"},
};

// Wine's free Tahoma is installed for Wine's own use, outside fontconfig's
// folders; these are the places Debian and upstream Wine put it.
constexpr const char* kTahomaFolders[] = {"/usr/share/wine/fonts", "/usr/lib/wine/fonts",
                                          "/usr/share/fonts/truetype/wine", "/opt/wine/share/wine/fonts"};

// The width of the stem of "l" in font units; 0 when the file cannot say.
long StemWidth(FT_Library library, const std::filesystem::path& file) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), 0, &face) != 0) return 0;
  long width = 0;
  if (FT_Load_Char(face, U'l', FT_LOAD_NO_SCALE) == 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_BBox box;
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    width = box.xMax - box.xMin;
  }
  FT_Done_Face(face);
  return width;
}

// Whether a bold file's strokes are heavier than its regular's: a bold
// that only widens the advances looks regular. Asked once per file.
bool HeavierStrokes(const std::filesystem::path& bold, const std::filesystem::path& regular) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, bool> known;
  std::lock_guard lock(mutex);
  if (auto it = known.find(bold); it != known.end()) return it->second;
  bool heavier = true;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) == 0) {
    const long boldStem = StemWidth(library, bold), regularStem = StemWidth(library, regular);
    heavier = boldStem == 0 || regularStem == 0 || boldStem * 10 > regularStem * 11;
    FT_Done_FreeType(library);
  }
  known.emplace(bold, heavier);
  return heavier;
}

std::optional<FaceFile> FindTahoma(bool bold, bool italic) {
  for (const char* folder : kTahomaFolders) {
    const std::filesystem::path regular = std::filesystem::path(folder) / "tahoma.ttf";
    const std::filesystem::path boldFile = std::filesystem::path(folder) / "tahomabd.ttf";
    std::error_code ec;
    if (!std::filesystem::exists(regular, ec)) continue;
    FaceFile f;
    const bool haveBold = bold && std::filesystem::exists(boldFile, ec);
    f.file = haveBold ? boldFile : regular;
    f.makeBold = bold && !haveBold;
    f.thickenStrokes = haveBold && !HeavierStrokes(boldFile, regular);
    f.makeItalic = italic;  // Tahoma has no italic
    return f;
  }
  return std::nullopt;
}

struct Cache {
  std::mutex mutex;
  FT_Library library = nullptr;
  std::map<std::tuple<UnicodeString, int, unsigned>, std::unique_ptr<FontInstance>> fonts;
  std::once_flag fontconfigOnce;
  bool fontconfig = false;
  ~Cache() {
    fonts.clear();  // faces go before their library
    if (library) FT_Done_FreeType(library);
    if (fontconfig) FcFini();
  }
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

std::optional<FaceFile> FindWithFontconfig(const UnicodeString& family, bool bold, bool italic) {
  Cache& cache = TheCache();
  std::call_once(cache.fontconfigOnce, [&] { cache.fontconfig = FcInit(); });
  if (!cache.fontconfig) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  const std::string utf8 = WideToUtf8(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<FaceFile> found;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    FaceFile f;
    f.file = reinterpret_cast<const char*>(file);
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    f.index = index;
    f.makeBold = bold && weight < FC_WEIGHT_DEMIBOLD;
    f.makeItalic = italic && slant == FC_SLANT_ROMAN;
    found = f;
  }
  FcPatternDestroy(match);
  return found;
}

}  // namespace

UnicodeString MappedFamily(const UnicodeString& face) {
  for (const Mapping& m : kMappings)
    if (EqualsNoCase(face, m.windowsFace)) return m.family;
  return face;
}

std::optional<FaceFile> FindFaceFile(const UnicodeString& face, bool bold, bool italic) {
  const UnicodeString family = MappedFamily(face.empty() ? UnicodeString(L"Tahoma") : face);
  if (EqualsNoCase(family, L"Tahoma"))
    if (auto tahoma = FindTahoma(bold, italic)) return tahoma;
  return FindWithFontconfig(family, bold, italic);
}

std::vector<UnicodeString> MissingFaces() {
  std::vector<UnicodeString> missing;
  // Only asked, not opened: a second copy of a program asks too, and ends.
  for (const Mapping& m : kMappings)
    if (!FindFaceFile(m.windowsFace, false, false)) missing.push_back(m.windowsFace);
  return missing;
}

struct FontInstance::Impl {
  FT_Face face = nullptr;
  bool fixed = false;
  FaceFile style;  // what is made up of the file's outlines
  int fixedAdvance = 1;
  std::unordered_map<char32_t, Glyph> glyphs;
  ~Impl() {
    if (face) FT_Done_Face(face);
  }
};

namespace {

int Round(double v) { return static_cast<int>(std::lround(v)); }

// One character of a sized face rendered as grey coverage into `g`, whose
// coverage storage is reused; an empty glyph when the face cannot load it.
void RenderOutline(FT_Face face, char32_t c, const FaceFile& style, Glyph& g) {
  g.advance = g.left = g.top = g.width = g.height = 0;
  g.coverage.clear();
  // Light hinting snaps the outlines to the pixel grid only vertically: the
  // full hinting of a face without hints of its own (Wine's Tahoma) moved
  // every stem sideways to whole pixels and widened some letters by a pixel
  // and others not, so small texts stood unevenly spaced. Each advance is
  // now the letter's design width rounded.
  if (FT_Load_Char(face, c, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return;
  FT_GlyphSlot slot = face->glyph;
  g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (style.makeBold) {
      FT_Outline_EmboldenXY(&slot->outline, 64, 0);
      g.advance += 1;  // as GDI widens a made-up bold face
    } else if (style.thickenStrokes) {
      // A sixteenth of the em, a pixel at least: near a real bold's stems at
      // every size; the file's advances already leave room for them.
      const FT_Pos strength = std::max<FT_Pos>(64, FT_MulFix(face->units_per_EM, face->size->metrics.x_scale) / 16);
      FT_Outline_EmboldenXY(&slot->outline, strength, 0);
    }
    if (style.makeItalic) {
      FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};
      FT_Outline_Transform(&slot->outline, &shear);
    }
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 && slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(slot->bitmap.width);
    g.height = static_cast<int>(slot->bitmap.rows);
    for (int y = 0; y < g.height; ++y) {
      const unsigned char* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
      g.coverage.insert(g.coverage.end(), row, row + g.width);
    }
  }
}

// The Windows cell of a face (OS/2 win ascent and descent, in font units),
// which a positive GDI height fills.
std::pair<double, double> WinCell(FT_Face face) {
  double ascent = face->ascender, descent = -face->descender;
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent = os2->usWinAscent;
    descent = os2->usWinDescent;
  }
  return {ascent, descent};
}

}  // namespace

FontInstance::~FontInstance() = default;

bool FontInstance::HasGlyph(char32_t c) const {
  if (impl_->fixed) return true;
  return FT_Get_Char_Index(impl_->face, c) != 0;
}

const Glyph& FontInstance::GetGlyph(char32_t c) {
  std::lock_guard lock(TheCache().mutex);
  auto it = impl_->glyphs.find(c);
  if (it != impl_->glyphs.end()) return it->second;
  Glyph g;
  // Control characters, and the marks meant to be invisible that a pasted
  // text may carry (direction marks and isolates, zero-width spaces and
  // joiners, the byte order mark, soft hyphens…), take no room and draw
  // nothing: most faces have no glyph for them and would draw a box.
  const bool invisible =
      c < 0x20 || c == 0x7F || u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
  if (invisible) {
    // The empty glyph.
  } else if (impl_->fixed) {
    g.advance = impl_->fixedAdvance;
    g.width = std::max(1, g.advance - 1);
    g.height = std::max(1, metrics_.tmAscent * 3 / 4);
    g.top = g.height;
    g.coverage.assign(static_cast<size_t>(g.width * g.height), c == U' ' ? 0 : 255);
  } else {
    RenderOutline(impl_->face, c, impl_->style, g);
  }
  return impl_->glyphs.emplace(c, std::move(g)).first->second;
}

FontInstance& AcquireFont(const TFont& font) {
  const unsigned style = font.Style & (fsBold | fsItalic);  // underline and strike-out are drawn lines
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  auto key = std::make_tuple(LowerCase(font.Name), font.Height, style);
  auto it = cache.fonts.find(key);
  if (it != cache.fonts.end()) return *it->second;

  std::unique_ptr<FontInstance> instance(new FontInstance());
  instance->impl_ = std::make_unique<FontInstance::Impl>();
  FontInstance::Impl& impl = *instance->impl_;
  TTextMetric& m = instance->metrics_;
  const int height = font.Height == 0 ? -11 : font.Height;
  const int h = std::abs(height);

  std::optional<FaceFile> file;
  if (!EqualsNoCase(font.Name, kFixedTestFace)) file = FindFaceFile(font.Name, style & fsBold, style & fsItalic);
  if (file && !cache.library && FT_Init_FreeType(&cache.library) != 0) cache.library = nullptr;
  if (file && cache.library &&
      FT_New_Face(cache.library, file->file.c_str(), file->index, &impl.face) == 0 && FT_IS_SCALABLE(impl.face)) {
    FT_Face face = impl.face;
    impl.style = *file;
    instance->file_ = file->file;
    const double upem = face->units_per_EM;
    const auto [winAscent, winDescent] = WinCell(face);
    double lineGap = 0;
    double hheaAscent = face->ascender, hheaDescent = -face->descender;
    double avgWidth = 0, strikePos = upem * 0.25;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
      avgWidth = os2->xAvgCharWidth;
      strikePos = os2->yStrikeoutPosition;
    }
    if (auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA))) {
      hheaAscent = hhea->Ascender;
      hheaDescent = -hhea->Descender;
      lineGap = hhea->Line_Gap;
    }
    // GDI: a positive height is the cell (win ascent + win descent), a
    // negative one the em square.
    const double em = height > 0 ? h * upem / (winAscent + winDescent) : h;
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72);
    const double scale = em / upem;
    m.tmAscent = Round(winAscent * scale);
    m.tmDescent = height > 0 ? h - m.tmAscent : Round(winDescent * scale);
    m.tmHeight = m.tmAscent + m.tmDescent;
    m.tmInternalLeading = std::max(0, m.tmHeight - Round(em));
    m.tmExternalLeading =
        std::max(0, Round((lineGap - ((winAscent + winDescent) - (hheaAscent + hheaDescent))) * scale));
    m.tmAveCharWidth = std::max(1, Round(avgWidth * scale));
    m.tmMaxCharWidth = std::max(1, Round(face->max_advance_width * scale));
    instance->underlineOffset_ = std::max(1, Round(-face->underline_position * scale));
    instance->underlineThickness_ = std::max(1, Round(face->underline_thickness * scale));
    instance->strikeOffset_ = std::max(1, Round(strikePos * scale));
  } else {
    if (impl.face) FT_Done_Face(impl.face);
    impl.face = nullptr;
    impl.fixed = true;
    impl.fixedAdvance = std::max(1, h / 2);
    m.tmDescent = h / 4;
    m.tmAscent = h - m.tmDescent;
    m.tmHeight = h;
    m.tmAveCharWidth = m.tmMaxCharWidth = impl.fixedAdvance;
    instance->underlineOffset_ = std::max(1, m.tmDescent / 2);
    instance->strikeOffset_ = std::max(1, m.tmAscent / 3);
  }
  FontInstance& result = *instance;
  cache.fonts.emplace(std::move(key), std::move(instance));
  return result;
}

struct GlyphRenderer::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FaceFile style;  // what is made up of the file's outlines
  int ascent = 0;
  Glyph last;
  ~Impl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

GlyphRenderer::GlyphRenderer(const FaceFile& file, int cellHeight) : impl_(std::make_unique<Impl>()) {
  const UnicodeString name = PathToWide(file.file);
  if (FT_Init_FreeType(&impl_->library) != 0) {
    impl_->library = nullptr;
    throw EFOpenError(L"Nie można uruchomić biblioteki czcionek dla " + name + L".");
  }
  if (FT_New_Face(impl_->library, file.file.c_str(), file.index, &impl_->face) != 0) {
    impl_->face = nullptr;
    throw EFOpenError(L"Nie można otworzyć czcionki " + name + L".");
  }
  if (!FT_IS_SCALABLE(impl_->face)) throw EFOpenError(L"Czcionka " + name + L" nie jest skalowalna.");
  impl_->style = file;
  const auto [ascent, descent] = WinCell(impl_->face);
  const double h = std::max(1, cellHeight);
  const double em = h * impl_->face->units_per_EM / (ascent + descent);
  FT_Set_Char_Size(impl_->face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72);
  impl_->ascent = Round(ascent * em / impl_->face->units_per_EM);
}

GlyphRenderer::~GlyphRenderer() = default;

UnicodeString GlyphRenderer::Family() const {
  return impl_->face->family_name ? Utf8ToWide(impl_->face->family_name) : UnicodeString();
}

int GlyphRenderer::Ascent() const { return impl_->ascent; }

bool GlyphRenderer::HasGlyph(char32_t c) const { return FT_Get_Char_Index(impl_->face, c) != 0; }

const Glyph& GlyphRenderer::Render(char32_t c) {
  RenderOutline(impl_->face, c, impl_->style, impl_->last);
  return impl_->last;
}

}  // namespace platform
