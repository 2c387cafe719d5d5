// Stands in for the GDI font mapper and font cache: which font file a face
// name means, and the sized, styled fonts the canvas draws with.
// Supports: the one mapping of the system's Windows faces to free fonts
// (Tahoma from Wine's free Tahoma, found in its own folder because it lies
// outside fontconfig's paths; Arial, Times New Roman and Courier New from
// Liberation; "Tekton Pro Ext" from Comic Neue; any other name as fontconfig
// matches it), bold and italic made up when a face has no such file (and
// the strokes thickened of a bold file that has the regular's), GDI
// heights (positive = cell height, negative = em height), whole-pixel
// advances (the design widths rounded) without kerning, grey anti-aliased
// glyphs hinted only vertically, and a built-in face of
// fixed metrics for exact layout tests. Fonts are made once per face, height
// and style and kept for the life of the process (one cache per process).
// Leaves out: font linking (a character the face lacks shows its missing
// glyph), shaping, kerning, sub-pixel rendering, vertical text.
// Also renders single glyphs for the tools that make bitmap fonts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Api.h"
#include "platform/Text.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"

namespace platform {

// A face whose every character has the same advance, half the height
// (at least 1), with ascent |h| - |h|/4, descent |h|/4, no leading, for
// either sign of the height. In every face control characters and the
// invisible marks (Unicode's default-ignorable characters) have no width and
// draw nothing.
inline constexpr wchar_t kFixedTestFace[] = L"Rivo Fixed Test";

struct FaceFile {
  std::filesystem::path file;
  int index = 0;
  bool makeBold = false;    // the file is not bold: embolden the outlines
  // The file is bold in name and advances only, its strokes the regular's
  // (Wine's Tahoma Bold): thicken the strokes in proportion to the size.
  bool thickenStrokes = false;
  bool makeItalic = false;  // the file is upright: slant the outlines
};

// The free family that stands for a Windows face name (the name itself when
// it is not one of the mapped faces).
RIVO_API UnicodeString MappedFamily(const UnicodeString& face);
// The font file drawn for a face name and style; nothing when no font at all
// can be found.
RIVO_API std::optional<FaceFile> FindFaceFile(const UnicodeString& face, bool bold, bool italic);
// The Windows faces of the mapping for which no font file can be found:
// their texts would fall back to the fixed test face's boxes.
RIVO_API std::vector<UnicodeString> MissingFaces();

class FontInstance;
// The process-wide font for a TFont's face, height and style (its colour
// does not matter). Never fails: without any font file it falls back to the
// fixed test face.
RIVO_API FontInstance& AcquireFont(const TFont& font);

struct Glyph {
  int advance = 0;
  int left = 0;  // bitmap position relative to the pen on the baseline
  int top = 0;   // rows above the baseline
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;  // width * height, 0..255
};

class RIVO_API FontInstance {
 public:
  virtual ~FontInstance();
  const TTextMetric& Metrics() const { return metrics_; }
  // Cached after the first use.
  const Glyph& GetGlyph(char32_t c);
  int Advance(char32_t c) { return GetGlyph(c).advance; }
  bool HasGlyph(char32_t c) const;
  int UnderlineOffset() const { return underlineOffset_; }  // rows below the baseline
  int UnderlineThickness() const { return underlineThickness_; }
  int StrikeOutOffset() const { return strikeOffset_; }  // rows above the baseline
  const std::filesystem::path& File() const { return file_; }

  struct Impl;

 private:
  friend FontInstance& AcquireFont(const TFont& font);
  FontInstance() = default;
  std::unique_ptr<Impl> impl_;
  TTextMetric metrics_;
  int underlineOffset_ = 1;
  int underlineThickness_ = 1;
  int strikeOffset_ = 1;
  std::filesystem::path file_;
};

// One face at one cell height for making bitmap fonts: every glyph is
// rendered afresh and nothing is cached. It has its own FreeType instance,
// so renderers on separate threads work at once.
class RIVO_API GlyphRenderer {
 public:
  // The cell (ascent + descent) is cellHeight pixels, as a positive GDI
  // height. Raises EFOpenError when the file is not a scalable face.
  GlyphRenderer(const FaceFile& file, int cellHeight);
  ~GlyphRenderer();
  GlyphRenderer(const GlyphRenderer&) = delete;
  GlyphRenderer& operator=(const GlyphRenderer&) = delete;

  // The family the file names itself, to tell whether fontconfig gave the
  // face asked for or a stand-in.
  UnicodeString Family() const;
  // Rows from the top of the cell to the baseline.
  int Ascent() const;
  bool HasGlyph(char32_t c) const;
  // Coverage, whole-pixel advance and bitmap position of one character,
  // valid until the next call (its storage is reused).
  const Glyph& Render(char32_t c);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
