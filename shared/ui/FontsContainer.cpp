// The named font styles and the references components hold to them.
#include "shared/ui/FontsContainer.h"

#include <cmath>

#include "shared/skin/Screen.h"
#include "shared/ui/Reentrancy.h"

// Keeps a table of named font styles and lets each font object point at one of them, counting the
// references. The constructor's "default" entry means the first style exists before any font asks
// for it. Window tables go in through RegisterFontStyles, which updates known names in place, so
// fonts already pointing at a style see its new look without switching.
CFontsContainer::CFontsContainer() { AddPlainStyle(L"default"); }

CFontStyleDef* CFontsContainer::AddStyle(const UnicodeString& name, const UnicodeString& faceName, int height,
                                         TColor color, TFontStyles style) {
  TFont font;
  font.Name = faceName;
  font.Height = height;
  font.Color = color;
  font.Style = style;
  // Each style has its own heap object, so pointers held by fonts stay valid when the vector
  // grows.
  styles_.push_back(std::make_unique<CFontStyleDef>(this, name, font));
  return styles_.back().get();
}

CFontStyleDef* CFontsContainer::PutStyle(const UnicodeString& name, const UnicodeString& faceName, int height,
                                         TColor color, TFontStyles style) {
  CFontStyleDef* known = FindStyle(name);
  if (known == nullptr) return AddStyle(name, faceName, height, color, style);
  // Starting from the present font keeps the attributes not set below. No font's OnChange fires
  // for this change.
  TFont font = known->Font();
  font.Name = faceName;
  font.Height = height;
  font.Color = color;
  font.Style = style;
  known->SetFont(font);
  return known;
}

CFontStyleDef* CFontsContainer::AddPlainStyle(const UnicodeString& name) {
  styles_.push_back(std::make_unique<CFontStyleDef>(this, name, TFont{}));
  return styles_.back().get();
}

CFontStyleDef* CFontsContainer::FindStyle(const UnicodeString& name) const {
  if (name.empty()) return nullptr;
  for (const auto& s : styles_)
    if (s->Name() == name) return s.get();
  return nullptr;
}

CFontsContainer& GetFontsContainer() {
  static CFontsContainer container;
  return container;
}

int ScaledFontHeight(int designHeight, float minScale) {
  // Multiplying as double keeps the fraction before it is cut: 10 × 0.7f is just under 7 and gives
  // 6, where a float product would round to 7.
  return static_cast<int>(std::trunc(static_cast<double>(designHeight) * static_cast<double>(minScale)));
}

int ScaledFontHeight(int designHeight, const CScreen& screen) { return ScaledFontHeight(designHeight, screen.GetMinScale()); }

CGraphicFont::CGraphicFont() : container_(&GetFontsContainer()), style_(container_->FirstStyle()) {
  ++style_->referenceCount_;
}

void RegisterFontStyles(CFontsContainer& fonts, const CScreen& screen, std::span<const TFontStyleRow> rows) {
  for (const TFontStyleRow& row : rows)
    fonts.PutStyle(row.name, row.face, row.scaled ? ScaledFontHeight(row.height, screen) : row.height, row.color,
                   row.style);
}

// Delegating first counts a reference to "default", which SwitchTo then gives back.
CGraphicFont::CGraphicFont(const UnicodeString& styleName) : CGraphicFont() { SetStyle(styleName); }

CGraphicFont::CGraphicFont(const CGraphicFont& other) : container_(other.container_), style_(other.style_) {
  ++style_->referenceCount_;
}

CGraphicFont::~CGraphicFont() { --style_->referenceCount_; }

void CGraphicFont::SwitchTo(CFontStyleDef* style) {
  --style_->referenceCount_;
  style_ = style;
  ++style_->referenceCount_;
  container_ = style->Container();
  // Fired last, so a handler already sees the new style and container.
  FireClosure(OnChange, this);
}

bool CGraphicFont::SetStyle(const UnicodeString& name) {
  CFontStyleDef* found = container_->FindStyle(name);
  CFontStyleDef* style = found ? found : container_->FirstStyle();
  // An unchanged style fires no OnChange, even when an unknown name returns false.
  if (style != style_) SwitchTo(style);
  return found != nullptr;
}

void CGraphicFont::Assign(const CGraphicFont& other) {
  if (other.style_ == style_) return;
  SwitchTo(other.style_);
}
