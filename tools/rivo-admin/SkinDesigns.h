// The skin generator's designs and the writing of one table picture: what
// the drills' pictures and the program's own are drawn from (SkinDesigns.cpp,
// the words of the buttons and labels in SkinWords.cpp).
#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/Text.h"
#include "platform/graphics/Bitmap.h"
#include "shared/skin/SkinNames.h"
#include "tools/rivo-admin/Art.h"

namespace admin {

class MediaWriter;

// The Polish text of a button's or label's stem; the stem less its first
// letter when it has none.
std::wstring WordFor(const std::wstring& base);

// v design pixels at a scale, at least 1.
int S(float v, float scale);
// A soft shadow under a rounded rectangle.
void Shadowed(Art& art, float x0, float y0, float x1, float y1, float r);
// A soft-shadowed rounded panel with a coloured rim.
Art Frame(int w, int h, float radius, Rgb rim, float fill = 0.92f);
// The design of one picture of the tables at a scale (1 for the 1280 art).
Art Design(const std::wstring& stem, SkinFolder folder, float scale);
// The scale at which the art of a prefix is drawn.
float PrefixScale(const UnicodeString& prefix);
// Scroll-bar pieces: a track, a thumb end and a thumb middle, opaque.
Art ScrollPiece(const std::wstring& stem);
// The pale gradient of the windows' backgrounds.
std::unique_ptr<TBitmap> Background(int w, int h);
// A letter tile of the caption drill's letter pictures.
std::unique_ptr<TBitmap> LetterTile(const std::wstring& unit);
// The praise faces of the feedback pictures: a green smile, a sad orange
// face; drawn large, the drills scale them down.
Art Smiley(bool good);

// A table picture by its design, at every prefix its folder takes, once
// (done holds the names written).
void WritePicture(MediaWriter& out, const SkinFile& file, std::set<UnicodeString>& done);
// A background JPEG at every resolution class's own size.
void WriteClassBackgrounds(MediaWriter& out, const SkinFile& file);

}  // namespace admin
