// What the drills' skins and windows do alike with their pictures: a skin
// file's name at the screen's prefixes, a black/white pair loaded from it,
// the window background fitted to a screen that is not its class's own
// size, the feedback faces at 650 × the smaller scale factor, a framed
// blank picture (results boards and value boxes), and a media item's file
// below its folder.
#pragma once

#include <memory>

#include "platform/Text.h"
#include "platform/graphics/Bitmap.h"
#include "shared/model/Forward.h"
#include "shared/skin/SkinNames.h"

class CScreen;
class CTransBitmap;

namespace plugin {

// The file below the program folder (the black one of a pair unless white).
UnicodeString DrillSkinFile(const SkinFile& file, const CScreen& screen, bool white = false);
void LoadDrillPair(CTransBitmap* target, const SkinFile& file, const CScreen& screen);
std::unique_ptr<CTransBitmap> LoadedDrillPair(const SkinFile& file, const CScreen& screen);
// Resamples the background to the capped screen size unless the screen is
// its resolution class's standard size.
void FitDrillBackground(std::unique_ptr<TBitmap>& background, const CScreen& screen);
// The face at s × s, s = 650 × the smaller factor; null when it cannot be
// loaded.
std::unique_ptr<CTransBitmap> LoadFeedbackFace(const SkinFile& file, const CScreen& screen);
// A blank picture of width × height with the frame drawn round it by its
// margins (left, top, right, bottom of the centre); no frame, no drawing.
std::unique_ptr<CTransBitmap> FramedPicture(int width, int height, const CTransBitmap* frame, const int margins[4]);
// The item's file below its folder; empty when the folder is empty or the
// stored name is not a plain file name (then the file counts as missing).
UnicodeString MediaFile(const UnicodeString& folder, const CMultimediaExtended* item);

}  // namespace plugin
