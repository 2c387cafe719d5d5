// The panel that holds other components: a background colour or picture, an
// optional frame with the caption set into a gap at its top-left.
#pragma once

#include "platform/Text.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicComponent.h"

class CTransBitmap;

class CGraphicGroup : public CGraphicComponent {
 public:
  explicit CGraphicGroup(CGraphicComponent* parent);
  ~CGraphicGroup() override;

  void Paint(CGraphicCanvas& canvas) override;

  // Replaces the background picture (the old one deleted when owned); with
  // autoSize the group takes the picture's size. Does not invalidate.
  void SetBackground(bool transparent, CTransBitmap* picture, bool autoSize, bool owns);
  CTransBitmap* Background() const { return background_; }

  CGraphicFont Font{L"def.group"};
  UnicodeString Caption;

 private:
  bool ownsBackground_ = false;
  CTransBitmap* background_ = nullptr;
};
