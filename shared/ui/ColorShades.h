// The shades the self-drawn controls derive from their background colour
// when they have no skin pictures: darker by n, lighter by n up to a
// threshold (a channel at or above it becomes 255).
#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"
#include "shared/ui/Forward.h"

namespace ui {

// Each channel of 0x00BBGGRR minus n, not below 0.
TColor DarkerBy(TColor color, int n);
// Each channel plus n, or 255 when it is at least threshold.
TColor LighterBy(TColor color, int n, int threshold);
// The frame stroke of a control: a pen of width b, kept inside the
// component (b above 0 only).
// A hollow brush when transparent, otherwise the rectangle filled with the
// colour (the brush stays set).
void FillUnlessTransparent(CGraphicCanvas& canvas, bool transparent, TColor color, const TRect& rect);
void DrawFrame(CGraphicCanvas& canvas, int width, int height, TColor color, int b);

}  // namespace ui
