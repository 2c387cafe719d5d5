// The named font styles of the whole interface: one table filled once at
// start-up, and the counted references to its styles that components hold.
// A name that is not registered falls back to the first style, "default",
// so a component always has a usable font. Names are compared exactly.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/Text.h"
#include "platform/graphics/Font.h"
#include "shared/ui/Forward.h"

class CScreen;

class CFontStyleDef {
 public:
  CFontStyleDef(CFontsContainer* container, const UnicodeString& name, const TFont& font)
      : container_(container), font_(std::make_unique<TFont>(font)), name_(name) {}

  CFontsContainer* Container() const { return container_; }
  const TFont& Font() const { return *font_; }
  const UnicodeString& Name() const { return name_; }
  // How many fonts refer to the style; a style is never deleted at 0.
  int ReferenceCount() const { return referenceCount_; }
  // A new look for the style, seen at once by every font that uses it.
  void SetFont(const TFont& font) { *font_ = font; }

 private:
  friend class CGraphicFont;
  CFontsContainer* container_;
  std::unique_ptr<TFont> font_;
  int referenceCount_ = 0;
  UnicodeString name_;
};

class CFontsContainer {
 public:
  // Registers the first style, "default", with the default font.
  CFontsContainer();
  CFontsContainer(const CFontsContainer&) = delete;
  CFontsContainer& operator=(const CFontsContainer&) = delete;

  // Appends a style. A name already registered is not refused, but the
  // later style is never found.
  CFontStyleDef* AddStyle(const UnicodeString& name, const UnicodeString& faceName, int height, TColor color,
                          TFontStyles style);
  // The style of that name takes this font in place, seen at once by every
  // font that uses it; a name not yet registered is appended. A table
  // registered again for another screen so takes that screen's heights.
  // The program and each plug-in module fill a table of their own, so the
  // drills' "wyniki.label" (larger) never replaces the program's.
  CFontStyleDef* PutStyle(const UnicodeString& name, const UnicodeString& faceName, int height, TColor color,
                          TFontStyles style);
  // "default" with the platform's default interface font.
  CFontStyleDef* AddPlainStyle(const UnicodeString& name);
  // The first style of that name, or null (also for an empty name).
  CFontStyleDef* FindStyle(const UnicodeString& name) const;
  CFontStyleDef* FirstStyle() const { return styles_.front().get(); }
  int Count() const { return static_cast<int>(styles_.size()); }

 private:
  std::vector<std::unique_ptr<CFontStyleDef>> styles_;
};

// The table of the deliverable, created on first use (before any component).
CFontsContainer& GetFontsContainer();

// The height a scaled style is registered with: trunc(design height × the
// smaller scale factor), a positive cell height.
int ScaledFontHeight(int designHeight, float minScale);
int ScaledFontHeight(int designHeight, const CScreen& screen);

// One row of a window's table of named styles: its face, its height at the
// design size (scaled: by the screen's smaller scale factor, fraction
// dropped; else the same pixel height on every screen), colour and style.
struct TFontStyleRow {
  const wchar_t* name;
  const wchar_t* face;
  int height;
  bool scaled;
  TColor color;
  TFontStyles style;
};

// Puts the rows' styles in their order (PutStyle): a table registered again
// for another screen takes that screen's heights in place of the first's.
void RegisterFontStyles(CFontsContainer& fonts, const CScreen& screen, std::span<const TFontStyleRow> rows);

class CGraphicFont {
 public:
  using TFontChangeEvent = std::function<void(CGraphicFont* Sender)>;

  // The first style, "default".
  CGraphicFont();
  // As SetStyle(name).
  explicit CGraphicFont(const UnicodeString& styleName);
  // Same style; OnChange is not copied.
  CGraphicFont(const CGraphicFont& other);
  CGraphicFont& operator=(const CGraphicFont& other) = delete;
  ~CGraphicFont();

  // False when the name is not registered: the font then uses "default".
  bool SetStyle(const UnicodeString& name);
  void Assign(const CGraphicFont& other);

  CFontStyleDef* Style() const { return style_; }
  CFontsContainer* Container() const { return container_; }
  const TFont& Font() const { return style_->Font(); }

  TFontChangeEvent OnChange;

 private:
  void SwitchTo(CFontStyleDef* style);

  CFontsContainer* container_;
  CFontStyleDef* style_;
};
